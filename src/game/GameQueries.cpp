// The game's seats, its players and the visibility of their zones, as the screens show them.
#include "game/GameQueries.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/SharedDeck.h"

// Each of these queries reads the running game through gState at the moment of the call and keeps
// nothing, so gState must already point to a state when a screen asks.
int GetGameNumSeats()
{
    return gState->GetGame().GetNumSeats();
}

int GetGameSeatPlayerId(int seat)
{
    return gState->GetGame().GetSeatPlayerId(seat);
}

int GetGameYourId()
{
    return gState->GetGame().GetYourIdOnNetwork();
}

bool IsGameZoneVisibleToOwner(int player, int zone)
{
    return gState->GetGame().GetAllDecks().GetZoneIsVisibleToOwner(player, zone);
}

bool IsGameZoneVisibleToOthers(int player, int zone)
{
    return gState->GetGame().GetAllDecks().GetZoneIsVisibleToOthers(player, zone);
}

bool IsGameZoneVisibleToAllOthers(int player, int zone)
{
    return gState->GetGame().GetAllDecks().GetZoneIsVisibleToAllOthers(player, zone);
}

namespace {

// Shared zone k of the game; null when there is none.
const ItemClass* SharedZone(int k)
{
    const SharedDeckRecordClass& shared = gState->GetGame().GetSharedDecks();
    // Both bounds are tested before ZoneAt is called: with 3 shared zones, k from 0 to 2 gives a
    // zone, while -1 and 3 give null.
    return k >= 0 && k < shared.GetNumEntries() ? &shared.ZoneAt(k) : nullptr;
}

}  // namespace

bool IsSharedZoneVisibleToOthers(int k)
{
    const ItemClass* zone = SharedZone(k);
    // The null test has to stand first, as it turns a k without a zone into false before the
    // pointer is used.
    return zone != nullptr && zone->GetIsVisibleToOthers();
}

bool IsSharedZoneVisibleToAllOthers(int k)
{
    const ItemClass* zone = SharedZone(k);
    return zone != nullptr && zone->GetIsVisibleToAllOthers();
}

bool FindGamePlayer(int playerId, std::string& name, int& color)
{
    // An empty seat's id is -1, so it is turned away before the list is searched.
    if (playerId == -1)
        return false;
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const PlayerClass* player = players.GetEntry(players.FindIndexById(playerId));
    if (player == nullptr)
        return false;
    // The outputs are written only once the player is found, which leaves the caller's values
    // alone on every false return.
    name = player->GetName();
    color = player->GetColor();
    return true;
}
