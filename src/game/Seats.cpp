// Seats and spectators.
#include "game/Seats.h"

#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameServices.h"
#include "ui/Redraw.h"

#include <string>

namespace {

GameClass& Game()
{
    return gState->GetGame();
}

void RefreshAfterSeatChange()
{
    RefreshPlayerPanels();
    RefreshSeats();
    RefreshZoneViewers();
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
        // The earlier program leaves the spectator mark as it is.
        if (!kEarlierBuild)
            player->SetIsSpectator(false);
        if (!game.GetIsOffline())
            WriteGameLogString(std::string(player->GetName()) + " sits down at seat " + std::to_string(seat + 1) + ".");
        game.SitPlayerInSeat(you, seat);
        gState->SetZoneListOwnerId(you);
        gState->SetZoneListSelectedOwnerId(you);
        RefreshPlayerSelectors();
        if (!game.GetIsOffline())
            game.SendSitDown(you, seat);
    }
    RefreshAfterSeatChange();
}

void SeatPlayer(int playerId, int seat)
{
    Game().SitPlayerInSeat(playerId, seat);
    RefreshPlayerPanels();
    RefreshSeats();
    RefreshPlayerSelectors();
    SetNeedsRedraw();
}

void StandUpFromSeat(int playerId)
{
    GameClass& game = Game();
    PlayerRecordClass& players = game.GetPlayerList();
    PlayerClass* player = players.GetEntry(players.FindIndexById(playerId));
    if (player == nullptr || player->GetSeat() == -1)
        return;
    WriteGameLogString(std::string(player->GetName()) + " gets up from his seat.");
    game.SitPlayerInSeat(playerId, -1);
    if (!kEarlierBuild)
        player->SetIsSpectator(true);
    game.SendSeatChange(playerId, -1, game.GetYourIdOnNetwork(), true);
    RefreshPlayerSelectors();
    // Least form: the zone panes' owners follow their player selectors, which arrive with the zone panes.
    game.GetAllDecks().DropDepartedViewers();
    RefreshZoneViewers();
    RefreshZoneVisibilityButtons();
    RefreshSeats();
}

void Spectate()
{
    StandUpFromSeat(Game().GetYourIdOnNetwork());
    RefreshPlayerSelectors();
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
    WriteGameLogString("A seat has been added. Total number of seats: " + std::to_string(game.GetNumSeats()));
    RefreshSeats();
    LayoutSeatPanels(game.GetNumSeats());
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
    WriteGameLogString("A seat has been removed. Total number of seats: " + std::to_string(game.GetNumSeats()));
    RefreshSeats();
    LayoutSeatPanels(game.GetNumSeats());
    SetNeedsRedraw();
}

void SetNumberOfSeats(int count)
{
    GameClass& game = Game();
    game.SetNumSeats(count);
    if (game.GetIsConnected())
        game.SendNumSeats(game.GetYourIdOnNetwork(), game.GetYourIdOnNetwork(), true);
    // Least form: the lobby's listing of the game follows its seats with the lobby's game list.
    RefreshSeats();
    LayoutSeatPanels(count);
    SetNeedsRedraw();
}

void SetSeatPosition(int playerId, int seat)
{
    if (seat > 9)
        return;
    gState->SetZoneListOwnerId(playerId);
    gState->SetZoneListSelectedOwnerId(playerId);
    SitDownAtSeat(seat);
    // Least form: the seat panels' selection and the player selectors arrive with the game screens.
    RefreshPlayerSelectors();
}
