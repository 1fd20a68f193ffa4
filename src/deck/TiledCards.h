// The deck editor's tiled card view: every card of the list drawn as a picture across the window.
#pragma once

// Draws the tiled cards; returns how many were drawn (0 while the tiled view is not built).
int DrawTiledCards();
// The tiled view's frame overlays, which the windows' builder installs in the frame: the tiled
// cards while the deck editor shows them, then, while the mouse is over the tiled view and no
// main menu is open, its zoom and the "Zooming Tiled Cards" hint at the mouse.
void DrawTiledCardsOverlay();
void ZoomTiledCardsAtMouse();
