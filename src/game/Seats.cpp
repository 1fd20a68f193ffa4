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
#include "ui/draw/Redraw.h"

#include <algorithm>

namespace {

void RefreshAfterSeatChange()
{
    gGameHooks.GameChanged({.kind = GameChangeKind::kAvatarsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
    SetNeedsRedraw();
}

}  // namespace

void SitDownAtSeat(int seat)
{
    if (seat < 0)
        return;
    GameClass& game = Game();
    PlayerRecordClass& players = game.GetPlayerList();
    const int you = game.GetYourIdOnNetwork();
    PlayerClass* player = players.GetEntry(players.FindIndexById(you));
    if (players.FindIndexById(game.GetSeatPlayerId(seat)) < 0 && player != nullptr) {
        if (GetEditionTraits().hasSpectators)
            player->SetIsSpectator(false);
        if (!game.GetIsOffline())
            gGameHooks.GameChanged({.kind = GameChangeKind::kPlayerSeated, .playerId = you, .slot = seat});
        game.SitPlayerInSeat(you, seat);
        gState->SetZoneListOwnerId(you);
        gState->SetZoneListSelectedOwnerId(you);
        gGameHooks.GameChanged({.kind = GameChangeKind::kPlayerListChanged});
        if (!game.GetIsOffline())
            game.SendSitDown(you, seat);
    }
    RefreshAfterSeatChange();
}

void SeatPlayer(int playerId, int seat)
{
    Game().SitPlayerInSeat(playerId, seat);
    gGameHooks.GameChanged({.kind = GameChangeKind::kAvatarsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kPlayerListChanged});
    SetNeedsRedraw();
}

void StandUpFromSeat(int playerId)
{
    GameClass& game = Game();
    PlayerRecordClass& players = game.GetPlayerList();
    PlayerClass* player = players.GetEntry(players.FindIndexById(playerId));
    if (player == nullptr || game.GetSeatOfPlayer(playerId) == -1)
        return;
    gGameHooks.GameChanged({.kind = GameChangeKind::kPlayerStoodUp, .playerId = playerId});
    game.SitPlayerInSeat(playerId, -1);
    if (GetEditionTraits().hasSpectators)
        player->SetIsSpectator(true);
    game.SendSeatChange(playerId, -1, game.GetYourIdOnNetwork(), true);
    gGameHooks.GameChanged({.kind = GameChangeKind::kPlayerListChanged});
    gState->SetZoneListOwnerId(PaneOwnerAmongSeated(gState->GetZoneListOwnerId()));
    gState->SetZoneListSelectedOwnerId(PaneOwnerAmongSeated(gState->GetZoneListSelectedOwnerId()));
    game.GetAllDecks().DropDepartedViewers();
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneVisibilityChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
}

void Spectate()
{
    StandUpFromSeat(Game().GetYourIdOnNetwork());
    gGameHooks.GameChanged({.kind = GameChangeKind::kPlayerListChanged});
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
    SetNumberOfSeats(game.GetNumSeats() + 1);
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatAddedOrRemoved, .count = game.GetNumSeats(), .shown = true});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatCountChanged, .count = game.GetNumSeats()});
    SetNeedsRedraw();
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
    SetNumberOfSeats(count - 1);
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatAddedOrRemoved, .count = game.GetNumSeats()});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatCountChanged, .count = game.GetNumSeats()});
    SetNeedsRedraw();
}

void SetNumberOfSeats(int count)
{
    GameClass& game = Game();
    game.SetNumSeats(count);
    if (game.GetIsConnected())
        game.SendNumSeats(game.GetYourIdOnNetwork(), game.GetYourIdOnNetwork(), true);
    // The lobby's listing of a game hosted here shows its seats.
    if (game.GetIsConnected() && game.GetIsHost() && gGameHooks.IsLobbyConnected())
        gGameHooks.UpdateLobbyGameListing();
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatCountChanged, .count = count});
    SetNeedsRedraw();
}

int PaneOwnerAmongSeated(int owner)
{
    GameClass& game = Game();
    const PlayerRecordClass& players = game.GetPlayerList();
    const int seats = std::min(game.GetNumSeats(), GameClass::kMaxSeats);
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
    for (int seat = 0; seat < seats; ++seat)
        if (players.FindIndexById(game.GetSeatPlayerId(seat)) >= 0)
            return game.GetSeatPlayerId(seat);
    return -1;
}

void SetHiddenPlay(GameClass& game, bool hidden)
{
    PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    if (you == nullptr)
        return;
    you->SetIsHidden(hidden);
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    game.SendUpdatePlayer(*you, you->GetId(), you->GetId(), true);
    SetNeedsRedraw();
}
