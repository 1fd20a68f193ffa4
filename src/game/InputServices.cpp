// What the key dispatch asks of the game: whether it is connected, and the cards carried by the
// mouse.
#include "ui/InputServices.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"

bool IsGameConnected()
{
    return gState->GetGame().GetIsConnected();
}

void ClearCarriedCards()
{
    gState->GetSelectedItems().Clear();
}
