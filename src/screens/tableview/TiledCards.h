// The deck editor's tiled card view: the cards of a list drawn as pictures in rows across the right
// column, its fill from the lists, its scale and the hit test of its tiles.
#pragma once

class DeckListSpreadSheetClass;

// Where the tiles lie: tile k goes to column k mod perRow and row k div perRow, its lower-left
// corner at (left + width × column, top − height × (row + 1) − 12), in screen pixels, y upward.
struct TiledCardLayout
{
    int left = 0;  // the area's left and top edges
    int top = 0;
    float width = 0.0f;  // one tile
    float height = 0.0f;
    int perRow = 1;
};

// The tiling of an area areaWidth wide for cards of cardWidth × cardHeight at scale. A row holds
// at least one tile, however large the tiles grow.
TiledCardLayout MakeTiledCardLayout(int left, int top, int areaWidth, int cardWidth, int cardHeight, float scale);
// The lower-left corner of tile k.
void GetTiledCardCorner(const TiledCardLayout& layout, int k, float& x, float& y);
// The first of count tiles whose rectangle holds (x, y), edges included; -1 none.
int FindTiledCardAt(const TiledCardLayout& layout, int count, int x, int y);
// The tiled view's layout now: over the tiled viewer, at the table's card size times the scale.
// False while the viewer or the table view does not exist.
bool GetTiledCardLayout(TiledCardLayout& layout);

// ---- Filling the view ----

// The tiled cards become the rows list shows, in its order, each card as often as its count.
void TileDeckListCards(DeckListSpreadSheetClass& list);
// While the view is on and a current deck zone exists, the tiled cards become its list's cards.
void TileCurrentDeckZone();
// While the view is on, the tiled cards become the card pool list's shown cards.
void TileCardPool();
// While the view is on: the images of every card the library shows are requested, and the tiled
// cards become those cards, once each, in the shown order.
void TileLibrary();
// The tiled cards become the n cards given, their images requested.
void SetTiledCards(const int* cards, int n);

// ---- Drawing and pointing ----

// Draws the tiled cards with the "Viewing tiled cards..." box over them; returns how many were
// drawn (0 with no tiled cards or no layout).
int DrawTiledCards();
// The tiled view's frame overlays, which the windows' builder installs in the frame: the tiled
// cards while the deck editor shows them, then, while the mouse is over the card preview (where
// the zoom drag starts) and no main menu is open, the "Zooming Tiled Cards" hint at the mouse.
void DrawTiledCardsOverlay();
void ZoomTiledCardsAtMouse();
// True while the tiled cards are on in the shown deck editor and the mouse is over the card
// preview with no main menu open: the pointer then carries the zoom hint.
bool IsTiledZoomHover();
// Fits the scale so that ten cards fill a row of the tiled viewer; nothing while the viewer or the
// table view does not exist. The frame reaches it through the widget layer's hooks on a resize.
void FitTiledCardZoom();
// Index into the tiled cards of the tile under the mouse; -1 when the mouse is not over the tiled
// viewer or over no tile.
int TiledCardIndexAtMouse();
// The tiled view off and its source flag back to its default.
void LeaveTiledView();
// The zoom drag that a press on the card preview began ends: the pointer's motion no longer
// scales the tiles.
void EndTiledZoomDrag();
