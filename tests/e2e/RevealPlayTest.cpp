// Reveals between two real program processes: Ann reveals the top cards of her Hand to Bob; Bob's
// program opens the reveal window with the cards (its title, seat rows and send-back choices as the
// window holds them, the cards on its pixels), and "Done" puts the cards back on both seats, on the
// top in their former order or under the rest.
#include "support/GameDriver.h"
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kAnn = 1;  // the host's player id; she sits in seat 0, so she reveals in slot 0
constexpr int kHand = 0;

// The lines of text that begin with prefix.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

std::string FirstLine(const std::string& text, const std::string& prefix)
{
    const std::vector<std::string> lines = LinesStartingWith(text, prefix);
    return lines.empty() ? "" : lines.front();
}

// The cards of a dumped zone line ("... cards N: a b c"), top first.
std::vector<std::string> Cards(const std::string& zoneLine)
{
    std::vector<std::string> cards;
    const size_t colon = zoneLine.find(':');
    if (colon == std::string::npos)
        return cards;
    std::istringstream in(zoneLine.substr(colon + 1));
    std::string card;
    while (in >> card)
        cards.push_back(card);
    return cards;
}

std::vector<std::string> HandCards(const std::string& state)
{
    return Cards(FirstLine(state, "zone " + std::to_string(kAnn) + " " + std::to_string(kHand) + " "));
}

// Ann hosts, Bob joins; Ann loads a deck and draws five cards into her Hand.
class TwoSeats
{
public:
    void Open()
    {
        std::string why;
        ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;
        ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", kDeck})));
        ASSERT_TRUE(ann.Run("draw\t5"));
        ASSERT_TRUE(Agree()) << ann.GameState() << "\n" << bob.GameState();
        ASSERT_EQ(HandCards(ann.GameState()).size(), 5u) << ann.GameState();
    }

    // Both seats hold the same game.
    bool Agree() { return WaitForSameGame(ann, bob); }

    // Ann reveals count cards from the top of her Hand to the others (not to herself).
    bool RevealTopOfHand(int count)
    {
        return ann.Run(CommandLine({"revealcards", std::to_string(kAnn), std::to_string(kHand), std::to_string(count), "1",
                                "0", "1"}));
    }

    GameDriver ann{"Ann"};
    GameDriver bob{"Bob"};
};

class RevealPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        seats.Open();
    }

    TwoSeats seats;
};

TEST_F(RevealPlay, DoneWithTopOrBottomPutsTheRevealedCardsBackAlikeOnBothSeats)
{
    struct Case
    {
        const char* side;
        bool onTop;
    };
    for (const Case& c : {Case{"top", true}, Case{"bottom", false}}) {
        SCOPED_TRACE(c.side);
        const std::vector<std::string> before = HandCards(seats.ann.GameState());
        ASSERT_EQ(before.size(), 5u);
        ASSERT_TRUE(seats.RevealTopOfHand(3));
        ASSERT_TRUE(seats.Agree()) << seats.ann.GameState() << "\n" << seats.bob.GameState();

        // Two cards stay in the Hand; slot 0 holds the three, the former top card first, for Bob.
        const std::string revealed = seats.bob.GameState();
        EXPECT_EQ(HandCards(revealed), std::vector<std::string>(before.begin() + 3, before.end())) << revealed;
        const std::string slot = FirstLine(revealed, "reveal 0 ");
        EXPECT_EQ(slot.rfind("reveal 0 revealer 1 owner 1 zone 0 top 1 visible 2 cards 3:", 0), 0u) << revealed;
        EXPECT_EQ(Cards(slot), std::vector<std::string>(before.begin(), before.begin() + 3)) << revealed;
        EXPECT_FALSE(FirstLine(seats.bob.Dump(), "revealwindow 0 ").empty()) << "Bob's window shows the slot";

        ASSERT_TRUE(seats.ann.Run(CommandLine({"revealdone", "0", c.side, "Hand", "don't shuffle"})));
        ASSERT_TRUE(seats.Agree()) << seats.ann.GameState() << "\n" << seats.bob.GameState();
        const std::string after = seats.bob.GameState();
        const std::vector<std::string> expected =
            c.onTop ? before
                    : std::vector<std::string>{before[3], before[4], before[0], before[1], before[2]};
        EXPECT_EQ(HandCards(after), expected) << after;
        EXPECT_TRUE(FirstLine(after, "reveal ").empty()) << after;
        EXPECT_TRUE(FirstLine(seats.bob.Dump(), "revealwindow ").empty()) << "Bob's window closes with the slot";
        const std::string line =
            std::string("Ann puts the revealed 3 cards on the ") + c.side + " of Ann's Hand.";
        EXPECT_TRUE(seats.bob.WaitForGameLogLine(line)) << seats.bob.GameLog();
    }
    // Bob is every other player, and the one viewer.
    EXPECT_EQ(seats.bob.CountGameLogLines("Ann reveals the top 3 cards of his Hand zone to Bob."), 2)
        << seats.bob.GameLog();
}

// The same two seats on a display of the test's own, where Bob's window is read.
class RevealWindowOnScreen : public OwnDisplayTest
{
protected:
    void SetUp() override
    {
        OwnDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seats.Open();
    }

    TwoSeats seats;
};

// How many pixels of the two w x h rectangles at (ax, ay) and (bx, by) differ clearly.
int Differences(const WindowImage& a, int ax, int ay, const WindowImage& b, int bx, int by, int w, int h)
{
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = a.At(ax + x, ay + y);
            const Pixel q = b.At(bx + x, by + y);
            count += std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) > 30;
        }
    return count;
}

TEST_F(RevealWindowOnScreen, TheViewersWindowShowsTheTitleTheSeatRowsTheChoicesAndTheCards)
{
    TestDisplay display;
    const Window window = display.FindProgramWindow(seats.bob.Pid());
    ASSERT_NE(window, 0u);
    // Ann's window would lie over Bob's, showing her own reveal window in the same place.
    const Window annWindow = display.FindProgramWindow(seats.ann.Pid());
    ASSERT_NE(annWindow, 0u);
    ASSERT_TRUE(RunXdotool("windowunmap --sync " + std::to_string(annWindow)));
    const auto [width, height] = display.Size(window);
    auto grab = [&] { return WindowImage(display, window, width, height); };

    ASSERT_TRUE(seats.RevealTopOfHand(3));
    std::string dump;
    ASSERT_TRUE(WaitUntil(
        [&] {
            dump = seats.bob.Dump();
            return !FirstLine(dump, "revealwindow 0 ").empty();
        },
        15s))
        << dump;
    EXPECT_EQ(FirstLine(dump, "revealtitle 0 "), "revealtitle 0 Ann revealed the top 3 cards from Ann's Hand...");
    EXPECT_EQ(LinesStartingWith(dump, "revealseat 0 "),
              (std::vector<std::string>{"revealseat 0 0 Ann 0", "revealseat 0 1 Bob 1"}));
    EXPECT_EQ(FirstLine(dump, "revealchoices 0 "), "revealchoices 0 top/Hand/don't shuffle");

    // The window's place: x and y from the lower left, as the widgets count.
    std::istringstream at(FirstLine(dump, "revealwindow 0 at ").substr(std::string("revealwindow 0 at ").size()));
    int x = 0, y = 0, w = 0, h = 0;
    at >> x >> y >> w >> h;
    ASSERT_EQ(w, 610);
    ASSERT_EQ(h, 200);
    const int top = height - y - h;
    ASSERT_GE(x, 0);
    ASSERT_GE(top, 0);
    ASSERT_LE(x + w, width);
    ASSERT_LE(top + h, height);
    // The view: 5 from the window's left, its top 14 under the window's top, 131 high. Cards lie
    // from its left edge; its right part is the empty grid, whose lines repeat every 15 pixels.
    const int viewLeft = x + 5;
    const int viewTop = top + 14;
    constexpr int kBand = 30;
    constexpr int kEmptyOffset = 450;  // a multiple of the grid's 15 pixels

    WindowImage shown;
    int cardVersusEmpty = 0, emptyVersusEmpty = 0;
    WaitUntil(
        [&] {
            shown = grab();
            cardVersusEmpty = Differences(shown, viewLeft + 10, viewTop + 20, shown, viewLeft + 10 + kEmptyOffset,
                                          viewTop + 20, kBand, 60);
            emptyVersusEmpty = Differences(shown, viewLeft + 10 + kEmptyOffset, viewTop + 20, shown,
                                           viewLeft + 10 + kEmptyOffset + 60, viewTop + 20, kBand, 60);
            return cardVersusEmpty > kBand * 60 / 3 && emptyVersusEmpty < kBand * 60 / 20;
        },
        20s);
    EXPECT_GT(cardVersusEmpty, kBand * 60 / 3) << "the first revealed card stands at the view's left";
    EXPECT_LT(emptyVersusEmpty, kBand * 60 / 20) << "the view right of the three cards is the empty grid";

    // "Done" on Ann's seat closes Bob's window: the table shows where its title bar and cards were.
    ASSERT_TRUE(seats.ann.Run(CommandLine({"revealdone", "0", "top", "Hand", "don't shuffle"})));
    int titleGone = 0, viewGone = 0;
    WaitUntil(
        [&] {
            const WindowImage hidden = grab();
            titleGone = Differences(shown, x + 100, top + 2, hidden, x + 100, top + 2, 400, 10);
            viewGone = Differences(shown, viewLeft + 10 + kEmptyOffset, viewTop + 20, hidden,
                                   viewLeft + 10 + kEmptyOffset, viewTop + 20, kBand, 60);
            return titleGone > 400 * 10 / 2 && viewGone > kBand * 60 / 2;
        },
        20s);
    EXPECT_GT(titleGone, 400 * 10 / 2) << "the title bar has left Bob's screen";
    EXPECT_GT(viewGone, kBand * 60 / 2) << "the revealed view has left Bob's screen";
}

}  // namespace

}  // namespace E2E_FILE
