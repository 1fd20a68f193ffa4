// Saved games: the document's form, save and load round trips, the autosave pair, malformed files
// and the plain-name rule of named saves.
#include "support/RevealFills.h"
#include "table/SavedGameModelTest.h"

#include "core/CardChanges.h"
#include "core/TagText.h"
#include "core/ZoneOwners.h"
#include "game/GameHooks.h"
#include "game/NewGame.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "screens/tableview/RevealWindows.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"
#include "table/TableView.h"

#include "support/TestWidgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes games to the saved-game document, loads them back and compares, mostly by composing the
// document again and matching it with the file or with an earlier one. Restart gives the plain
// two-seat game and DealRichGame lays the full one on top of it, so a test that needs a known
// state calls them in that order. Refused files must leave the composed document unchanged and
// write one log line. The larger fixture further down repeats the round trip with games near the
// limits, through the manual save and the autosaves.
class SavedGameTest : public SavedGameModelTest
{
protected:
    // The base constructor has run by now, so the plug-in and players 1 to 3 exist before two of
    // them are seated.
    SavedGameTest() { Restart(); }

    // A fresh game of two seats: Ann in seat 0, Bob in seat 1.
    void Restart()
    {
        Game().SetNumSeats(2);
        ResetGameToStart();
        // Cid, player 3, watches and so gets no seat.
        Game().SitPlayerInSeat(1, 0);
        Game().SitPlayerInSeat(2, 1);
    }

    void AddToShared(int i, int cardIndex)
    {
        // Each call adds below the cards already there, so the calls list the zone from top to
        // bottom: 4 and then 0 is read back as 4, 0.
        Game().GetSharedDecks().ZoneAt(i).AddChildAtBottom(Card(MakeNewCardId(1), kSharedOwner, cardIndex));
    }

    // A game that uses every part of the document.
    void DealRichGame()
    {
        // Bob moves from seat 1 to seat 2 and leaves a gap, so a load that merely filled the seats
        // in order would be noticed.
        Game().SetNumSeats(3);
        Game().SitPlayerInSeat(2, 2);
        Game().SetTurn(5);
        Game().SetPhase(2);
        // This differs from the start value of 1, while global statistic 1 and Ann's statistics
        // stay untouched. The round trip thus covers both changed and unchanged values.
        Game().SetGlobalStat(0, 4);
        Game().GetPlayerList().GetEntry(1)->SetStat(0, 17);
        // The card indexes 2, 0, 4 are not sorted, so a load that reordered the zone would show.
        AddToZone(1, 0, 2);
        AddToZone(1, 0, 0);
        AddToZone(1, 0, 4);
        AddToZone(1, 2, 1);
        // Bob comes before Ann on purpose: the order of the viewers has to survive too.
        const int viewers[] = {2, 1};
        Game().GetAllDecks().SetZoneVisibleToList(1, 2, 2, viewers);
        // Owned by Bob but controlled by Ann, which makes the controller a value that must be
        // stored apart from the owner.
        AddToZone(2, 1, 3, 1);
        AddToShared(1, 4);
        AddToShared(1, 0);
        const int poolViewers[] = {2};
        Game().GetSharedDecks().ZoneAt(1).SetVisibleToList(1, poolViewers);

        ItemClass card = Card(MakeNewCardId(1), 1, 3);
        card.SetControllerId(2);
        card.SetRotation(1);
        card.SetIsTurnedOver(true);
        card.SetIsImmuneToTurnAll(true);
        card.SetIsHovering(true);
        // The note holds text that looks like the document's own closing and opening tags, so it
        // comes back whole only if the writer escapes it and the reader undoes that.
        card.SetNote("a </card> & <turn>9</turn> \"</save>\"");
        // 1.5 and -2.25 have exact binary forms, so the trip through text need not round them.
        card.SetX(1.5f);
        card.SetY(-2.25f);
        // Colour 3 is the one the fixture's plug-in enables, so this count of 4 is kept while the
        // next one is lost.
        card.SetCounter(3, 4);
        card.SetCounter(5, 2);  // a colour the plug-in does not enable
        GetTableCards().Add(card);
        GetTableCards().Add(Card(MakeNewCardId(1), 2, 1));

        // Ann shows a card of her zone 0 from its top; Bob the bottom of Ann's zone 2.
        ItemRecordClass shown;
        shown.Add(Card(MakeNewCardId(1), 1, 1));
        const int annAndBob[] = {1, 2};
        // Revealer and zone owner are both player 1, the zone is 0 and the side is the top. Those
        // are the values the document leaves out, so this reveal tests the short form of the
        // block.
        FillSavedSlot(0, 1, 1, 0, 2, annAndBob, true, shown);
        shown.Clear();
        ItemClass controlled = Card(MakeNewCardId(1), 1, 3);
        controlled.SetControllerId(2);
        shown.Add(controlled);
        shown.Add(Card(MakeNewCardId(1), 2, 0));
        // The viewer count of 1 takes just the first id of the list, so Ann alone sees this
        // reveal. Its slot number, 2, equals Bob's seat, and that is how a load finds the slot
        // again.
        FillSavedSlot(2, 2, 1, 2, 1, annAndBob, false, shown);
    }
};

TEST_F(SavedGameTest, DefaultGameSavesAsThePlayerBlocksOnly)
{
    ASSERT_TRUE(SaveGame(kSavedGamePath, false));
    // Turn, phase, statistics and empty zones at their start values leave no element behind, and
    // neither does the watching Cid. The comparison is exact down to the CR LF line ends.
    EXPECT_EQ(Saved(), "<save>\r\n"
                       "<player>\r\n<name>Ann</name>\r\n<seat>0</seat>\r\n</player>\r\n"
                       "<player>\r\n<name>Bob</name>\r\n<seat>1</seat>\r\n</player>\r\n"
                       "</save>\r\n");
}

TEST_F(SavedGameTest, SaveAndLoadKeepTheWholeGame)
{
    DealRichGame();
    // A blank card that Bob spawned lies on the table too.
    GetTableCards().Add(Card(MakeNewCardId(2), 2, PluginClass::kSpawnedCard));
    // The save goes through the player's command rather than SaveGame, so the announcing log line
    // is covered as well.
    SaveGameFunction();
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann saves the game as plugins/Testgame/saved/SavedGame.txt.");
    const std::string document = Saved();
    // Player texts cannot end an element early or add one.
    EXPECT_NE(document.find("<note>a &lt;/card&gt; &amp; &lt;turn&gt;9&lt;/turn&gt;"), std::string::npos);
    // The counter in a colour the plug-in does not enable is left out of the file, which is why
    // the loaded card has 0 there further down.
    EXPECT_EQ(document.find("<Yellow>"), std::string::npos);
    // A reveal of the revealer's zone 0 from the top names neither owner, zone nor side.
    EXPECT_NE(
        document.find("</table>\r\n<revealedXinfo>\r\n<revealer>Ann</revealer>\r\n<visibleto>Ann</visibleto>\r\n"
                      "<visibleto>Bob</visibleto>\r\n<card><id>1</id><owner>Ann</owner></card>\r\n"
                      "</revealedXinfo>\r\n<revealedXinfo>\r\n<revealer>Bob</revealer>\r\n"
                      "<zoneowner>Ann</zoneowner>\r\n<zoneid>2</zoneid>\r\n<istop>0</istop>\r\n"
                      "<visibleto>Ann</visibleto>\r\n<card><id>3</id><owner>Ann</owner><controller>Bob</controller>"
                      "</card>\r\n<card><id>0</id><owner>Bob</owner></card>\r\n</revealedXinfo>\r\n</save>"),
        std::string::npos)
        << document;

    // The running game is made to disagree with the file: two seats instead of three, and Bob in
    // seat 0, where the file has Ann. The seats checked after the load can then come from the file
    // alone.
    ResetGameToStart();
    Game().SetNumSeats(2);
    Game().SitPlayerInSeat(2, 0);
    ASSERT_TRUE(LoadSavedGame(kSavedGamePath));
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann loads a saved game from plugins/Testgame/saved/SavedGame.txt");
    // Composing again must give the same text. A value that both the writer and the reader dropped
    // would still pass this, so the single values are checked below.
    EXPECT_EQ(ComposeSavedGame(), document);

    EXPECT_EQ(Game().GetNumSeats(), 3);
    EXPECT_EQ(Game().GetTurn(), 5);
    EXPECT_EQ(Game().GetPhase(), 2);
    EXPECT_EQ(Game().GetGlobalStat(0), 4);
    // Values the file does not mention come back as their start values, here 0 for Tide and, two
    // lines on, 20 for Ann's Life.
    EXPECT_EQ(Game().GetGlobalStat(1), 0);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(2, 0), 17);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(1, 0), 20);
    EXPECT_EQ(Game().GetSeatOfPlayer(1), 0);
    EXPECT_EQ(Game().GetSeatOfPlayer(2), 2);
    EXPECT_EQ(CardIndexes(PlayerZone(1, 0)), (std::vector<int>{2, 0, 4}));
    // The list has ten places, and the unused ones hold -1.
    EXPECT_EQ(VisibleTo(PlayerZone(1, 2)), (std::vector<int>{2, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(PlayerZone(2, 1).ChildAt(0).GetControllerId(), 1);
    const SharedDeckClass& pool = Game().GetSharedDecks().ZoneAt(1);
    EXPECT_EQ(CardIndexes(pool), (std::vector<int>{4, 0}));
    EXPECT_EQ(pool.GetVisibleTo(0), 2);
    // Two cards come from DealRichGame and the spawned one was added last, so it is at position 2
    // and the changed card at position 0.
    ASSERT_EQ(GetTableCards().GetNumEntries(), 3);
    const ItemClass& spawned = GetTableCards().At(2);
    EXPECT_EQ(spawned.GetCardIndex(), PluginClass::kSpawnedCard);
    EXPECT_EQ(spawned.GetOwnerId(), 2);
    EXPECT_TRUE(spawned.GetIsOnTable());
    const ItemClass& card = GetTableCards().At(0);
    EXPECT_TRUE(card.GetIsOnTable()) << "drawn as a table card, not at a zone strip's rectangle";
    EXPECT_EQ(card.GetCardIndex(), 3);
    EXPECT_EQ(card.GetOwnerId(), 1);
    EXPECT_EQ(card.GetControllerId(), 2);
    EXPECT_EQ(card.GetRotation(), 1);
    EXPECT_TRUE(card.GetIsTurnedOver());
    EXPECT_TRUE(card.GetIsImmuneToTurnAll());
    EXPECT_TRUE(card.GetIsHovering());
    EXPECT_STREQ(card.GetNote(), "a </card> & <turn>9</turn> \"</save>\"");
    EXPECT_FLOAT_EQ(card.GetX(), 1.5f);
    EXPECT_FLOAT_EQ(card.GetY(), -2.25f);
    EXPECT_EQ(card.GetCounter(3), 4);
    EXPECT_EQ(card.GetCounter(5), 0);
    // Restored cards get fresh game ids.
    EXPECT_TRUE(Game().IsCardGameIdInUse(card.GetGameId()));
    // Bob's reveal is in his seat's slot again, shown to Ann only.
    EXPECT_TRUE(IsRevealSlotOpen(0));
    EXPECT_TRUE(IsRevealSlotOpen(2));
    // Nobody sits in seat 1, and its slot stays closed between the two open ones.
    EXPECT_FALSE(IsRevealSlotOpen(1));
    const ItemClass& revealed = *FindRevealSlotZone(2);
    EXPECT_EQ(CardIndexes(revealed), (std::vector<int>{3, 0}));
    EXPECT_EQ(revealed.ChildAt(0).GetControllerId(), 2);
    EXPECT_EQ(VisibleTo(revealed)[0], 1);
    // The bottom side and zone 2 are restored with the cards, since putting the cards back later
    // depends on where they came from.
    EXPECT_EQ(gState->GetRevealState().fromTop[2], 0);
    EXPECT_EQ(gState->GetRevealState().zoneIndex[2], 2);
}

TEST_F(SavedGameTest, RevealBlocksFollowTheRevealersSeatAndDropWhoLeft)
{
    // Bob sits in seat 1 now; Zed left: he sees nothing, owns nothing, controls nothing.
    WriteSave("<save><player><name>Bob</name><seat>1</seat></player><revealedXinfo><revealer>Bob</revealer>"
              "<zoneowner>Zed</zoneowner><zoneid>1</zoneid><visibleto>Zed</visibleto><visibleto>Ann</visibleto>"
              "<card><id>2</id><owner>Ann</owner><controller>Zed</controller></card><card><id>4</id><owner>Zed</owner>"
              "</card></revealedXinfo></save>");
    // Names of absent players do not make the load fail. Each place where Zed is named has its own
    // fallback, checked one by one below.
    ASSERT_TRUE(LoadSavedGame(kSavedGamePath));
    EXPECT_TRUE(IsRevealSlotOpen(1));
    const ItemClass& revealed = *FindRevealSlotZone(1);
    // Card 4 belongs to Zed and is dropped; card 2 belongs to Ann and stays.
    EXPECT_EQ(CardIndexes(revealed), std::vector<int>{2});
    // With its controller gone, the card is controlled by its owner, Ann.
    EXPECT_EQ(revealed.ChildAt(0).GetControllerId(), 1);
    // Zed is skipped without leaving a hole, so Ann, second in the file, takes the first place of
    // the list.
    EXPECT_EQ(VisibleTo(revealed), (std::vector<int>{1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    // The zone's owner left too, so the zone counts as the revealer's: Bob, player 2.
    EXPECT_EQ(gState->GetRevealState().zoneOwnerId[1], 2);
    EXPECT_EQ(gState->GetRevealState().revealerId[1], 2);
    // The block has no side element, and a missing side reads as the top.
    EXPECT_TRUE(gState->GetRevealState().fromTop[1] != 0);
}

TEST_F(SavedGameTest, RevertTakesTheAutosaveOfTheLastAndTheChangeBefore)
{
    Game().SetTurn(1);
    // This autosave holds turn 1. The next one moves it to the second file and takes the first
    // file for turn 2.
    ASSERT_TRUE(AutoSaveGame());
    Game().SetTurn(2);
    AddToZone(1, 1, 3);
    ASSERT_TRUE(AutoSaveGame());
    // Turn 7 is in neither autosave, so the turns seen below must have been read from the files.
    Game().SetTurn(7);

    // The older autosave is loaded first. That the newer one still gives turn 2 afterwards shows
    // that reverting does not rotate or overwrite the pair.
    RevertToAutoSave2Function();
    EXPECT_EQ(Game().GetTurn(), 1);
    EXPECT_EQ(PlayerZone(1, 1).GetNumEntries(), 0);
    RevertToAutoSave1Function();
    EXPECT_EQ(Game().GetTurn(), 2);
    EXPECT_EQ(CardIndexes(PlayerZone(1, 1)), (std::vector<int>{3}));
    EXPECT_FALSE(folder.Exists("plugins/Testgame/saved/AutoSave1.txt.new"));
}

// A rotation cut short after any of its steps ends the same when run again, as start-up runs it;
// with nothing cut short there is nothing to do.
TEST_F(SavedGameTest, ARotationCutShortEndsTheSameWhenRunAgain)
{
    const std::string home = "plugins/Testgame/";
    const std::string saved = home + "saved/";
    struct Case
    {
        const char* what;
        const char* first;   // null: missing
        const char* second;  // null: missing
    };
    // Each row is the state of the two autosaves at one point of a rotation, with turn 3 waiting
    // in the new file. Whatever the row, turn 3 must end up as the first autosave.
    const Case cases[] = {
        {"the new one written, nothing rotated yet", "turn 2", "turn 1"},
        {"the second made the first", "turn 2", "turn 2"},
        {"the first renamed away, as a rotation by renames left it", nullptr, "turn 2"},
        {"the first autosave of all", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the previous case would otherwise stand in for ones this case wants missing.
        std::filesystem::remove_all(folder.Path() + "/" + saved);
        // The waiting new file is what there is to finish; once it is gone, a further run returns
        // false.
        folder.WriteFile(saved + "AutoSave1.txt.new", "turn 3");
        if (c.first != nullptr)
            folder.WriteFile(saved + "AutoSave1.txt", c.first);
        if (c.second != nullptr)
            folder.WriteFile(saved + "AutoSave2.txt", c.second);
        EXPECT_TRUE(RotateAutoSaves(home));
        EXPECT_EQ(folder.ReadFile(saved + "AutoSave1.txt"), "turn 3");
        // The old first autosave becomes the second if there was one. Otherwise the old second one
        // stays, as when the first was renamed away: missing and turn 2 give turn 2. With neither,
        // the file reads as empty text.
        EXPECT_EQ(folder.ReadFile(saved + "AutoSave2.txt"), c.first != nullptr ? c.first : c.second ? c.second : "");
        EXPECT_FALSE(folder.Exists(saved + "AutoSave1.txt.new"));
        // Running again must not push turn 3 into the second place as well.
        EXPECT_FALSE(RotateAutoSaves(home)) << "nothing is left to finish";
        EXPECT_EQ(folder.ReadFile(saved + "AutoSave1.txt"), "turn 3");
    }
}

// Files that are refused leave the running game as it was and say so; the others read safely.
TEST_F(SavedGameTest, MalformedFilesAreRefusedOrReadSafely)
{
    DealRichGame();
    ASSERT_TRUE(SaveGame(kSavedGamePath, false));
    const std::string good = Saved();
    // This is the document of the rich game, which a refused file must leave exactly as it is.
    const std::string before = ComposeSavedGame();
    const std::string format = "Error loading saved game. The file seems to be the wrong format.";
    // The player element is left open so that a case can put zones into it before closing it.
    const std::string player = "<player><name>Ann</name><seat>0</seat>";

    struct Case
    {
        const char* name;
        std::string text;
        // A refused file is checked for its log line and the unchanged game instead, so its holds
        // and lacks stay empty.
        bool loads;
        // For a file that loads: text the game's document holds afterwards ("" none), and text it
        // does not hold.
        std::string holds;
        std::string lacks;
    };
    // Some rows are chosen by their numbers. The card id 4294967297 is 2 to the power 32 plus 1,
    // so cutting it to 32 bits would give the valid card 1; it must be refused instead. The note
    // row has 255 letters, the longest note kept, and whatever follows is cut. The turn of -3 is
    // not taken over, while phase 25 is. The NUL is joined on as a single character because a
    // string built from a literal would end there.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), false, "", ""},
        {"no save tag", "<player><name>Ann</name></player></save>", false, "", ""},
        {"empty", "", false, "", ""},
        {"note ends the card", "<save><table><card><id>1</id><note>x</card>y</note></card></table></save>", false, "",
         ""},
        {"unclosed element", "<save><turn>3</save>", false, "", ""},
        {"huge turn", "<save><turn>99999999999999999999</turn></save>", false, "", ""},
        {"huge card id", "<save>" + player + "<zone0><card><id>4294967297</id></card></zone0></player></save>", false,
         "", ""},
        {"unknown shared zone", "<save><shared><name>Nowhere</name><card><id>1</id></card></shared></save>", true, "",
         "<shared>"},
        {"unknown player zone", "<save>" + player + "<zone7><card><id>1</id></card></zone7></player></save>", true, "",
         "<card>"},
        {"invalid shared card",
         "<save><shared><name>Pool</name><card><id>99</id></card><card><id>2</id></card>"
         "</shared></save>",
         true, "<card><id>2</id></card>", ""},
        {"odd values", "<save><numseats>abc</numseats><turn>-3</turn><phase>25</phase></save>", true,
         "<phase>25</phase>", "<turn>"},
        {"note cut at a NUL",
         std::string("<save><table><card><id>1</id><note>kept \r") + '\0' + "lost</note></card></table></save>", true,
         "<note>kept</note>", "lost"},
        {"note past the longest",
         "<save><table><card><id>1</id><note>" + std::string(255, 'k') + " &amp;lost</note></card></table></save>",
         true, "<note>" + std::string(255, 'k') + "</note>", "lost"},
        {"old unescaped note", "<save><table><card><id>1</id><note>plain & <3</note></card></table></save>", true,
         "<note>plain &amp; &lt;3</note>", ""},
        {"unclosed reveal block", "<save><revealedXinfo><revealer>Ann</revealer><card><id>1</id></card></save>", false,
         "", ""},
        {"owner ends the revealed card",
         "<save><revealedXinfo><revealer>Ann</revealer><card><id>1</id><owner>Ann</card>x</owner></card>"
         "</revealedXinfo></save>",
         false, "", ""},
        {"huge reveal zone",
         "<save><revealedXinfo><revealer>Ann</revealer><zoneid>99999999999</zoneid></revealedXinfo></save>", false, "",
         ""},
        {"reveal by nobody in the game",
         "<save><revealedXinfo><revealer>Zed</revealer><card><id>1</id><owner>Ann</owner></card></revealedXinfo>"
         "</save>",
         true, "", "<revealedXinfo>"},
        {"reveal of a zone the plug-in lacks",
         "<save><revealedXinfo><revealer>Ann</revealer><zoneid>7</zoneid><card><id>1</id><owner>Ann</owner></card>"
         "</revealedXinfo></save>",
         true, "", "<revealedXinfo>"},
        {"reveal without a readable card",
         "<save><revealedXinfo><revealer>Ann</revealer><card><id>99</id><owner>Ann</owner></card><card>junk</card>"
         "</revealedXinfo></save>",
         true, "", "<revealedXinfo>"},
        {"revealed card of a shared zone",
         "<save><revealedXinfo><revealer>Ann</revealer><card><id>1</id></card></revealedXinfo></save>", true,
         "<revealer>Ann</revealer>\r\n<card><id>1</id></card>", ""},
        // Files written by hand or by older versions: what the reader finds does not depend on
        // the order of elements, blanks around values, or a tag inside another's brackets.
        {"zones out of order, a repeated one read first",
         "<save>" + player +
             "<zone2><card><id>1</id><owner>Ann</owner></card></zone2><zone0><card><id>2</id><owner>Ann</owner></card>"
             "</zone0><zone0><card><id>3</id><owner>Ann</owner></card></zone0></player></save>",
         true,
         "<zone0>\r\n<card><id>2</id><owner>Ann</owner></card>\r\n</zone0>\r\n<zone1>\r\n</zone1>\r\n<zone2>\r\n"
         "<card><id>1</id><owner>Ann</owner></card>\r\n</zone2>",
         "<id>3</id>"},
        {"names and numbers written loosely",
         "<save><player><name> Ann </name><seat> 0 </seat><zone1><card><id> 0002 </id><owner> Ann</owner></card>"
         "<card><<id>4</id><owner>Ann</owner><controller> Bob "
         "</controller></card><card><id>1</id><owner>&#65;nn</owner>"
         "</card><card><id>3</id><owner>Bob</owner><controller>Ann </controller></card></zone1></player></save>",
         true,
         "<zone1>\r\n<card><id>2</id><owner>Ann</owner></card>\r\n<card><id>4</id><owner>Ann</owner>"
         "<controller>Bob</controller></card>\r\n<card><id>3</id><owner>Bob</owner><controller>Ann</controller></card>"
         "\r\n</zone1>",
         ""},
        {"a table card's elements in any order",
         "<save><table><card><Red> 4 </Red><y>-1.5</y><owner>Bob</owner><note> n &amp; m </note><id>2</id>"
         "<rotation>3</rotation><x>0.25</x></card></table></save>",
         true,
         "<card><id>2</id><owner>Bob</owner><rotation>3</rotation><note>n &amp; m</note><x>0.25</x><y>-1.5</y>"
         "<Red>4</Red></card>",
         ""},
        {"revealed card after an unreadable one",
         "<save><revealedXinfo><revealer>Ann</revealer><card><id>99</id></card><card><id>2</id><owner>Ann</owner>"
         "</card></revealedXinfo></save>",
         true, "<revealer>Ann</revealer>\r\n<card><id>2</id><owner>Ann</owner></card>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A row that loaded has replaced the game, so it is built anew for each row, and the check
        // after it stops the test if anything of the last row stayed behind.
        DealRichGame();
        ASSERT_EQ(ComposeSavedGame(), before);
        WriteSave(c.text);
        // With the log emptied, a refusal can be checked for being the one line written.
        GameLogLines::Lines().clear();
        EXPECT_EQ(LoadSavedGame(kSavedGamePath), c.loads);
        const std::string after = ComposeSavedGame();
        // Refusal is all or nothing: even when the bad element comes after good ones, none of
        // those may have reached the game.
        if (!c.loads) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{format});
            continue;
        }
        // Blocks for unknown shared zones are skipped; a load neither adds a shared zone nor loses
        // one.
        EXPECT_EQ(Game().GetSharedDecks().GetNumEntries(), Plugin().GetNumSharedZones());
        if (!c.holds.empty()) {
            EXPECT_NE(after.find(c.holds), std::string::npos) << after;
        }
        if (!c.lacks.empty()) {
            EXPECT_EQ(after.find(c.lacks), std::string::npos) << after;
        }
    }
}

// count cards of Ann's as a saved game writes them.
std::string AnnsCards(int count)
{
    // Card 1 and the owner Ann are both valid here, so nothing but the number of cards can make a
    // load fail.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<card><id>1</id><owner>Ann</owner></card>";
    return text;
}

// A file made by hand that gives a zone, the shared zones of one name together, a reveal or the
// table more cards than they hold is refused whole and the game stays; as many as they hold load.
TEST_F(SavedGameTest, AFileWithMoreCardsThanAPlaceHoldsIsRefused)
{
    DealRichGame();
    const std::string before = ComposeSavedGame();
    struct Case
    {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer. Each builds
        // its document for the count it is given.
        std::string (*document)(int count);
    } cases[] = {
        {"a player's zone",
         [](int count) {
             return "<save><player><name>Ann</name><seat>0</seat><zone1>" + AnnsCards(count) +
                    "</zone1></player></save>";
         }},
        {"two blocks of one shared zone",
         [](int count) {
             // For 1001 cards the blocks hold 600 and 401, for 1000 they hold 600 and 400. Neither
             // block is too big by itself, so the limit has to be counted over both. The count
             // must be at least 600.
             return "<save><shared><name>Pool</name>" + AnnsCards(600) + "</shared><shared><name>Pool</name>" +
                    AnnsCards(count - 600) + "</shared></save>";
         }},
        {"a reveal",
         [](int count) {
             return "<save><revealedXinfo><revealer>Ann</revealer>" + AnnsCards(count) + "</revealedXinfo></save>";
         }},
        {"the table", [](int count) { return "<save><table>" + AnnsCards(count) + "</table></save>"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        DealRichGame();
        // 1001 is one more than a place holds. It is tried before the 1000 that load, because that
        // load replaces the game compared with the earlier document.
        WriteSave(c.document(1001));
        GameLogLines::Lines().clear();
        EXPECT_FALSE(LoadSavedGame(kSavedGamePath));
        EXPECT_EQ(ComposeSavedGame(), before);
        // The line differs from the one for a wrong format: the file is well formed and only holds
        // too much.
        EXPECT_EQ(GameLogLines::Lines(),
                  std::vector<std::string>{
                      "Error loading saved game. It holds more cards in a zone or on the table than a game can."});
        WriteSave(c.document(1000));
        EXPECT_TRUE(LoadSavedGame(kSavedGamePath));
    }
}

TEST_F(SavedGameTest, MissingFilesAndTheStartFile)
{
    EXPECT_FALSE(LoadSavedGame(kSavedGamePath));
    EXPECT_EQ(GameLogLines::Lines(),
              std::vector<std::string>{"Error loading saved game. Make sure your \"saved\" directory is present."});
    GameLogLines::Lines().clear();
    // A start position is optional, so unlike an ordinary saved game it fails without a log line,
    // whether the file is missing or, as next, unreadable.
    EXPECT_FALSE(LoadSavedGame(kStartPositionPath));
    folder.WriteFile("plugins/Testgame/saved/start.txt", "no document");
    EXPECT_FALSE(LoadSavedGame(kStartPositionPath));
    EXPECT_TRUE(GameLogLines::Lines().empty());
}

TEST_F(SavedGameTest, ANewGameDealsTheStartPositionWithoutALineOfItsOwn)
{
    // This card must be gone after the new game, which shows that the zones are emptied even
    // without a start file.
    AddToZone(1, 0, 4);
    GameLogLines::Lines().clear();
    NewGame();
    EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"You have started a new game."});
    EXPECT_EQ(PlayerZone(1, 0).GetNumEntries(), 0) << "without a start file the zones stay empty";

    // The name player1 stands for whoever sits in seat 1, and the owner is matched whatever its
    // case. Bob sits there, so the card goes to player 2.
    folder.WriteFile("plugins/Testgame/saved/start.txt",
                     "<save><player><name>player1</name><seat>1</seat><zone1><card><id>2</id><owner>PLAYER1</owner>"
                     "</card></zone1></player><table><card><id>3</id></card></table></save>");
    GameLogLines::Lines().clear();
    NewGame();
    // Loading the start file adds no line to the one for the new game.
    EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"You have started a new game."});
    EXPECT_EQ(CardIndexes(PlayerZone(2, 1)), (std::vector<int>{2})) << "dealt to whoever sits in seat 1";
    ASSERT_EQ(GetTableCards().GetNumEntries(), 1);
    EXPECT_EQ(GetTableCards().At(0).GetCardIndex(), 3);
}

TEST_F(SavedGameTest, PlayersAreFoundByNameOrSeatAlias)
{
    // Bob sits in seat 1 now; the alias deals to him, a missing player is reported.
    WriteSave("<save><player><name>player1</name><seat>1</seat><zone1><card><id>2</id><owner>PLAYER1</owner>"
              "</card></zone1></player><player><name>Zed</name><seat>0</seat></player></save>");
    // A player who is not there does not make the load fail; the rest of the file is still dealt.
    ASSERT_TRUE(LoadSavedGame(kSavedGamePath));
    EXPECT_EQ(CardIndexes(PlayerZone(2, 1)), (std::vector<int>{2}));
    // The alias also works as a card's owner and becomes Bob's real id.
    EXPECT_EQ(PlayerZone(2, 1).ChildAt(0).GetOwnerId(), 2);
    // The missing player is reported in the first line of the log, ahead of whatever the load
    // writes after it.
    EXPECT_EQ(GameLogLines::Lines().front(), "Error: Can't fully restore saved game because Zed is not connected.");
    // Ann was not in the file: she takes the first empty seat; the spectator gets none.
    EXPECT_EQ(Game().GetSeatOfPlayer(1), 0);
    EXPECT_EQ(Game().GetSeatOfPlayer(3), -1);
}

TEST_F(SavedGameTest, NamedSavesTakePlainNamesOnly)
{
    // A space inside a name is allowed, and the .txt ending is added to it.
    EXPECT_TRUE(SaveNamedGame("my game"));
    EXPECT_TRUE(folder.Exists("plugins/Testgame/saved/my game.txt"));
    EXPECT_TRUE(LoadNamedGame("my game"));
    // Refused are the empty name, both kinds of slash, a leading dot, a colon and a control
    // character. Each of them could name something other than a plain file in the saved folder.
    for (const char* name : {"", "../../../secure/BanList", "a/b", "a\\b", "..", ".hidden", "c:x", "tab\tname"}) {
        SCOPED_TRACE(name);
        GameLogLines::Lines().clear();
        EXPECT_FALSE(SaveNamedGame(name));
        EXPECT_FALSE(LoadNamedGame(name));
        // The save and the load each report their own refusal, hence two lines.
        EXPECT_EQ(GameLogLines::Lines().size(), 2u);
    }
    // Three steps up from plugins/Testgame/saved is the root of the test folder, so a path
    // followed literally would have put the file here.
    EXPECT_FALSE(folder.Exists("secure/BanList.txt"));
}

// The shape of a big game: how many players sit, their names, the plug-in's zones, the cards in
// the seats' zones and on the table, notes, and reveals shown to everybody.
struct BigGame
{
    const char* name;
    int seats;
    // Long names also turn on a viewer list for every zone, so the names are written as often as
    // possible.
    bool longNames;
    int zones;
    // The total over all seats and zones, not the number in each zone.
    int zoneCards;
    int tableCards;
    bool longNotes;
    bool reveals;
};

// Deals games of a given shape and can do so repeatedly within one test: Deal rebuilds players,
// zones and cards each time, and Scramble then spoils the state so that only a load can bring it
// back.
class BigSavedGameTest : public SavedGameTest
{
protected:
    BigSavedGameTest()
    {
        // Every counter colour is enabled; the table view places what a load puts on the table.
        PluginClass& plugin = Plugin();
        // Nine functions replace the fixture's single one; colour c is bound at position c - 1, so
        // colours 1 to 9 fill positions 0 to 8.
        plugin.SetNumCardFunctions(9);
        for (int c = 1; c <= 9; ++c)
            plugin.BindCardFunctionKind(c - 1, AddCounterChange(c));
        view.Setup(0, 0, 400, 300);
        gWidgetSlots(gState).tableView = &view;
    }
    // The slot points at a member of this fixture. It is cleared here because the destructor body
    // runs before the members are destroyed, so the pointer never outlives the view.
    ~BigSavedGameTest() override { gWidgetSlots(gState).tableView = nullptr; }

    void Deal(const BigGame& game)
    {
        // Players 1 and 2 and as many more as the seats take; player 3 watches.
        PlayerRecordClass& players = Game().GetPlayerList();
        // Going backwards keeps the positions still to be visited valid while entries are removed.
        // Players 1 to 3 stay, and those of an earlier, bigger game leave.
        for (int i = players.GetNumEntries() - 1; i >= 0; --i)
            if (players.GetEntry(i)->GetId() > 3)
                players.RemoveAt(i);
        std::vector<int> ids = {1, 2};
        // Id 3 is left out because Cid only watches: ten seats take the ids 1, 2 and 4 to 11.
        for (int id = 4; static_cast<int>(ids.size()) < game.seats; ++id)
            ids.push_back(id);
        for (size_t i = 0; i < ids.size(); ++i) {
            PlayerClass player;
            player.SetId(ids[i]);
            // A peer's name: as long as it likes, cut where the game cuts names; quotes take the
            // longest escape.
            const std::string wanted = std::string(1, static_cast<char>('A' + i)) +
                                       (game.longNames ? std::string(5000, i % 2 != 0 ? '"' : '\'') : "nn");
            // The first letter differs for each seat, so the names stay distinct after cutting,
            // which matters because a saved game finds players by name. Short names come out as
            // Ann, Bnn and so on.
            player.SetName(CleanPlayerName(wanted));
            EXPECT_EQ(std::string(player.GetName()).size(), game.longNames ? kMaxPlayerNameLength : 3u);
            players.AddOrUpdatePlayer(player);
        }
        // The zone count is set before any dealing, since the cards below go to zones up to
        // game.zones - 1.
        Plugin().SetNumGameZones(game.zones);
        Game().SetNumSeats(game.seats);
        ResetGameToStart();
        for (size_t i = 0; i < ids.size(); ++i)
            Game().SitPlayerInSeat(ids[i], static_cast<int>(i));
        const int seats = static_cast<int>(ids.size());
        // Counting up from here gives each card of this deal a game id of its own.
        int gameId = 1000000;
        // Owned by one player and controlled by the next, so both names are written.
        auto card = [&](int k, int cardIndex) {
            ItemClass made = Card(gameId++, ids[static_cast<size_t>(k % seats)], cardIndex % 5);
            // The last seat wraps round to the first, so with two or more seats the controller is
            // never the owner.
            made.SetControllerId(ids[static_cast<size_t>((k + 1) % seats)]);
            return made;
        };
        // Cards go round the seats first and then on to the next zone. With 10 seats, card 25 goes
        // to the sixth player's zone 2. With 2 seats and 5 zones, 10,000 cards put 1000 into each
        // of the ten zones, the most a zone takes.
        for (int k = 0; k < game.zoneCards; ++k)
            Game().GetAllDecks().AddCard(ids[static_cast<size_t>(k % seats)], (k / seats) % game.zones,
                                         AllDecksRecordClass::kBottom, card(k, k));
        if (game.longNames)
            for (int owner : ids)
                for (int zone = 0; zone < game.zones; ++zone)
                    Game().GetAllDecks().SetZoneVisibleToList(owner, zone, seats, ids.data());
        // 5 shifted left by 20 is 5,242,880 quote characters. The card cuts them when the note is
        // set, and the test later checks each length against the limit.
        const std::string peerNote(5 << 20, '"');
        for (int t = 0; t < game.tableCards; ++t) {
            ItemClass onTable = card(t, t);
            // The different divisors 4, 2, 3 and 5 spread the flags so that neighbouring cards
            // carry different combinations.
            onTable.SetRotation(t % 4);
            onTable.SetIsTurnedOver(t % 2 == 0);
            onTable.SetIsImmuneToTurnAll(t % 3 == 0);
            onTable.SetIsHovering(t % 5 == 0);
            onTable.SetNoteString(game.longNotes ? peerNote : "note " + std::to_string(t));
            // Each on a spot of its own, a grid step and a half from the next.
            onTable.SetX(-0.9f + static_cast<float>(t % 40) * 0.045f);
            // Forty cards make a row: card 39 ends the first at y -0.9, and card 40 starts the
            // next at x -0.9 and y -0.855.
            onTable.SetY(-0.9f + static_cast<float>(t / 40) * 0.045f);
            for (int c = 1; c < ItemClass::kNumCounters; ++c)
                onTable.SetCounter(c, 1 + (t + c) % 7);
            GetTableCards().Add(onTable);
        }
        for (int slot = 0; game.reveals && slot < seats; ++slot) {
            ItemRecordClass shown;
            for (int k = 0; k < 3; ++k)
                shown.Add(card(slot + k, k));
            // Each seat reveals three cards from the next seat's zone to everybody, alternating
            // top and bottom, so revealer and zone owner differ and both have to be written.
            FillSavedSlot(slot, ids[static_cast<size_t>(slot)], ids[static_cast<size_t>((slot + 1) % seats)],
                          slot % game.zones, seats, ids.data(), slot % 2 == 0, shown);
        }
    }

    // Deal renames player 1, so the expected log lines look the name up instead of spelling it
    // out.
    std::string OwnName() { return Game().GetPlayerList().GetNameById(1); }

    // The game emptied as a new game empties it, the players in other seats.
    void Scramble()
    {
        ResetGameToStart();
        Game().SetNumSeats(10);
        // Player 1 goes to seat 9 although Deal put him in seat 0, so the load has to move him
        // back.
        Game().SitPlayerInSeat(1, 9);
    }

    TableViewportClass view;
};

// Every game the program saves, by "/save" or as an autosave, loads back as it was: the document
// of the loaded game is the file. The last case is the biggest game the saves are made for.
TEST_F(BigSavedGameTest, EverySaveAndAutosaveOfABigGameLoadsBack)
{
    // In the last row ten seats reveal three cards each. Those 30 are taken off the zone cards, so
    // zones and reveals together come to exactly the card budget, with a full table on top.
    const BigGame games[] = {
        {"10 seats with large zones", 10, true, 30, 9000, 0, false, false},
        {"10,000 dealt cards, every zone full", 2, true, 5, 10000, 0, false, false},
        {"the longest notes, 5 MB each from a peer", 2, false, 3, 0, 300, true, false},
        {"names at their limit", 10, true, 3, 300, 20, false, true},
        {"a full table", 2, false, 3, 0, ItemRecordClass::kMaxItems, false, false},
        {"the biggest game kept", 10, true, PluginClass::kMaxGameZones, kSavedGameCardBudget - 30,
         ItemRecordClass::kMaxItems, true, true},
    };
    for (const BigGame& game : games) {
        SCOPED_TRACE(game.name);
        Deal(game);
        const std::string document = ComposeSavedGame();
        ASSERT_EQ(GetTableCards().GetNumEntries(), game.tableCards);
        for (int i = 0; i < game.tableCards; ++i)
            ASSERT_LE(GetTableCards().At(i).GetNoteLength(), static_cast<int>(ItemClass::kMaxNoteLength));

        GameLogLines::Lines().clear();
        SaveGameFunction();
        EXPECT_EQ(GameLogLines::Lines(),
                  std::vector<std::string>{OwnName() + " saves the game as plugins/Testgame/saved/SavedGame.txt."});
        // Comparing with == inside ASSERT_TRUE keeps a failure from printing two documents that
        // may be many megabytes long.
        ASSERT_TRUE(Saved() == document) << "the file is the game's document";
        Scramble();
        ASSERT_TRUE(LoadSavedGame(kSavedGamePath));
        EXPECT_TRUE(ComposeSavedGame() == document) << "loaded from the save";

        // The autosave is taken from the loaded game, which was just found equal to the original,
        // so the same document serves for both checks.
        ASSERT_TRUE(AutoSaveGame());
        Scramble();
        RevertToAutoSave1Function();
        EXPECT_TRUE(ComposeSavedGame() == document) << "loaded from the autosave";
        EXPECT_EQ(GameLogLines::Lines().back(),
                  OwnName() + " loads a saved game from plugins/Testgame/saved/AutoSave1.txt");
        Restart();
    }
}

// A game bigger than any save is made for is not written where "/load" would refuse it: the
// save says so and keeps the file it had, the autosaves stay as they were and say it once.
TEST_F(BigSavedGameTest, AGameTooLargeToLoadBackIsNotSaved)
{
    // A small game is saved both ways first, so there are files that the refused saves could
    // wrongly replace.
    SaveGameFunction();
    ASSERT_TRUE(AutoSaveGame());
    const std::string small = Saved();
    Deal({"too big", 10, true, PluginClass::kMaxGameZones, kSavedGameCardBudget * 3 / 2, 0, false, false});
    // Guards the test itself: one and a half times the card budget must really exceed the size
    // cap, or the refusals below would prove nothing.
    ASSERT_GT(static_cast<int64_t>(ComposeSavedGame().size()), kSavedGameCap);

    GameLogLines::Lines().clear();
    SaveGameFunction();
    EXPECT_FALSE(SaveNamedGame("big"));
    EXPECT_FALSE(AutoSaveGame());
    EXPECT_FALSE(AutoSaveGame());
    const std::string tooLarge = "Error saving game. The game is too large to save.";
    const std::string autoTooLarge =
        "Error autosaving game. The game is too large to save; the autosaves hold the last turn that fitted.";
    // Four refused saves give three lines: the two manual ones report each time, the two autosaves
    // once between them.
    EXPECT_EQ(GameLogLines::Lines(), (std::vector<std::string>{tooLarge, tooLarge, autoTooLarge}));
    EXPECT_EQ(Saved(), small);
    EXPECT_FALSE(folder.Exists("plugins/Testgame/saved/big.txt"));
    EXPECT_EQ(folder.ReadFile("plugins/Testgame/saved/AutoSave1.txt"), small);
    // Only one autosave was made before, so a second file would mean that a refused autosave had
    // still rotated the pair.
    EXPECT_FALSE(folder.Exists("plugins/Testgame/saved/AutoSave2.txt"));
}

TEST_F(SavedGameTest, AFailedSaveIsReportedAndNotAnnounced)
{
    // A folder where the file should be: the save cannot replace it.
    folder.WriteFile("plugins/Testgame/saved/SavedGame.txt/keep", "x");
    GameLogLines::Lines().clear();
    SaveGameFunction();
    // The error must be the only line; the usual announcement of a save would be wrong here.
    EXPECT_EQ(GameLogLines::Lines(),
              std::vector<std::string>{
                  "Error saving game. Make sure your \"plugins/Testgame/saved/SavedGame.txt\" directory is present."});
}

}  // namespace
