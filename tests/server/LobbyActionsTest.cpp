#include "server/LobbyActions.h"
#include "core/MainViews.h"
#include "game/GameActions.h"
#include "plugin/Plugin.h"
#include "server/Client.h"

#include "core/LogWriters.h"
#include "game/Game.h"
#include "net/Peer.h"
#include "server/Server.h"

#include "net/NetTestSupport.h"
#include "support/CapturedLogLines.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LobbyActionsTest : public StateTest
{
protected:
    // The server view needs a plug-in and a player name.
    LobbyActionsTest()
    {
        gState->GetPlugin()->SetName("Quillmoor");
        gState->GetLocalClient().SetName("Operator");
    }

    CapturedLogLines logs;
};

TEST_F(LobbyActionsTest, HostingServerListensOnItsPortAndShowsTheServerView)
{
    const int port = FindFreeUdpPort();
    ASSERT_GT(port, 0);
    StartHostingServer(port);

    ServerClass& server = gState->GetServer();
    EXPECT_TRUE(server.GetIsHost());
    EXPECT_TRUE(server.GetListener().IsConnected());
    EXPECT_EQ(server.GetListener().GetMaxConnections(), 500);
    EXPECT_EQ(server.GetListener().GetPort(), port);
    EXPECT_EQ(gState->GetCurrentScreen(), kLobbyView);
    ASSERT_GE(logs.server.size(), 1u);
    EXPECT_EQ(logs.server[0], "You are hosting at :" + std::to_string(port) + "...");

    // A client is let in.
    Peer client;
    ASSERT_TRUE(client.Startup(2, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", static_cast<unsigned short>(port), ""));
    bool accepted = false;
    EXPECT_TRUE(PollUntil(
        [&] {
            server.GetListener().CheckForMessages();
            while (auto packet = client.Receive())
                accepted = accepted || packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
        },
        [&] { return accepted && server.GetListener().GetNumConnections() == 1; }));
    client.Shutdown(0);
}

TEST_F(LobbyActionsTest, SolitaireGameSeatsTheLocalPlayerAndATestDummy)
{
    gState->GetLocalClient().SetName("Edda");
    StartSolitaireGame();
    GameClass& game = gState->GetGame();
    EXPECT_TRUE(game.GetIsOffline());
    EXPECT_TRUE(game.GetIsHost());
    EXPECT_FALSE(game.GetIsConnected());
    PlayerRecordClass& players = game.GetPlayerList();
    ASSERT_EQ(players.GetNumEntries(), 2);
    EXPECT_STREQ(players.GetNameById(1), "Edda");
    EXPECT_STREQ(players.GetNameById(2), "Test Dummy");
    EXPECT_STREQ(players.GetEntry(players.FindIndexById(2))->GetAvatar(), "bot");
    EXPECT_EQ(game.GetYourIdOnNetwork(), 1);
    EXPECT_EQ(game.GetNumSeats(), 2);
    EXPECT_EQ(game.GetSeatPlayerId(0), 1);
    EXPECT_EQ(game.GetSeatPlayerId(1), 2);
}

TEST_F(LobbyActionsTest, LeavingWithoutAGameOrLobbyOnlyResetsTheTable)
{
    LeaveGameAndResetTable();
    DisconnectFromProxyGame();
    EXPECT_EQ(gState->GetGame().GetPlayerList().GetNumEntries(), 2);
    FlushPendingLogLines();
    EXPECT_TRUE(logs.server.empty());
}

}  // namespace
