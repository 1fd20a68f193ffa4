// The load test: the bot file, and the analysis that logs bots in and out and opens their games.
#include "core/Random.h"
#include "core/State.h"
#include "server/Bots.h"
#include "server/Server.h"

#include "net/NetTestSupport.h"
#include "server/LobbyTransportRecorder.h"
#include "support/CapturedLogLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests give the other clients ids from 2 upwards, so that none of them replaces the host's
// entry.
constexpr int kBotsOwnId = 1;

// The default type 5 is an ordinary user, who counts as real in the reckoning of bots; tests pass
// 7 to make a client that counts as a bot. The version is the one a bot logged in by the server is
// expected to show too.
ClientClass MakeBotsClient(int id, const char* name, const char* plugin, int accountType = 5)
{
    ClientClass client;
    client.SetId(id);
    client.SetName(name);
    client.SetPluginName(plugin);
    client.SetAccountType(accountType);
    client.SetVersion("03-04-26");
    return client;
}

class BotsTest : public StateTest
{
protected:
    // The base class is constructed before this initialiser runs, so gState has to be set up by
    // StateTest for the reference to be bound. It stays bound to that server for the whole test.
    BotsTest() : server(gState->GetServer())
    {
        // A fixed seed makes the random choices of the analysis the same on each run.
        SeedRandomGenerator(7);
        server.SetTransport(&transport);
        server.SetIsHost(true);
        // The operator's own entry, a real user of Quillmoor.
        AddConnected(MakeBotsClient(kBotsOwnId, "Host", "Quillmoor", 1));
        server.GetClientList().SetYourId(kBotsOwnId);
        // Two lists are kept: the listener's, which AddConnected fills, and the one this program
        // shows. The copy is made here once, so a test that adds clients and then checks the shown
        // list has to copy again.
        server.GetClientList().CopyFrom(server.GetListenerClientList());
    }
    ~BotsTest() override
    {
        // The server belongs to the state and outlives this body, while transport is a member
        // destroyed right after it. The pointer has to be taken back first, or the server would be
        // left with one to a dead object.
        server.SetIsHost(false);
        server.SetTransport(nullptr);
    }

    void AddConnected(const ClientClass& client) { server.GetListenerClientList().AddOrReplace(client); }

    void AddBotRecord(const char* name, const char* plugin)
    {
        ClientClass bot;
        bot.SetName(name);
        bot.SetPluginName(plugin);
        bot.SetAvatarName("robot.jpg");
        bot.SetId(server.GetBotList().GetEntryCounter());
        server.GetBotList().Append(bot);
    }

    // Keeps the number of logged-in bots where it is.
    void HoldBotClients()
    {
        // The limits are shares of the real users. With one real user they become 0 and 1 x 10000
        // % = 100, so a handful of bots is neither too few nor too many.
        server.SetMinBotClientPercent(0);
        server.SetMaxBotClientPercent(10000);
    }

    // Counts over everything sent since the fixture was made. The tests do not clear the record,
    // so a second call gives the total and not the messages since the first.
    int CountSent(int kind) const
    {
        int count = 0;
        for (const LobbyTransportRecorder::Sent& sent : transport.sent)
            count += sent.kind == kind ? 1 : 0;
        return count;
    }

    ServerClass& server;
    LobbyTransportRecorder transport;
    CapturedLogLines logs;
};

TEST_F(BotsTest, BotFileLoadsTheBotsBeforeTheFirstBrokenOne)
{
    // Cog has no plugin and ends the reading: Late is complete but comes after it and is not
    // loaded. The two good entries also show that spaces round a name are cut, that the order of
    // the elements is free and that both kinds of line end are accepted.
    folder.WriteFile("secure/BotRecord.txt",
                     "<botlist>\r\n"
                     "\t<bot><name> Rusty </name><plugin>Quillmoor</plugin></bot>\r\n"
                     "\t<bot><avatar>gear.jpg</avatar>\n<plugin>Quillmoor</plugin><name>Sprocket</name></bot>\n"
                     "\t<bot><name>Cog</name></bot>\n"
                     "\t<bot><name>Late</name><plugin>Quillmoor</plugin></bot>\n"
                     "</botlist>\n");
    ServerBotRecordClass& bots = server.GetBotList();
    bots.Load();
    ASSERT_EQ(bots.GetNumEntries(), 2);
    EXPECT_STREQ(bots.GetEntry(0)->GetName(), "Rusty");
    EXPECT_EQ(bots.GetEntry(0)->GetId(), 0);
    EXPECT_STREQ(bots.GetEntry(1)->GetName(), "Sprocket");
    EXPECT_STREQ(bots.GetEntry(1)->GetAvatar(), "gear.jpg");
    EXPECT_STREQ(bots.GetEntry(1)->GetPluginName(), "Quillmoor");
    EXPECT_EQ(bots.GetEntry(1)->GetId(), 1);
}

TEST_F(BotsTest, BotFileWithoutItsListTagsLoadsNothing)
{
    ServerBotRecordClass& bots = server.GetBotList();
    bots.Load();
    EXPECT_EQ(bots.GetNumEntries(), 0);
    // Lines still waiting are written out first, so that an empty log means no message and not a
    // late one. A missing file is no fault and gives none.
    FlushPendingLogLines();
    EXPECT_TRUE(logs.game.empty());

    // The bot itself is complete, but the closing list tag is missing, and that alone keeps it
    // from being loaded. The message quotes the text from behind the opening tag.
    folder.WriteFile("secure/BotRecord.txt", "<botlist><bot><name>A</name><plugin>Q</plugin></bot>");
    bots.Load();
    EXPECT_EQ(bots.GetNumEntries(), 0);
    FlushPendingLogLines();
    ASSERT_EQ(logs.game.size(), 1u);
    EXPECT_EQ(logs.game[0], "Invalid test account record format found at <bot><name>A</name><plugin>Q</plugin></bot>");
}

TEST_F(BotsTest, ThreeRealUsersAtHalfLogOneBotIn)
{
    AddConnected(MakeBotsClient(2, "Bob", "quillmoor"));
    AddConnected(MakeBotsClient(3, "Cid", "Quillmoor"));
    AddBotRecord("Rusty", "Quillmoor");
    AddBotRecord("Sprocket", "Quillmoor");

    std::string plugin;
    // Host, Bob and Cid make 3, although Bob's plugin is written in small letters: case does not
    // count here.
    EXPECT_EQ(server.FindPopularClientPlugin(plugin), 3);
    // Low is 3 x 50 % = 1.5, cut to 1, and no bot is there yet, so one is logged in.
    server.ManageBots();
    ASSERT_EQ(server.CountBotClients(), 1);
    const ClientRecordClass& connected = server.GetListenerClientList();
    // The new bot is the last entry of the listener's list. Ids 1 to 3 are taken by the real users
    // and it gets 4.
    const ClientClass& bot = *connected.GetEntry(connected.GetNumEntries() - 1);
    EXPECT_EQ(bot.GetAccountType(), 7);
    EXPECT_EQ(bot.GetId(), 4);
    EXPECT_STREQ(bot.GetVersion(), "03-04-26");
    EXPECT_STREQ(bot.GetAvatar(), "robot.jpg");
    // The members this program shows follow, and every client hears of the bot.
    EXPECT_GE(server.GetClientList().FindIndexById(4), 0);
    ASSERT_EQ(CountSent(GENERICSERVERCLIENTJOIN), 1);
    EXPECT_TRUE(transport.sent[0].broadcast);
    EXPECT_EQ(transport.sent[0].road, LobbyTransportRecorder::kToClients);

    // One more analysis: 1 bot is not below low (1), not above high (3).
    server.ManageBots();
    EXPECT_EQ(server.CountBotClients(), 1);
}

TEST_F(BotsTest, FourBotsOverThreeRealUsersLogOneOut)
{
    AddConnected(MakeBotsClient(2, "Bob", "Quillmoor"));
    AddConnected(MakeBotsClient(3, "Cid", "Quillmoor"));
    const char* names[] = {"Rusty", "Sprocket", "Cog", "Gear"};
    for (int i = 0; i < 4; ++i) {
        AddBotRecord(names[i], "Quillmoor");
        AddConnected(MakeBotsClient(10 + i, names[i], "Quillmoor", 7));
    }
    // The fixture copied the list while it held the host alone. The shown list needs the four bots
    // too, or the check that it drops one of them would have nothing to work on.
    server.GetClientList().CopyFrom(server.GetListenerClientList());
    // High is 3 x 100 % = 3. The four bots do not count as users, otherwise high would be 7 and
    // nobody would have to go.
    server.SetMaxBotClientPercent(100);

    server.ManageBots();
    EXPECT_EQ(server.CountBotClients(), 3);
    EXPECT_EQ(server.GetClientList().CountBots(), 3);
    ASSERT_EQ(CountSent(GENERICSERVERREMOVEPLAYER), 1);
    // Which of the four goes is left open. The id is read from the message, whose text is just
    // that number, and then looked up in the listener's list.
    const int removed = std::stoi(transport.sent[0].text);
    EXPECT_LT(server.GetListenerClientList().FindIndexById(removed), 0);
    EXPECT_TRUE(transport.sent[0].broadcast);
}

// The fixture's host is the one real user here. The steps walk along the limits: a count equal to
// low brings no bot in, and a count equal to high sends none out.
TEST_F(BotsTest, TheServersOwnEntryCountsAsARealUser)
{
    AddBotRecord("Rusty", "Quillmoor");
    std::string plugin;
    EXPECT_EQ(server.FindPopularClientPlugin(plugin), 1);
    EXPECT_EQ(plugin, "Quillmoor");
    // low = 1 x 50 % = 0: no bot comes.
    server.ManageBots();
    EXPECT_EQ(server.CountBotClients(), 0);
    // low = 1 x 100 % = 1: one comes.
    server.SetMinBotClientPercent(100);
    server.ManageBots();
    EXPECT_EQ(server.CountBotClients(), 1);
    // high = 1 x 100 % = 1: it stays.
    server.ManageBots();
    EXPECT_EQ(server.CountBotClients(), 1);
}

TEST_F(BotsTest, OnlyBotsOfOnePluginOpenAGameShapedForTwo)
{
    HoldBotClients();
    server.SetMinBotGamePercent(100);
    AddConnected(MakeBotsClient(2, "Bob", "Quillmoor"));
    AddBotRecord("Rusty", "Quillmoor");
    AddConnected(MakeBotsClient(10, "Rusty", "Quillmoor", 7));
    AddConnected(MakeBotsClient(11, "Vane", "Windmere", 7));
    // A game with a real user in it, so that the minimum of 100 percent asks for a bot game. Bob
    // is its creator and its player.
    GameInfoClass real;
    real.SetId(0);
    real.SetCreatorServerId(2);
    real.SetPluginName("Quillmoor");
    real.AddPlayer(2);
    server.GetGameList().AddOrReplace(real);

    int first = -1;
    int second = -1;
    // Rusty and Vane are both idle but have different plugins, so they make no pair and the search
    // gives -1.
    EXPECT_EQ(server.FindIdleBotPair(first, second), -1);
    server.ManageBots();
    EXPECT_EQ(CountSent(GENERICSERVERGAMEINFOUPDATE), 0);

    // The shares and the real game are unchanged since the analysis that opened nothing, so the
    // game that now appears is due to this bot. Its plugin matches Rusty's without regard to case.
    AddConnected(MakeBotsClient(12, "Cog", "QUILLMOOR", 7));
    server.ManageBots();
    ASSERT_EQ(CountSent(GENERICSERVERGAMEINFOUPDATE), 1);
    const LobbyTransportRecorder::Sent& sent = transport.sent.back();
    GameInfoClass game;
    game.Parse(sent.text.c_str());
    EXPECT_STREQ(game.GetName(), "Rusty's Game");
    // The first bot of the pair is the creator, gives the game its name and sits in the first
    // place; Vane, with id 11, is passed over.
    EXPECT_EQ(game.GetCreatorServerId(), 10);
    ASSERT_EQ(game.GetNumPlayers(), 2);
    EXPECT_EQ(game.GetPlayerId(0), 10);
    EXPECT_EQ(game.GetPlayerId(1), 12);
    EXPECT_EQ(game.GetMaxPlayers(), 2);
    EXPECT_EQ(game.GetType(), 1);
    EXPECT_EQ(game.GetPort(), 25710);
    EXPECT_FALSE(game.GetSpectatorsAllowed());
    // Clients see that it has a password; the server alone knows it, and it is made for this run.
    EXPECT_STREQ(game.GetPassword(), "*");
    // Asked of the server by game id, because the text sent to the clients carries just the mark.
    const std::string password = server.GetGamePassword(game.GetId());
    EXPECT_FALSE(password.empty());
    EXPECT_NE(password, "plumbwaxeryonder");
}

TEST_F(BotsTest, SurplusBotGameIsClosed)
{
    HoldBotClients();
    // High becomes 0, so a single bot game is already too many.
    server.SetMaxBotGamePercent(0);
    AddConnected(MakeBotsClient(10, "Rusty", "Quillmoor", 7));
    AddBotRecord("Rusty", "Quillmoor");
    GameInfoClass game;
    game.SetId(5);
    // The creator is what makes this a bot game: client 10 has type 7. The game has no players at
    // all and is still counted.
    game.SetCreatorServerId(10);
    game.SetPluginName("Quillmoor");
    server.GetGameList().AddOrReplace(game);
    EXPECT_EQ(server.CountBotGames(), 1);
    // The result is the game's id, 5, and not its place in the list, which is 0. The removal
    // message carries the same id as its text.
    EXPECT_EQ(server.PickBotGame(), 5);

    server.ManageBots();
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 0);
    ASSERT_EQ(CountSent(GENERICSERVERREMOVEGAME), 1);
    EXPECT_EQ(transport.sent.back().text, "5");
}

TEST_F(BotsTest, RemoveAllBotsLogsEveryBotOutAndLeavesTheirGames)
{
    AddConnected(MakeBotsClient(2, "Bob", "Quillmoor"));
    AddConnected(MakeBotsClient(10, "Rusty", "Quillmoor", 7));
    AddConnected(MakeBotsClient(11, "Cog", "Quillmoor", 7));
    server.GetClientList().CopyFrom(server.GetListenerClientList());
    GameInfoClass game;
    game.SetId(5);
    game.SetCreatorServerId(10);
    server.GetGameList().AddOrReplace(game);

    // Both bots go in one call, with one removal message for each, whereas the analysis above took
    // out one bot per call. The host and Bob remain in the shown list.
    EXPECT_EQ(server.RemoveAllBots(), 2);
    EXPECT_EQ(server.CountBotClients(), 0);
    EXPECT_EQ(server.GetClientList().GetNumEntries(), 2);
    EXPECT_EQ(CountSent(GENERICSERVERREMOVEPLAYER), 2);
    // The game outlives its creator: logging client 10 out does not close game 5.
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 1);
}

}  // namespace
