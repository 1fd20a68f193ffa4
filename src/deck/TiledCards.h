// The deck editor's tiled card view: every card of the list drawn as a picture across the window.
#pragma once

// Draws the tiled cards; returns how many were drawn (0 while the tiled view is not built).
int DrawTiledCards();
// The tiled view's frame overlays, which the windows' builder installs in the frame: the tiled
// cards while the deck editor shows them, then, while the mouse is over the tiled view and no
// main menu is open, its zoom and the "Zooming Tiled Cards" hint at the mouse.
void DrawTiledCardsOverlay();
void ZoomTiledCardsAtMouse();
// Fits the tiled zoom to the tiled viewer's width; nothing while the viewer does not exist. The
// frame reaches it through the widget layer's hooks.
void FitTiledCardZoom();
// Index of the tiled card under the mouse; -1 none.
int TiledCardIndexAtMouse();
// The tiled view off and its source flag back to its default.
void LeaveTiledView();
