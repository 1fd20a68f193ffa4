// The deck editor's deck list panel on the real program's window: the "Deck Editor" tab shows it,
// "Open recent:" fills the lists with the most recent deck, a clicked row takes "+1", "Load entire
// deck to you" puts the edited deck into the game and shows the table, "New Deck" empties the
// lists so that loading again loads nothing, and "Paste" takes a deck list from the clipboard. A
// deck naming cards the plug-in lacks keeps them when it is saved.
#include "support/DeckEditorDriverTest.h"
#include "support/WindowImage.h"
// After gtest: Xlib defines None and other plain names as macros.
#include "support/ClipboardOwner.h"

#include <chrono>
#include <string>
#include <utility>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// The sample plug-in's Folio game zone, and the cards the most recent sample deck (Moorland
// Scribes) holds in its Folio deck zone and in all.
constexpr int kFolio = 1;
constexpr int kFolioCards = 22;
constexpr const char* kLoadedLine = "Ann loads a deck.";
// The deck-zone list's area: right of the card preview column, below the deck list panel's tab row
// and above its bottom button row.
constexpr int kListLeft = 210;
constexpr int kListWidth = 700;
// The list's header row, above its first row.
constexpr int kHeaderHeight = 14;

// The dark pixels of the rows' texts in the list's rows from top, height rows of pixels high.
int TextPixels(const WindowImage& image, int top, int height)
{
    return image.Count(kListLeft, top, kListWidth, height,
                       [](const Pixel& p) { return p.red < 80 && p.green < 80 && p.blue < 80; });
}

class DeckEditorWindow : public DeckEditorDriverTest
{
protected:
    int FolioCards() { return ZoneCards(kFolio); }
};

TEST_F(DeckEditorWindow, ARecentDeckEditedByClicksLoadsIntoTheGameAndANewDeckLoadsNothing)
{
    ASSERT_TRUE(ShowDeckEditor()) << "the deck editor did not show";
    // The list lies between the tab row (row 3, where "Save deck" stands) and the bottom row.
    const std::pair<int, int> save = Button("Save deck");
    const std::pair<int, int> plusOne = Button("+1");
    ASSERT_GE(save.first, 0);
    ASSERT_GT(plusOne.second, save.second + 60);
    const int listTop = save.second + 10;
    const int listHeight = plusOne.second - 10 - listTop;
    const int rowsTop = listTop + kHeaderHeight;
    const int rowsHeight = listHeight - kHeaderHeight;
    EXPECT_EQ(TextPixels(SettledWindowImage([&] { return Grab(); }, 2, 12s), rowsTop, rowsHeight), 0)
        << "a new program's deck list is empty";

    // "Open recent:" opens the most recent deck: its rows' texts show in the list.
    ASSERT_TRUE(ClickButton("Open recent:"));
    EXPECT_TRUE(WaitUntil([&] { return TextPixels(Grab(), rowsTop, rowsHeight) > 500; }, 10s))
        << "the deck's rows do not show";

    // A click on the first row under the header selects it; "+1" adds one copy of that card.
    ASSERT_TRUE(Click({kListLeft + 40, listTop + 18}));
    ASSERT_TRUE(ClickButton("+1"));

    ASSERT_TRUE(ClickButton("Load entire deck to you"));
    ASSERT_TRUE(ann.WaitForGameLogLine(kLoadedLine)) << ann.GameLog();
    EXPECT_TRUE(WaitUntil([&] { return FolioCards() == kFolioCards + 1; }, 10s))
        << "Folio holds " << FolioCards() << " cards: " << ann.GameState();
    EXPECT_TRUE(WaitUntil([&] { return Button("New Deck").first < 0; }, 10s)) << "the table is not shown again";

    // "New Deck" empties the lists; loading the empty deck loads nothing.
    ASSERT_TRUE(ShowDeckEditor());
    ASSERT_TRUE(ClickButton("New Deck"));
    int left = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            left = TextPixels(Grab(), rowsTop, rowsHeight);
            return left == 0;
        },
        10s))
        << "the list is not empty again: " << left << " text pixels";
    ASSERT_TRUE(ClickButton("Load entire deck to you"));
    ASSERT_TRUE(ann.Run(CommandLine({"dump"})));
    EXPECT_EQ(ann.CountGameLogLines(kLoadedLine), 1);
    EXPECT_EQ(FolioCards(), kFolioCards + 1) << "the game keeps the deck loaded before";

    // "Paste" takes a deck list that another program holds on the clipboard into the current zone.
    ClipboardOwner clipboard("CLIPBOARD", "3x Inkwell Adept\n\n2 Moorland Copyist\nBlot Out\n", ClipboardOwner::Utf8);
    ASSERT_TRUE(ClickButton("Paste"));
    EXPECT_TRUE(WaitUntil([&] { return TextPixels(Grab(), rowsTop, rowsHeight) > 100; }, 10s))
        << "the pasted rows do not show";
    ASSERT_TRUE(ClickButton("Load entire deck to you"));
    EXPECT_TRUE(WaitUntil([&] { return ann.CountGameLogLines(kLoadedLine) == 2; }, 10s)) << ann.GameLog();
    EXPECT_TRUE(WaitUntil([&] { return FolioCards() == 5; }, 10s))
        << "Folio holds " << FolioCards() << " cards: " << ann.GameState();
}

// The most recent deck names three cards the plug-in lacks: "Open recent:" says so for each and
// shows the others; "Save deck" under the same name writes all of them back, the three as they
// stood, and says how many it kept.
TEST_F(DeckEditorWindow, SavingADeckKeepsTheCardsThePluginLacks)
{
    const std::string known = "<card><name id=\"inkwell_adept\">Inkwell Adept</name><set>FirstFolio</set></card>";
    const std::string ghost = "<card><name id=\"ghost\">Ghost Quill</name><set>Lost Folio</set></card>";
    const std::string blot = "<card><name id=\"blot\">Blot Out</name><set>No Such Set</set></card>";
    ann.WriteFile("plugins/Quillmoor/decks/Moorland Scribes.dek",
                  "<deck version=\"0.8\">\n\t<meta>\n\t\t<title>Lost Pages</title>\n\t</meta>\n"
                  "\t<superzone name=\"Folio\">\n\t\t" +
                      known + "\n\t\t" + ghost + "\n\t\t" + known + "\n\t\t" + ghost + "\n\t\t" + blot +
                      "\n\t</superzone>\n</deck>\n");
    ASSERT_TRUE(ShowDeckEditor()) << "the deck editor did not show";
    ASSERT_TRUE(ClickButton("Open recent:"));
    const std::string ghostLine = "Error loading deck: Unable to load card \"Ghost Quill\" from set \"Lost Folio\".";
    const std::string blotLine = "Error loading deck: Unable to load card \"Blot Out\" from set \"No Such Set\".";
    ASSERT_TRUE(ann.WaitForGameLogLine(blotLine)) << ann.GameLog();
    EXPECT_EQ(ann.CountGameLogLines(ghostLine), 2);

    ASSERT_TRUE(ClickButton("Save deck"));
    ASSERT_TRUE(ann.WaitForGameLogLine("Kept 3 cards this plug-in does not have in Moorland Scribes.dek."))
        << ann.GameLog();
    const std::string saved = ReadTextFile(ann.Path() + kDecksFolder + "Moorland Scribes.dek");
    EXPECT_NE(saved.find("\t\t" + known + "\n\t\t" + known + "\n\t\t" + ghost + "\n\t\t" + ghost + "\n\t\t" + blot +
                         "\n\t</superzone>"),
              std::string::npos)
        << saved;
    EXPECT_EQ(SavedDeckCards(saved, "Folio").size(), 5u) << saved;
}

}  // namespace

}  // namespace E2E_FILE
