// "Cards stand" on the real program's window: on the README's tilted table, with cards of the other
// seat on its far side, the tool row's standing button changes how those cards show.
#include "core/FontKinds.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

using CardsStandWindow = OwnDisplayTest;

// Three cards of the test dummy (seat 1) on the far half of the table.
const char* const kDummysCards = "<save>\r\n"
                                 "<player>\r\n<name>Moorwalker</name>\r\n<seat>0</seat>\r\n</player>\r\n"
                                 "<player>\r\n<name>Test Dummy</name>\r\n<seat>1</seat>\r\n</player>\r\n"
                                 "<table>\r\n"
                                 "<card><id>36</id><owner>Test Dummy</owner><x>-0.3</x><y>0.5</y></card>\r\n"
                                 "<card><id>36</id><owner>Test Dummy</owner><y>0.5</y></card>\r\n"
                                 "<card><id>36</id><owner>Test Dummy</owner><x>0.3</x><y>0.5</y></card>\r\n"
                                 "</table>\r\n</save>\r\n";

// A tool-row button's width: its text with 3 pixels each side.
int ButtonWidth(const char* text)
{
    return GetTextWidth(text) + 6;
}

// The standing button, last of the tool row; its caption reads "Cards flat" while cards lie flat.
int StandButtonMiddle()
{
    const int left = kCentreLeft + 27 + ButtonWidth("Mark") + 2 + ButtonWidth("Erase") + 18 + ButtonWidth("Zoom") + 30 +
                     ButtonWidth("100%") + 18 + ButtonWidth("Scale") + 30 + ButtonWidth("100%") + 18 +
                     ButtonWidth("Pan") + 2 + ButtonWidth("0") + 18 + ButtonWidth("Tilt") + 20 + ButtonWidth("0*") + 18;
    return left + ButtonWidth("Cards flat") / 2;
}

bool IsCardFace(const Pixel& p)
{
    return p.red > 180 && p.green > 180 && p.blue > 150;
}

TEST_F(CardsStandWindow, TheStandingButtonChangesHowTheOtherSeatsCardsShow)
{
    TableRun run("/load stand\r\n", {{"plugins/Quillmoor/saved/stand.txt", kDummysCards}});
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    ASSERT_TRUE(
        WaitForFileContaining(run.folder.Path() + "/plugins/Quillmoor/logs/startup.txt", "loads a saved game", 30s))
        << run.folder.ReadFile("plugins/Quillmoor/logs/startup.txt");
    // The tool row shows; the pointer waits on its empty right end, clear of the cards and of every
    // button, whose help text a busy machine's slow grab would otherwise catch over the table.
    ASSERT_TRUE(run.Click(kCentreLeft + kBar / 2, kToolRowTop + kBar / 2));
    ASSERT_TRUE(RunXdotool({"mousemove", "--window", std::to_string(run.window), std::to_string(kCentreRight - 20),
                            std::to_string(kToolRowTop + kBar / 2)}));
    const WindowImage flat = run.SettledImage();

    // The dummy's cards: where their faces show on the far half of the table, with a margin.
    const int middle = (kTableTop + kTableBottom) / 2;
    const int tableRight = kCentreRight - 1;
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (int y = kTableTop + kBar; y < middle; ++y)
        for (int x = kCentreLeft; x < tableRight; ++x)
            if (IsCardFace(flat.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the other seat's cards do not show on the far half";
    left = std::max(kCentreLeft, left - 30);
    right = std::min(tableRight, right + 30);
    top = std::max(kTableTop + kBar, top - 60);
    bottom = std::min(kTableBottom, bottom + 30);
    const int width = right - left;
    const int height = bottom - top;

    ASSERT_TRUE(run.Click(StandButtonMiddle(), kToolRowTop + kBar / 2));
    int changed = 0;
    WindowImage standing;
    const bool stood = WaitUntil(
        [&] {
            standing = WindowImage(run.display, run.window, kWidth, kHeight);
            changed = standing.CountDifferences(flat, left, top, width, height);
            return changed > width * height / 20;
        },
        15s);
    EXPECT_TRUE(stood) << "the cards' region changed in only " << changed << " of " << width * height << " pixels";
    // The first changed frame may still be on its way to the screen: the faces are counted on the
    // frame the table settles on.
    standing = run.SettledImage();
    // Standing, every card still shows its face, none a dark shape.
    const int faces = flat.Count(left, top, width, height, IsCardFace);
    EXPECT_GT(standing.Count(left, top, width, height, IsCardFace), faces / 2)
        << "of " << faces << " pixels of the cards' faces lying flat";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    EXPECT_NE(run.folder.ReadFile("secure/Preferences.txt").find("DRAWCARDSSTANDING:1"), std::string::npos)
        << "the standing switch is not saved";
}

}  // namespace

}  // namespace E2E_FILE
