// The actions that put the table into a game and take it out again.
#include "game/GameActions.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/PlayerEntry.h"
#include "net/Ports.h"
#include "ui/Redraw.h"

#include <SDL/SDL.h>

namespace {

constexpr int kMaxGamePlayers = 10;

}  // namespace

void LeaveGameAndResetTable()
{
    if (gState == nullptr)
        return;
    GameClass& game = gState->GetGame();
    if (game.GetIsConnected()) {
        if (game.GetIsHost())
            game.GetHost().Disconnect();
        else
            game.GetClient().Disconnect();
        SDL_Delay(500);
    }
    ResetToOfflineGame();
    SetNeedsRedraw();
}

void ResetToOfflineGame()
{
    if (gState == nullptr)
        return;
    GameClass& game = gState->GetGame();
    game.SetNetworkMode(0);
    if (game.GetHost().IsConnected())
        game.GetHost().Disconnect();
    if (game.GetClient().IsConnected())
        game.GetClient().Disconnect();
    StartSolitaireGame();
}

void StartSolitaireGame()
{
    if (gState == nullptr)
        return;
    GameClass& game = gState->GetGame();
    game.SetIsHost(true);
    game.SetIsOffline(true);
    PlayerRecordClass& players = game.GetPlayerList();
    players.Clear();
    players.SetMaxNumEntries(kMaxGamePlayers);
    game.GetHost().SetPort(kDefaultGamePort);
    game.GetClient().SetPort(kDefaultGamePort);

    PlayerClass local;
    gState->CopyLocalPlayerEntry(local);
    local.SetId(1);
    players.AddOrUpdatePlayer(local);
    players.SetYourId(1);

    PlayerClass dummy;
    dummy.SetName("Test Dummy");
    dummy.SetAvatarName("bot");
    dummy.SetColor(0);
    dummy.SetId(2);
    players.AddOrUpdatePlayer(dummy);

    gState->SetZoneListOwnerId(1);
    gState->SetZoneListSelectedOwnerId(1);
    game.ClearSeats();
    game.SitPlayerInSeat(1, 0);
    game.SitPlayerInSeat(2, 1);
    game.SetNumSeats(2);
    SetNeedsRedraw();
}

void StartProxyTest(const char* password, const char* wanIp, const char* lanIp, int port)
{
    if (gState == nullptr)
        return;
    NetClientGameClass& client = gState->GetGame().GetClient();
    client.SetPassword(password);
    client.SetWanIp(wanIp);
    client.SetLanIp(lanIp);
    client.SetPort(static_cast<unsigned short>(port));
    client.SetIsProxyTest(true);
    client.Start();
}
