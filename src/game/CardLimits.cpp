// The room checks of zones and the table, shared by the acting seat and the receivers.
#include "game/CardLimits.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameMessages.h"
#include "game/Item.h"
#include "game/ItemRecord.h"

#include <string>

namespace {

// The cards of cards that are not in place (found by game id).
template <typename InPlace>
int CountArriving(const ItemRecordClass& cards, InPlace inPlace)
{
    int arriving = 0;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        if (!inPlace(cards.At(i).GetGameId()))
            ++arriving;
    return arriving;
}

}  // namespace

bool ZoneHasRoom(int held, int arriving)
{
    return held + arriving <= kMaxZoneCards;
}

bool TableHasRoom(int held, int arriving)
{
    return held + arriving <= ItemRecordClass::kMaxItems;
}

bool CheckZoneRoom(int held, int arriving)
{
    if (ZoneHasRoom(held, arriving))
        return true;
    WriteGameLogString("A zone holds at most " + std::to_string(kMaxZoneCards) + " cards.");
    return false;
}

bool CheckZoneRoom(const ItemClass* zone, const ItemRecordClass& cards)
{
    if (zone == nullptr)
        return CheckZoneRoom(0, cards.GetNumEntries());
    const int arriving = CountArriving(cards, [zone](int gameId) { return zone->FindChildByGameId(gameId) >= 0; });
    return CheckZoneRoom(zone->GetNumEntries(), arriving);
}

bool CheckTableRoom(int arriving)
{
    const ItemRecordClass& table = gState->GetGame().GetTableCards();
    if (TableHasRoom(table.GetNumEntries(), arriving))
        return true;
    WriteGameLogString("The table holds at most " + std::to_string(ItemRecordClass::kMaxItems) + " cards.");
    return false;
}

bool CheckTableRoom(const ItemRecordClass& cards)
{
    const ItemRecordClass& table = gState->GetGame().GetTableCards();
    return CheckTableRoom(CountArriving(cards, [&table](int gameId) { return table.FindByGameId(gameId) >= 0; }));
}
