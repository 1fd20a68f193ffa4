// The room checks of zones and the table, shared by the acting seat and the receivers.
#include "game/CardLimits.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/GameMessages.h"
#include "game/Item.h"
#include "game/ItemRecord.h"

#include <algorithm>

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

bool RefuseZoneRoom()
{
    gGameHooks.GameChanged({.kind = GameChangeKind::kRoomRefused, .count = kMaxZoneCards});
    return false;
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

bool DeckHasRoom(std::span<const ItemClass> zones)
{
    return std::all_of(zones.begin(), zones.end(),
                       [](const ItemClass& zone) { return ZoneHasRoom(0, zone.GetNumEntries()); });
}

bool CheckZoneRoom(int held, int arriving)
{
    return ZoneHasRoom(held, arriving) || RefuseZoneRoom();
}

bool CheckZoneRoom(const ItemClass* zone, const ItemRecordClass& cards)
{
    if (zone == nullptr)
        return CheckZoneRoom(0, cards.GetNumEntries());
    const int arriving = CountArriving(cards, [zone](int gameId) { return zone->FindChildByGameId(gameId) >= 0; });
    return CheckZoneRoom(zone->GetNumEntries(), arriving);
}

bool CheckDeckRoom(std::span<const ItemClass> zones)
{
    return DeckHasRoom(zones) || RefuseZoneRoom();
}

bool CheckTableRoom(int arriving)
{
    const ItemRecordClass& table = gState->GetGame().GetTableCards();
    if (TableHasRoom(table.GetNumEntries(), arriving))
        return true;
    gGameHooks.GameChanged({.kind = GameChangeKind::kRoomRefused, .count = ItemRecordClass::kMaxItems, .shown = true});
    return false;
}

bool CheckTableRoom(const ItemRecordClass& cards)
{
    const ItemRecordClass& table = gState->GetGame().GetTableCards();
    return CheckTableRoom(CountArriving(cards, [&table](int gameId) { return table.FindByGameId(gameId) >= 0; }));
}
