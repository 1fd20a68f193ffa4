// The room checks of zones and the table, shared by the acting seat and the receivers.
#include "game/CardLimits.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameChange.h"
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
    // Each entry is tested on its own, so a game id listed twice and not in place counts twice.
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        if (!inPlace(cards.At(i).GetGameId()))
            ++arriving;
    return arriving;
}

bool RefuseZoneRoom()
{
    // Announces and returns false, so callers can put it after || and have it run only when the
    // room check fails.
    Announce(RoomRefused{.most = kMaxZoneCards});
    return false;
}

}  // namespace

bool ZoneHasRoom(int held, int arriving)
{
    // Exactly full is allowed: a zone two short of kMaxZoneCards takes two more cards but not
    // three.
    return held + arriving <= kMaxZoneCards;
}

bool TableHasRoom(int held, int arriving)
{
    return held + arriving <= ItemRecordClass::kMaxItems;
}

bool DeckHasRoom(std::span<const ItemClass> zones)
{
    // Held is 0 because a loaded deck replaces what the zones hold. Nothing is announced here, and
    // no zones at all pass.
    return std::all_of(zones.begin(), zones.end(),
                       [](const ItemClass& zone) { return ZoneHasRoom(0, zone.GetNumEntries()); });
}

bool CheckZoneRoom(int held, int arriving)
{
    return ZoneHasRoom(held, arriving) || RefuseZoneRoom();
}

int CountArrivingInZone(const ItemClass* zone, const ItemRecordClass& cards)
{
    if (zone == nullptr)
        return cards.GetNumEntries();
    // Cards already in the zone take no new room: a zone holding ids 7, 8 and 9 that receives 8
    // and 10 has one arriving, so 3 + 1 is checked.
    return CountArriving(cards, [zone](int gameId) { return zone->FindChildByGameId(gameId) >= 0; });
}

int CountArrivingOnTable(const ItemRecordClass& table, const ItemRecordClass& cards)
{
    return CountArriving(cards, [&table](int gameId) { return table.FindByGameId(gameId) >= 0; });
}

bool CheckZoneRoom(const ItemClass* zone, const ItemRecordClass& cards)
{
    return CheckZoneRoom(zone != nullptr ? zone->GetNumEntries() : 0, CountArrivingInZone(zone, cards));
}

bool CheckDeckRoom(std::span<const int> counts)
{
    // Stops at the first zone that is too full, so one refusal is announced however many overflow.
    return std::all_of(counts.begin(), counts.end(), [](int count) { return ZoneHasRoom(0, count); }) ||
           RefuseZoneRoom();
}

bool CheckTableRoom(int arriving)
{
    const ItemRecordClass& table = gState->GetGame().GetTableCards();
    if (TableHasRoom(table.GetNumEntries(), arriving))
        return true;
    Announce(RoomRefused{.onTable = true, .most = ItemRecordClass::kMaxItems});
    return false;
}

bool CheckTableRoom(const ItemRecordClass& cards)
{
    // Cards already on the table are left out of the count, so moving them there again is not
    // refused on a full table.
    return CheckTableRoom(CountArrivingOnTable(gState->GetGame().GetTableCards(), cards));
}
