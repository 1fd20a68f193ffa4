// Games of the lobby's list: joining one from the list, joining a proxy game, closing one, and the
// proxy host's admission of a player the lobby passed on.
#include "server/LobbyGames.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameHooks.h"
#include "plugin/Plugin.h"
#include "server/Server.h"

#include "net/NetTestSupport.h"
#include "server/LobbyTransportRecorder.h"
#include "support/CapturedLogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kGamesOwnId = 3;
constexpr int kBobId = 2;
constexpr int kGameId = 7;

ClientClass MakeGamesClient(int id, const char* name)
{
    ClientClass client;
    client.SetId(id);
    client.SetName(name);
    return client;
}

GameInfoClass MakeGame(int creator, int type, int players, int maxPlayers)
{
    GameInfoClass game;
    game.SetId(kGameId);
    game.SetCreatorServerId(creator);
    game.SetType(type);
    game.SetName("Heron table");
    game.SetMaxPlayers(maxPlayers);
    game.SetWanIp("10.0.0.9");
    game.SetPort(26001);
    for (int i = 0; i < players; ++i)
        game.AddPlayer(creator + 10 * i);
    return game;
}

// The game's messages that leave for the lobby, decoded: kind, sender and addressee.
class LobbyGameTransport : public GameTransportClass
{
public:
    struct Sent
    {
        int id;
        int kind;
        int sender;
        int addressee;
        std::string text;
    };
    std::vector<Sent> sent;

    bool IsConnected() override { return true; }
    void SendToHost(const BitStream&) override {}
    void SendToPlayer(int, const BitStream&) override {}
    void SendToLobby(const BitStream& message) override
    {
        Packet packet;
        packet.data.assign(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
        std::string text;
        uint32_t length = 0;
        unsigned char kind = 0;
        int sender = 0, addressee = 0, value = 0;
        bool broadcast = false;
        DecodeProgramMessage(&packet, text, length, kind, sender, addressee, value, broadcast);
        sent.push_back({NetClass::GetPacketId(&packet), GameKindFromWire(kind), sender, addressee,
                        text.substr(0, text.find('\0'))});
    }
};

class LobbyGamesTest : public StateTest
{
protected:
    LobbyGamesTest() : server(gState->GetServer()), game(gState->GetGame())
    {
        server.SetTransport(&transport);
        ClientClass& local = gState->GetLocalClient();
        local.SetName("Ada");
        ClientRecordClass& members = server.GetClientList();
        members.AddOrReplace(MakeGamesClient(kOperatorClientId, "Host"));
        members.AddOrReplace(MakeGamesClient(kBobId, "Bob"));
        members.AddOrReplace(MakeGamesClient(kGamesOwnId, "Ada"));
        members.SetYourId(kGamesOwnId);
    }
    ~LobbyGamesTest() override
    {
        game.SetTransport(nullptr);
        server.SetTransport(nullptr);
        SelectLobbyGame(-1);
        SetLobbyJoinPassword("");
    }

    void List(const GameInfoClass& entry) { server.GetGameList().AddOrReplace(entry); }

    // The lobby lists game kGameId, created by creatorId, and this side plays in it.
    void EnterListedProxyGame(int creatorId)
    {
        List(MakeGame(creatorId, 1, 2, 4));
        game.SetNetworkMode(1);
        game.SetCurrentGameIdOnGameServer(kGameId);
        game.SetPlayerListOwnId(kGamesOwnId);
    }

    // What the lobby state sent of kind (or message id, for program messages).
    std::vector<LobbyTransportRecorder::Sent> SentOf(int kind) const
    {
        std::vector<LobbyTransportRecorder::Sent> found;
        std::copy_if(transport.sent.begin(), transport.sent.end(), std::back_inserter(found),
                     [&](const auto& sent) { return sent.kind == kind; });
        return found;
    }

    bool ServerLogHas(const std::string& line)
    {
        FlushPendingLogLines();
        return std::find(logs.server.begin(), logs.server.end(), line) != logs.server.end();
    }

    ServerClass& server;
    GameClass& game;
    LobbyTransportRecorder transport;
    CapturedLogLines logs;
};

TEST_F(LobbyGamesTest, JoiningAListedProxyGameAsksItsCreatorWithTheTypedPasswordLast)
{
    GameInfoClass listed = MakeGame(kBobId, 1, 1, 3);
    listed.SetPassword("*");
    List(listed);
    SelectLobbyGame(kGameId);
    SetLobbyJoinPassword("hERON");
    JoinLobbyGameAsSpectatorFunction();

    const auto requests = SentOf(GENERICPROXYGAMEADDPLAYER);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sender, kGamesOwnId);
    EXPECT_EQ(requests[0].addressee, kBobId);
    EXPECT_FALSE(requests[0].broadcast);
    PlayerClass entry;
    ASSERT_EQ(entry.Parse(requests[0].text), 0);
    EXPECT_STREQ(entry.GetName(), "Ada");
    EXPECT_EQ(entry.GetId(), kGamesOwnId);
    EXPECT_TRUE(entry.GetIsSpectator());
    EXPECT_TRUE(requests[0].text.ends_with("\nhERON\n")) << requests[0].text;
    // The game's own answer, with its id, puts this side in it.
    EXPECT_EQ(game.GetNetworkMode(), 1);
    EXPECT_EQ(game.GetCurrentGameIdOnGameServer(), -1);
    EXPECT_EQ(game.GetNumSeats(), 3);
    EXPECT_EQ(GetSelectedLobbyGame(), -1);
}

TEST_F(LobbyGamesTest, JoinsThatGoNowhereSayWhy)
{
    struct Case
    {
        const char* what;
        bool asSpectator;
        int players;
        bool alreadyIn;
        const char* line;  // null: the request goes out
    };
    const Case cases[] = {
        {"a full game, as a player", false, 2, false,
         "You can't join this game because the maximum number of players is already there."},
        {"a full game, as a spectator", true, 2, false, nullptr},
        {"the proxy game this side is in", false, 1, true, "You are already in the game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transport.sent.clear();
        logs.server.clear();
        List(MakeGame(kBobId, 1, c.players, 2));
        game.SetNetworkMode(c.alreadyIn ? 1 : 0);
        game.SetCurrentGameIdOnGameServer(c.alreadyIn ? kGameId : -1);
        SelectLobbyGame(kGameId);
        JoinSelectedLobbyGame(c.asSpectator);
        EXPECT_EQ(SentOf(GENERICPROXYGAMEADDPLAYER).size(), c.line == nullptr ? 1u : 0u);
        if (c.line != nullptr) {
            EXPECT_TRUE(ServerLogHas(c.line));
        }
    }
}

TEST_F(LobbyGamesTest, ClosingAListedGameTakesTheRoadOfWhoCloses)
{
    // Nothing for a game the lobby does not list.
    CloseLobbyGame(kGameId);
    EXPECT_TRUE(transport.sent.empty());

    // Somebody else's game: the server is asked to remove it.
    List(MakeGame(kBobId, 0, 1, 2));
    SelectLobbyGame(kGameId);
    CloseSelectedLobbyGameFunction();
    const auto asked = SentOf(ID_SERVER_GAME_REMOVE_TO_HOST);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, std::to_string(kGameId) + "\n");

    // The proxy game this side created and hosts: it leaves the game, which leaves every list.
    transport.sent.clear();
    EnterListedProxyGame(kGamesOwnId);
    LobbyGameTransport gameTransport;
    game.SetTransport(&gameTransport);
    game.SetIsOffline(false);
    CloseLobbyGame(kGameId);
    const auto removals = SentOf(GENERICSERVERREMOVEGAME);
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].text, std::to_string(kGameId));
    EXPECT_TRUE(removals[0].broadcast);
    EXPECT_LT(server.GetGameList().GetIndexFromId(kGameId), 0);
    EXPECT_EQ(game.GetNetworkMode(), 0);
    EXPECT_EQ(game.GetCurrentGameIdOnGameServer(), -1);

    // On the lobby server itself the game goes at once.
    transport.sent.clear();
    server.SetIsHost(true);
    List(MakeGame(kBobId, 0, 1, 2));
    CloseLobbyGame(kGameId);
    server.SetIsHost(false);
    EXPECT_LT(server.GetGameList().GetIndexFromId(kGameId), 0);
    EXPECT_TRUE(SentOf(ID_SERVER_GAME_REMOVE_TO_HOST).empty());
}

TEST_F(LobbyGamesTest, ProxyHostAdmitsOnlyWhileTheLobbyListsItsGameAndSendsTheIdFirst)
{
    LobbyGameTransport gameTransport;
    game.SetTransport(&gameTransport);
    game.SetNetworkMode(1);
    game.SetNumSeats(4);
    game.SetIsOffline(false);
    PlayerClass bob;
    bob.SetName("Bob");
    bob.SetPluginName(gState->GetPlugin()->GetName());
    bob.SetId(kBobId);
    bob.SetServerId(kBobId);

    game.SetCurrentGameIdOnGameServer(kGameId);
    game.GetHost().HandleJoinRequest(bob);
    FlushPendingLogLines();
    EXPECT_NE(
        std::find(logs.game.begin(), logs.game.end(), "Bob tried to connect but the host wasn't connected properly."),
        logs.game.end());
    EXPECT_LT(game.GetHost().GetPlayerList().FindIndexById(kBobId), 0);
    EXPECT_TRUE(gameTransport.sent.empty());
    // He hears why through the lobby.
    const auto told = SentOf(GENERICSERVERCHAT);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].addressee, kBobId);
    EXPECT_EQ(told[0].text,
              "P\nYou cannot join this proxy game because the host is not connected to the server properly.\n");

    List(MakeGame(kGamesOwnId, 1, 1, 4));
    game.SetPlayerListOwnId(kGamesOwnId);
    game.GetHost().HandleJoinRequest(bob);
    EXPECT_GE(game.GetHost().GetPlayerList().FindIndexById(kBobId), 0);
    ASSERT_FALSE(gameTransport.sent.empty());
    EXPECT_EQ(gameTransport.sent[0].id, ID_PROXY_HOST_THROUGH_SERVER);
    EXPECT_EQ(gameTransport.sent[0].kind, GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART);
    EXPECT_EQ(gameTransport.sent[0].addressee, kBobId);
    EXPECT_EQ(gameTransport.sent[0].text, std::to_string(kGameId) + "\n");
    // The lobby's entry now lists Bob.
    const auto updates = SentOf(GENERICSERVERGAMEINFOUPDATE);
    ASSERT_FALSE(updates.empty());
    GameInfoClass listed;
    listed.Parse(updates.back().text.c_str());
    EXPECT_TRUE(listed.HasPlayer(kBobId));
}

// The host of an advertised direct game leaves it: the game goes from his list and the others
// hear of it (kind 5); a player leaving somebody's game tells the lobby nothing.
TEST_F(LobbyGamesTest, LeavingAnAdvertisedDirectGameTakesItOffTheLists)
{
    LobbyGameTransport gameTransport;
    for (const bool hosting : {false, true}) {
        SCOPED_TRACE(hosting);
        transport.sent.clear();
        List(MakeGame(hosting ? kGamesOwnId : kBobId, 0, 1, 2));
        game.SetTransport(&gameTransport);
        game.SetNetworkMode(0);
        game.SetIsHost(hosting);
        game.SetIsOffline(false);
        game.SetCurrentGameIdOnGameServer(kGameId);
        LeaveGameAndResetTable();
        const auto removals = SentOf(GENERICSERVERREMOVEGAME);
        ASSERT_EQ(removals.size(), hosting ? 1u : 0u);
        EXPECT_EQ(server.GetGameList().GetIndexFromId(kGameId) < 0, hosting);
        EXPECT_EQ(game.GetCurrentGameIdOnGameServer(), -1);
    }
}

// The id of the proxy game comes from its creator alone: from anybody else the joiner stays
// outside every game.
TEST_F(LobbyGamesTest, AProxyGamesIdIsTakenOnlyFromItsCreator)
{
    List(MakeGame(kBobId, 1, 1, 2));
    game.SetNetworkMode(1);
    struct Case
    {
        int sender;
        int expectedId;
    };
    for (const Case& c : {Case{kOperatorClientId, -1}, Case{kGamesOwnId, -1}, Case{kBobId, kGameId}}) {
        SCOPED_TRACE(c.sender);
        game.SetCurrentGameIdOnGameServer(-1);
        BitStream stream;
        EncodeProgramMessageString(stream, std::to_string(kGameId) + "\n", ID_PROXY_HOST_THROUGH_SERVER_TO_CLIENT,
                                   static_cast<unsigned char>(GameKindToWire(GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART)),
                                   c.sender, kGamesOwnId, 0, false);
        Packet packet;
        packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        game.ReceiveGameMessage(packet);
        EXPECT_EQ(game.GetCurrentGameIdOnGameServer(), c.expectedId);
    }
    EXPECT_TRUE(ServerLogHas("You have just connected to a proxy game called \"Heron table\"."));
}

// A direct game hosted here with the advertise switch on: the host's own admission sends its
// first entry (132) with the hosting window's name and password; once the lobby lists it, each
// admission updates the entry instead.
TEST_F(LobbyGamesTest, AnAdvertisedDirectGameIsListedByTheHostsOwnAdmission)
{
    HostedGameListing listing;
    listing.name = "Ada's table";
    listing.password = "Heron";
    listing.maxPlayers = 3;
    listing.isAdvertised = true;
    SetHostedGameListing(listing);
    game.SetNetworkMode(0);
    game.SetCurrentGameIdOnGameServer(-1);
    game.SetPort(26002);

    gGameHooks.AdvertiseHostedGame(kBobId);
    EXPECT_TRUE(transport.sent.empty());
    gGameHooks.AdvertiseHostedGame(kGamesOwnId);
    const auto first = SentOf(ID_NETWORK_FIRST_GAME_DATA);
    ASSERT_EQ(first.size(), 1u);
    GameInfoClass entry;
    entry.Parse(first[0].text.c_str());
    EXPECT_STREQ(entry.GetName(), "Ada's table");
    EXPECT_STREQ(entry.GetPassword(), "Heron");
    EXPECT_EQ(entry.GetType(), 0);
    EXPECT_EQ(entry.GetMaxPlayers(), 3);
    EXPECT_EQ(entry.GetPort(), 26002);
    EXPECT_TRUE(entry.HasPlayer(kGamesOwnId));

    SetHostedGameListing(HostedGameListing());
}

}  // namespace
