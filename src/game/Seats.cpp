// Seats and spectators.
#include "game/Seats.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/GameShortcuts.h"
#include "game/PlayerEntries.h"
#include "ui/draw/Redraw.h"

#include <algorithm>

// Writes seat changes into the game, then announces them to the views and sends the messages a
// network game needs. A seat holds a player id, or -1 when empty, and seating a player at -1 makes
// him stand. Spectate and the removal of a seat go through StandUpFromSeat, while adding and
// removing seats end in SetNumberOfSeats. The zone panes follow the seats, so PaneOwnerAmongSeated
// has to run after the seats have changed.
void SitDownAtSeat(int seat)
{
    if (seat < 0)
        return;
    GameClass& game = Game();
    PlayerRecordClass& players = game.GetPlayerList();
    const int you = game.GetYourIdOnNetwork();
    PlayerClass* player = players.GetEntry(players.FindIndexById(you));
    // A seat is free when its id is not in the player list, so one still holding the id of a
    // player who is gone can be taken too. If the seat is occupied, or you are not listed, only
    // the redraw below happens.
    if (players.FindIndexById(game.GetSeatPlayerId(seat)) < 0 && player != nullptr) {
        if (GetEditionTraits().hasSpectators)
            player->SetIsSpectator(false);
        game.SitPlayerInSeat(you, seat);
        gState->SetZoneListOwnerId(you);
        gState->SetZoneListSelectedOwnerId(you);
        Announce(PlayerSeated{.playerId = you, .seat = seat, .logged = !game.GetIsOffline(), .local = true});
        if (!game.GetIsOffline())
            game.SendSitDown(you, seat);
    }
    SetNeedsRedraw();
}

void SeatPlayer(int playerId, int seat)
{
    Game().SitPlayerInSeat(playerId, seat);
    Announce(PlayerSeated{.playerId = playerId, .seat = seat});
    SetNeedsRedraw();
}

void StandUpFromSeat(int playerId)
{
    GameClass& game = Game();
    PlayerRecordClass& players = game.GetPlayerList();
    PlayerClass* player = players.GetEntry(players.FindIndexById(playerId));
    // A player who already stands is turned away here, so a second call sends and announces
    // nothing.
    if (player == nullptr || game.GetSeatOfPlayer(playerId) == -1)
        return;
    // The seat is emptied before the pane owners are worked out below. Otherwise
    // PaneOwnerAmongSeated would still find the player seated and leave the panes on him.
    game.SitPlayerInSeat(playerId, -1);
    if (GetEditionTraits().hasSpectators)
        player->SetIsSpectator(true);
    game.SendSeatChange(playerId, -1, game.GetYourIdOnNetwork(), true);
    gState->SetZoneListOwnerId(PaneOwnerAmongSeated(gState->GetZoneListOwnerId()));
    gState->SetZoneListSelectedOwnerId(PaneOwnerAmongSeated(gState->GetZoneListSelectedOwnerId()));
    game.GetAllDecks().DropDepartedViewers();
    Announce(PlayerStoodUp{.playerId = playerId});
}

void Spectate()
{
    StandUpFromSeat(Game().GetYourIdOnNetwork());
}

void AddSeat()
{
    GameClass& game = Game();
    if (game.GetIsOffline()) {
        AddTestDummy();
        return;
    }
    if (!game.GetIsHost()) {
        WriteGameLog("Only the game host can add and remove seats.");
        return;
    }
    if (game.GetNumSeats() >= GameClass::kMaxSeats) {
        WriteGameLog("Tried to add a seat, but the maximumm number of allowed seats is 10.");
        return;
    }
    SetNumberOfSeats(game.GetNumSeats() + 1, +1);
}

void RemoveSeat()
{
    GameClass& game = Game();
    if (game.GetIsOffline()) {
        RemoveTestDummy();
        return;
    }
    if (!game.GetIsHost()) {
        WriteGameLog("Only the game host can add and remove seats.");
        return;
    }
    const int count = game.GetNumSeats();
    // Seats count from 0, so with 4 seats the last is seat 3. This test comes before the minimum,
    // so at 2 seats with a player in seat 1 the line written is the one about the seated player.
    if (game.GetSeatPlayerId(count - 1) != -1) {
        WriteGameLog("You can't remove the last seat because a player is sitting there.");
        return;
    }
    if (count <= 2) {
        WriteGameLog("Tried to remove a seat, but the minimum number of allowed seats is 2.");
        return;
    }
    const int beyond = game.GetSeatPlayerId(count);
    if (beyond != -1)
        StandUpFromSeat(beyond);
    SetNumberOfSeats(count - 1, -1);
}

void SetNumberOfSeats(int count, int change)
{
    GameClass& game = Game();
    // The count goes into the game first because SendNumSeats and the lobby update are not given
    // it as an argument.
    game.SetNumSeats(count);
    if (game.GetIsConnected())
        game.SendNumSeats(game.GetYourIdOnNetwork(), game.GetYourIdOnNetwork(), true);
    // The lobby's listing of a game hosted here shows its seats.
    if (game.GetIsConnected() && game.GetIsHost() && gGameHooks.IsLobbyConnected())
        gGameHooks.UpdateLobbyGameListing();
    Announce(SeatCountSet{.count = count, .change = change});
    SetNeedsRedraw();
}

int PaneOwnerAmongSeated(int owner)
{
    GameClass& game = Game();
    const PlayerRecordClass& players = game.GetPlayerList();
    // The cap keeps both seat loops within kMaxSeats, whatever count the game holds.
    const int seats = std::min(game.GetNumSeats(), GameClass::kMaxSeats);
    // Being seated takes both a seat and an entry in the player list, so an id left behind in a
    // seat does not count.
    auto seated = [&](int id) {
        for (int seat = 0; seat < seats; ++seat)
            if (game.GetSeatPlayerId(seat) == id && players.FindIndexById(id) >= 0)
                return true;
        return false;
    };
    if (seated(owner))
        return owner;
    // A player who is still in the game but stands gives way to the first seat, not to you.
    if (players.FindIndexById(owner) < 0 && seated(game.GetYourIdOnNetwork()))
        return game.GetYourIdOnNetwork();
    // With seats holding -1, 7 and 9, you being 9, and an owner 5 who is listed but stands, the
    // test above is passed over and 7 is returned. Had 5 left the player list, the result would be
    // 9.
    for (int seat = 0; seat < seats; ++seat)
        if (players.FindIndexById(game.GetSeatPlayerId(seat)) >= 0)
            return game.GetSeatPlayerId(seat);
    return -1;
}

void SetHiddenPlay(GameClass& game, bool hidden)
{
    const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    if (you == nullptr)
        return;
    // The flag is set on a copy, so the listed entry still has its old value when
    // ChangePlayerEntry receives the new one.
    PlayerClass entry = *you;
    entry.SetIsHidden(hidden);
    ChangePlayerEntry(game, {.entry = &entry, .senderId = entry.GetId(), .actingSeat = true});
    SetNeedsRedraw();
}
