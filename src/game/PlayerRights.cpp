// Who may do what in a running game.
#include "game/PlayerRights.h"

#include "core/Edition.h"
#include "game/GameShortcuts.h"
#include "net/PlayerEntry.h"

bool MayChangeGame(const PlayerClass& player)
{
    return !player.GetIsSpectator();
}

bool YouMayChangeGame()
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    const PlayerClass* you = players.GetEntry(players.FindIndexById(YourId()));
    return you == nullptr || MayChangeGame(*you);
}

bool YouMayChangeTableCards()
{
    return IsEarlierBuild() || YouMayChangeGame();
}

bool YouMayOpenMenus()
{
    return IsEarlierBuild() || YouMayChangeGame();
}

bool AcceptsChangeFrom(const PlayerClass& sender, bool fromHost, bool setsGlobalStat)
{
    return MayChangeGame(sender) || fromHost || setsGlobalStat;
}

bool TakesPart(const PlayerClass& player)
{
    return !player.GetIsSpectator();
}

bool CountsAsViewer(const PlayerClass& player)
{
    return !player.GetIsSpectator();
}
