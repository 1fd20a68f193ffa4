// What the game's reset and its state messages ask of the table: the table's markings and the
// shared zones.
#include "game/GameServices.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "table/SharedDeck.h"
#include "table/TableMessages.h"
#include "table/TableView.h"

#include <vector>

// Gives the game model access to the table's marks and the shared zones without handling the views
// itself; most functions forward to the record passed in, while the marks and the table's cards
// are reached through global state.
void ClearTableMarkings()
{
    TableViewportClass* table = GetTableView();
    if (table == nullptr)
        return;
    table->SetNumMarks(0);
    table->ClearTableMarks();
    table->UpdateHoverState();
}

void ResetSharedZones(SharedDeckRecordClass& record)
{
    record.Reset();
    record.CreateFromPlugin();
}

int GetNumSharedZones(const SharedDeckRecordClass& record)
{
    return record.GetNumEntries();
}

ItemClass* GetSharedZone(SharedDeckRecordClass& record, int i)
{
    // With three zones, 0 to 2 give a pointer; -1 and 3 give null, which callers must check.
    return i >= 0 && i < record.GetNumEntries() ? &record.ZoneAt(i) : nullptr;
}

void RequestSharedZoneImages(SharedDeckRecordClass& record)
{
    record.RequestCardImages();
}

void SendTableContents()
{
    if (gState == nullptr)
        return;
    const ItemRecordClass& cards = GetTableCards();
    // Names every table card by its index, so three cards give 0, 1, 2, matching the order of the
    // list sent along.
    std::vector<int> positions;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        positions.push_back(i);
    SendTransferItemToTableDefault(gState->GetGame(), kTableOwner, -1, positions, cards);
}
