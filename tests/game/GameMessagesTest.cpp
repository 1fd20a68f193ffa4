// Tests of game messages over a fake transport: addressing, the hosts' relays, the receiving
// dispatcher and the checks every message from a peer passes first.
#include "GameHooksForTests.h"
#include "GameMessagesTestSupport.h"
#include "core/CardChanges.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/GameChange.h"
#include "game/PlayerCodec.h"
#include "game/StatChanges.h"
#include "game/TableMessages.h"

#include <climits>
#include <set>

namespace {

class GameMessagesTest : public GameMessagesFixture
{
protected:
    QuietGameHooks quietHooks;
};

TEST_F(GameMessagesTest, AllOthersNeverReturnsToItsSender)
{
    Wire({1, 2, 3});
    // A client's message: the host relays it to its own table and the other client.
    games[2]->SendGameMessageString("x\n", GENERICGAMEFILEREQUEST, 2, 2, true);
    net.Pump();
    EXPECT_EQ(Receivers(), (std::vector<int>{1, 3})) << "a 3-player broadcast relayed by the host makes 2 copies";
    for (const FakeNetwork::Copy& copy : net.copies)
        EXPECT_EQ(copy.sender, 2);
    EXPECT_EQ(NetLog(1).size(), 1u);
    EXPECT_TRUE(NetLog(2).empty());

    // The host's own message reaches the clients and is not applied a second time on the host.
    net.copies.clear();
    games[1]->SendGameMessageString("x\n", GENERICGAMEFILEREQUEST, 1, 1, true);
    net.Pump();
    EXPECT_EQ(Receivers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(NetLog(1).size(), 1u);
}

TEST_F(GameMessagesTest, OnePlayerEveryoneAndAllButOneForms)
{
    Wire({1, 2, 3});
    struct Case
    {
        const char* form;
        int from;
        int addressee;
        bool broadcast;
        std::vector<int> receivers;
    } cases[] = {
        {"one player", 2, 3, false, {3}},
        {"everyone, the sender too", 2, 0, true, {1, 2, 3}},
        {"all but one", 1, 3, true, {1, 2}},
    };
    for (const Case& c : cases) {
        net.copies.clear();
        games[c.from]->SendGameMessageString("", GENERICGAMEBEEP, c.from, c.addressee, c.broadcast);
        net.Pump();
        EXPECT_EQ(Receivers(), c.receivers) << c.form;
    }
}

TEST_F(GameMessagesTest, NothingLeavesAnOfflineGame)
{
    Wire({1, 2});
    games[2]->SetIsOffline(true);
    games[2]->SendGameMessageString("", GENERICGAMEBEEP, 2, 2, true);
    net.Pump();
    EXPECT_TRUE(net.copies.empty());
}

TEST_F(GameMessagesTest, AProxyBroadcastIsOneLobbyCopyPerOtherPlayer)
{
    Wire({1, 2, 3});
    games[2]->SetNetworkMode(1);
    games[2]->SendGameMessageString("7\n", GENERICGAMEFILEREQUEST, 2, 2, true);
    ASSERT_EQ(net.lobby.size(), 2u);
    std::vector<int> addressees;
    for (const Packet& packet : net.lobby) {
        EXPECT_EQ(NetClass::GetPacketId(&packet), ID_PROXY_HOST_THROUGH_SERVER);
        const FakeNetwork::Copy copy = FakeNetwork::Describe(-1, packet);
        EXPECT_FALSE(copy.broadcast);
        EXPECT_EQ(copy.sender, 2);
        addressees.push_back(copy.addressee);
    }
    EXPECT_EQ(addressees, (std::vector<int>{1, 3}));

    // The creator of a proxy game passes a broadcast that reached it to its own table and, through
    // the lobby, to every other player but the one left out.
    gGameHooks.GetLobbyGameCreatorId = [](int gameId) { return gameId == 5 ? 1 : -1; };
    games[1]->SetNetworkMode(1);
    games[1]->SetCurrentGameIdOnGameServer(5);
    net.lobby.clear();
    BitStream stream;
    EncodeProgramMessageString(stream, "", ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST, GENERICGAMEFILEREQUEST, 2, 2, 0,
                               true);
    games[1]->RelayProxyGameMessage(ToPacket(stream));
    ASSERT_EQ(net.lobby.size(), 1u);
    EXPECT_EQ(NetClass::GetPacketId(&net.lobby[0]), ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER);
    EXPECT_EQ(FakeNetwork::Describe(-1, net.lobby[0]).addressee, 3);
    ASSERT_EQ(NetLog(1).size(), 1u);
    EXPECT_EQ(NetLog(1)[0], "refused game message kind 50 from 2: a line is missing");
}

TEST_F(GameMessagesTest, TheDispatcherKnowsEveryKindAndDropsTheRest)
{
    Wire({1, 2});
    testing::internal::CaptureStdout();
    for (int subType = 0; subType < 256; ++subType)
        Deliver(2, subType, 1, "");
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = NetLog(2);

    std::map<int, int> linesByKind;
    for (const std::string& line : lines)
        ++linesByKind[std::stoi(line.substr(line.find("kind ") + 5))];
    // Kinds that an empty message is complete for: they write no network-log line. Every other
    // known kind is refused, lacks its lines or is not handled yet, with one line.
    const std::set<int> handledWhenEmpty = {
        GENERICGAMEREMOVEPLAYER, GENERICGAMECLOSEGAME,     GENERICGAMEPULSESEND,
        GENERICGAMEFLIPCOIN,     GENERICGAMEROLLDIE,       GENERICGAMEDRAWCARD,
        GENERICGAMESPAWNCARD,    GENERICGAMELOADSAVEDGAME, GENERICGAMEPING,
        GENERICGAMEPONG,         GENERICGAMEBEEP,          GENERICGAMECLEARARROWS,
        GENERICGAMECLEARTABLE,   GENERICGAMENEWGAME,       GENERICGAMEVIEWNOTICE,
        GENERICGAMEWHISPER,      GENERICGAMECARDSOUND,     GENERICGAMEFACEDOWNVISIBILITY};
    for (int kind = 0; kind < 256; ++kind) {
        const bool known = (kind >= GENERICGAMEPLAYERRECORD && kind <= LastGameKind() &&
                            kind != GENERICGAMEBOOTPLAYER && kind != GENERICGAMEPULSEREQUEST) ||
                           kind == GENERICGAMEPROXYCLIENTDATA;
        EXPECT_EQ(linesByKind[kind], known && handledWhenEmpty.count(kind) == 0 ? 1 : 0) << "kind " << kind;
        const bool unknownLine = printed.find("{" + std::to_string(kind) + "\n") != std::string::npos;
        EXPECT_EQ(unknownLine, !known) << "kind " << kind;
    }
    EXPECT_NE(printed.find("GameClass::got unknown game general message at "), std::string::npos);
    for (const std::string& line : lines) {
        if (line.find("kind 50 ") != std::string::npos) {
            EXPECT_EQ(line, "refused game message kind 50 from 1: a line is missing");
        }
    }
}

// What a game looks like from outside, to see that a refused message changed nothing.
std::string Snapshot(GameClass& game)
{
    std::string text;
    game.GetPlayerList().SerialiseAll(text, 2);
    text += "|" + std::to_string(game.GetNumSeats()) + "|" + std::to_string(game.GetTurn()) + "|" +
            std::to_string(game.GetPhase());
    for (int seat = 0; seat < GameClass::kMaxSeats; ++seat)
        text += "," + std::to_string(game.GetSeatPlayerId(seat));
    return text;
}

TEST_F(GameMessagesTest, ForgedMessagesAreRefusedByTheRuleThatCoversThem)
{
    Wire({1, 2, 3});
    // The host's pulse tells a client who hosts: in a direct game only the host's own messages
    // carry its kinds.
    Deliver(3, GENERICGAMEPULSESEND, 1, "");
    PlayerClass other;
    other.SetId(3);
    other.SetName("P3");
    std::string entryOfThree;
    other.Serialise(entryOfThree, 2);

    enum Road { kThroughHost, kDirect, kProxy };
    struct Forged
    {
        const char* what;
        Road road;
        int kind;
        int sender;  // the client whose connection sends it (through the host) or the stamped sender
        std::string text;
        const char* reason;
        int logOf;  // the game whose network log holds the refusal
    } cases[] = {
        {"a client sends the player list", kThroughHost, GENERICGAMEPLAYERRECORD, 2, "1\n",
         "only the host sends this kind", 1},
        {"a client removes a player", kThroughHost, GENERICGAMEREMOVEPLAYER, 2, "3", "only the host sends this kind",
         1},
        {"a client closes the game", kThroughHost, GENERICGAMECLOSEGAME, 2, "", "only the host sends this kind", 1},
        {"a client sends the pulse", kThroughHost, GENERICGAMEPULSESEND, 2, "", "only the host sends this kind", 1},
        {"a client changes the seat count", kThroughHost, GENERICGAMECHANGENUMSEATS, 2, "4\n",
         "only the host sends this kind", 1},
        {"a client sends the lobby game id", kThroughHost, GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART, 2, "9\n",
         "only the host sends this kind", 1},
        {"relayed in a client's name: the host stamps the real sender", kThroughHost, GENERICGAMETURN, 2, "3\n5\n",
         "it acts for another player", 3},
        {"a sender outside the player list", kDirect, GENERICGAMETRANSFERITEMTOTABLE, 9, "1\n",
         "the sender is not in the player list", 3},
        {"credit for a statistic to another player", kDirect, GENERICGAMESTATCHANGE, 2, "5\n0\n2\n3\n1\n",
         "it acts for another player", 3},
        {"a statistic index past the plug-in's", kDirect, GENERICGAMESTATCHANGE, 2, "5\n7\n2\n2\n1\n",
         "the statistic index is out of range", 3},
        {"a turn in another's name", kDirect, GENERICGAMETURN, 2, "3\n6\n", "it acts for another player", 3},
        {"a phase in another's name", kDirect, GENERICGAMEPHASE, 2, "1\n1\n", "it acts for another player", 3},
        {"a phase outside the plug-in's", kDirect, GENERICGAMEPHASE, 2, "2\n3\n", "the phase is out of range", 3},
        {"a rotation in another's name", kDirect, GENERICGAMEROTATE, 2, "3\n1\n", "it acts for another player", 3},
        {"a rotation of five quarters", kDirect, GENERICGAMEROTATE, 2, "2\n5\n", "the rotation is out of range", 3},
        {"another player's entry from a client", kDirect, GENERICGAMEUPDATEPLAYER, 2, entryOfThree,
         "it acts for another player", 3},
        {"seating another player from a client", kDirect, GENERICGAMESEATCHANGE, 2, "3\n0\n",
         "it acts for another player", 3},
        {"a reveal in another seat's slot", kDirect, GENERICGAMEZONEXVISIBILITYSYNC, 2, "2\n2\n0\n1\n0\n0\n0\n",
         "the reveal slot is not the sender's seat", 3},
        {"eleven seats", kDirect, GENERICGAMEGAMEINFO, 1, "1\n0\n11\n", "the seat count is out of range", 3},
        {"game info with a phase outside the plug-in's", kDirect, GENERICGAMEGAMEINFO, 1, "\n12\n",
         "the phase is out of range", 3},
        {"no seats", kDirect, GENERICGAMECHANGENUMSEATS, 1, "0\n", "the seat count is out of range", 3},
        {"a new game with 200 seats", kDirect, GENERICGAMENEWGAME, 2, "200\n", "the seat count is out of range", 3},
        {"a visible-to list of eleven", kDirect, GENERICGAMEZONEVISIBILITYSYNC, 2, "2\n0\n11\n",
         "the visible-to list is too long", 3},
        {"a game zone past the plug-in's", kDirect, GENERICGAMEZONESYNC, 1, "2\n3\n0\n0\n",
         "the zone index is out of range", 3},
        {"a shared zone past the plug-in's", kDirect, GENERICGAMEZONELOAD, 2, "2\n0\n0\n0\n",
         "the zone index is out of range", 3},
        {"a reveal from a shared zone that is not there", kDirect, GENERICGAMEZONEXVISIBILITYSYNC, 2,
         "1\n-7\n5\n1\n0\n0\n0\n", "the zone index is out of range", 3},
        {"a host kind from someone other than the lobby game's creator", kProxy, GENERICGAMECLOSEGAME, 2, "",
         "only the game's creator sends this kind", 3},
    };
    for (const Forged& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Snapshot(*games[3]);
        const size_t logged = NetLog(c.logOf).size();
        if (c.road == kThroughHost) {
            clock.Advance(RefusalLogClass::kIntervalMs);
            // The client's table builds it in the name of player 3.
            games[c.sender]->SendGameMessageString(c.text, c.kind, 3, 3, true);
            net.Pump();
        } else {
            games[3]->SetNetworkMode(c.road == kProxy ? 1 : 0);
            Deliver(3, c.kind, c.sender, c.text);
            games[3]->SetNetworkMode(0);
        }
        const std::vector<std::string> lines = NetLog(c.logOf);
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_NE(lines.back().find("refused"), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(c.reason), std::string::npos) << lines.back();
        EXPECT_EQ(Snapshot(*games[3]), before);
    }
    FlushPendingLogLines();
    EXPECT_TRUE(GameLogLines::Lines().empty()) << "refusals stay out of the game log";

    // The same kinds pass their checks when they are what they claim to be.
    EXPECT_EQ(games[3]->GetHostPlayerId(), 1);
    const size_t logged = NetLog(3).size();
    Deliver(3, GENERICGAMESEATCHANGE, 1, "3\n0\n");  // the host seats a player
    Deliver(3, GENERICGAMEZONEXVISIBILITYSYNC, 2, "1\n2\n0\n1\n0\n0\n0\n");
    Deliver(3, GENERICGAMEDECK, 2, "2\n-1\n1\n0\n0\n0\n");
    Deliver(3, GENERICGAMEZONEVISIBILITYSYNC, 2, "2\n1\n2\n1\n2\n");
    Deliver(3, GENERICGAMESTATCHANGE, 2, "5\n1\n3\n2\n0\n");
    EXPECT_EQ(games[3]->GetPlayerList().GetStatById(3, 1), 5);
    // Each passes its checks and is handled: nothing is dropped.
    EXPECT_EQ(NetLog(3).size(), logged) << NetLog(3).back();
}

// What a receiver puts on the table or into a zone for a move that passed its checks.
struct HandedMove
{
    int moverId = 0;
    int count = 0;
    bool actingSeat = true;
    std::vector<int> gameIds;
    std::vector<int> positions;

    template <typename Put>
    void Take(const Put& put, const ItemRecordClass& cards)
    {
        moverId = put.moverId;
        count = put.count;
        actingSeat = put.actingSeat;
        positions = put.sourcePositions;
        gameIds.clear();
        for (int i = 0; i < cards.GetNumEntries(); ++i)
            gameIds.push_back(cards.At(i).GetGameId());
    }
};
HandedMove gHanded;

TEST_F(GameMessagesTest, MovesReachTablePlayWithTheCardsTheSeatKnowsAndTheirPlaces)
{
    gGameHooks.GameChanged = [](const GameChange& change) {
        const auto* fact = std::get_if<CardsMoved>(&change);
        if (fact == nullptr)
            return;
        const MovedCards& moved = *fact->moved;
        ItemRecordClass cards;
        for (const MovedCard& one : moved.cards)
            cards.Add(one.card);
        if (moved.intoZone != nullptr)
            gHanded.Take(*moved.intoZone, cards);
        else if (moved.ontoTable != nullptr)
            gHanded.Take(*moved.ontoTable, cards);
    };
    // New tokens of the sender's: card index 7 is none of the plug-in's, so only 700 arrives, with
    // its place; the count stays the message's.
    ItemRecordClass tokens;
    tokens.Add(Card(700, 1, 0));
    tokens.Add(Card(701, 1, 7));
    const std::vector<int> places = {4, 5};
    struct Case
    {
        const char* move;
        int kind;
        std::string text;
    } cases[] = {
        {"onto the table", GENERICGAMETRANSFERITEMTOTABLE,
         BuildTransferItemToTable(kTokensOwner, 0, places, tokens, 0)},
        {"into the sender's hand", GENERICGAMETRANSFERITEMTOZONE,
         BuildTransferItemToZone(kTokensOwner, 0, places, 1, 0, 0, tokens, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // Each move to a game of its own: the token one puts down is no new token for the next.
        Wire({1, 2});
        gHanded = HandedMove();
        const size_t logged = NetLog(2).size();
        Deliver(2, c.kind, 1, c.text);
        EXPECT_EQ(NetLog(2).size(), logged) << NetLog(2).back();
        EXPECT_EQ(gHanded.moverId, 1);
        EXPECT_EQ(gHanded.count, 2);
        EXPECT_FALSE(gHanded.actingSeat);
        EXPECT_EQ(gHanded.gameIds, std::vector<int>{700});
        EXPECT_EQ(gHanded.positions, std::vector<int>{4});
    }
}

// A receiving seat keeps the table's lines and peek records in its game, with no table view: each
// change of the lines is one notice, a peek one for its line, and the records name the sender.
TEST_F(GameMessagesTest, ReceivedLinesAndPeeksAreTheGamesOwnData)
{
    // Each notice by the index of its kind among the facts.
    static std::vector<size_t> notices;
    notices.clear();
    gGameHooks.GameChanged = [](const GameChange& change) {
        if (!std::holds_alternative<GameMessageReceived>(change))
            notices.push_back(change.index());
    };
    Wire({1, 2});
    const TableMarkingData& markings = games[2]->GetTableMarkings();

    Deliver(2, GENERICGAMEMARK, 1, EncodeMark({0.1f, 0.2f, 0.3f, 0.4f}));
    ASSERT_EQ(markings.GetNumLines(), 1);
    EXPECT_EQ(markings.GetLine(0)->ownerId, 1);
    EXPECT_FLOAT_EQ(markings.GetLine(0)->x2, 0.3f);

    ItemRecordClass peeked;
    peeked.Add(Card(700, 2, 0));
    peeked.Add(Card(701, 2, 1));
    Deliver(2, GENERICGAMEALTERITEMONTABLE, 1, BuildAlterItemOnTable(kChangePeek, peeked));
    ASSERT_EQ(markings.GetNumPeeks(), 2);
    EXPECT_EQ(markings.GetPeekItemId(1), 701);
    EXPECT_EQ(markings.GetPeekPlayerId(1), 1);

    Deliver(2, GENERICGAMECLEARARROWS, 1, "");
    EXPECT_EQ(markings.GetNumLines(), 0);
    EXPECT_EQ(markings.GetNumPeeks(), 2) << "clearing the lines keeps the peeks";
    const size_t lines = GameChange(TableLinesChanged{}).index();
    EXPECT_EQ(notices, (std::vector<size_t>{lines, GameChange(TableCardsPeeked{}).index(), lines}));
}

// A statistic's change is one operation on both seats: what the acting seat sets and sends, the
// receiving seat sets, and each seat's notice tells the same change, the acting one as its own.
TEST_F(GameMessagesTest, AStatisticChangesAlikeOnTheSeatThatActsAndTheSeatThatReceives)
{
    static std::vector<StatChanged> notices;
    gGameHooks.GameChanged = [](const GameChange& change) {
        if (const auto* fact = std::get_if<StatChanged>(&change))
            notices.push_back(*fact);
    };
    Wire({1, 2});
    struct Case
    {
        const char* what;
        bool global;
        int playerId;
        int value;
    } cases[] = {
        {"a global statistic", true, 0, 7},
        {"the other seat's player statistic", false, 2, -3},
        {"the acting seat's own player statistic", false, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        const auto value = [&](int id) {
            return c.global ? games[id]->GetGlobalStat(1) : games[id]->GetPlayerList().GetStatById(c.playerId, 1);
        };
        const int before = value(2);
        ASSERT_EQ(ChangeStat(*games[1], {.changerId = 1,
                                         .global = c.global,
                                         .playerId = c.playerId,
                                         .stat = 1,
                                         .value = c.value,
                                         .actingSeat = true}),
                  nullptr);
        net.Pump();
        EXPECT_EQ(value(1), c.value);
        EXPECT_EQ(value(2), c.value);
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_TRUE(notices[0].actingSeat);
        EXPECT_FALSE(notices[1].actingSeat);
        for (const StatChanged& notice : notices) {
            EXPECT_EQ(notice.changerId, 1);
            EXPECT_EQ(notice.global, c.global);
            EXPECT_EQ(notice.stat, 1);
            EXPECT_EQ(notice.oldValue, before);
            EXPECT_EQ(notice.newValue, c.value);
        }
    }
    EXPECT_STREQ(ChangeStat(*games[2], {.changerId = 1, .playerId = 9, .stat = 1, .value = 4}),
                 "the player is not in the player list");
}

TEST_F(GameMessagesTest, HandlersReadEachLineAsTheChecksDo)
{
    // The checks read the phase line as empty (0, a phase of the plug-in); the handler must too.
    Wire({1, 2});
    Deliver(2, GENERICGAMEPHASE, 1, "1\n\n22\n");
    EXPECT_EQ(games[2]->GetPhase(), 0);
    // A number past the int range clamps, as the checks read it; it never wraps to a small value.
    Deliver(2, GENERICGAMETURN, 1, "1\n4294967298\n");
    EXPECT_EQ(games[2]->GetTurn(), INT_MAX);
}

TEST_F(GameMessagesTest, PeerValuesAreHeldToTheirRanges)
{
    struct Clamp
    {
        int in;
        int zoom;
        int scale;
    } clamps[] = {{0, 50, 20}, {-5, 50, 20}, {100, 100, 100}, {5000, 700, 300}};
    for (const Clamp& c : clamps) {
        EXPECT_EQ(ClampReceivedZoomPercent(c.in), c.zoom) << c.in;
        EXPECT_EQ(ClampReceivedScalePercent(c.in), c.scale) << c.in;
    }
    EXPECT_TRUE(IsValidReceivedCardIndex(-3));
    EXPECT_TRUE(IsValidReceivedCardIndex(4));
    EXPECT_FALSE(IsValidReceivedCardIndex(5));
    EXPECT_FALSE(IsValidReceivedCardIndex(-1));
}

TEST_F(GameMessagesTest, AProxyPlayerTellsOfHisOwnLeavingAndNoOneElses)
{
    Wire({1, 2, 3});
    games[3]->SetNetworkMode(1);
    Deliver(3, GENERICGAMEREMOVEPLAYER, 2, EncodeLeaving({1}));
    ASSERT_FALSE(NetLog(3).empty());
    EXPECT_NE(NetLog(3).back().find("only the game's creator sends this kind"), std::string::npos);
    EXPECT_GE(games[3]->GetPlayerList().FindIndexById(1), 0);
    // The id as a leaving player sends it, with no line end.
    Deliver(3, GENERICGAMEREMOVEPLAYER, 2, EncodeLeaving({2}));
    games[3]->SetNetworkMode(0);
    EXPECT_LT(games[3]->GetPlayerList().FindIndexById(2), 0);
}

}  // namespace
