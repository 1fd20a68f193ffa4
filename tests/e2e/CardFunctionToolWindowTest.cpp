// A card function used as the table's tool on the real program's window: a right click on its
// button shows the button chosen and ends the tool that was on (Pan) with its button, a click on a
// card then applies the function, and a second right click shows the button unchosen while the
// function stays armed for the next click on a card.
#include "support/DriverWindowTest.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kFolio = 1;

// The game log's lines that begin with prefix, in order.
std::vector<std::string> LinesStartingWith(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

bool EndsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// How many pixels of a small box round a button's middle differ between two images.
int ButtonChange(const WindowImage& a, const WindowImage& b, std::pair<int, int> button)
{
    return a.CountDifferences(b, button.first - 8, button.second - 4, 16, 8);
}

class CardFunctionToolWindow : public DriverWindowTest
{
protected:
    void SetUp() override
    {
        DriverWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ann.Start());
        ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", kDeck})));
        ASSERT_TRUE(WaitUntil([&] { return WindowOf(ann) != 0; }, 20s));
        const WindowImage empty = Settled(ann);
        ASSERT_TRUE(ann.Run(CommandLine({"totable", ann.SeatValue("you"), std::to_string(kFolio), "0"})));
        ASSERT_TRUE(TableWindow::MiddleOfDifferences(Settled(ann), empty, card.first, card.second))
            << "the card does not show on the table";
    }

    // The window read with the pointer resting on the table's empty top edge, clear of the buttons
    // (a button under the pointer lights up).
    WindowImage SettledWithPointerAway()
    {
        Click(ann, {TableWindow::kCentreLeft + 20, TableWindow::kTableTop + 8}, 0);
        return Settled(ann);
    }

    // Ann's turn-over lines so far.
    std::vector<std::string> TurnOvers() { return LinesStartingWith(ann.GameLog(), "Ann makes "); }

    GameDriver ann{"Ann"};
    Point card{-1, -1};
};

TEST_F(CardFunctionToolWindow, ARightClickedButtonIsChosenEndsPanningAndItsFunctionActsOnTheClickedCard)
{
    // The tool row shows with a click on its arrow; its Pan button starts panning.
    ASSERT_TRUE(Click(
        ann, {TableWindow::kCentreLeft + TableWindow::kBar / 2, TableWindow::kToolRowTop + TableWindow::kBar / 2}));
    Point pan{-1, -1};
    ASSERT_TRUE(WaitUntil(
        [&] {
            pan = Button(ann, "Pan");
            return pan.first >= 0;
        },
        10s))
        << "no tool row";
    ASSERT_TRUE(Click(ann, pan));
    const Point turnOver = Button(ann, "Turn Over");
    ASSERT_GE(turnOver.first, 0) << "no \"Turn Over\" button";
    const WindowImage panning = SettledWithPointerAway();

    // The right click chooses "Turn Over" and lets Pan go.
    ASSERT_TRUE(Click(ann, turnOver, 3));
    const WindowImage armed = SettledWithPointerAway();
    EXPECT_GT(ButtonChange(armed, panning, turnOver), 20) << "\"Turn Over\" does not show chosen";
    EXPECT_GT(ButtonChange(armed, panning, pan), 20) << "Pan still shows chosen";

    // A click on the card turns it over.
    ASSERT_TRUE(Click(ann, card));
    ASSERT_TRUE(WaitUntil([&] { return TurnOvers().size() == 1; }, 15s)) << ann.GameLog();
    EXPECT_TRUE(EndsWith(TurnOvers()[0], " face down.")) << TurnOvers()[0];

    // A second right click shows the button as before; the function stays armed.
    ASSERT_TRUE(Click(ann, turnOver, 3));
    const WindowImage unchosen = SettledWithPointerAway();
    EXPECT_LT(ButtonChange(unchosen, panning, turnOver), 5) << "\"Turn Over\" still shows chosen";
    ASSERT_TRUE(Click(ann, card));
    ASSERT_TRUE(WaitUntil([&] { return TurnOvers().size() == 2; }, 15s)) << ann.GameLog();
    EXPECT_TRUE(EndsWith(TurnOvers()[1], " face up.")) << TurnOvers()[1];
}

}  // namespace

}  // namespace E2E_FILE
