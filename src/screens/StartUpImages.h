// The standing pictures the windows need from the start: the avatar table's "empty" and "unknown"
// pictures, and an empty phase image table.
#pragma once

// Loads images/avatars/empty.jpg and images/avatars/unknown.jpg into the avatar table and keeps
// their indices as the table's two fixed pictures (-1 for a picture that does not load).
void LoadDefaultAvatarImages();

// Empties the phase image table (the general image table) and marks every phase of the plug-in
// as having no image yet.
void ResetPhaseImageTable();
