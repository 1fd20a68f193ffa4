// The zone menus on the real program's window and between two real programs: a right click on a
// zone tab over the zone viewer opens the zone menu, whose "Move" branch, walked with the pointer, moves the top
// cards of one zone to another; a right click on a card of the zone viewer opens its card menu,
// which with its submenus stays inside the window, and whose "Play" puts the card on the table;
// and moves from the top, the bottom and random places, made on either seat, leave both seats with
// the same game.
#include "support/GameDriver.h"
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"

#include "core/ZoneOwners.h"

#include <chrono>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kHand = 0;
constexpr int kFolio = 1;
constexpr int kArchive = 2;
// The driver's window (the sample settings' MAINWINDOWWIDTH and MAINWINDOWHEIGHT).
constexpr int kWidth = 1024;
constexpr int kHeight = 700;
constexpr int kViewerZoneTab = 1;
// Menu rows are 12 pixels high.
constexpr int kRowHeight = 12;

bool SamePixel(const Pixel& a, const Pixel& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Lines of the game log that begin with prefix.
int CountLinesStartingWith(const std::string& log, const std::string& prefix)
{
    std::istringstream in(log);
    std::string line;
    int count = 0;
    while (std::getline(in, line))
        count += line.rfind(prefix, 0) == 0;
    return count;
}

// The share of the rectangle's pixels that differ between two images.
double Changed(const WindowImage& a, const WindowImage& b, int left, int top, int width, int height)
{
    int changed = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            changed += std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) > 30;
        }
    return static_cast<double>(changed) / (width * height);
}

class ZoneMenusWindow : public OwnDisplayConnectionTest
{
protected:
    void SetUp() override
    {
        OwnDisplayConnectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ann.Start());
        ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", kDeck})));
        you = std::stoi(ann.SeatValue("you"));
    }

    Window FindWindow() { return display->FindProgramWindow(ann.Pid()); }
    WindowImage Grab() { return WindowImage(*display, FindWindow(), kWidth, kHeight); }

    // Moves the pointer to (x, y) of the window, then presses button there (0: none).
    bool PointAt(std::pair<int, int> at, int button = 0)
    {
        std::vector<std::string> arguments = {"mousemove", "--window", std::to_string(FindWindow()),
                                              std::to_string(at.first), std::to_string(at.second), "sleep", "0.3"};
        if (button != 0) {
            arguments.push_back("click");
            arguments.push_back(std::to_string(button));
            arguments.push_back("sleep");
            arguments.push_back("0.3");
        }
        return RunXdotool(arguments);
    }

    // The middle of the open menu row labelled label; (-1, -1) when none shows.
    std::pair<int, int> MenuRow(const std::string& label)
    {
        if (!ann.Run(CommandLine({"menurow", label})))
            return {-1, -1};
        return Located(ann, "row");
    }

    // Walks the open menu along labels with the pointer: each row is pointed at, which opens its
    // submenu, and the last is clicked unless click is false.
    void WalkMenu(const std::vector<std::string>& labels, bool click = true)
    {
        for (size_t i = 0; i < labels.size(); ++i) {
            const std::pair<int, int> row = MenuRow(labels[i]);
            ASSERT_GE(row.first, 0) << "no open row \"" << labels[i] << "\"";
            ASSERT_TRUE(PointAt(row, click && i + 1 == labels.size() ? 1 : 0)) << labels[i];
        }
    }

    // The open menu whose rows run from first to last is drawn whole inside the window: the pixel
    // row under its last row, its lower outline, lies in the window in the colour of the outline
    // over its first row.
    void ExpectOutlineInside(const std::string& first, const std::string& last)
    {
        const std::pair<int, int> top = MenuRow(first);
        const std::pair<int, int> bottom = MenuRow(last);
        ASSERT_GE(top.first, 0) << first;
        ASSERT_GE(bottom.first, 0) << last;
        const int outlineAbove = top.second - kRowHeight / 2;
        const int outlineUnder = bottom.second + kRowHeight / 2;
        ASSERT_LT(outlineUnder, kHeight) << "the rows down to \"" << last << "\" reach the window's bottom edge";
        Pixel above{};
        Pixel under{};
        WaitUntil(
            [&] {
                const WindowImage image = Grab();
                above = image.At(top.first, outlineAbove);
                under = image.At(bottom.first, outlineUnder);
                return SamePixel(above, under);
            },
            10s);
        EXPECT_TRUE(SamePixel(above, under)) << "no outline under \"" << last << "\"";
    }

    GameDriver ann{"Ann"};
    int you = -1;
};

TEST_F(ZoneMenusWindow, TheZoneTabsMenuMovesTheTopThreeCardsToTheTopOfAnotherZone)
{
    const std::string before = ann.GameState();
    const int folio = CountAfter(ZoneLine(before, you, kFolio), " cards ");
    const int archive = CountAfter(ZoneLine(before, you, kArchive), " cards ");
    ASSERT_GE(folio, 3) << before;

    ASSERT_TRUE(
        ann.Run(CommandLine({"locatetab", std::to_string(kViewerZoneTab), std::to_string(kFolio), std::to_string(you)})));
    const std::pair<int, int> tab = Located(ann, "tab");
    ASSERT_GE(tab.first, 0) << "no Folio tab over the zone viewer";
    ASSERT_TRUE(WaitUntil([&] { return FindWindow() != 0; }, 20s));
    const WindowImage closed = Grab();
    ASSERT_TRUE(PointAt(tab, 3));

    // The menu shows right of the pointer and below it, its first rows over what was there.
    ASSERT_TRUE(ann.Run(CommandLine({"menurow", "Move"})));
    const std::pair<int, int> move = Located(ann, "row");
    ASSERT_GE(move.first, 0) << "the zone menu did not open";
    double drawn = 0;
    WaitUntil(
        [&] {
            drawn = Changed(closed, Grab(), tab.first + 2, tab.second + 2, 30, 12 * 8);
            return drawn > 0.2;
        },
        10s);
    EXPECT_GT(drawn, 0.2) << "the menu is not drawn on the window";

    WalkMenu({"Move", "Top", "3", "to Top of", "Archive"});
    std::string log;
    EXPECT_TRUE(WaitUntil(
        [&] {
            log = ann.GameLog();
            return CountLinesStartingWith(log, "Ann moves ") >= 3;
        },
        15s))
        << log;
    EXPECT_EQ(CountLinesStartingWith(log, "Ann moves "), 3) << log;
    EXPECT_NE(log.find(" from the top of his Folio to the top of his Archive."), std::string::npos) << log;
    const std::string after = ann.GameState();
    EXPECT_EQ(CountAfter(ZoneLine(after, you, kFolio), " cards "), folio - 3) << after;
    EXPECT_EQ(CountAfter(ZoneLine(after, you, kArchive), " cards "), archive + 3) << after;
}

TEST_F(ZoneMenusWindow, TheZoneViewerCardMenuPlaysACardToTheTable)
{
    ASSERT_TRUE(ann.Run(CommandLine({"draw", "3"})));
    // The zone viewer under the table shows the hand once its tab is chosen.
    ASSERT_TRUE(
        ann.Run(CommandLine({"locatetab", std::to_string(kViewerZoneTab), std::to_string(kHand), std::to_string(you)})));
    const std::pair<int, int> handTab = Located(ann, "tab");
    ASSERT_GE(handTab.first, 0) << "no Hand tab over the zone viewer";
    ASSERT_TRUE(WaitUntil([&] { return FindWindow() != 0; }, 20s));
    ASSERT_TRUE(PointAt(handTab, 1));
    ASSERT_TRUE(ann.Run("locateviewer"));
    const std::pair<int, int> card = Located(ann, "viewer");
    ASSERT_GE(card.first, 0) << "no zone viewer";
    const std::string before = ann.GameState();
    ASSERT_EQ(CountAfter(ZoneLine(before, you, kHand), " cards "), 3) << before;

    const WindowImage shown = Grab();
    ASSERT_TRUE(PointAt(card, 3));
    // Opened near the window's bottom, the menu is raised and so is the 31 rows' submenu of its
    // last row: each ends inside the window.
    ExpectOutlineInside("Turn Over", "Set Add Ink to X");
    WalkMenu({"Set Add Ink to X"}, false);
    ExpectOutlineInside("0", "30");
    WalkMenu({"Play"});
    std::string log;
    EXPECT_TRUE(WaitUntil(
        [&] {
            log = ann.GameLog();
            return CountLinesStartingWith(log, "Ann plays ") == 1;
        },
        15s))
        << log;
    EXPECT_NE(log.find(" from his Hand. (Hand: 2)"), std::string::npos) << log;
    const std::string after = ann.GameState();
    EXPECT_EQ(CountAfter(ZoneLine(after, you, kHand), " cards "), 2) << after;
    // The card left the strip, which is one card shorter now. The band covers the whole strip:
    // the first spot alone may show the same picture again when the hand held two copies.
    double changed = 0;
    WaitUntil(
        [&] {
            changed = Changed(shown, Grab(), card.first - 10, card.second - 20, 400, 40);
            return changed > 0.03;
        },
        10s);
    EXPECT_GT(changed, 0.03) << "the zone viewer still shows the played card";
}

// ---- Two real programs ----

class ZoneMenuMoves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        std::string why;
        ASSERT_TRUE(HostAndJoin(host, joiner, why)) << why;
        ASSERT_TRUE(host.Run(CommandLine({"loaddeck", kDeck})));
        ASSERT_TRUE(joiner.Run(CommandLine({"loaddeck", kDeck})));
        ASSERT_TRUE(SameGame()) << host.GameState() << "\n" << joiner.GameState();
    }

    bool SameGame() { return WaitForSameGame(host, joiner); }

    GameDriver host{"Ann"};
    GameDriver joiner{"Bob"};
};

TEST_F(ZoneMenuMoves, MovesFromTheTopTheBottomAndRandomPlacesLeaveBothSeatsAlike)
{
    const int ann = std::stoi(host.SeatValue("you"));
    const int bob = std::stoi(joiner.SeatValue("you"));
    const std::string start = host.GameState();
    const int folio = CountAfter(ZoneLine(start, ann, kFolio), " cards ");
    ASSERT_GE(folio, 8) << start;
    const int archive = CountAfter(ZoneLine(start, ann, kArchive), " cards ");

    auto menu = [](int kind, int owner, int zone, std::initializer_list<std::string> labels) {
        std::string line = CommandLine({"zonemenu", std::to_string(kind), std::to_string(owner), std::to_string(zone), "3"});
        for (const std::string& label : labels)
            line += "\t" + label;
        return line;
    };
    const std::pair<GameDriver*, std::string> script[] = {
        {&host, menu(3, ann, kFolio, {"Move", "Top", "2", "to Bottom of", "Archive"})},
        {&joiner, menu(3, bob, kFolio, {"Move", "Bottom", "3", "to Top of", "Hand"})},
        {&host, menu(3, ann, kFolio, {"Move", "Random", "3", "to Top of", "Archive"})},
        {&joiner, menu(3, ann, kFolio, {"Discard X at Random", "2"})},
        {&host, menu(3, bob, kHand, {"Move all to", "Bottom of", "Archive"})},
        {&joiner, menu(5, kSharedOwner, 0, {"Shuffle"})},
    };
    for (const auto& [seat, command] : script) {
        ASSERT_TRUE(seat->Run(command)) << command;
        // Each step lands on both seats before the next.
        ASSERT_TRUE(SameGame()) << command << "\n" << host.GameState() << "\n" << joiner.GameState();
    }
    const std::string state = host.GameState();
    EXPECT_EQ(CountAfter(ZoneLine(state, ann, kFolio), " cards "), folio - 7) << state;
    EXPECT_EQ(CountAfter(ZoneLine(state, ann, kArchive), " cards "), archive + 2 + 3 + 3) << state;
    EXPECT_EQ(CountAfter(ZoneLine(state, bob, kArchive), " cards "), archive + 2) << state;
    EXPECT_EQ(CountAfter(ZoneLine(state, bob, kHand), " cards "), 0) << state;
    // Both seats wrote a line for each moved card: seven from the folio, three into the hand.
    for (GameDriver* seat : {&host, &joiner}) {
        const std::string log = seat->GameLog();
        EXPECT_EQ(CountLinesStartingWith(log, "Ann moves "), 2 + 3) << log;
        EXPECT_EQ(CountLinesStartingWith(log, "Ann randomly moves "), 3) << log;
        EXPECT_EQ(CountLinesStartingWith(log, "Bob randomly moves "), 2) << log;
    }
}

}  // namespace

}  // namespace E2E_FILE
