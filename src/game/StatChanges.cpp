// A statistic's change, as the acting seat and the receiving seats make it.
#include "game/StatChanges.h"

#include "game/Game.h"
#include "game/GameChange.h"

// Applies one change to a global or a player's statistic, announces the old and new values, and
// sends it on if this seat made it. The old value is read before the write, as the notice needs
// both. A player who is not listed ends the call before anything is set, announced or sent.
const char* ChangeStat(GameClass& game, const StatChange& change)
{
    int oldValue = 0;
    int newValue = change.value;
    if (change.global) {
        oldValue = game.GetGlobalStat(change.stat);
        game.SetGlobalStat(change.stat, change.value);
    } else {
        PlayerRecordClass& players = game.GetPlayerList();
        PlayerClass* entry = players.GetEntry(players.FindIndexById(change.playerId));
        if (entry == nullptr)
            return "the player is not in the player list";
        oldValue = entry->GetStat(change.stat);
        entry->SetStat(change.stat, change.value);
        // The seat that acts shows and sends what the player now holds.
        if (change.actingSeat)
            newValue = entry->GetStat(change.stat);
    }
    Announce(StatChanged{.changerId = change.changerId,
                         .global = change.global,
                         .playerId = change.playerId,
                         .stat = change.stat,
                         .oldValue = oldValue,
                         .newValue = newValue,
                         .actingSeat = change.actingSeat,
                         .reset = change.reset});
    // Passes on newValue and not change.value: for a player's statistic that is what the entry
    // held after SetStat, for a global one the value asked for.
    if (change.actingSeat)
        game.SendStatChange(change.global, newValue, change.playerId, change.stat);
    return nullptr;
}
