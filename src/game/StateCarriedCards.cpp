// The state object's count of the cards carried by the mouse, which the game's item list holds.
#include "core/State.h"

#include "game/ItemRecord.h"

int StateClass::GetNumSelectedItems() const
{
    return mObjects.selectedItems->GetNumEntries();
}
