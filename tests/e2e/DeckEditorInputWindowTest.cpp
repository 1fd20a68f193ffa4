// The deck editor on the real program's window, worked with the mouse and the keyboard: loading the
// deck into the game shows the table with its tab chosen, "Reload recent deck" leaves the deck name
// as "Open recent:" does, keys typed into the deck editor's fields and the game log's input go into
// them and run their key bindings as well, Up over a global stat's label adds one while the log's
// input has the keyboard, a double click counts whenever in a second its presses fall, the number
// keys set how many cards a drag carries, a deck zone tab lights under the carried cards, and a
// developer's key writes to the game log.
#include "core/FontKinds.h"
#include "support/DeckEditorDriverTest.h"
#include "support/PlayerWindow.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// The "Game" view tab, left of "Deck Editor"; tabs are 127 wide from their left edge.
constexpr int kTabWidth = 127;
constexpr int kTabHeight = 12;

// The sample plug-in's second deck zone, and its game zones Folio (the deck) and Archive.
constexpr int kVaultDeckZone = 1;
constexpr int kHandZone = 0;
constexpr int kFolioZone = 1;
constexpr int kArchiveZone = 2;
// The middle of the first global stat's label, "Tide:", under the card preview (280 high) and the
// stats area's header.
constexpr int kGlobalStatLabelY = kMenuRowHeight + 280 + 4 + kMenuRowHeight + 8;
// The band of a tab's body sampled around its middle, above and below its caption's middle.
constexpr int kTabSampleWidth = 24;
constexpr int kTabSampleHeight = 8;
constexpr int kTabSample = kTabSampleWidth * kTabSampleHeight;

// The pixels of the band around the tab's middle in the skin's lit tab body, the colour of a tab
// that takes the carried cards.
int LitTabPixels(const WindowImage& image, std::pair<int, int> tab)
{
    return image.Count(
        tab.first - kTabSampleWidth / 2, tab.second - kTabSampleHeight / 2, kTabSampleWidth, kTabSampleHeight,
        [](const Pixel& p) { return p.red < 20 && std::abs(p.green - 35) < 20 && std::abs(p.blue - 155) < 20; });
}

class DeckEditorInputWindow : public DeckEditorDriverTest
{
protected:
    static constexpr int kGameViewTabX = kDeckEditorViewTabX - (kTabWidth + 2);

    // The pixels of the view tab whose middle is at x.
    int TabDifferences(const WindowImage& a, const WindowImage& b, int x)
    {
        return a.CountDifferences(b, x - kTabWidth / 2 + 2, 1, kTabWidth - 4, kTabHeight);
    }

    // Chooses the main menu's "Reload recent deck".
    bool ReloadRecentDeck()
    {
        const auto click = [&](int x, int y) { return Click({x, y}); };
        const auto grab = [&] { return Grab(); };
        return OpenMainMenu(click, grab, Settled()) > kMenuListWidth * kMenuListHeight / 10 &&
               Click({player_window::kReloadRecentDeck.x, player_window::kReloadRecentDeck.y});
    }

    // The copies of the saved deck's cards, after saving it under name.
    std::vector<std::string> SavedCards(const std::string& name)
    {
        return SavedDeckCards(SaveDeckAs(name, name + ".dek"));
    }
};

TEST_F(DeckEditorInputWindow, LoadingADeckChoosesTheGameTabReloadingKeepsTheDeckNameBareAndFieldKeysRunTheirBindings)
{
    // The game view shows at the start: "Game" drawn chosen, "Deck Editor" not.
    const WindowImage start = Settled();
    ASSERT_TRUE(ShowDeckEditor());
    const Point field = Part("deckname");
    ASSERT_GE(field.first, 0);
    // The left half of the field (its middle is the point), where a name and a ".dek" would show.
    const int bandLeft = field.first - 200;
    const int bandTop = field.second - 6;
    const WindowImage unnamed = Settled();
    ASSERT_TRUE(ClickButton("Open recent:"));
    ASSERT_TRUE(WaitUntil([&] { return Grab().CountDifferences(unnamed, bandLeft, bandTop, 200, 12) > 20; }, 10s))
        << "\"Open recent:\" shows no deck name";
    const WindowImage opened = Settled();

    ASSERT_TRUE(ClickButton("Load entire deck to you"));
    ASSERT_TRUE(ann.WaitForGameLogLine("Ann loads a deck.")) << ann.GameLog();
    ASSERT_TRUE(WaitUntil([&] { return Button("New Deck").first < 0; }, 10s)) << "the table is not shown";
    const WindowImage table = Settled();
    EXPECT_LT(TabDifferences(table, start, kGameViewTabX), 10) << "the Game tab is not drawn chosen";
    EXPECT_LT(TabDifferences(table, start, kDeckEditorViewTabX), 10) << "the Deck Editor tab stays drawn chosen";

    // "New Deck" empties the name; the main menu's "Reload recent deck" opens the deck again and the
    // field shows its name as "Open recent:" left it, without ".dek".
    ASSERT_TRUE(ShowDeckEditor());
    ASSERT_TRUE(ClickButton("New Deck"));
    ASSERT_TRUE(Click({kGameViewTabX, kMenuBarTabY}));
    ASSERT_TRUE(WaitUntil([&] { return Button("New Deck").first < 0; }, 10s));
    ASSERT_TRUE(ReloadRecentDeck());
    ASSERT_TRUE(WaitUntil([&] { return ann.CountGameLogLines("Ann loads a deck.") == 2; }, 10s)) << ann.GameLog();
    ASSERT_TRUE(ShowDeckEditor());
    EXPECT_LT(Settled().CountDifferences(opened, bandLeft, bandTop, 200, 12), 5)
        << "the deck name field does not read as after \"Open recent:\"";

    // A key typed into a field goes into it and runs its binding as well: a letter types itself,
    // and Ctrl+A selects the text and runs the sample plug-in's binding of it, "Archive Top of
    // Folio".
    int folio = ZoneCards(kFolioZone);
    int archive = ZoneCards(kArchiveZone);
    ASSERT_GT(folio, 2);
    const auto typeIntoField = [&](const std::string& name, Point at) {
        ASSERT_GE(at.first, 0) << name;
        ASSERT_TRUE(FocusAt(at)) << name;
        const std::string before = ann.SeatValue("typing");
        ASSERT_TRUE(TypeKeysByHand("q")) << name;
        std::string typed;
        ASSERT_TRUE(WaitUntil(
            [&] {
                typed = ann.SeatValue("typing");
                return typed.size() == before.size() + 1;
            },
            10s))
            << name << " reads \"" << typed << "\" after \"" << before << "\"";
        EXPECT_NE(typed.find('q'), std::string::npos) << name;
        const WindowImage unselected = Settled();
        ASSERT_TRUE(RunXdotool("key ctrl+a"));
        EXPECT_TRUE(ann.WaitForSeatValue("selected", typed))
            << name << " selects \"" << ann.SeatValue("selected") << "\" of \"" << typed << "\"";
        EXPECT_EQ(ann.SeatValue("typing"), typed) << name;
        // The selection shows on the field's line of the window.
        EXPECT_GT(Settled().CountDifferences(unselected, 0, at.second - 5, kWidth, 10), 20) << name;
        EXPECT_TRUE(WaitUntil([&] { return ZoneCards(kArchiveZone) == archive + 1; }, 10s)) << name;
        EXPECT_EQ(ZoneCards(kFolioZone), folio - 1) << name;
        folio = ZoneCards(kFolioZone);
        archive = ZoneCards(kArchiveZone);
    };
    typeIntoField("Quick Search", Part("quicksearch"));
    typeIntoField("the deck name", Part("deckname"));
}

TEST_F(DeckEditorInputWindow, AfterAChatLineAndAClickOnTheTableTheBindingsAndTheStatKeysStillAct)
{
    const Point table = {player_window::kTableCentre.x, player_window::kTableCentre.y};
    const Point input = {player_window::kLogInput.x, player_window::kLogInput.y};
    ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", "plugins/Quillmoor/decks/Moorland Scribes.dek"})));
    ASSERT_TRUE(WaitUntil([&] { return ZoneCards(kFolioZone) > 2; }, 10s)) << ann.GameState();
    const int folio = ZoneCards(kFolioZone);
    const int archive = ZoneCards(kArchiveZone);
    const int hand = ZoneCards(kHandZone);
    const auto tide = [&] {
        const std::string state = ann.GameState();
        const size_t at = state.find("globalstats: ");
        return at == std::string::npos ? -1 : std::stoi(state.substr(at + 13));
    };
    const int tideBefore = tide();

    // A chat line sent; then clicks on the table leave the log's input the keyboard, as they do
    // once one press outside it has been taken.
    ASSERT_TRUE(Click(table));
    ASSERT_TRUE(FocusAt(input));
    ASSERT_TRUE(TypeKeysByHand("hello") && RunXdotool("key Return"));
    ASSERT_TRUE(WaitUntil([&] { return ann.GameLog().find("hello") != std::string::npos; }, 10s)) << ann.GameLog();
    ASSERT_TRUE(Click(table));
    ASSERT_TRUE(TypeKeysByHand("q"));
    ASSERT_TRUE(ann.WaitForSeatValue("typing", "q")) << "the log's input lost the keyboard";

    // Ctrl+A selects the input's text and archives the top card of the Folio.
    ASSERT_TRUE(RunXdotool("key ctrl+a"));
    EXPECT_TRUE(ann.WaitForSeatValue("selected", "q"));
    EXPECT_TRUE(WaitUntil([&] { return ZoneCards(kArchiveZone) == archive + 1; }, 10s)) << ann.GameState();
    EXPECT_EQ(ZoneCards(kFolioZone), folio - 1);

    // Up over the first global stat's label adds one, and its label shows it.
    const Point label = {12, kGlobalStatLabelY};
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", std::to_string(FindWindow()), std::to_string(label.first),
                            std::to_string(label.second), "sleep", "0.3"}));
    const WindowImage before = Settled();
    ASSERT_TRUE(RunXdotool("key Up"));
    EXPECT_TRUE(WaitUntil([&] { return tide() == tideBefore + 1; }, 10s)) << ann.GameState();
    EXPECT_GT(Settled().CountDifferences(before, 0, label.second - 6, 60, 12), 5) << "the label reads as before";

    // Ctrl+D draws.
    ASSERT_TRUE(RunXdotool("key ctrl+d"));
    EXPECT_TRUE(WaitUntil([&] { return ZoneCards(kHandZone) == hand + 1; }, 10s)) << ann.GameState();
    EXPECT_EQ(ZoneCards(kFolioZone), folio - 2);
}

TEST_F(DeckEditorInputWindow, DoubleClicksOnALibraryLineCountAcrossTheClocksSeconds)
{
    ASSERT_TRUE(ShowDeckEditor());
    const Point line = Part("library", 0);
    ASSERT_GE(line.first, 0);
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", std::to_string(FindWindow()), std::to_string(line.first),
                            std::to_string(line.second), "sleep", "0.3"}));
    // Ten ordinary double clicks, 150 ms apart, started a tenth of a second later in the clock's
    // second each time: whatever xdotool takes to start, a pair or two have their presses in two
    // seconds. Each adds the line's card to the deck.
    constexpr int kPairs = 10;
    for (int pair = 0; pair < kPairs; ++pair) {
        const auto start = std::chrono::milliseconds(100 * pair);
        WaitUntil(
            [&] {
                const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
                const auto phase = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch) % 1000;
                return phase >= start && phase < start + std::chrono::milliseconds(60);
            },
            2s);
        ASSERT_TRUE(RunXdotool("click --repeat 2 --delay 150 1 sleep 0.6"));
    }
    const std::vector<std::string> cards = SavedCards("pairs");
    EXPECT_EQ(cards.size(), static_cast<size_t>(kPairs));
}

TEST_F(DeckEditorInputWindow, NumberKeysSetHowManyCardsADragCarriesTheTabsLightAndTheDevelopersKeysWriteToTheLog)
{
    ASSERT_TRUE(ShowDeckEditor());
    const Point from = Part("library", 1);
    const Point to = Part("deck", 0);
    ASSERT_GE(from.first, 0);
    ASSERT_GE(to.first, 0);
    const std::string window = std::to_string(FindWindow());
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + window));
    // The line's card goes onto the mouse once the drag leaves its line; then '5' carries five,
    // keypad minus one fewer, and four copies land in the deck.
    auto move = [&](int x, int y) {
        return " mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.2";
    };
    // Only pointed at, without cards, the Vault tab does not light.
    const Point vault = Part("zonetab", kVaultDeckZone);
    ASSERT_GE(vault.first, 0);
    ASSERT_TRUE(RunXdotool(move(vault.first, vault.second) + move(vault.first + 1, vault.second)));
    EXPECT_LT(LitTabPixels(Settled(), vault), kTabSample / 10);
    ASSERT_TRUE(RunXdotool(move(from.first, from.second) + " mousedown 1 sleep 0.3" +
                           move(from.first + 10, from.second) + move(from.first + 40, from.second - 30)));
    ASSERT_TRUE(RunXdotool("keydown 5 sleep 0.1 keyup 5 sleep 0.3 keydown KP_Subtract sleep 0.1 keyup KP_Subtract "
                           "sleep 0.3"));
    // Carried over the Vault tab, the cards light it as where they may be dropped.
    ASSERT_TRUE(RunXdotool(move(vault.first, vault.second) + move(vault.first + 1, vault.second)));
    int lit = 0;
    WaitUntil(
        [&] {
            lit = LitTabPixels(Grab(), vault);
            return lit > kTabSample / 3;
        },
        10s);
    EXPECT_GT(lit, kTabSample / 3) << "the Vault tab does not light under the carried cards";
    ASSERT_TRUE(RunXdotool(move(to.first, to.second) + move(to.first + 1, to.second) + " mouseup 1 sleep 0.3"));
    const std::vector<std::string> cards = SavedCards("four");
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), cards[0]), 4) << "four copies of one card";

    // "/vorrel" switches the developer keys on: '2' says whether the game client is connected.
    ASSERT_TRUE(Click({kDeckEditorViewTabX - (kTabWidth + 2), kMenuBarTabY}));
    ASSERT_TRUE(WaitUntil([&] { return Button("New Deck").first < 0; }, 10s));
    ASSERT_TRUE(FocusAt({player_window::kLogInput.x, player_window::kLogInput.y}));
    ASSERT_TRUE(TypeKeysByHand("/vorrel") && RunXdotool("key Return"));
    ASSERT_TRUE(RunXdotool("keydown 2 sleep 0.1 keyup 2"));
    EXPECT_TRUE(ann.WaitForGameLogLine("Client GetIsConnected: 0")) << ann.GameLog();
}

}  // namespace

}  // namespace E2E_FILE
