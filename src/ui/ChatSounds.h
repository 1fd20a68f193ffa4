// Chat sounds (a sound played for a chat line that matches one of its aliases) and the SoundShare
// panel's lists. So far the alias list is only emptied; reading the definition files and playing
// arrive with the sound layer.
#pragma once

// Empties the chat sound list and reads the plug-in's and the program's definition files.
void LoadChatSounds();
// Plays the chat sound whose alias matches the chat line.
void PlayChatSoundForText(const char* line);
// Rewrites the names of the SoundShare panel's send buttons from the recent sound lists.
void RefreshRecentSoundLists();
// Places the SoundShare panel's widgets after a change of the window's size.
void LayoutSoundSharePanel();
// The sound file name of chat sound entry index; "" for an index the list does not hold.
const char* GetChatSoundFileName(int index);
