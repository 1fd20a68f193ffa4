// A player builds a deck in the deck editor on the real program's window: the quick search narrows
// the library, a double click and a drag put cards into two deck zones, the deck's author and
// name are typed in and the deck is saved, a new deck empties the list, the saved deck comes back
// through "Open recent:" on its first zone that holds cards, takes a copy more there, shows tiled,
// and loads into the game zone by zone.
#include "support/DeckEditorDriverTest.h"
#include "support/TiledCardsBox.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TiledCardsBox;

namespace {

// The sample plug-in's second deck zone, and the game zones its first two load to.
constexpr int kVaultDeckZone = 1;
constexpr int kFolioGameZone = 1;
constexpr int kVaultGameZone = 3;
// The library lines looked at, and the text pixels that make a line shown.
constexpr int kLibraryLines = 8;
constexpr int kLineText = 20;

class DeckBuildingWindow : public DeckEditorDriverTest
{
protected:
    // How many of the library's first lines show a card's text.
    int ShownLibraryLines()
    {
        std::vector<Point> lines;
        for (int line = 0; line < kLibraryLines; ++line)
            lines.push_back(Part("library", line));
        const WindowImage image = Grab();
        int shown = 0;
        for (const Point& line : lines)
            shown += line.first >= 0 && LineTextPixels(image, line) > kLineText ? 1 : 0;
        return shown;
    }

    // Whether line 0 of the shown deck zone's list shows a card.
    bool DeckListShowsACard() { return LineTextPixels(Grab(), Part("deck", 0)) > kLineText; }
};

TEST_F(DeckBuildingWindow, APlayerBuildsSavesReopensTilesAndLoadsADeckOfTwoZones)
{
    ASSERT_TRUE(ShowDeckEditor()) << "the deck editor did not show";
    int shown = -1;
    ASSERT_TRUE(WaitUntil([&] { return (shown = ShownLibraryLines()) == kLibraryLines; }, 10s))
        << "the whole library fills the list: " << shown << " lines";
    EXPECT_FALSE(DeckListShowsACard()) << "a new program's deck list is empty";

    // "salt" leaves the three cards whose names begin with it.
    ASSERT_TRUE(TypeAt(Part("quicksearch"), "salt"));
    EXPECT_TRUE(WaitUntil([&] { return (shown = ShownLibraryLines()) == 3; }, 10s)) << shown << " lines";

    // A double click on the first line adds its card to the first deck zone, shown at first.
    // A pair that a busy display spreads apart is no double click: the pair is given again only
    // while the list stays empty.
    bool added = false;
    for (int attempt = 0; attempt < 3 && !added; ++attempt) {
        ASSERT_TRUE(DoubleClick(Part("library", 0)));
        added = WaitUntil([&] { return DeckListShowsACard(); }, 5s);
    }
    EXPECT_TRUE(added) << "no card in the Folio list";

    // The second zone's tab shows its empty list; the second line dragged onto it adds its card.
    ASSERT_TRUE(Click(Part("zonetab", kVaultDeckZone)));
    ASSERT_TRUE(WaitUntil([&] { return !DeckListShowsACard(); }, 10s)) << "the Vault list is not shown";
    ASSERT_TRUE(Drag(Part("library", 1), Part("deck", 1)));
    EXPECT_TRUE(WaitUntil([&] { return DeckListShowsACard(); }, 10s)) << "no card dragged into the Vault list";

    // The deck's author in its details, its name in "Deck name:", then "Save deck": the file takes
    // the name with the space the field makes an underscore.
    ASSERT_TRUE(ClickButton("View/Edit deck info"));
    Point author{-1, -1};
    ASSERT_TRUE(WaitUntil([&] { return (author = Part("author")).first >= 0; }, 10s)) << "no author field";
    ASSERT_TRUE(TypeAt(author, "mira tolvek"));
    const std::string saved = SaveDeckAs("river notes", "river_notes.dek");
    EXPECT_NE(saved.find("<author>mira tolvek</author>"), std::string::npos) << saved;
    const std::vector<std::string> folio = SavedDeckCards(saved, "Folio");
    const std::vector<std::string> vault = SavedDeckCards(saved, "Vault");
    ASSERT_EQ(folio.size(), 1u) << saved;
    ASSERT_EQ(vault.size(), 1u) << saved;
    EXPECT_EQ(folio[0].rfind("Salt", 0), 0u) << saved;
    EXPECT_EQ(vault[0].rfind("Salt", 0), 0u) << saved;
    EXPECT_NE(folio[0], vault[0]) << "the drag took the second line's card";

    // "New Deck" empties the lists; "Open recent:" opens the deck just saved.
    ASSERT_TRUE(ClickButton("New Deck"));
    EXPECT_TRUE(WaitUntil([&] { return !DeckListShowsACard(); }, 10s)) << "the list is not emptied";
    ASSERT_TRUE(ClickButton("Open recent:"));
    EXPECT_TRUE(WaitUntil([&] { return DeckListShowsACard(); }, 10s)) << "the saved deck did not open";
    // It shows the first zone that holds cards, the current one: its line clicked, "+1" adds a copy.
    ASSERT_TRUE(Click(Part("deck", 0))) << "the current zone's list is not the one shown";
    ASSERT_TRUE(ClickButton("+1"));

    // "View tiled": the blue box over the right column and the cards' pictures under it.
    const WindowImage list = Settled();
    ASSERT_TRUE(ClickButton("View tiled"));
    WindowImage tiled;
    ASSERT_TRUE(WaitUntil(
        [&] {
            tiled = Grab();
            return WhiteShare(tiled) > 50;
        },
        10s))
        << "no \"Viewing tiled cards\" box: " << WhiteShare(tiled) << "% white";
    EXPECT_GT(BluePixels(tiled), 40) << "the box's blue text";
    const int band = 40;
    EXPECT_GT(tiled.CountDifferences(list, kBoxLeft, kBoxTop + kBoxHeight + 4, 80, band), 80 * band / 2)
        << "no card picture under the box";

    // Escape ends the tiled view.
    ASSERT_TRUE(RunXdotool({"key", "--window", std::to_string(FindWindow()), "Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return WhiteShare(Grab()) < 20; }, 10s)) << "the tiled view stays";

    // The reopened deck loads zone by zone: two cards into Folio, one into Vault.
    ASSERT_TRUE(ClickButton("Load entire deck to you"));
    ASSERT_TRUE(ann.WaitForGameLogLine("Ann loads a deck.")) << ann.GameLog();
    EXPECT_TRUE(WaitUntil([&] { return ZoneCards(kFolioGameZone) == 2 && ZoneCards(kVaultGameZone) == 1; }, 10s))
        << ann.GameState();
}

}  // namespace

}  // namespace E2E_FILE
