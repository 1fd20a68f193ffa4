// The deck editor's tiled card view: every card of the list drawn as a picture across the window.
#pragma once

// Draws the tiled cards; returns how many were drawn (0 while the tiled view is not built).
int DrawTiledCards();
// Fits the tiled zoom to the tiled viewer's width; nothing while the viewer does not exist.
void FitTiledCardZoom();
