// Who may do what in a running game.
#include "game/PlayerRights.h"

#include "core/EditionTraits.h"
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
    // A missing entry has to be tested first, since the rule takes a reference and cannot be asked
    // about nobody.
    return you == nullptr || MayChangeGame(*you);
}

bool YouMayChangeTableCards()
{
    // Without spectators in the edition the answer is true at once and the player list is not
    // consulted.
    return !GetEditionTraits().hasSpectators || YouMayChangeGame();
}

bool YouMayOpenMenus()
{
    return !GetEditionTraits().hasSpectators || YouMayChangeGame();
}

bool AcceptsChangeFrom(const PlayerClass& sender, bool fromHost, bool setsGlobalStat)
{
    // Any one ground is enough: a watcher's change passes when it comes from the host or sets a
    // global statistic.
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

std::vector<int> PlayerIdsWhere(const PlayerRecordClass& players, bool (*rule)(const PlayerClass&), int skip)
{
    std::vector<int> ids;
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass& player = *players.GetEntry(i);
        // The rule is a plain function such as TakesPart or CountsAsViewer. The default skip of -1
        // leaves nobody out as long as no player has that id.
        if (rule(player) && player.GetId() != skip)
            ids.push_back(player.GetId());
    }
    return ids;
}

int CountPlayersWhere(const PlayerRecordClass& players, bool (*rule)(const PlayerClass&))
{
    int count = 0;
    for (int i = 0; i < players.GetNumEntries(); ++i)
        count += rule(*players.GetEntry(i)) ? 1 : 0;
    return count;
}
