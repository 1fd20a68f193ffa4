#include "server/LobbyActions.h"
#include "core/MainViews.h"
#include "game/GameActions.h"
#include "plugin/Plugin.h"
#include "server/Client.h"

#include "core/Edition.h"
#include "core/LogWriters.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/Item.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "net/Addresses.h"
#include "net/Peer.h"
#include "server/Server.h"
#include "ui/sound/Sound.h"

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
    ASSERT_NE(gState->GetSound(), nullptr);
    EXPECT_TRUE(gState->GetSound()->GetIsHostingLobbyServer()) << "the sound service knows it runs on a server";
    EXPECT_TRUE(server.GetListener().IsConnected());
    EXPECT_EQ(server.GetListener().GetMaxConnections(), 500);
    EXPECT_EQ(server.GetListener().GetPort(), port);
    EXPECT_EQ(gState->GetCurrentScreen(), kLobbyView);
    // With no WAN address heard of yet, players find the server at this machine's LAN address.
    std::string lan;
    // The function returns false when it succeeds, and lan then holds the address expected in the
    // hosting line below.
    ASSERT_FALSE(GetLocalIpAddressString(lan));
    // The login key comes first: it is made at this first start.
    ASSERT_GE(logs.server.size(), 2u);
    EXPECT_EQ(logs.server[0], "Made this server's login key and kept it in secure/LobbySecretKey.txt.");
    EXPECT_EQ(logs.server[1], "You are hosting at " + lan + ":" + std::to_string(port) + "...");

    // A client is let in.
    Peer client;
    ASSERT_TRUE(client.Startup(2, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", static_cast<unsigned short>(port), ""));
    bool accepted = false;
    // Both ends are polled from this one thread, so the server has to handle its messages in each
    // round or the client would wait in vain. The end condition asks for the client's acceptance
    // and the server's count together, since one may be there a round before the other.
    EXPECT_TRUE(PollUntil(
        [&] {
            server.GetListener().CheckForMessages();
            while (auto packet = client.Receive())
                accepted = accepted || packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
        },
        [&] { return accepted && server.GetListener().GetNumConnections() == 1; }));
    client.Shutdown(0);
}

// Runs the same start of hosting once per edition with one bot on file. The later edition must
// load Rusty and call the settings hook once; the legacy one must do neither.
TEST_F(LobbyActionsTest, OnlyThisProgramsServerReadsItsBotsWhenItStartsHosting)
{
    folder.WriteFile("secure/BotRecord.txt",
                     "<botlist><bot><name>Rusty</name><plugin>Quillmoor</plugin></bot></botlist>");
    // Static storage lets the lambda below count here without capturing anything.
    static int settingsRead = 0;
    // The hooks are global, so they are copied here and put back at the end; otherwise the
    // counting lambda would stay in place for later tests.
    const LobbyActionHooks saved = gLobbyActionHooks;
    for (const Edition edition : {Edition::kLater, Edition::kLegacy}) {
        SetEdition(edition);
        settingsRead = 0;
        gLobbyActionHooks.ReadBotSettings = [] { ++settingsRead; };
        ServerClass& server = gState->GetServer();
        // Both rounds share one server object: without this, Rusty from the later edition's round
        // would still be listed in the legacy round, which expects 0 bots.
        server.GetBotList().Clear();
        const int port = FindFreeUdpPort();
        ASSERT_GT(port, 0);
        StartHostingServer(port);
        const bool later = edition == Edition::kLater;
        EXPECT_EQ(server.GetBotList().GetNumEntries(), later ? 1 : 0) << "later " << later;
        EXPECT_EQ(settingsRead, later ? 1 : 0) << "later " << later;
        // Takes hosting down again, so that the next round starts it from the beginning on its own
        // port.
        server.GetListener().Disconnect();
        server.SetIsHost(false);
    }
    SetEdition(Edition::kLater);
    gLobbyActionHooks = saved;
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

TEST_F(LobbyActionsTest, TheOfflineTableKeepsNothingOfAGameLeft)
{
    StartSolitaireGame();
    GameClass& game = gState->GetGame();
    // What a game leaves behind: a card on the table, a shown reveal, turn and phase on.
    ItemClass card;
    card.SetCardIndex(0);
    card.SetGameId(77);
    GetTableCards().Add(card);
    SetRevealSlotOpen(3, true);
    game.SetTurn(4);
    game.SetPhase(2);

    LeaveGameAndResetTable();
    EXPECT_EQ(GetTableCards().GetNumEntries(), 0);
    EXPECT_FALSE(IsRevealSlotOpen(3));
    EXPECT_EQ(game.GetTurn(), 0);
    EXPECT_EQ(game.GetPhase(), 0);
    // The reset goes beyond clearing: seat 0 still belongs to player 1, so the offline table is
    // ready for play again.
    EXPECT_EQ(game.GetSeatPlayerId(0), 1);
}

// No game was started here, yet two players are listed afterwards, so the reset seats the offline
// pair by itself.
TEST_F(LobbyActionsTest, LeavingWithoutAGameOrLobbyOnlyResetsTheTable)
{
    LeaveGameAndResetTable();
    DisconnectFromProxyGame();
    EXPECT_EQ(gState->GetGame().GetPlayerList().GetNumEntries(), 2);
    // Without the flush, a line still waiting in the queue would go unseen and the check for an
    // empty log would prove nothing.
    FlushPendingLogLines();
    EXPECT_TRUE(logs.server.empty());
}

// The lobby server with its listener up and the operator (id 1) and Eve (id 2, whose entry claims
// 10.9.8.7 while her connection comes from 127.0.0.5) in both lists.
class HostedLobbyTest : public LobbyActionsTest
{
protected:
    // Hosting has to be up before the lobby client starts, and IsActive is asserted before users
    // are added, as the tests act on a running lobby. Id 1 is set as the own id in both lists,
    // which is why bans issued here carry Operator's name.
    void SetUp() override
    {
        const int port = FindFreeUdpPort();
        ASSERT_GT(port, 0);
        StartHostingServer(port);
        ServerClass& server = gState->GetServer();
        server.GetLobbyClient().Start();
        ASSERT_TRUE(server.IsActive());
        AddUser(1, "Operator", "127.0.0.1|5000", "127.0.0.1");
        AddUser(2, "Eve", "127.0.0.5|4000", "10.9.8.7");
        server.GetClientList().SetYourId(1);
        server.GetListenerClientList().SetYourId(1);
        // Flushing comes before clearing: lines still queued from the start would otherwise turn
        // up at a test's first flush.
        FlushPendingLogLines();
        logs.server.clear();
    }

    // Puts the same user in the listener's list and the client's list. address is the
    // connection's, written as ip|port, while claimedIp only goes into the entry as its WAN
    // address; keeping the two apart lets a test tell which one a ban used.
    void AddUser(int id, const char* name, const char* address, const char* claimedIp)
    {
        ClientClass user;
        user.SetId(id);
        user.SetName(name);
        user.SetWanIp(claimedIp);
        SystemAddress connection;
        connection.FromString(address);
        user.SetSystemAddress(connection);
        gState->GetServer().GetListenerClientList().AddOrReplace(user);
        gState->GetServer().GetClientList().AddOrReplace(user);
    }

    // Flushes first, then compares whole lines, so a partial text does not match. Lines from
    // earlier steps of the same test count too.
    bool HasServerLine(const std::string& line)
    {
        FlushPendingLogLines();
        for (const std::string& each : logs.server)
            if (each == line)
                return true;
        return false;
    }
};

TEST_F(HostedLobbyTest, ABanTakesTheConnectionsAddressNotTheClaimedOneAndBootsTheUser)
{
    BanUser(2, 7);
    EXPECT_TRUE(HasServerLine("Operator has banned Eve at 127.0.0.5 for 7 days."));
    EXPECT_TRUE(HasServerLine("Eve has been booted from the server."));
    EXPECT_EQ(gState->GetServer().GetListenerClientList().FindIndexById(2), -1);
    EXPECT_EQ(gState->GetServer().GetClientList().FindIndexById(2), -1);
    IPBanRecordClass& bans = gState->GetServer().GetBanList();
    ASSERT_EQ(bans.GetNumEntries(), 1);
    EXPECT_STREQ(bans.GetEntry(0)->GetIP(), "127.0.0.5");
    EXPECT_EQ(bans.GetEntry(0)->GetDuration(), 7);
    EXPECT_STREQ(bans.GetEntry(0)->GetName(), "Eve");
    EXPECT_STREQ(bans.GetEntry(0)->GetBanner(), "Operator");
    const std::string saved = ReadTextFile("secure/BanList.txt");
    // A result of 0 from rfind with start 0 means the file begins with this text: the address is
    // the first field, ended by a tab.
    EXPECT_EQ(saved.rfind("127.0.0.5\t", 0), 0u) << saved;
    EXPECT_EQ(saved.find("10.9.8.7"), std::string::npos) << saved;
    EXPECT_NE(ReadTextFile("secure/ServerActivityLog.txt").find("Operator has banned Eve (IP:127.0.0.5) for 7 days"),
              std::string::npos);
}

TEST_F(HostedLobbyTest, ABansDurationNamesItsSpanAndAnyOtherThanOneOrSevenIsPermanent)
{
    const struct
    {
        int days;
        const char* span;
    } cases[] = {{1, " for 1 day."}, {7, " for 7 days."}, {0, " permanently."}, {3, " permanently."}};
    for (const auto& each : cases) {
        IssueBan(1, 2, "127.0.0.5", each.days, "Eve");
        EXPECT_TRUE(HasServerLine(std::string("Operator has banned Eve at 127.0.0.5") + each.span)) << each.days;
        const IPBanClass* ban = gState->GetServer().GetBanList().GetEntry(0);
        ASSERT_NE(ban, nullptr);
        // The number is kept as given even where the line says permanently: a ban of 3 days is
        // stored as 3, not turned into 0.
        EXPECT_EQ(ban->GetDuration(), each.days);
    }
    // A banner in neither list bans nobody.
    IssueBan(9, 2, "127.0.0.6", 1, "Eve");
    EXPECT_EQ(gState->GetServer().GetBanList().FindIndexByIP("127.0.0.6"), -1);
}

TEST_F(HostedLobbyTest, BootingAGoneUserSaysSoAndBootingOneselfLeavesTheLobby)
{
    BootUser(7);
    // Id 7 is in neither list, so there is no name to show and the line speaks of an unknown
    // player.
    EXPECT_TRUE(HasServerLine("Unknown player left..."));
    BootUser(1);
    EXPECT_TRUE(HasServerLine("You are now disconnected from the server."));
    EXPECT_FALSE(gState->GetServer().IsActive());
}

TEST_F(HostedLobbyTest, ATypedWhisperCommandChoosesAMemberByHisExactName)
{
    const struct
    {
        const char* typed;
        // The expected return value: true tells the caller that the command was taken and the
        // input is to be emptied.
        bool emptied;
        int partner;
    } cases[] = {
        {"/tell Eve", true, 2},   {"/whisper Eve", true, 2}, {"/w Eve", true, 2}, {"/t Eve", true, 2},
        {"/tell eve", false, -1}, {"/tell Ev", false, -1},   {"/tell ", false, -1}, {"tell Eve", false, -1},
    };
    for (const auto& each : cases) {
        // Needed in each round, because a partner left from the round before would make the next
        // command return true without choosing anyone.
        ClearWhisperTarget();
        EXPECT_EQ(ApplyWhisperCommand(each.typed), each.emptied) << each.typed;
        EXPECT_EQ(GetWhisperTarget(), each.partner) << each.typed;
    }
    SetWhisperTarget(2);
    EXPECT_EQ(GetWhisperLabelText(), "(to Eve): ");
    // With a partner chosen, a further command only empties the input.
    EXPECT_TRUE(ApplyWhisperCommand("/w Operator"));
    EXPECT_EQ(GetWhisperTarget(), 2);
    // No member has id 42, so the target falls back to -1 instead of staying at Eve's 2.
    SetWhisperTarget(42);
    EXPECT_EQ(GetWhisperTarget(), -1);
    EXPECT_EQ(GetWhisperLabelText(), "");
}

TEST_F(LobbyActionsTest, ConnectingByAddressUsesTheLobbyPortWhenNoneIsGivenAndRefusesASecondAttempt)
{
    ConnectToServerByIP("127.0.0.1", "");
    NetClientServerClass& client = gState->GetServer().GetLobbyClient();
    EXPECT_EQ(client.GetPort(), 25711);
    EXPECT_STREQ(gState->GetRecentServerIP(0), "127.0.0.1");
    // The first attempt is still under way, so this one is refused whole: the port stays 25711 and
    // 4000 is not taken over.
    ConnectToServerByIP("127.0.0.2", "4000");
    FlushPendingLogLines();
    ASSERT_GE(logs.server.size(), 2u);
    EXPECT_EQ(logs.server[0], "Attempting to connect to server...");
    // The refusal is looked for at the end, since the first attempt may have logged more lines in
    // between.
    EXPECT_EQ(logs.server.back(), "You are already attempting a connection. Please wait....");
    EXPECT_EQ(client.GetPort(), 25711);
    client.Disconnect();
}

}  // namespace
