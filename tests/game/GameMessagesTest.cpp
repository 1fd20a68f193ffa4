// Tests of game messages over a fake transport: two or three games in one process, wired at the
// point where a game hands an encoded message to its connection, so the real encoding, relays and
// receiving dispatcher run. What a receiver does shows in its network log.
#include "GameTestSupport.h"
#include "core/CardChanges.h"
#include "core/LoopClock.h"
#include "core/ZoneOwners.h"
#include "game/SharedDeck.h"
#include "game/TableMessages.h"
#include "net/Addresses.h"
#include "net/ProgramMessage.h"
#include "server/Server.h"
#include "support/FakeGameNetwork.h"
#include "table/CardMoves.h"
#include "table/PutOnTable.h"

#include <climits>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace {

class GameMessagesTest : public GameModelTest
{
protected:
    GameMessagesTest() { SetLoopClock(&clock); }
    ~GameMessagesTest() override { SetLoopClock(nullptr); }

    // Host 1 and clients 2 and 3 (or only 2); every game lists every player, its own id first.
    void Wire(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            games[id] = std::make_unique<GameClass>();
            std::vector<int> order = {id};
            for (int other : ids)
                if (other != id)
                    order.push_back(other);
            for (int player : order) {
                PlayerClass entry;
                entry.SetId(player);
                entry.SetName("P" + std::to_string(player));
                games[id]->GetPlayerList().AddOrUpdatePlayer(entry);
            }
            games[id]->SetPlayerListOwnId(id);
            games[id]->SetNumSeats(static_cast<int>(ids.size()));
            for (int player : order) {
                games[id]->SitPlayerInSeat(player, player - 1);
                games[id]->GetAllDecks().AddCompleteDeck(player);
            }
            net.Join(id, *games[id], id == 1);
            games[id]->GetRefusalLog().SetPath(LogPath(id));
        }
    }

    std::string LogPath(int id) const { return folder.Path() + "/net" + std::to_string(id) + ".log"; }

    // The lines the game's network log holds beyond its header.
    std::vector<std::string> NetLog(int id) const
    {
        std::vector<std::string> lines;
        std::ifstream in(LogPath(id));
        std::string line;
        while (std::getline(in, line)) {
            const size_t note = line.find(",note,");
            if (note != std::string::npos)
                lines.push_back(line.substr(note + 6));
        }
        return lines;
    }

    // Hands game id a message as if its connection had delivered it, a while after the last one:
    // every refusal gets its line, none is held back by the sender's share.
    void Deliver(int id, int kind, int sender, const std::string& text, int addressee = -1, bool broadcast = true,
                 unsigned char messageId = ID_GENERIC)
    {
        clock.Advance(RefusalLogClass::kIntervalMs);
        DeliverNow(*games[id], kind, sender, text, addressee, broadcast, messageId);
    }
    static void DeliverNow(GameClass& game, int kind, int sender, const std::string& text, int addressee = -1,
                           bool broadcast = true, unsigned char messageId = ID_GENERIC)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, messageId, static_cast<unsigned char>(kind), sender,
                                   addressee < 0 ? sender : addressee, 0, broadcast);
        game.got(ToPacket(stream));
    }

    // Who received a copy of the last messages, in delivery order.
    std::vector<int> Receivers() const
    {
        std::vector<int> to;
        for (const FakeNetwork::Copy& copy : net.copies)
            to.push_back(copy.to);
        return to;
    }

    FakeLoopClock clock;
    FakeNetwork net;
    std::map<int, std::unique_ptr<GameClass>> games;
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
    GameInfoClass listed;
    listed.SetId(5);
    listed.SetCreatorServerId(1);
    gState->GetServer().GetGameList().AddOrReplace(listed);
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
    EXPECT_EQ(NetLog(1)[0], "dropped game message kind 50 from 2: not handled yet");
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
            EXPECT_EQ(line, "dropped game message kind 50 from 1: not handled yet");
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

    // A count of two billion stops at the lines the payload holds.
    std::string payload = "4\n5\nx\n6";
    std::vector<int> values;
    EXPECT_EQ(ReadIntLines(payload, 2000000000, values), 3);
    EXPECT_EQ(values, (std::vector<int>{4, 5, 0}));
    EXPECT_EQ(payload, "6");
}

// The seat of an honest player in a dealt game: gState's game, whose table and shared zones the
// table's services hold. P1 hosts, P2 plays (and forges), P3 is this seat, P4 watches and 9 is
// no player. P1's hand holds 11, 12, his library 13 to 15 and his discard pile, which everybody
// sees, 16; P2's hand 21 and library 22, 23; P3's hand 31, 32 and library 33, 34; the market 41;
// on the table P1's card 61 and P2's card 62.
class DealtGameMessagesTest : public GameMessagesTest
{
protected:
    static constexpr int kHost = 1, kEve = 2, kBob = 3, kSam = 4, kNobody = 9;
    static constexpr int kHand = 0, kLibrary = 1, kDiscard = 2;

    void SetUp() override
    {
        GameClass& game = Game();
        AddPlayers(game, {kBob, kHost, kEve, kSam}, {kSam});
        game.SetNumSeats(3);
        for (int id : {kHost, kEve, kBob}) {
            game.SitPlayerInSeat(id, id - 1);
            game.GetAllDecks().AddCompleteDeck(id);
        }
        game.GetSharedDecks().CreateFromPlugin();
        const struct
        {
            int owner, zone, gameId, card;
        } dealt[] = {{kHost, kHand, 11, 0},    {kHost, kHand, 12, 1},    {kHost, kLibrary, 13, 2},
                     {kHost, kLibrary, 14, 3}, {kHost, kLibrary, 15, 4}, {kHost, kDiscard, 16, 0},
                     {kEve, kHand, 21, 1},     {kEve, kLibrary, 22, 2},  {kEve, kLibrary, 23, 3},
                     {kBob, kHand, 31, 2},     {kBob, kHand, 32, 3},     {kBob, kLibrary, 33, 4},
                     {kBob, kLibrary, 34, 0}};
        for (const auto& d : dealt)
            game.GetAllDecks().AddCard(d.owner, d.zone, AllDecksRecordClass::kBottom, Card(d.gameId, d.owner, d.card));
        game.GetSharedDecks().FindZone(0)->AddChildAtBottom(Card(41, kSharedOwner, 1));
        PutCardOnTable(Card(61, kHost, 3));
        PutCardOnTable(Card(62, kEve, 4));
        game.GetRefusalLog().SetPath(LogPath(kBob));
        // The host's pulse: this seat knows who hosts.
        Deliver(kHost, GENERICGAMEPULSESEND, "");
        FlushPendingLogLines();
        GameLogLines::Lines().clear();
    }

    void Deliver(int sender, int kind, const std::string& text)
    {
        clock.Advance(RefusalLogClass::kIntervalMs);
        DeliverNow(Game(), kind, sender, text);
    }

    // Everything a message could change: the cards and zones, seats, turn, phase, statistics,
    // who watches, and the table's zoom and scale.
    std::string Dump()
    {
        GameClass& game = Game();
        std::string out = DumpGameState();
        for (int i = 0; i < GameClass::kMaxGlobalStats; ++i)
            out += " " + std::to_string(game.GetGlobalStat(i));
        const PlayerRecordClass& players = game.GetPlayerList();
        for (int p = 0; p < players.GetNumEntries(); ++p) {
            const PlayerClass& player = *players.GetEntry(p);
            out += "\n" + std::string(player.GetName()) + (player.GetIsSpectator() ? " watches" : " plays");
            for (int i = 0; i < PlayerClass::kMaxStats; ++i)
                out += " " + std::to_string(player.GetStat(i));
        }
        return out + "\nzoom " + std::to_string(gState->GetTableSettings().zoomFactor) + " scale " +
               std::to_string(gState->GetScaleFactor());
    }

    // The four lines of each card of a zone message.
    static std::string Records(const std::vector<ItemClass>& cards)
    {
        std::string text;
        for (const ItemClass& card : cards)
            for (int value : {card.GetCardIndex(), card.GetGameId(), card.GetOwnerId(), card.GetControllerId()})
                text += std::to_string(value) + "\n";
        return text;
    }

    // count new cards of owner with game ids from first on.
    static std::vector<ItemClass> NewCards(int count, int owner, int first = 100000)
    {
        std::vector<ItemClass> cards;
        for (int i = 0; i < count; ++i)
            cards.push_back(Card(first + i, owner, i % 5));
        return cards;
    }

    static ItemRecordClass List(const std::vector<ItemClass>& cards)
    {
        ItemRecordClass list;
        for (const ItemClass& card : cards)
            list.Add(card);
        return list;
    }

    // The kind 41 text of cards from (owner, zone), and the kind 42 text of cards to (toOwner, toZone).
    static std::string ToTable(int owner, int zone, const std::vector<ItemClass>& cards)
    {
        return BuildTransferItemToTable(owner, zone, std::vector<int>(cards.size(), 0), List(cards), 0);
    }
    static std::string ToZone(int owner, int zone, int toOwner, int toZone, const std::vector<ItemClass>& cards,
                              int drawFlag = 0, int moveFlag = 0)
    {
        return BuildTransferItemToZone(owner, zone, std::vector<int>(cards.size(), 0), toOwner, toZone, 0, List(cards),
                                       drawFlag, moveFlag);
    }

    // A held card as this seat holds it.
    ItemClass Held(int owner, int zone, int gameId)
    {
        if (owner == kTableOwner)
            return GetTableCards().At(GetTableCards().FindByGameId(gameId));
        const ItemClass* place = Game().GetAllDecks().FindZone(owner, zone);
        return place->ChildAt(place->FindChildByGameId(gameId));
    }

    static std::vector<std::string> GameLog()
    {
        FlushPendingLogLines();
        return GameLogLines::Lines();
    }
};

TEST_F(DealtGameMessagesTest, ForgedMessagesChangeNothingAndWriteOneNetLogLineEach)
{
    ItemClass stolen = Held(kTableOwner, 0, 61);
    stolen.SetOwnerId(kEve);
    stolen.SetControllerId(kEve);
    ItemClass renamed = Held(kBob, kHand, 31);
    renamed.SetCardIndex(4);
    ItemClass givenAway = Held(kTableOwner, 0, 61);
    givenAway.SetControllerId(kBob);
    PlayerClass eveAsAnn = *Game().GetPlayerList().GetEntry(Game().GetPlayerList().FindIndexById(kEve));
    eveAsAnn.SetName("P1");
    std::string entryAsAnn;
    eveAsAnn.Serialise(entryAsAnn);
    std::string ids;
    for (int i = 0; i < 1001; ++i)
        ids += "61\n";

    struct Forged
    {
        const char* what;
        int sender;
        int kind;
        std::string text;
        const char* reason;
    } cases[] = {
        // Rights: whole zones and the game's state come from the host or a saved game.
        {"another player's hand replaced", kEve, GENERICGAMEZONESYNC, "3\n0\n0\n1\n" + Records({Card(99, kBob, 2)}),
         "only the host or a player loading a saved game sets this"},
        {"another player's deck emptied", kEve, GENERICGAMEZONESYNC, "3\n1\n0\n0\n",
         "only the host or a player loading a saved game sets this"},
        {"the turn, phase, seats and statistics set", kEve, GENERICGAMEGAMEINFO, "7\n1\n2\nP1\nP2\n50\n60\n",
         "only the host or a player loading a saved game sets this"},
        // A shuffle is a new order of the zone's own cards.
        {"a hand emptied by a shuffle from no reveal slot", kEve, GENERICGAMEZONESHUFFLE, "3\n0\n0\n42\n2\n0\n",
         "the reveal slot is out of range"},
        {"a shuffle that drops a card", kEve, GENERICGAMEZONESHUFFLE,
         "3\n0\n0\n-1\n0\n1\n" + Records({Held(kBob, kHand, 32)}), "the cards are not the zone's own"},
        {"a shuffle that brings in a card", kEve, GENERICGAMEZONESHUFFLE,
         "3\n0\n0\n-1\n0\n3\n" + Records({Held(kBob, kHand, 31), Held(kBob, kHand, 32), Card(99, kBob, 0)}),
         "the cards are not the zone's own"},
        {"a shuffle that turns a card into another", kEve, GENERICGAMEZONESHUFFLE,
         "3\n0\n0\n-1\n0\n2\n" + Records({Held(kBob, kHand, 32), renamed}),
         "a card is not the one held where the message says"},
        {"a put-back of cards the reveal slot does not hold", kEve, GENERICGAMEZONESHUFFLE,
         "3\n0\n1\n1\n3\n2\n" + Records({Held(kBob, kHand, 31), Held(kBob, kHand, 32)}),
         "the number put back is not the reveal slot's"},
        // A moved card comes from where the message says, or is a new card of the sender's.
        {"a card from nowhere into another player's hand", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kEve, kHand, kBob, kHand, {Card(777, kEve, 0)}), "a card is not where the message says"},
        {"another's hand card moved as if it lay on the table", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kTableOwner, 0, kBob, kHand, {Held(kHost, kHand, 11)}), "a card is not where the message says"},
        {"a move without its line", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kEve, kHand, kBob, kHand, {Held(kEve, kHand, 21)}, 0, 4), "no seat sends a move without its line"},
        {"a draw into another player's hand", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kEve, kLibrary, kBob, kHand, {Held(kEve, kLibrary, 22)}, 1),
         "a draw is not from the sender's own zone to his own"},
        {"another's hand card played as a move on the table", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTableOwner, 0, {Held(kHost, kHand, 11)}), "a card is not where the message says"},
        {"another's table card taken over", kEve, GENERICGAMETRANSFERITEMTOTABLE, ToTable(kTableOwner, 0, {stolen}),
         "a card is not the one held where the message says"},
        {"a new card in another player's name", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTokensOwner, 0, {Card(778, kBob, 0)}), "a new card is not the sender's"},
        {"control given to another player", kEve, GENERICGAMEALTERITEMONTABLE,
         BuildAlterItemOnTable(kChangeController, List({givenAway})), "it gives control to another player"},
        {"a reveal of cards from another zone than it names", kEve, GENERICGAMEZONEXVISIBILITYSYNC,
         "1\n2\n1\n1\n0\n0\n1\n" + Records({Held(kBob, kHand, 31)}), "a card is not in the zone it is revealed from"},
        // Every line begins with its sender's name.
        {"a zoom line in another's name", kEve, GENERICGAMEZOOMSYNC, "P1 sets everyone's table zoom to 100%.",
         "the line does not begin with its sender's name"},
        {"a scale line in another's name", kEve, GENERICGAMESCALESYNC, "P1 sets everyone's table scale to 100%.",
         "the line does not begin with its sender's name"},
        // Seats and names.
        {"a spectator takes an occupied seat", kSam, GENERICGAMESEATCHANGE, "4\n1\n", "the seat is not free"},
        {"a player takes another's seat", kEve, GENERICGAMESEATCHANGE, "2\n2\n", "the seat is not free"},
        {"a seat past the seat count", kSam, GENERICGAMESEATCHANGE, "4\n5\n", "the seat is not free"},
        {"a player takes another player's name", kEve, GENERICGAMEUPDATEPLAYER, entryAsAnn,
         "the name is empty or another player's"},
        // A spectator changes nothing; a non-player nothing at all.
        {"a spectator clears the table", kSam, GENERICGAMECLEARTABLE, "", "a spectator changes nothing in the game"},
        {"a spectator changes a player statistic", kSam, GENERICGAMESTATCHANGE, "9\n0\n4\n4\n0\n",
         "a spectator changes nothing in the game"},
        {"a spectator zooms every table", kSam, GENERICGAMEZOOMSYNC, "P4 sets everyone's table zoom to 300%.",
         "a spectator changes nothing in the game"},
        {"a spectator moves a card", kSam, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTableOwner, 0, {Held(kTableOwner, 0, 62)}), "a spectator changes nothing in the game"},
        {"a non-player clears the table", kNobody, GENERICGAMECLEARTABLE, "", "the sender is not in the player list"},
        // Counts are held to what the game holds.
        {"5,000 cards onto the table", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTokensOwner, 0, NewCards(5000, kEve)), "it moves more cards than the table holds"},
        {"new cards that fill the table past 1,000", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTokensOwner, 0, NewCards(999, kEve)), "the table would hold more cards than it can"},
        {"5,000,000 table card ids", kEve, GENERICGAMEALTERITEMONTABLE, "5\n5000000\n61\n62\n",
         "it names more cards than the table holds"},
        {"1,001 table card ids", kEve, GENERICGAMEALTERITEMONTABLE, "5\n1001\n" + ids,
         "it names more cards than the table holds"},
        {"1,001 cards into a zone", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kTokensOwner, 0, kEve, kHand, NewCards(1001, kEve)), "it moves more cards than a zone holds"},
        {"a hand filled past 1,000", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kTokensOwner, 0, kEve, kHand, NewCards(1000, kEve)), "the zone would hold more cards than it can"},
        {"a deck zone of 1,001 cards", kEve, GENERICGAMEDECK, "2\n0\n1\n1001\n" + Records(NewCards(1001, kEve)),
         "the zone would hold more cards than it can"},
        {"a shared zone of 1,001 cards", kEve, GENERICGAMEZONELOAD, "0\n0\n0\n1001\n" + Records(NewCards(1001, kEve)),
         "the zone would hold more cards than it can"},
        {"a shuffle of 1,001 cards", kEve, GENERICGAMEZONESHUFFLE,
         "2\n0\n0\n-1\n0\n1001\n" + Records(NewCards(1001, kEve)), "the zone would hold more cards than it can"},
        {"a reveal of 1,001 cards", kEve, GENERICGAMEZONEXVISIBILITYSYNC,
         "1\n2\n1\n1\n0\n0\n1001\n" + Records(NewCards(1001, kEve)),
         "the reveal slot would hold more cards than a zone"},
        {"a player list of eleven from the host", kHost, GENERICGAMEPLAYERRECORD, "11\n",
         "the player count is out of range"},
        // A message that breaks off.
        {"a zone move that breaks off", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kEve, kHand, kBob, kHand, {Held(kEve, kHand, 21)}).substr(0, 20), "a line is missing"},
    };
    for (const Forged& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Dump();
        const size_t logged = NetLog(kBob).size();
        Deliver(c.sender, c.kind, c.text);
        const std::vector<std::string> lines = NetLog(kBob);
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_EQ(lines.back(), "refused game message kind " + std::to_string(c.kind) + " from " +
                                    std::to_string(c.sender) + ": " + c.reason);
        EXPECT_EQ(Dump(), before);
    }
    // The broken move writes the line its kind has for that, once.
    EXPECT_EQ(GameLog(), std::vector<std::string>{std::string("Error #142. Tell Vorrel about it! (") +
                                                  kSupportEmailAddress + ")"});
}

TEST_F(DealtGameMessagesTest, WhatPlayersMayDoStillArrivesAndEveryLineNamesItsSender)
{
    struct Allowed
    {
        const char* what;
        int sender;
        int kind;
        std::string text;
        std::string line;  // the game-log line it writes; "" none
    } cases[] = {
        {"a card from another player's discard pile into the mover's hand", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kHost, kDiscard, kEve, kHand, {Held(kHost, kDiscard, 16)}), ""},
        {"a card from the mover's hand into another player's hand", kEve, GENERICGAMETRANSFERITEMTOZONE,
         ToZone(kEve, kHand, kBob, kHand, {Held(kEve, kHand, 21)}), ""},
        {"a new token of the mover's onto the table", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTokensOwner, 0, {Card(700, kEve, 0)}), ""},
        {"a move of another player's card on the table", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTableOwner, 0, {Held(kTableOwner, 0, 61)}), ""},
        {"a pack for another player's zones says so, whatever its flag", kEve, GENERICGAMEDECK,
         "3\n-1\n0\n1\n" + Records({Card(800, kBob, 0)}) + "0\n0\n", "P2 loads a deck to P3's zones."},
        {"a zoom of every table", kEve, GENERICGAMEZOOMSYNC, "P2 sets everyone's table zoom to 150%.",
         "P2 sets everyone's table zoom to 150%."},
        {"a spectator chats", kSam, GENERICGAMECHAT, "-1\n-1\nhello\n", "P4: hello"},
        {"a spectator changes a global statistic", kSam, GENERICGAMESTATCHANGE, "9\n0\n4\n4\n1\n", ""},
        {"the host syncs a player's zone", kHost, GENERICGAMEZONESYNC,
         "3\n1\n0\n1\n" + Records({Held(kBob, kLibrary, 33)}), ""},
        {"the host shows another seat's reveal", kHost, GENERICGAMEZONEXVISIBILITYSYNC,
         "2\n3\n1\n1\n0\n0\n1\n" + Records({Held(kBob, kLibrary, 33)}), ""},
    };
    for (const Allowed& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t logged = NetLog(kBob).size();
        GameLogLines::Lines().clear();
        Deliver(c.sender, c.kind, c.text);
        EXPECT_EQ(NetLog(kBob).size(), logged) << NetLog(kBob).back();
        const std::vector<std::string> lines = GameLog();
        if (!c.line.empty()) {
            EXPECT_EQ(lines.empty() ? "" : lines.back(), c.line);
        }
    }
    EXPECT_EQ(Held(kEve, kHand, 16).GetOwnerId(), kHost);
    EXPECT_EQ(Held(kBob, kHand, 800).GetOwnerId(), kBob);

    // A spectator renames himself and stays a spectator.
    PlayerClass sam = *Game().GetPlayerList().GetEntry(Game().GetPlayerList().FindIndexById(kSam));
    sam.SetName("Samuel");
    sam.SetIsSpectator(false);
    std::string entry;
    sam.Serialise(entry);
    Deliver(kSam, GENERICGAMEUPDATEPLAYER, entry);
    EXPECT_STREQ(Game().GetPlayerList().GetNameById(kSam), "Samuel");
    EXPECT_TRUE(Game().GetPlayerList().GetEntry(Game().GetPlayerList().FindIndexById(kSam))->GetIsSpectator());
}

TEST_F(DealtGameMessagesTest, ASavedGameSetsEveryZoneUntilItsSenderDoesAnythingElse)
{
    const size_t logged = NetLog(kBob).size();
    Deliver(kEve, GENERICGAMELOADSAVEDGAME, "");
    // The saved game's zones, shared zones and game state, in the order a load sends them.
    Deliver(kEve, GENERICGAMEZONESYNC, "3\n0\n0\n1\n" + Records({Card(31, kBob, 2)}));
    Deliver(kEve, GENERICGAMEZONELOAD, "0\n0\n0\n0\n");
    Deliver(kEve, GENERICGAMEGAMEINFO, "4\n1\n3\nP1\nP2\nP3\n7\n8\n");
    EXPECT_EQ(NetLog(kBob).size(), logged) << NetLog(kBob).back();
    EXPECT_EQ(Game().GetTurn(), 4);
    EXPECT_EQ(Game().GetGlobalStat(1), 8);
    // Another zone after the game's state, or anything else first, ends the load's rights.
    for (int kind : {GENERICGAMEZONESYNC, GENERICGAMEZONESYNC}) {
        Deliver(kEve, kind, "3\n0\n0\n0\n");
        EXPECT_EQ(NetLog(kBob).back(), "refused game message kind 49 from 2: only the host or a player loading a "
                                       "saved game sets this");
    }
    Deliver(kEve, GENERICGAMELOADSAVEDGAME, "");
    Deliver(kEve, GENERICGAMETURN, "2\n5\n");
    Deliver(kEve, GENERICGAMEZONESYNC, "3\n0\n0\n0\n");
    EXPECT_EQ(NetLog(kBob).back(), "refused game message kind 49 from 2: only the host or a player loading a "
                                   "saved game sets this");
}

TEST_F(DealtGameMessagesTest, AFloodOfBrokenMessagesWritesOneGameLogLineAndABoundedNetLog)
{
    const std::string broken = ToZone(kEve, kHand, kBob, kHand, {Held(kEve, kHand, 21)}).substr(0, 20);
    const std::string unknownCard = "2\n1\n555\nT\n";
    const size_t logged = NetLog(kBob).size();
    for (int i = 0; i < 10000; ++i) {
        DeliverNow(Game(), GENERICGAMETRANSFERITEMTOZONE, kEve, broken);
        DeliverNow(Game(), GENERICGAMEALTERITEMONTABLE, kEve, unknownCard);
    }
    // The kinds' own error lines once each; the sender's share of net-log lines, then one count.
    EXPECT_EQ(GameLog(),
              (std::vector<std::string>{std::string("Error #142. Tell Vorrel about it! (") + kSupportEmailAddress + ")",
                                        std::string("Error 8675301: email ") + kSupportEmailAddress +
                                            " about it. You can continue playing."}));
    EXPECT_EQ(NetLog(kBob).size(), logged + RefusalLogClass::kLinesPerInterval);
    // Another sender still has his share.
    DeliverNow(Game(), GENERICGAMECLEARTABLE, kSam, "");
    EXPECT_EQ(NetLog(kBob).back(), "refused game message kind 58 from 4: a spectator changes nothing in the game");
    clock.Advance(RefusalLogClass::kIntervalMs);
    DeliverNow(Game(), GENERICGAMEBEEP, kEve, "");
    EXPECT_EQ(NetLog(kBob).back(), "refused 19980 more messages from 2 in 60 s, not written one by one");
    EXPECT_EQ(NetLog(kBob).size(), logged + RefusalLogClass::kLinesPerInterval + 2);
}

}  // namespace
