// What the input dispatch asks of the deck editor: the tiled card under the mouse and leaving the
// tiled view. The tiled view's cards arrive with the deck editor.
#include "ui/InputServices.h"

#include "core/State.h"

// Least form: arrives with the tiled view's cards.
int TiledCardIndexAtMouse()
{
    return -1;
}

void LeaveTiledView()
{
    if (gState != nullptr)
        gState->SetIsTiledView(false);
}
