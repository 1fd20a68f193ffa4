// A player's entry as the seat that changes it and every seat that receives it change it.
#include "game/PlayerEntries.h"

#include "game/Game.h"
#include "game/GameChange.h"
#include "game/PlayerRights.h"

namespace {

// The received entry, as this seat takes it.
const char* TakeReceivedEntry(GameClass& game, const PlayerEntryChange& change)
{
    PlayerClass entry = *change.entry;
    PlayerRecordClass& players = game.GetPlayerList();
    const int index = players.FindIndexById(entry.GetId());
    // Every line a player's message writes begins with his name: no two players share one.
    const int named = players.FindIndexByName(entry.GetName());
    if (entry.GetName()[0] == '\0' || (named >= 0 && named != index))
        return "the name is empty or another player's";
    if (index >= 0 && change.senderId != game.GetHostPlayerId()) {
        // A player renames himself or hides his cards. Whether he watches and his statistics
        // change only through the seat and statistic messages, which every seat announces.
        const PlayerClass& held = *players.GetEntry(index);
        entry.SetIsSpectator(held.GetIsSpectator());
        for (int i = 0; i < PlayerClass::kMaxStats; ++i)
            entry.SetStat(i, held.GetStat(i));
    }
    if (index >= 0)
        players.GetEntry(index)->CopyFrom(entry);
    else
        players.AddOrUpdatePlayer(entry);
    AllDecksRecordClass& decks = game.GetAllDecks();
    if (TakesPart(entry) && decks.FindDeckByOwner(entry.GetId()) < 0)
        decks.AddCompleteDeck(entry.GetId());
    return nullptr;
}

}  // namespace

const char* ChangePlayerEntry(GameClass& game, const PlayerEntryChange& change)
{
    if (!change.actingSeat) {
        if (const char* reason = TakeReceivedEntry(game, change))
            return reason;
        Announce(PlayerEntryChanged{.playerId = change.entry->GetId()});
        game.RequestMissingAvatars();
        return nullptr;
    }
    PlayerRecordClass& players = game.GetPlayerList();
    PlayerClass* you = players.GetEntry(game.GetYourPlayerIndex());
    if (you == nullptr)
        return "this side is not in the player list";
    you->CopyFrom(*change.entry);
    game.SendUpdatePlayer(*you, you->GetId(), you->GetId(), true);
    Announce(PlayerEntryChanged{.playerId = you->GetId(), .actingSeat = true});
    return nullptr;
}
