// The lobby state's senders and handlers: what each message changes in the lists and logs, and
// what the state sends in answer.
#include "core/Edition.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "server/Server.h"
#include "server/ServerLegacyOverrides.h"

#include "net/NetTestSupport.h"
#include "server/LobbyTransportRecorder.h"
#include "support/CapturedLogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The id of the local member. Tests that send an id as payload text write it out as "3", so those
// strings must change together with this value.
constexpr int kOwnId = 3;

ClientClass MakeClient(int id, const char* name)
{
    ClientClass client;
    client.SetId(id);
    client.SetName(name);
    client.SetPluginName("Quillmoor");
    return client;
}

// Type 0 is a standard game and type 1 a proxy game. The creator's server id decides whose game it
// is when a member leaves, advertises again or closes a game.
GameInfoClass MakeGame(int id, int creator, int type = 0)
{
    GameInfoClass game;
    game.SetId(id);
    game.SetCreatorServerId(creator);
    game.SetType(type);
    game.SetName("Friday table");
    return game;
}

// Gives the text form in which a game travels as a packet's payload. ParseGame turns such a text
// back into a game, so tests can check single fields of what was sent.
std::string GameText(const GameInfoClass& game)
{
    std::string text;
    game.Serialise(text);
    return text;
}

GameInfoClass ParseGame(const std::string& text)
{
    GameInfoClass game;
    game.Parse(text.c_str());
    return game;
}

// Puts the local user, Ada, into a lobby with the host and Bob. Tests hand packets straight to the
// server object's handlers, then look at its lists, at the lines in logs and at the messages that
// transport recorded instead of sending.
class ServerStateTest : public StateTest
{
protected:
    ServerStateTest() : server(gState->GetServer())
    {
        // The constructor's body runs after all members are built, so the recorder already exists
        // when the server gets its address.
        server.SetTransport(&transport);
        ClientRecordClass& members = server.GetClientList();
        members.AddOrReplace(MakeClient(kOperatorClientId, "Host"));
        members.AddOrReplace(MakeClient(2, "Bob"));
        members.AddOrReplace(MakeClient(kOwnId, "Ada"));
        members.SetYourId(kOwnId);
        // With the lobby on screen incoming chat is not counted as unseen. The test of that
        // counter switches to another view.
        gState->SetCurrentScreen(kLobbyView);
    }
    // The server object is reached through the state and only borrows the recorder. This body runs
    // before the members are destroyed, so the server lets go of the pointer while it is still
    // valid.
    ~ServerStateTest() override { server.SetTransport(nullptr); }

    void ReceiveChat(int sender, const std::string& payload)
    {
        // Feeds one chat packet addressed to the local member through the handler. The payload is
        // a kind letter, a newline, the text and a newline. The flush brings waiting log lines
        // into logs, so callers can check them at once.
        const Packet packet = MakeGenericPacket(GENERICSERVERCHAT, sender, kOwnId, payload);
        server.ReceiveChat(&packet);
        FlushPendingLogLines();
    }

    ServerClass& server;
    LobbyTransportRecorder transport;
    CapturedLogLines logs;
};

TEST_F(ServerStateTest, ChatLettersChooseTheAddresseeAndOthersSendNothing)
{
    struct Case
    {
        char letter;
        int addressee;
        int sentTo;
        bool broadcast;
    };
    // Each row holds the letter, the addressee passed in, the addressee expected on the message
    // and whether it is broadcast. For C the passed id 2 is not used: the message goes out as a
    // broadcast with the sender's own id as addressee. P keeps the id 2 and is not broadcast.
    const Case cases[] = {{'C', 2, kOwnId, true}, {'P', 2, 2, false}, {'E', kOwnId, kOwnId, false}};
    for (const Case& c : cases) {
        transport.sent.clear();
        server.SendChat("hello", c.letter, c.addressee);
        ASSERT_EQ(transport.sent.size(), 1u) << c.letter;
        const LobbyTransportRecorder::Sent& sent = transport.sent[0];
        EXPECT_EQ(sent.road, LobbyTransportRecorder::kGeneric);
        EXPECT_EQ(sent.kind, GENERICSERVERCHAT);
        // The payload starts with the letter on a line of its own, the same form that ReceiveChat
        // takes apart on the other side.
        EXPECT_EQ(sent.text, std::string(1, c.letter) + "\nhello\n");
        EXPECT_EQ(sent.sender, kOwnId);
        EXPECT_EQ(sent.addressee, c.sentTo) << c.letter;
        EXPECT_EQ(sent.broadcast, c.broadcast) << c.letter;
    }
    transport.sent.clear();
    // The letters are matched exactly: a small c is not taken for C, and neither it nor the zero
    // character falls back to room chat.
    for (char letter : {'X', 'c', '\0'})
        server.SendChat("hello", letter, 2);
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(ServerStateTest, RoomChatIsShownOnceAndPrivateChatAlsoInTheGameLog)
{
    ReceiveChat(kOwnId, "C\nhello all\n");
    ASSERT_EQ(logs.server.size(), 1u);
    EXPECT_NE(logs.server[0].find("hello all"), std::string::npos);
    EXPECT_TRUE(logs.game.empty());

    logs.server.clear();
    // A private line appears once in each of the two logs, while the room line above left the game
    // log empty.
    ReceiveChat(2, "P\njust you\n");
    ASSERT_EQ(logs.server.size(), 1u);
    EXPECT_NE(logs.server[0].find("just you"), std::string::npos);
    ASSERT_EQ(logs.game.size(), 1u);
    EXPECT_NE(logs.game[0].find("just you"), std::string::npos);
}

TEST_F(ServerStateTest, TheLegacyProgramKeepsPrivateChatInTheServerLogAndNamesAClosedGame)
{
    SetEdition(Edition::kLegacy);
    // With this override off, a private line is kept out of the game log. The default sends it to
    // both logs, as the test before this one shows.
    SetServerLegacyOverrides({.showsPrivateChatInGameLog = false});
    ReceiveChat(2, "P\njust you\n");
    ASSERT_EQ(logs.server.size(), 1u);
    EXPECT_NE(logs.server[0].find("just you"), std::string::npos);
    EXPECT_TRUE(logs.game.empty()) << "a private line stays in the server log";

    logs.server.clear();
    server.GetGameList().AddOrReplace(MakeGame(5, 2));
    // A removal carries nothing but the game's id as decimal text. The name in the expected notice
    // therefore comes from the listed entry, which has to be read before it is taken off the list.
    const Packet packet = MakeGenericPacket(GENERICSERVERREMOVEGAME, kOperatorClientId, kOwnId, "5");
    server.ReceiveGameRemoval(&packet);
    FlushPendingLogLines();
    // The edition and the overrides are set through free functions and not on the server object,
    // so they are put back before the last checks.
    SetEdition(Edition::kLater);
    SetServerLegacyOverrides({});
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 0);
    EXPECT_EQ(logs.server, std::vector<std::string>{"The following game has closed: Friday table."});
}

TEST_F(ServerStateTest, ChatIsDroppedFromIgnoredNamesAndWhenMalformed)
{
    // The capitals are deliberate: the sender is listed as Bob, so the line is dropped only if
    // ignored names are compared without regard to case.
    server.GetIgnoreList().AddOrReplace("BOB");
    ReceiveChat(2, "C\nbuy my cards\n");
    // The kind line must be one letter, and the text line must be there.
    ReceiveChat(kOperatorClientId, "CC\nhello\n");
    ReceiveChat(kOperatorClientId, "C\n");
    ReceiveChat(kOperatorClientId, "");
    EXPECT_TRUE(logs.server.empty());
    EXPECT_TRUE(logs.game.empty());
}

TEST_F(ServerStateTest, OnlyTheServerOrTheOwnVersionCheckTurnsOnlinePlayOff)
{
    // Bob is an ordinary member. His E line neither changes the flag nor reaches the server log,
    // so a member cannot switch off online play for others.
    ReceiveChat(2, "E\nWARNING: your version is old\n");
    EXPECT_TRUE(gState->GetProgramState().isOnlinePlayAllowed);
    EXPECT_TRUE(logs.server.empty());

    for (const int sender : {kOperatorClientId, kOwnId}) {
        // The flag is set again for each sender. Otherwise the second pass would succeed on the
        // value that the first one left behind.
        gState->GetProgramState().isOnlinePlayAllowed = true;
        ReceiveChat(sender, "E\nWARNING: your version is old\n");
        EXPECT_FALSE(gState->GetProgramState().isOnlinePlayAllowed) << sender;
    }
    // Each of the two accepted warnings is also shown to the user, one line per sender.
    EXPECT_EQ(logs.server.size(), 2u);
}

TEST_F(ServerStateTest, ChatAwayFromTheLobbyCountsAsUnseen)
{
    // Any view but the lobby would hide the chat from the user. A room line and a private line
    // each add one to the counter, which makes 2.
    gState->SetCurrentScreen(kGameTableView);
    ReceiveChat(2, "C\none\n");
    ReceiveChat(2, "P\ntwo\n");
    EXPECT_EQ(gState->GetProgramState().unseenServerChatCount, 2);
}

TEST_F(ServerStateTest, HostingServerKeepsEveryChatLineInItsChatLog)
{
    // The chat file is written on the hosting side, so the flag is raised just for this one line.
    // The line takes the normal receiving path and is not written to the file directly.
    server.SetIsHost(true);
    ReceiveChat(2, "C\nfor the record\n");
    server.SetIsHost(false);
    EXPECT_NE(folder.ReadFile("secure/ServerChatLog.txt").find("for the record"), std::string::npos);
}

TEST_F(ServerStateTest, NewGameOfACreatorReplacesHisOldGame)
{
    GameInfoRecordClass& games = server.GetGameList();
    games.AddOrReplace(MakeGame(3, 5));
    games.AddOrReplace(MakeGame(4, 6));

    // Creator 5 already has game 3, so the arrival of his game 7 pushes that one out. Game 4
    // belongs to creator 6 and stays, which keeps the count at 2.
    Packet packet = MakeGenericPacket(GENERICSERVERGAMEINFOUPDATE, kOperatorClientId, 0, GameText(MakeGame(7, 5)));
    server.ReceiveGameInfoUpdate(&packet);
    ASSERT_EQ(games.GetNumEntries(), 2);
    EXPECT_LT(games.GetIndexFromId(3), 0);
    EXPECT_GE(games.GetIndexFromId(7), 0);
    EXPECT_GE(games.GetIndexFromId(4), 0);

    // An update of a listed game changes it in place.
    GameInfoClass changed = MakeGame(7, 5);
    changed.SetMaxPlayers(4);
    // The same id 7 comes again with a new player limit. The count stays 2 and the entry shows 4,
    // so the update neither adds a second entry nor is ignored.
    packet = MakeGenericPacket(GENERICSERVERGAMEINFOUPDATE, kOperatorClientId, 0, GameText(changed));
    server.ReceiveGameInfoUpdate(&packet);
    ASSERT_EQ(games.GetNumEntries(), 2);
    EXPECT_EQ(games.GetEntry(games.GetIndexFromId(7))->GetMaxPlayers(), 4);
}

TEST_F(ServerStateTest, OwnStandardGameBecomesTheGamesLobbyId)
{
    const Packet packet =
        MakeGenericPacket(GENERICSERVERGAMEINFOUPDATE, kOperatorClientId, 0, GameText(MakeGame(12, kOwnId)));
    server.ReceiveGameInfoUpdate(&packet);
    // The creator learns the id that the server gave his game from this broadcast update. The game
    // object keeps it as its current id.
    EXPECT_EQ(gState->GetGame().GetCurrentGameIdOnGameServer(), 12);
}

TEST_F(ServerStateTest, OwnNewProxyGameEntersItsCreator)
{
    // The last argument makes this a proxy game. Unlike a standard game, it also enters the local
    // user as a player and puts him in seat 0 as soon as the update arrives.
    const Packet packet =
        MakeGenericPacket(GENERICSERVERGAMEINFOUPDATE, kOperatorClientId, 0, GameText(MakeGame(13, kOwnId, 1)));
    server.ReceiveGameInfoUpdate(&packet);
    FlushPendingLogLines();
    EXPECT_NE(std::find(logs.server.begin(), logs.server.end(), "You just created a proxy game!!!"), logs.server.end());
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const PlayerClass* own = players.GetEntry(players.FindIndexById(kOwnId));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(gState->GetGame().GetSeatOfPlayer(kOwnId), 0);
}

TEST_F(ServerStateTest, GameListsAndClientListsAreReplacedWhole)
{
    server.GetGameList().AddOrReplace(MakeGame(1, 2));
    GameInfoRecordClass incoming;
    incoming.AddOrReplace(MakeGame(8, 4));
    incoming.AddOrReplace(MakeGame(9, 5));
    std::string text;
    incoming.Serialise(text);
    Packet packet = MakeGenericPacket(GENERICSERVERGAMEINFORECORD, kOperatorClientId, kOwnId, text);
    server.ReceiveGameList(&packet);
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 2);
    // Game 1 was listed before but is missing from the received record, so its absence shows that
    // the old list is replaced and not merged.
    EXPECT_LT(server.GetGameList().GetIndexFromId(1), 0);

    ClientRecordClass members;
    members.AddOrReplace(MakeClient(kOperatorClientId, "Host"));
    members.AddOrReplace(MakeClient(kOwnId, "Ada"));
    members.Serialise(text);
    packet = MakeGenericPacket(GENERICSERVERCLIENTRECORD, kOperatorClientId, kOwnId, text);
    server.ReceiveClientList(&packet);
    EXPECT_EQ(server.GetClientList().GetNumEntries(), 2);
    EXPECT_LT(server.GetClientList().FindIndexById(2), 0);
    // Without Bob, Ada is the second entry, at index 1. The own index has to be found again after
    // the list is replaced, because an index kept from the old list could point to another member
    // or past the end.
    EXPECT_EQ(server.GetYourClientIndex(), 1);
}

TEST_F(ServerStateTest, DepartureRemovesTheMemberAndHisGame)
{
    server.GetGameList().AddOrReplace(MakeGame(5, 2));
    server.GetGameList().AddOrReplace(MakeGame(6, kOperatorClientId));
    // The payload is the leaving member's id. Bob's game 5 goes with him, while game 6 of the host
    // stays. One departure thus changes both lists.
    const Packet packet = MakeGenericPacket(GENERICSERVERREMOVEPLAYER, kOperatorClientId, kOwnId, "2");
    server.ReceiveClientDeparture(&packet);
    EXPECT_LT(server.GetClientList().FindIndexById(2), 0);
    EXPECT_EQ(server.GetClientList().GetNumEntries(), 2);
    EXPECT_LT(server.GetGameList().GetIndexFromId(5), 0);
    EXPECT_GE(server.GetGameList().GetIndexFromId(6), 0);
}

TEST_F(ServerStateTest, DepartureOfTheOwnIdLeavesTheLobby)
{
    server.GetGameList().AddOrReplace(MakeGame(5, 2));
    // The "3" is the local member's own id. The handler then treats the message as the end of the
    // connection and empties both lists, Bob's game included, instead of removing one entry.
    const Packet packet = MakeGenericPacket(GENERICSERVERREMOVEPLAYER, kOperatorClientId, kOwnId, "3");
    server.ReceiveClientDeparture(&packet);
    FlushPendingLogLines();
    EXPECT_EQ(server.GetClientList().GetNumEntries(), 0);
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 0);
    ASSERT_FALSE(logs.server.empty());
    EXPECT_EQ(logs.server.back(), "You are now disconnected from the server.");
}

TEST_F(ServerStateTest, GameRemovalTakesTheGameOffTheList)
{
    server.GetGameList().AddOrReplace(MakeGame(5, 2));
    server.GetGameList().AddOrReplace(MakeGame(6, 4));
    Packet packet = MakeGenericPacket(GENERICSERVERREMOVEGAME, kOperatorClientId, kOwnId, "5");
    server.ReceiveGameRemoval(&packet);
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 1);
    EXPECT_LT(server.GetGameList().GetIndexFromId(5), 0);
    // A game that is not listed changes nothing.
    packet = MakeGenericPacket(GENERICSERVERREMOVEGAME, kOperatorClientId, kOwnId, "42");
    server.ReceiveGameRemoval(&packet);
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 1);
}

TEST_F(ServerStateTest, RemovalOfTheProxyGameBeingPlayedEndsIt)
{
    server.GetGameList().AddOrReplace(MakeGame(5, 2, 1));
    GameClass& game = gState->GetGame();
    // Mode 1 together with the current id 5 sets up a proxy game in play. The check below makes
    // sure the game counts as connected first, since otherwise the later change of mode would
    // prove nothing.
    game.SetNetworkMode(1);
    game.SetCurrentGameIdOnGameServer(5);
    ASSERT_TRUE(game.GetIsConnected());

    const Packet packet = MakeGenericPacket(GENERICSERVERREMOVEGAME, kOperatorClientId, kOwnId, "5");
    server.ReceiveGameRemoval(&packet);
    FlushPendingLogLines();
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 0);
    EXPECT_NE(game.GetNetworkMode(), 1);
    const std::vector<std::string> lines = {
        "You have been disconnected from your proxy game.",
        "Proxy games require each player in that game to remain on the server while playing.",
        "You may resume your autosaved game when all players reconnect."};
    ASSERT_GE(logs.game.size(), lines.size());
    // Only the last three lines are compared, because other lines may come before them. The size
    // check above keeps end() - 3 inside the vector.
    EXPECT_EQ(std::vector<std::string>(logs.game.end() - 3, logs.game.end()), lines);
}

TEST_F(ServerStateTest, IgnoreToggleSavesTheListAndRefusesTheOwnName)
{
    // The own id is refused with a message and changes nothing. Id 2 is looked up in the member
    // list, and it is the name Bob that goes into the ignore list.
    server.ToggleIgnore(kOwnId);
    server.ToggleIgnore(2);
    FlushPendingLogLines();
    ASSERT_EQ(logs.server.size(), 2u);
    EXPECT_EQ(logs.server[0], "You can't ignore yourself.");
    EXPECT_EQ(logs.server[1], "You are now ignoring Bob.");
    EXPECT_GE(server.GetIgnoreList().FindIndexByName("Bob"), 0);
    // The toggle itself writes the file; no separate save is called. The second toggle below must
    // write it again, or the name would still be there.
    EXPECT_NE(folder.ReadFile("secure/IgnoreList.txt").find("Bob"), std::string::npos);

    server.ToggleIgnore(2);
    // Id 99 belongs to no member, so the call does nothing and logs nothing. That is why the third
    // line, from the second toggle of Bob, is the last one.
    server.ToggleIgnore(99);
    FlushPendingLogLines();
    ASSERT_EQ(logs.server.size(), 3u);
    EXPECT_EQ(logs.server[2], "You are no longer ignoring Bob.");
    EXPECT_LT(server.GetIgnoreList().FindIndexByName("Bob"), 0);
    EXPECT_EQ(folder.ReadFile("secure/IgnoreList.txt").find("Bob"), std::string::npos);
}

TEST_F(ServerStateTest, LoginRefusalIsLoggedAndOnlyAnOutdatedVersionMarksIt)
{
    Packet packet = MakeLobbyPacket(ID_NETWORK_JOIN_DENIED, 0, -1, -1, "The name you have requested is in use.");
    server.ReceiveJoinDenied(&packet);
    EXPECT_FALSE(gState->GetProgramState().isVersionOlderThanServer);

    // Makes sure the member list has an entry again before the second refusal, so that the empty
    // list at the end is the result of that refusal.
    server.GetClientList().AddOrReplace(MakeClient(kOwnId, "Ada"));
    // The text alone sets this refusal apart from the one above: both use the same message id, yet
    // only the one about an outdated version sets the flag.
    packet = MakeLobbyPacket(ID_NETWORK_JOIN_DENIED, 0, -1, -1, "your version of tavvikard is outdated. Get 03-04-26.");
    server.ReceiveJoinDenied(&packet);
    EXPECT_TRUE(gState->GetProgramState().isVersionOlderThanServer);
    FlushPendingLogLines();
    ASSERT_FALSE(logs.server.empty());
    EXPECT_EQ(logs.server[0], "The name you have requested is in use.");
    EXPECT_EQ(server.GetClientList().GetNumEntries(), 0);
}

TEST_F(ServerStateTest, GameUpdatesCarryOnlyAPasswordMarkerAndNeedTheConnection)
{
    GameInfoClass game = MakeGame(4, kOwnId);
    game.SetPassword("opensesame");
    // The update replaces a set password with "*", so other members see that the game is locked
    // but not the word. An empty password stays empty and marks an open game.
    server.SendGameInfoUpdate(game, kOwnId, 0, true);
    game.SetPassword("");
    server.SendGameInfoUpdate(game, kOwnId, 0, true);
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[0].kind, GENERICSERVERGAMEINFOUPDATE);
    EXPECT_TRUE(transport.sent[0].broadcast);
    EXPECT_STREQ(ParseGame(transport.sent[0].text).GetPassword(), "*");
    EXPECT_STREQ(ParseGame(transport.sent[1].text).GetPassword(), "");

    // Without a connection both senders return without passing anything to the transport, so the
    // count stays at the two messages from above.
    transport.connected = false;
    server.SendGameInfoUpdate(game, kOwnId, 0, true);
    server.RequestProxyGame(MakeGame(-1, kOwnId, 1));
    EXPECT_EQ(transport.sent.size(), 2u);
}

TEST_F(ServerStateTest, GrantedProxyGameSeatsItsCreatorAndListsHim)
{
    GameInfoClass granted = MakeGame(21, kOwnId, 1);
    granted.SetMaxPlayers(4);
    granted.SetPassword("opensesame");
    const Packet packet =
        MakeGenericPacket(GENERICSERVERPROXYGAMEINFOTOCREATORSTART, kOperatorClientId, kOwnId, GameText(granted));
    // The grant is answered in one call: the game takes over id, network mode, seat count and
    // password, the creator is entered as its first player in seat 0, and the lobby gets an update
    // that lists him.
    server.ReceiveProxyGameGrant(&packet);

    GameClass& game = gState->GetGame();
    EXPECT_EQ(game.GetCurrentGameIdOnGameServer(), 21);
    EXPECT_EQ(game.GetNetworkMode(), 1);
    EXPECT_EQ(game.GetNumSeats(), 4);
    // The grant carries the password in full and the local client keeps it that way. Only the copy
    // sent to the lobby has the "*" marker.
    EXPECT_STREQ(game.GetClient().GetPassword(), "opensesame");
    ASSERT_EQ(game.GetPlayerList().GetNumEntries(), 1);
    EXPECT_EQ(game.GetYourIdOnNetwork(), kOwnId);
    EXPECT_EQ(game.GetSeatPlayerId(0), kOwnId);

    // The lobby hears of the game with its creator as player, and never its password.
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].kind, GENERICSERVERGAMEINFOUPDATE);
    const GameInfoClass listed = ParseGame(transport.sent[0].text);
    EXPECT_TRUE(listed.HasPlayer(kOwnId));
    EXPECT_STREQ(listed.GetPassword(), "*");
    EXPECT_GE(server.GetGameList().GetIndexFromId(21), 0);
}

// ---- The server's side ----

class ServerHandlersTest : public ServerStateTest
{
protected:
    // The base constructor has already set up a plain member. This one turns the object into the
    // host's: it raises the host flag, fills the list of connected clients and moves the own id
    // from Ada to the operator. Handlers check a sender against the connected clients and not
    // against the member list.
    ServerHandlersTest()
    {
        server.SetIsHost(true);
        ClientRecordClass& connected = server.GetListenerClientList();
        connected.AddOrReplace(MakeClient(kOperatorClientId, "Host"));
        connected.AddOrReplace(MakeClient(2, "Bob"));
        connected.AddOrReplace(MakeClient(kOwnId, "Ada"));
        server.GetClientList().SetYourId(kOperatorClientId);
    }
    // Runs before the base destructor, so the host flag is cleared while the server still has its
    // transport.
    ~ServerHandlersTest() override { server.SetIsHost(false); }
};

TEST_F(ServerHandlersTest, AdvertisedGameTakesItsCreatorFromTheConnectionAndKeepsItsPassword)
{
    // The text names creator 9, but the packet arrives on the connection of client 2, and the
    // broadcast game must name 2. A sender can therefore not advertise in another member's name.
    GameInfoClass game = MakeGame(-1, 9);
    game.SetPassword("opensesame");
    // At least one player is needed here, because an advertisement without players is taken as a
    // request to close the game.
    game.AddPlayer(2);
    Packet packet = MakeLobbyPacket(ID_NETWORK_FIRST_GAME_DATA, 0, -1, -1, GameText(game));
    server.ReceiveGameAdvertisement(&packet, 2);

    ASSERT_EQ(transport.sent.size(), 1u);
    const LobbyTransportRecorder::Sent& sent = transport.sent[0];
    EXPECT_EQ(sent.road, LobbyTransportRecorder::kGeneric);
    EXPECT_EQ(sent.kind, GENERICSERVERGAMEINFOUPDATE);
    EXPECT_EQ(sent.sender, 2);
    EXPECT_EQ(sent.addressee, 0);
    EXPECT_TRUE(sent.broadcast);
    EXPECT_EQ(sent.text.find("opensesame"), std::string::npos);
    const GameInfoClass listed = ParseGame(sent.text);
    EXPECT_EQ(listed.GetCreatorServerId(), 2);
    EXPECT_STREQ(listed.GetPassword(), "*");
    EXPECT_GE(listed.GetId(), 0);
    // The real password is kept on the server under the game's new id, while the broadcast text
    // holds just "*".
    EXPECT_STREQ(server.GetGamePassword(listed.GetId()), "opensesame");

    // The next advertisement gets the next id.
    server.ReceiveGameAdvertisement(&packet, 2);
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_GT(ParseGame(transport.sent[1].text).GetId(), listed.GetId());
}

TEST_F(ServerHandlersTest, AdvertisementWithoutPlayersClosesOnlyTheSendersOwnGame)
{
    server.GetGameList().AddOrReplace(MakeGame(4, 2));
    const Packet packet = MakeLobbyPacket(ID_NETWORK_FIRST_GAME_DATA, 0, -1, -1, GameText(MakeGame(4, 2)));
    // Ada sends the closing advertisement for Bob's game 4. The game's creator is 2 and the
    // connection is 3, so nothing is removed and nothing sent, although the text itself names Bob.
    server.ReceiveGameAdvertisement(&packet, kOwnId);
    EXPECT_GE(server.GetGameList().GetIndexFromId(4), 0);
    EXPECT_TRUE(transport.sent.empty());

    server.ReceiveGameAdvertisement(&packet, 2);
    EXPECT_LT(server.GetGameList().GetIndexFromId(4), 0);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].road, LobbyTransportRecorder::kToClients);
    EXPECT_EQ(transport.sent[0].kind, GENERICSERVERREMOVEGAME);
    EXPECT_EQ(transport.sent[0].text, "4");
    EXPECT_TRUE(transport.sent[0].broadcast);
}

TEST_F(ServerHandlersTest, ProxyGamesAreGrantedToTheConnectionUpToTheLimit)
{
    GameInfoRecordClass& games = server.GetGameList();
    // Gives ids 100 to 148 with creators 10 to 58, which is 49 proxy games. The standard game
    // added next brings the list to 50 entries but does not count towards the limit, so the first
    // request is still granted.
    for (int i = 0; i < 49; ++i)
        games.AddOrReplace(MakeGame(100 + i, 10 + i, 1));
    games.AddOrReplace(MakeGame(200, 70, 0));

    GameInfoClass request = MakeGame(-1, 9, 1);
    request.SetPassword("opensesame");
    const Packet packet = MakeLobbyPacket(ID_PROXY_GAME_CREATION_REQUEST, 0, -1, -1, GameText(request));
    server.HandleProxyGameRequest(&packet, 2);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].road, LobbyTransportRecorder::kToClients);
    EXPECT_EQ(transport.sent[0].kind, GENERICSERVERPROXYGAMEINFOTOCREATORSTART);
    EXPECT_EQ(transport.sent[0].addressee, 2);
    EXPECT_FALSE(transport.sent[0].broadcast);
    const GameInfoClass granted = ParseGame(transport.sent[0].text);
    EXPECT_EQ(granted.GetCreatorServerId(), 2);
    EXPECT_STREQ(server.GetGamePassword(granted.GetId()), "opensesame");

    // The 51st proxy game, and one for a creator who is not connected, are refused with kind 14.
    games.AddOrReplace(MakeGame(149, 59, 1));
    server.HandleProxyGameRequest(&packet, 2);
    // Brings the list back below the limit, so the next refusal can only come from id 77 not being
    // connected.
    games.RemoveById(149);
    server.HandleProxyGameRequest(&packet, 77);
    ASSERT_EQ(transport.sent.size(), 3u);
    for (int i : {1, 2}) {
        EXPECT_EQ(transport.sent[i].road, LobbyTransportRecorder::kGeneric);
        EXPECT_EQ(transport.sent[i].kind, GENERICSERVERPROXYGAMEREQUESTERROR);
        EXPECT_EQ(transport.sent[i].sender, kOperatorClientId);
        EXPECT_FALSE(transport.sent[i].broadcast);
    }
    EXPECT_EQ(transport.sent[1].addressee, 2);
    EXPECT_EQ(transport.sent[2].addressee, 77);

    // A request for a standard game is no proxy request.
    const Packet standard = MakeLobbyPacket(ID_PROXY_GAME_CREATION_REQUEST, 0, -1, -1, GameText(MakeGame(-1, 2, 0)));
    server.HandleProxyGameRequest(&standard, 2);
    EXPECT_EQ(transport.sent.size(), 3u);
}

TEST_F(ServerHandlersTest, ProxyGameRequestGoesToTheServerOnlyWhileConnected)
{
    // Unlike chat and game updates, which take the generic road, the request goes out as a message
    // with its own id. The fixture's transport counts as connected here; the test that sets
    // connected to false covers the other half.
    server.RequestProxyGame(MakeGame(-1, kOwnId, 1));
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].road, LobbyTransportRecorder::kMessage);
    EXPECT_EQ(transport.sent[0].kind, ID_PROXY_GAME_CREATION_REQUEST);
    EXPECT_EQ(ParseGame(transport.sent[0].text).GetType(), 1);
}

}  // namespace
