// What the game's state messages ask of the table: the shared zones.
#include "game/GameServices.h"

#include "table/SharedDeck.h"

int GetNumSharedZones(const SharedDeckRecordClass& record)
{
    return record.GetNumEntries();
}

ItemClass* GetSharedZone(SharedDeckRecordClass& record, int i)
{
    return i >= 0 && i < record.GetNumEntries() ? &record.ZoneAt(i) : nullptr;
}
