// Tests of what the seat of an honest player does with game messages from the others in a dealt
// game: a forged message changes nothing and writes its one network-log line, what a player may do
// still arrives with its lines, a saved game's rights end with its last step, and a flood of broken
// messages is held to its share of lines.
#include "core/CardChanges.h"
#include "core/ZoneOwners.h"
#include "game/GameMessagesTestSupport.h"
#include "game/SharedDeck.h"
#include "game/PlayerCodec.h"
#include "game/TableMessages.h"
#include "net/Addresses.h"
#include "table/CardMoves.h"
#include "table/PutOnTable.h"

#include <string>
#include <vector>

namespace {

// The seat of an honest player in a dealt game: gState's game, whose moves go through table play's
// actions. P1 hosts, P2 plays (and forges), P3 is this seat, P4 watches and 9 is
// no player. P1's hand holds 11, 12, his library 13 to 15 and his discard pile, which everybody
// sees, 16; P2's hand 21 and library 22, 23; P3's hand 31, 32 and library 33, 34; the market 41;
// on the table P1's card 61 and P2's card 62.
class DealtGameMessagesTest : public GameMessagesFixture
{
protected:
    // The ids are fixed numbers because the message texts below spell them out as digits: a text
    // that begins with 3 for a zone names P3. SetUp leaves 9 out of the player list, so a message
    // from it tests the sender check.
    static constexpr int kHost = 1, kEve = 2, kBob = 3, kSam = 4, kNobody = 9;
    // Zone numbers within one player's deck, also written as bare digits in the message texts, so
    // 3 then 1 at the start of a zone sync means P3's library.
    static constexpr int kHand = 0, kLibrary = 1, kDiscard = 2;

    // Builds the deal in the order its parts depend on one another: players before seats, each
    // player's deck before the cards that go into its zones, the shared zones before the market
    // card. The host's pulse comes last, and the game log is emptied after it, so a test starts
    // with no lines from the setup.
    void SetUp() override
    {
        GameClass& game = Game();
        AddPlayers(game, {kBob, kHost, kEve, kSam}, {kSam});
        game.SetNumSeats(3);
        // Ids 1 to 3 take seats 0 to 2, one below the id, and P4 gets none. With all three seats
        // taken, the seat changes in the forged cases have no free seat to ask for.
        for (int id : {kHost, kEve, kBob}) {
            game.SitPlayerInSeat(id, id - 1);
            game.GetAllDecks().AddCompleteDeck(id);
        }
        game.GetSharedDecks().CreateFromPlugin();
        // The tens digit of a game id tells the owner and the last number is the card index, which
        // runs from 0 to 4. So {kBob, kHand, 31, 2} is P3's hand card 31 with index 2. The forged
        // cases rely on these values: changing a card or its place here can turn a forged message
        // into an allowed one.
        const struct
        {
            int owner, zone, gameId, card;
        } dealt[] = {{kHost, kHand, 11, 0},    {kHost, kHand, 12, 1},    {kHost, kLibrary, 13, 2},
                     {kHost, kLibrary, 14, 3}, {kHost, kLibrary, 15, 4}, {kHost, kDiscard, 16, 0},
                     {kEve, kHand, 21, 1},     {kEve, kLibrary, 22, 2},  {kEve, kLibrary, 23, 3},
                     {kBob, kHand, 31, 2},     {kBob, kHand, 32, 3},     {kBob, kLibrary, 33, 4},
                     {kBob, kLibrary, 34, 0}};
        // Adding at the bottom keeps the order of the table above within each zone, so 33 lies
        // above 34 in P3's library.
        for (const auto& d : dealt)
            game.GetAllDecks().AddCard(d.owner, d.zone, AllDecksRecordClass::kBottom, Card(d.gameId, d.owner, d.card));
        game.GetSharedDecks().FindZone(0)->AddChildAtBottom(Card(41, kSharedOwner, 1));
        PutCardOnTable(Card(61, kHost, 3));
        PutCardOnTable(Card(62, kEve, 4));
        // Set before the first delivery, so that whatever this seat refuses goes to the log the
        // tests read back with NetLog(kBob).
        game.GetRefusalLog().SetPath(LogPath(kBob));
        // The host's pulse: this seat knows who hosts.
        Deliver(kHost, GENERICGAMEPULSESEND, "");
        // Flush first, then clear: a line still pending would otherwise survive the clearing and
        // turn up in the first GameLog() of a test.
        FlushPendingLogLines();
        GameLogLines::Lines().clear();
    }

    // Moves the clock on by one whole interval before the message, so each message meets a fresh
    // share of net-log lines. Without that step the long case tables would use up a sender's
    // share, and later refusals would be counted instead of written. The flood test calls
    // DeliverNow directly because it needs the clock to stand still.
    void Deliver(int sender, int kind, const std::string& text)
    {
        clock.Advance(RefusalLogClass::kIntervalMs);
        DeliverNow(Game(), kind, sender, text);
    }

    // Everything a message could change: the cards and zones, seats, turn, phase, statistics,
    // who watches, and the table's zoom and scale.
    std::string Dump()
    {
        // The state becomes one string, so a single comparison before and after a message covers
        // all of it. Anything new that a message can change has to be added here, or the forged
        // cases will not notice it. The log lines are left out, since the tests check them
        // separately.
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
        // Zoom and scale are read from gState, not from the game, so the loops above would miss
        // them.
        return out + "\nzoom " + std::to_string(gState->GetTableSettings().zoomFactor) + " scale " +
               std::to_string(gState->GetScaleFactor());
    }

    // The four lines of each card of a zone message.
    static std::string Records(const std::vector<ItemClass>& cards)
    {
        // The order is card index, game id, owner, controller, one value to a line. Card(99, kBob,
        // 2) starts with 2, 99 and 3, then its controller's id. The count of cards is not part of
        // this text, so a caller writes it in front, and a forged message can be given any count.
        std::string text;
        for (const ItemClass& card : cards)
            for (int value : {card.GetCardIndex(), card.GetGameId(), card.GetOwnerId(), card.GetControllerId()})
                text += std::to_string(value) + "\n";
        return text;
    }

    // count new cards of owner with game ids from first on.
    static std::vector<ItemClass> NewCards(int count, int owner, int first = 100000)
    {
        // Game ids from 100000 up stay clear of the dealt ones, so no new card is mistaken for a
        // held one. The remainder by 5 keeps the card index within the 0 to 4 that SetUp uses: the
        // seventh card, i = 6, gets index 1.
        std::vector<ItemClass> cards;
        for (int i = 0; i < count; ++i)
            cards.push_back(Card(first + i, owner, i % 5));
        return cards;
    }

    // The message builders take an ItemRecordClass, while the cases are easier to write as a
    // braced list of cards.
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
        // The vector of zeros has one entry for each card, so its length always agrees with the
        // card list.
        return BuildTransferItemToTable(owner, zone, std::vector<int>(cards.size(), 0), List(cards), 0);
    }
    // Both flags are 0 for an ordinary move. The forged cases set drawFlag to 1 for a draw and
    // moveFlag to 4 for a move without its line.
    static std::string ToZone(int owner, int zone, int toOwner, int toZone, const std::vector<ItemClass>& cards,
                              int drawFlag = 0, int moveFlag = 0)
    {
        return BuildTransferItemToZone(owner, zone, std::vector<int>(cards.size(), 0), toOwner, toZone, 0, List(cards),
                                       drawFlag, moveFlag);
    }

    // A held card as this seat holds it.
    ItemClass Held(int owner, int zone, int gameId)
    {
        // For a table card the zone is not used. The card must really be at the place asked for,
        // because the index found is used without a check. The result is a copy, so a test may
        // change its owner or index to forge a card without touching the game.
        if (owner == kTableOwner)
            return GetTableCards().At(GetTableCards().FindByGameId(gameId));
        const ItemClass* place = Game().GetAllDecks().FindZone(owner, zone);
        return place->ChildAt(place->FindChildByGameId(gameId));
    }

    // Lines can still be pending when a message has been handled, so they are flushed before the
    // list is copied. The result is a copy, which a later clear does not empty.
    static std::vector<std::string> GameLog()
    {
        FlushPendingLogLines();
        return GameLogLines::Lines();
    }
};

// All cases run in one game. That works because a refused message leaves the deal as it was, so
// each case meets the same cards. The texts are built with the table, before the first delivery.
TEST_F(DealtGameMessagesTest, ForgedMessagesChangeNothingAndWriteOneNetLogLineEach)
{
    // Card 61 keeps its game id, so it is found on the table, but it now claims P2 as owner and
    // controller where the seat holds P1.
    ItemClass stolen = Held(kTableOwner, 0, 61);
    stolen.SetOwnerId(kEve);
    stolen.SetControllerId(kEve);
    // The same card of P3's hand, with its index turned from 2 to 4. The game id alone would still
    // match the zone.
    ItemClass renamed = Held(kBob, kHand, 31);
    renamed.SetCardIndex(4);
    // Only the controller differs from the held card, and it is P3 while P2 sends the message, so
    // the case tests giving control away and not taking it.
    ItemClass givenAway = Held(kTableOwner, 0, 61);
    givenAway.SetControllerId(kBob);
    // A copy of P2's own entry with his id kept, so the name is the only thing wrong with the
    // update.
    PlayerClass eveAsAnn = *Game().GetPlayerList().GetEntry(Game().GetPlayerList().FindIndexById(kEve));
    eveAsAnn.SetName("P1");
    std::string entryAsAnn;
    eveAsAnn.Serialise(entryAsAnn);
    std::string ids;
    // Card 61 does lie on the table, so the ids are good ones and only their number, 1,001, is too
    // high.
    for (int i = 0; i < 1001; ++i)
        ids += "61\n";

    // The limits are tried in two ways. A message of 1,001 cards is too big by itself. The smaller
    // ones fail by what is already there: 999 new cards and the dealt 61 and 62 make 1,001 on the
    // table, and 1,000 new cards and card 21 make 1,001 in P2's hand. Dealing other numbers of
    // cards to these places changes the sums.
    struct Forged
    {
        const char* what;
        int sender;
        int kind;
        // The message body, one value to a line. The first case names P3, zone 0 and, in its
        // fourth line, one card, whose four lines follow: taken as it stands, it would leave P3's
        // hand with card 99 alone. The second gives P3's library a count of 0.
        std::string text;
        // The exact words after the colon in the net-log line. They show that the message was
        // refused by the check the case is about and not by another one that happened to fail
        // first.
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
        {"another's deck card drawn to the table", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTableOwner, -1, {Held(kHost, kLibrary, 13)}), "a card is not where the message says"},
        {"a card of the sender's hand as if drawn to the table", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTableOwner, -1, {Held(kEve, kHand, 21)}), "a card is not where the message says"},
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
    // The game log is not cleared between cases, so the check after the loop covers all of them
    // together: of all these messages only the one that breaks off may write there.
    for (const Forged& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a change let through by one case is reported there and not
        // again by every case after it.
        const std::string before = Dump();
        const size_t logged = NetLog(kBob).size();
        Deliver(c.sender, c.kind, c.text);
        const std::vector<std::string> lines = NetLog(kBob);
        // An assertion that ends the test, because the next check reads the last line and needs it
        // to be the one this message wrote.
        ASSERT_EQ(lines.size(), logged + 1);
        // For the spectator who clears the table this gives "refused game message kind 58 from 4:
        // a spectator changes nothing in the game".
        EXPECT_EQ(lines.back(), "refused game message kind " + std::to_string(c.kind) + " from " +
                                    std::to_string(c.sender) + ": " + c.reason);
        EXPECT_EQ(Dump(), before);
    }
    // The broken move writes the line its kind has for that, once.
    EXPECT_EQ(GameLog(), std::vector<std::string>{std::string("Error #142. Tell Vorrel about it! (") +
                                                  kSupportEmailAddress + ")"});
}

// Unlike the forged cases, these change the game, and each runs on what the ones before it left.
// The order matters: the host's zone sync leaves card 33 alone in P3's library, and the reveal
// after it names that card. Held reads the cards while the table is built, so it sees them where
// SetUp dealt them.
TEST_F(DealtGameMessagesTest, WhatPlayersMayDoStillArrivesAndEveryLineNamesItsSender)
{
    struct Allowed
    {
        const char* what;
        int sender;
        int kind;
        std::string text;
        // An empty string means that the game log is not checked for this case; the net log still
        // is.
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
        {"a card of the mover's deck drawn to the table, which names no source", kEve, GENERICGAMETRANSFERITEMTOTABLE,
         ToTable(kTableOwner, -1, {Held(kEve, kLibrary, 22)}), ""},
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
        // Cleared for each case, so the last line read below can only come from this message.
        GameLogLines::Lines().clear();
        Deliver(c.sender, c.kind, c.text);
        // If a message is refused, the failure prints the refusal with its reason.
        EXPECT_EQ(NetLog(kBob).size(), logged) << NetLog(kBob).back();
        const std::vector<std::string> lines = GameLog();
        if (!c.line.empty()) {
            // Only the last line is compared, so a message may write others before it. An empty
            // log counts as "" and fails the comparison instead of reading a last line that is not
            // there.
            EXPECT_EQ(lines.empty() ? "" : lines.back(), c.line);
        }
    }
    // The move changed where card 16 lies, not whose it is: it is in P2's hand and still belongs
    // to the host.
    EXPECT_EQ(Held(kEve, kHand, 16).GetOwnerId(), kHost);
    // P2 sent the pack, but its card was made out to P3 and went to P3's hand, the zone 0 of the
    // message.
    EXPECT_EQ(Held(kBob, kHand, 800).GetOwnerId(), kBob);
    EXPECT_GE(Game().GetTableCards().FindByGameId(22), 0) << "the card drawn to the table";
    // The message gave -1 as its source, so the seat had to find card 22 in the sender's library
    // itself. It must be gone from there, or the game would hold it twice.
    EXPECT_EQ(Game().GetAllDecks().FindZone(kEve, kLibrary)->FindChildByGameId(22), -1);

    // A spectator renames himself and stays a spectator.
    PlayerClass sam = *Game().GetPlayerList().GetEntry(Game().GetPlayerList().FindIndexById(kSam));
    sam.SetName("Samuel");
    // The entry claims that he plays. The seat has to take the name from it and keep its own
    // record of who watches.
    sam.SetIsSpectator(false);
    std::string entry;
    sam.Serialise(entry);
    Deliver(kSam, GENERICGAMEUPDATEPLAYER, entry);
    EXPECT_STREQ(Game().GetPlayerList().GetNameById(kSam), "Samuel");
    // Looked up again in the list, because sam is a local copy that says the opposite.
    EXPECT_TRUE(Game().GetPlayerList().GetEntry(Game().GetPlayerList().FindIndexById(kSam))->GetIsSpectator());

    // The host tells of a player who left: he is named as he goes.
    GameLogLines::Lines().clear();
    Deliver(kHost, GENERICGAMEREMOVEPLAYER, EncodeLeaving({kEve}));
    // The whole log is compared, so the line must be written exactly once. The name has to be read
    // before the entry is removed, since the list no longer knows it afterwards.
    EXPECT_EQ(GameLog(), std::vector<std::string>{"P2 leaves the game."});
    // A negative index means that the id is not in the list.
    EXPECT_LT(Game().GetPlayerList().FindIndexById(kEve), 0);
}

// P2 is not the host, so his rights to set zones can only come from the load message he sends
// first.
TEST_F(DealtGameMessagesTest, ASavedGameSetsEveryZoneUntilItsSenderDoesAnythingElse)
{
    const size_t logged = NetLog(kBob).size();
    Deliver(kEve, GENERICGAMELOADSAVEDGAME, "");
    // The saved game's zones, shared zones and game state, in the order a load sends them.
    Deliver(kEve, GENERICGAMEZONESYNC, "3\n0\n0\n1\n" + Records({Card(31, kBob, 2)}));
    // A count of 0 cards is valid here: a saved game may have an empty shared zone.
    Deliver(kEve, GENERICGAMEZONELOAD, "0\n0\n0\n0\n");
    // Turn 4 comes first, then, after the 1, a count of three names with the names themselves,
    // then the global statistics 7 and 8. This is the last step of a load, and it takes the
    // sender's rights away again.
    Deliver(kEve, GENERICGAMEGAMEINFO, "4\n1\n3\nP1\nP2\nP3\n7\n8\n");
    EXPECT_EQ(NetLog(kBob).size(), logged) << NetLog(kBob).back();
    EXPECT_EQ(Game().GetTurn(), 4);
    // Statistics count from 0, so number 1 is the 8 at the end of the message.
    EXPECT_EQ(Game().GetGlobalStat(1), 8);
    // Another zone after the game's state, or anything else first, ends the load's rights.
    for (int kind : {GENERICGAMEZONESYNC, GENERICGAMEZONESYNC}) {
        // The text would empty P3's hand. It is sent twice to show that a refusal does not give
        // the rights back.
        Deliver(kEve, kind, "3\n0\n0\n0\n");
        EXPECT_EQ(NetLog(kBob).back(), "refused game message kind 49 from 2: only the host or a player loading a "
                                       "saved game sets this");
    }
    // A new load message gives the rights again, so the refusal below is due to the turn message
    // in between and not to the load that ended earlier.
    Deliver(kEve, GENERICGAMELOADSAVEDGAME, "");
    Deliver(kEve, GENERICGAMETURN, "2\n5\n");
    Deliver(kEve, GENERICGAMEZONESYNC, "3\n0\n0\n0\n");
    EXPECT_EQ(NetLog(kBob).back(), "refused game message kind 49 from 2: only the host or a player loading a "
                                   "saved game sets this");
}

TEST_F(DealtGameMessagesTest, AFloodOfBrokenMessagesWritesOneGameLogLineAndABoundedNetLog)
{
    // Built once before the loop. The cut leaves the beginning of a real move, so the message
    // fails while it is being read.
    const std::string broken = ToZone(kEve, kHand, kBob, kHand, {Held(kEve, kHand, 21)}).substr(0, 20);
    // It names one card, 555, which is not on the table. This text is complete, so it fails in
    // another way than the broken move and has its own error line.
    const std::string unknownCard = "2\n1\n555\nT\n";
    const size_t logged = NetLog(kBob).size();
    // 10,000 rounds of two messages make 20,000, all from P2 and all within one interval, since
    // nothing here moves the clock.
    for (int i = 0; i < 10000; ++i) {
        DeliverNow(Game(), GENERICGAMETRANSFERITEMTOZONE, kEve, broken);
        DeliverNow(Game(), GENERICGAMEALTERITEMONTABLE, kEve, unknownCard);
    }
    // The kinds' own error lines once each; the sender's share of net-log lines, then one count.
    EXPECT_EQ(GameLog(),
              (std::vector<std::string>{std::string("Error #142. Tell Vorrel about it! (") + kSupportEmailAddress + ")",
                                        std::string("Error 8675301: email ") + kSupportEmailAddress +
                                            " about it. You can continue playing."}));
    // The first refusals are written one by one until the share is used up; the rest are only
    // counted, so the log does not grow with the flood.
    EXPECT_EQ(NetLog(kBob).size(), logged + RefusalLogClass::kLinesPerInterval);
    // Another sender still has his share.
    DeliverNow(Game(), GENERICGAMECLEARTABLE, kSam, "");
    // The share is kept for each sender, so P2's flood does not hide what P4 does in the same
    // interval.
    EXPECT_EQ(NetLog(kBob).back(), "refused game message kind 58 from 4: a spectator changes nothing in the game");
    // The count of unwritten messages appears once the interval is over and P2 sends something
    // again, here a beep.
    clock.Advance(RefusalLogClass::kIntervalMs);
    DeliverNow(Game(), GENERICGAMEBEEP, kEve, "");
    // 20,000 messages less the 20 written one by one leave 19,980. The number follows from the
    // loop count and kLinesPerInterval, so it must change with either.
    EXPECT_EQ(NetLog(kBob).back(), "refused 19980 more messages from 2 in 60 s, not written one by one");
    // The two lines above the share are P4's refusal and P2's count. The beep itself adds none.
    EXPECT_EQ(NetLog(kBob).size(), logged + RefusalLogClass::kLinesPerInterval + 2);
}

}  // namespace
