/*
 * Checks how cards listed in the edited deck become cards in the game: as a whole deck, as one
 * deck zone into a player's zone, or as one deck zone into a shared zone. A test adjusts the deck
 * or plug-in, runs a load, then compares the filled zones with the log and with the messages the
 * recording transport caught. Log lines stay pending until FlushPendingLogLines runs, so tests
 * flush before reading them. Refused loads are checked by what stayed unchanged. One test covers
 * the deck's text form instead.
 */
#include "DeckTestSupport.h"

#include "core/MainViews.h"
#include "core/Random.h"
#include "core/ZoneOwners.h"
#include "deck/StateDeck.h"
#include "game/SharedDeck.h"
#include "game/ZoneCodec.h"
#include "ui/widgets/MessageBox.h"

#include <algorithm>
#include <functional>

namespace {

// With the base fixture's Ash and Birch & Co, deck zone 0 holds three cards bound for game zone 1.
// Deck zone 1 holds Heath for game zone 2, and deck zone 2 holds one card for shared zone 0.
class DeckLoadTest : public OnlineDeckTest
{
protected:
    DeckLoadTest()
    {
        Add(Deck(), 0, "Cedar <Old>", "A");
        Add(Deck(), 1, "Heath", "A");
        Add(Deck(), 2, "Fir \"Tall\"", "A");
    }

    const ItemClass* Zone(int owner, int zone) { return Game().GetAllDecks().FindZone(owner, zone); }

    // Names come top first. A missing zone and an empty one both give an empty list, so tests that
    // must tell them apart ask FindDeckByOwner.
    std::vector<std::string> Names(int owner, int zone)
    {
        std::vector<std::string> names;
        const ItemClass* cards = Zone(owner, zone);
        for (int i = 0; cards != nullptr && i < cards->GetNumEntries(); ++i) {
            const char* name = Plugin().GetCardField(cards->GetChildCardIndex(i), 0);
            names.push_back(name != nullptr ? name : "card " + std::to_string(cards->GetChildCardIndex(i)));
        }
        return names;
    }

    // The deck that sent message i carries, read as the receiving side reads it: without the NUL
    // that ends the text on the wire.
    DeckPayload SentDeck(size_t i)
    {
        // at() throws for a message that was never sent, so the test fails instead of reading past
        // the end.
        std::string text = transport.messages.at(i).text;
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        DeckPayload deck;
        EXPECT_EQ(DecodeDeck(text, deck), nullptr) << "message " << i;
        return deck;
    }
};

TEST_F(DeckLoadTest, WholeDeckFillsTheZonesLogsAndGoesOut)
{
    Game().GetAllDecks().AddCard(1, 0, AllDecksRecordClass::kBottom, Card(77, 1));
    // 5 differs from the plug-in's starting value of 20, so the reset done by the load can be
    // seen.
    Game().GetPlayerList().GetEntry(0)->SetStat(0, 5);
    // This call uses up one id, so the load starts with the next: Ash gets firstId, Birch & Co +1,
    // Cedar <Old> +2, and Heath +3.
    const int firstId = MakeNewCardId(1) + 1;

    Deck().LoadToPlayer(1);
    EXPECT_TRUE(Names(1, 0).empty()) << "a zone no deck zone fills is emptied";
    EXPECT_EQ(Names(1, 1), (std::vector<std::string>{"Cedar <Old>", "Birch & Co", "Ash"})) << "the last card on top";
    EXPECT_EQ(GameIds(*Zone(1, 1)), (std::vector<int>{firstId + 2, firstId + 1, firstId}));
    EXPECT_EQ(Names(1, 2), std::vector<std::string>{"Heath"});
    EXPECT_EQ(Zone(1, 1)->GetChildOwnerId(0), 1);
    EXPECT_EQ(Zone(1, 1)->GetChildControllerId(0), 1);
    EXPECT_EQ(VisibleTo(*Zone(1, 2))[0], 1) << "each zone's default visibility";
    EXPECT_EQ(Game().GetSharedDecks().ZoneAt(0).GetNumEntries(), 0) << "a deck zone for a shared zone loads nothing";
    EXPECT_EQ(Game().GetPlayerList().GetEntry(0)->GetStat(0), 20);
    EXPECT_EQ(gState->GetCurrentScreen(), 0);

    FlushPendingLogLines();
    EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"P1 loads a deck."});
    ASSERT_EQ(transport.messages.size(), 1u);
    const RecordingTransport::Sent& sent = transport.messages[0];
    EXPECT_EQ(sent.kind, GENERICGAMEDECK);
    EXPECT_EQ(sent.sender, 1);
    EXPECT_EQ(sent.addressee, 1);
    EXPECT_TRUE(sent.broadcast);
    const DeckPayload deck = SentDeck(0);
    EXPECT_EQ(deck.owner, 1);
    EXPECT_EQ(deck.zone, -1) << "every zone";
    EXPECT_EQ(deck.logged, 1);
    const int cedar = Plugin().FindCardByNameAndSet("Cedar <Old>", "A");
    // One list per game zone, with the empty Hand kept so that positions match zone numbers. Each
    // record holds the card's index, its game id, then the player's id twice.
    const std::vector<std::vector<CardRecord>> zones = {
        {},
        {{cedar, firstId + 2, 1, 1},  // top first
         {Zone(1, 1)->GetChildCardIndex(1), firstId + 1, 1, 1},
         {Zone(1, 1)->GetChildCardIndex(2), firstId, 1, 1}},
        {{Zone(1, 2)->GetChildCardIndex(0), firstId + 3, 1, 1}},
    };
    EXPECT_EQ(deck.zones, zones);
}

TEST_F(DeckLoadTest, ShufflingAndSharedTargetsFollowThePlugin)
{
    // Deck zone 0 grows to 3 + 5 * 2 = 13 cards.
    for (const char* name : {"Dogwood", "Elm", "Fir \"Tall\"", "Gorse's", "Heath"})
        Add(Deck(), 0, name, "A", 2);
    Plugin().SetDeckZoneShuffledOnLoad(0, true);
    // Deck zone 2 is marked for shuffling too, but it targets a shared zone, so the whole-deck
    // load passes it by and the card put there next stays alone.
    Plugin().SetDeckZoneShuffledOnLoad(2, true);
    Game().GetSharedDecks().ZoneAt(0).AddChild(Card(900, kSharedOwner));

    // The fixed seed lets the same draw be repeated below on an unshuffled copy.
    SeedRandomGenerator(41);
    Deck().LoadToPlayer(2);
    std::vector<std::string> loaded = Names(2, 1);
    std::vector<std::string> listed;
    for (int i = 0; i < Deck().SuperZoneAt(0).GetNumEntries(); ++i)
        listed.push_back(Deck().SuperZoneAt(0).CardAt(i).GetName());
    // Loading leaves the last listed card on top, so the list is turned round before it is
    // compared with the top-first names.
    std::reverse(listed.begin(), listed.end());
    EXPECT_NE(loaded, listed) << "13 cards keep their order once in 13! shuffles";
    // The order a zone of the unshuffled cards takes from the same draw, each card with its id.
    const ItemClass& zone = *Zone(2, 1);
    ItemClass unshuffled = ItemClass::CopyOf(zone);
    std::vector<std::pair<int, int>> byId;
    for (int i = 0; i < zone.GetNumEntries(); ++i)
        byId.emplace_back(zone.GetChildGameId(i), zone.GetChildCardIndex(i));
    // Ids were given in list order and the last listed card lies on top, so adding them at the
    // bottom in descending order rebuilds the zone as it was before the shuffle.
    std::sort(byId.begin(), byId.end(), std::greater<>());
    unshuffled.Clear();
    for (const auto& [id, card] : byId) {
        unshuffled.AddChildAtBottom(Card(id, 2, card));
    }
    // The comparison holds only while the load draws no other random number ahead of this shuffle.
    SeedRandomGenerator(41);
    unshuffled.Shuffle();
    for (int i = 0; i < zone.GetNumEntries(); ++i) {
        EXPECT_EQ(zone.GetChildGameId(i), unshuffled.GetChildGameId(i)) << i;
        EXPECT_EQ(zone.GetChildCardIndex(i), unshuffled.GetChildCardIndex(i)) << i;
    }
    EXPECT_TRUE(zone.GetIsShuffled());
    // Once sorted, both lists must match name for name, so the shuffle neither lost nor doubled a
    // card.
    std::sort(loaded.begin(), loaded.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(loaded, listed);
    EXPECT_EQ(Game().GetSharedDecks().ZoneAt(0).GetNumEntries(), 1);

    FlushPendingLogLines();
    EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"P1 loads a deck to P2."});
    ASSERT_EQ(transport.messages.size(), 1u);
    EXPECT_EQ(SentDeck(0).owner, 2);
    EXPECT_EQ(Zone(2, 1)->GetChildGameId(0) / 100000, 1) << "ids of the local player, for whoever gets the cards";
}

TEST_F(DeckLoadTest, TwoDeckZonesForOneGameZoneLeaveTheSecondsCards)
{
    // Deck zones 0 and 1 now both target game zone 1. The later one replaces what the earlier one
    // put there, so only Heath remains of four cards.
    Plugin().SetDeckZoneLoadTarget(1, 1, false);
    Deck().LoadToPlayer(1);
    EXPECT_EQ(Names(1, 1), std::vector<std::string>{"Heath"});
}

TEST_F(DeckLoadTest, RefusalsChangeNothing)
{
    // Replaces whatever text the box held, so the refusal read below must come from this load.
    ShowOkMessage("");
    Deck().LoadToPlayer(9);
    EXPECT_STREQ(GetMessageBoxText(), "Unable to load deck to player.");
    EXPECT_EQ(Game().GetAllDecks().FindDeckByOwner(9), -1);

    DeckClass& deck = Deck();
    deck.Clear();
    // The deck has its three zones again but no cards, so it is the lack of cards that is tested,
    // not a lack of zones.
    deck.MatchSuperZonesToPlugin();
    deck.LoadToPlayer(1);
    EXPECT_EQ(Game().GetAllDecks().FindDeckByOwner(1), -1) << "an empty deck loads nothing";
    EXPECT_TRUE(transport.messages.empty());
}

TEST_F(DeckLoadTest, WithoutTheLocalPlayerListedTheCardsStayLocal)
{
    // Id 7 is neither of the players 1 and 2, so the local side has no entry in the list. Player
    // 2's zones are still filled, but the load is neither logged nor sent.
    Game().SetPlayerListOwnId(7);
    Deck().LoadToPlayer(2);
    EXPECT_EQ(Names(2, 2), std::vector<std::string>{"Heath"});
    FlushPendingLogLines();
    EXPECT_TRUE(GameLogLines::Lines().empty());
    EXPECT_TRUE(transport.messages.empty());
}

TEST_F(DeckLoadTest, OneDeckZoneIntoOneGameZone)
{
    // LoadToPlayerZone takes the selected deck zone and ignores that zone's own load target: Main,
    // aimed at Library, goes into player 2's Hand here.
    gState->SetSelectedSuperZone(0);
    Game().GetPlayerList().GetEntry(1)->SetStat(0, 5);
    Deck().LoadToPlayerZone(2, 0);
    EXPECT_EQ(Names(2, 0), (std::vector<std::string>{"Cedar <Old>", "Birch & Co", "Ash"}));
    EXPECT_TRUE(Names(2, 1).empty());
    EXPECT_EQ(Zone(2, 0)->GetChildOwnerId(0), 2);
    EXPECT_EQ(Game().GetPlayerList().GetEntry(1)->GetStat(0), 20) << "a player without zones gets them anew";

    gState->SetSelectedSuperZone(1);
    // Player 2 has zones by now, so this load must leave the value at 5, unlike the first one.
    Game().GetPlayerList().GetEntry(1)->SetStat(0, 5);
    Deck().LoadToPlayerZone(2, 2);
    EXPECT_EQ(Names(2, 0).size(), 3u) << "the other zones keep their cards";
    EXPECT_EQ(Names(2, 2), std::vector<std::string>{"Heath"});
    EXPECT_EQ(Game().GetPlayerList().GetEntry(1)->GetStat(0), 5);

    // A load into the local player's own zone leaves the owner out of the log line: "to Library",
    // not "to P1's Library".
    Deck().LoadToPlayerZone(1, 1);
    FlushPendingLogLines();
    EXPECT_EQ(GameLogLines::Lines(),
              (std::vector<std::string>{"P1 loads a deck to P2's Hand.", "P1 loads a deck to P2's Field.",
                                        "P1 loads a deck to Library."}));
    ASSERT_EQ(transport.messages.size(), 3u);
    // Index 1 is the load into Field. A one-zone message names its zone and carries a single card
    // list, where a whole deck sends -1 and one list per zone.
    const DeckPayload field = SentDeck(1);
    EXPECT_EQ(field.owner, 2);
    EXPECT_EQ(field.zone, 2);
    EXPECT_EQ(field.logged, 1);
    const ItemClass& fieldZone = *Zone(2, 2);
    EXPECT_EQ(field.zones, (std::vector<std::vector<CardRecord>>{
                               {{fieldZone.GetChildCardIndex(0), fieldZone.GetChildGameId(0), 2, 2}}}));

    // There is no player 9, and zone 3 lies past the last game zone, 2. The refusal is read from
    // the game log here, while LoadToPlayer's is read from the message box.
    Deck().LoadToPlayerZone(9, 1);
    Deck().LoadToPlayerZone(1, 3);
    FlushPendingLogLines();
    EXPECT_EQ(GameLogLines::Lines().back(), "Unable to load deck to player.");
    EXPECT_EQ(transport.messages.size(), 3u);
}

// A deck zone with more cards than a zone holds loads nothing, whichever way it goes into the game:
// the zones stay, the room line is shown on the table and nothing goes out. As many as a zone
// holds load.
TEST_F(DeckLoadTest, ADeckZoneThatOverfillsAZoneLoadsNothing)
{
    // Both one-zone loads read the selected deck zone, so it must be the one that is overfilled
    // below.
    gState->SetSelectedSuperZone(0);
    Game().GetAllDecks().AddCard(1, 1, AllDecksRecordClass::kBottom, Card(77, 1));
    const struct
    {
        const char* what;
        std::function<void()> load;
    } loads[] = {
        {"the whole deck", [this] { Deck().LoadToPlayer(1); }},
        {"one deck zone into a game zone", [this] { Deck().LoadToPlayerZone(1, 1); }},
        {"one deck zone into a shared zone", [] { LoadDeckToZone(0, false); }},
    };
    // The fixture's three cards and 998 more.
    Add(Deck(), 0, "Ash", "A", 998);
    // Deck zone 0 now holds 3 + 998 = 1001 cards, one over the limit. Screen and log are set anew
    // for each load, so no check can pass on what the previous load left behind.
    for (const auto& load : loads) {
        SCOPED_TRACE(load.what);
        gState->SetCurrentScreen(kDeckEditorView);
        GameLogLines::Lines().clear();
        load.load();
        EXPECT_EQ(GameIds(*Zone(1, 1)), std::vector<int>{77});
        EXPECT_EQ(Game().GetSharedDecks().ZoneAt(0).GetNumEntries(), 0);
        FlushPendingLogLines();
        EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"A zone holds at most 1000 cards."});
        EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    }
    EXPECT_TRUE(transport.messages.empty());

    Deck().Clear();
    // Add fits the cleared deck to the plug-in's zones before appending, so no separate call is
    // needed here.
    Add(Deck(), 0, "Ash", "A", 1000);
    for (const auto& load : loads)
        load.load();
    // The first two loads both went into this zone and each replaced its cards, so it holds 1000
    // rather than 1 + 1000 + 1000.
    EXPECT_EQ(Zone(1, 1)->GetNumEntries(), 1000);
    EXPECT_EQ(Game().GetSharedDecks().ZoneAt(0).GetNumEntries(), 1000);
    EXPECT_EQ(transport.messages.size(), 3u);
}

TEST_F(DeckLoadTest, DeckTextsCountEveryPrintingOfAName)
{
    // Deck zone 0 now lists Ash/A, Birch & Co, Cedar <Old>, Ash/B, Ash/B. The text merges the
    // printings into one line, 1 + 2 = 3, at the place of the first.
    Add(Deck(), 0, "Ash", "B", 2);
    // The first deck zone is written without a heading; the later ones start with their name and a
    // colon.
    EXPECT_EQ(Deck().GetDeckListText(), "3\tAsh\n1\tBirch & Co\n1\tCedar <Old>\nSide & Co:\n1\tHeath\nMarket:\n"
                                        "1\tFir \"Tall\"\n");
    bool isFirst = false;
    EXPECT_EQ(Deck().SuperZoneAt(0).CountCopiesOfName("Ash", 3, isFirst), 3);
    EXPECT_FALSE(isFirst);

    Plugin().SetNumDeckZones(2);
    Deck().MatchSuperZonesToPlugin();
    EXPECT_EQ(Deck().GetTotalCards(), 0) << "another number of deck zones empties the deck";
    Add(Deck(), 1, "Heath", "A");
    Deck().MatchSuperZonesToPlugin();
    EXPECT_EQ(Deck().GetTotalCards(), 1) << "the same number keeps the cards";
}

// The deck editor's active deck zone into a shared zone.
class SharedZoneLoadTest : public OnlineDeckTest
{
protected:
    // Three Elm join Ash and Birch & Co, which makes the 5 cards the shared zone must hold after a
    // load.
    SharedZoneLoadTest()
    {
        Add(Deck(), 0, "Elm", "A", 3);
        // Sound stays off: starting it asks whether this side hosts the lobby, which lies above.
        gState->GetSoundSettings().isSoundEnabled = false;
    }

    // The list keeps earlier lines, so a test clears it before a load whose lines it wants to see
    // alone.
    std::vector<std::string> Log()
    {
        FlushPendingLogLines();
        return GameLogLines::Lines();
    }
};

TEST_F(SharedZoneLoadTest, ADeckZoneFillsASharedZoneOnlyWhenBothExist)
{
    SharedDeckClass& market = Game().GetSharedDecks().ZoneAt(0);
    // Were this card kept, the load would leave 6 cards instead of 5.
    market.AddChildAtBottom(Card(900, kSharedOwner, 2));
    gState->SetCurrentScreen(kDeckEditorView);

    LoadDeckToZone(0, false);
    EXPECT_EQ(market.GetNumEntries(), 5) << "the zone is emptied first";
    EXPECT_EQ(market.GetChildOwnerId(0), kSharedOwner);
    EXPECT_EQ(Log(), std::vector<std::string>{"P1 loads a deck to the Market zone."});
    EXPECT_EQ(gState->GetCurrentScreen(), kDeckEditorView);
    ASSERT_EQ(transport.messages.size(), 1u);
    EXPECT_EQ(transport.messages[0].kind, GENERICGAMEZONELOAD);
    EXPECT_TRUE(transport.messages[0].broadcast);

    // A deck zone shuffled on loading says so; close returns to the table.
    Plugin().SetDeckZoneShuffledOnLoad(0, true);
    GameLogLines::Lines().clear();
    LoadDeckToZone(0, true);
    EXPECT_EQ(Log(), std::vector<std::string>{"P1 loads a deck to the Market zone and shuffles it."});
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);

    // No such shared zone, or no such deck zone: nothing at all.
    GameLogLines::Lines().clear();
    // The plug-in has one shared zone, 0, and three deck zones, so shared zone 1 and deck zone 7
    // do not exist. The message count below stays at the two from the loads above.
    LoadDeckToZone(1, true);
    gState->SetSelectedSuperZone(7);
    LoadDeckToZone(0, true);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(market.GetNumEntries(), 5);
    EXPECT_EQ(transport.messages.size(), 2u);
}

}  // namespace
