// The state object's count of the cards carried by the mouse, which the game's item list holds.
#include "game/StateCarriedCards.h"

#include "core/State.h"
#include "game/ItemRecord.h"

int GetNumSelectedItems(StateClass& state)
{
    return state.GetSelectedItems().GetNumEntries();
}
