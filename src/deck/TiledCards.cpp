// The deck editor's tiled card view; it has no viewer yet, so it draws no card.
#include "deck/TiledCards.h"

// Least form: arrives with the deck editor.
int DrawTiledCards()
{
    return 0;
}

void FitTiledCardZoom() {}  // Least form: arrives with the deck editor.
