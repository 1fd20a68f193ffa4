// The deck editor's tiled card view; it has no viewer yet, so it draws no card.
#include "deck/TiledCards.h"

int DrawTiledCards()
{
    return 0;
}

void FitTiledCardZoom() {}
