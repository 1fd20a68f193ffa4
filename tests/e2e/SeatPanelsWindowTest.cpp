// The seat panels of the real program's window follow the game's seats: the README's run folder
// opens a solitaire table of two seats, whose two panels show while nothing of a third covers the
// turn and phase controls under them; the main menu's "Add Seat" brings the third panel and moves
// the turn controls under it; a seat left empty offers "Sit here". The run folder's avatar picture
// (64 x 64) shows in each seated panel's 50 x 50 box and nowhere else, and the phase picture hangs
// under the phase controls, off the stats area's header and its labels.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
constexpr int kBar = kMenuRowHeight;  // the menu bar, a pull-down row, a stats header and a button
// The left column: the card preview (CARDHEIGHT 280) over the stats area, 4 pixels between them.
constexpr int kStatsTop = kBar + 280 + 4;
// The stats area's header and the box of the sample plug-in's two global stats (2 x 17 + 4) stand
// over the seat panels; each panel holds three stat rows and one row of the five zone tabs, whose
// labels are cut to three letters to fit the 200 pixels: 90 high.
constexpr int kFirstSeatTop = kStatsTop + kBar + 38;
constexpr int kSeatHeight = 90;
// A seat panel's stat fields: 14 rows from 15 + 17j under the panel's top, reaching to 2 pixels
// from the area's right edge (200). The band tested lies inside them, right of their buttons.
constexpr int kFieldsLeft = 172;
constexpr int kFieldsWidth = 24;
constexpr int kFieldRows[] = {17, 34, 51};
constexpr int kFieldBand = 10;
// A point inside the first global stat's field, which every table shows: the fields' colour.
constexpr int kGlobalFieldX = 180;
constexpr int kGlobalFieldY = kStatsTop + kBar + 8;
// The turn buttons "<" ">" stand 20 under the last panel in use, from x 5, 2 x 27 wide.
constexpr int kTurnLeft = 5;
constexpr int kTurnWidth = 54;
// The main menu's "Get up from seat and spectate" and "Add Seat" rows of the open pull-down.
constexpr int kSpectateRow = 18;
constexpr int kAddSeatRow = 19;
// The middle of a seat panel's "Sit here" button: from x 62, 48 under the panel's top.
constexpr int kSitHereX = 80;
constexpr int kSitHereRow = 41;
// A seat's avatar box: 50 x 50 from x 2, 2 under the panel's top.
constexpr int kAvatarLeft = 2;
constexpr int kAvatarRow = 2;
constexpr int kAvatarSide = 50;
// The sample plug-in's phase pictures (100 x 100) stand at the stats area's right edge (200), their
// tops 2 under the phase row (14 high, 16 under the turn row).
constexpr int kPhasePictureLeft = 100;
constexpr int kPhasePictureBelowTurnTop = 16 + 14 + 2;

int SeatTop(int seat)
{
    return kFirstSeatTop + seat * kSeatHeight;
}

int TurnTop(int seats)
{
    return SeatTop(seats) + 20 - kBar;
}

// The run folder's avatar picture, a grey figure on a grey-blue ground: its ground and lighter
// parts, which none of the stats area's colours comes near.
bool IsAvatarGrey(const Pixel& p)
{
    const int low = std::min({p.red, p.green, p.blue});
    const int high = std::max({p.red, p.green, p.blue});
    return low >= 80 && high <= 220 && high - low <= 50;
}

// The sample plug-in's phase pictures: sand, sun and sky in warm light colours.
bool IsPhasePicture(const Pixel& p)
{
    return p.red > 150 && p.green > 100 && p.red >= p.blue + 20;
}

// The avatar's pixels of the left column (the stats area of seats seats) outside the seated
// panels' avatar boxes.
int AvatarPixelsOutsideTheirBoxes(const WindowImage& image, int seats)
{
    int outside = image.Count(0, kStatsTop, 200, kFirstSeatTop - kStatsTop, IsAvatarGrey);
    for (int seat = 0; seat < seats; ++seat) {
        const int top = SeatTop(seat);
        // Right of the box, and under it down to the next panel.
        outside += image.Count(kAvatarLeft + kAvatarSide, top, 30, kSeatHeight, IsAvatarGrey);
        outside += image.Count(0, top + kAvatarRow + kAvatarSide, kAvatarLeft + kAvatarSide,
                               kSeatHeight - kAvatarRow - kAvatarSide, IsAvatarGrey);
    }
    return outside;
}

// The share (0 to 1) of the band of seat's stat fields that has the fields' colour.
double FieldShare(const WindowImage& image, int seat)
{
    const Pixel field = image.At(kGlobalFieldX, kGlobalFieldY);
    auto isField = [&](const Pixel& p) {
        return std::abs(p.red - field.red) <= 8 && std::abs(p.green - field.green) <= 8 &&
               std::abs(p.blue - field.blue) <= 8;
    };
    int matching = 0;
    for (int top : kFieldRows)
        matching += image.Count(kFieldsLeft, SeatTop(seat) + top, kFieldsWidth, kFieldBand, isField);
    return static_cast<double>(matching) / (3 * kFieldsWidth * kFieldBand);
}

// How many pixels of the turn buttons at rows from differ from those at rows to of other.
int TurnButtonDifferences(const WindowImage& image, int from, const WindowImage& other, int to)
{
    int differences = 0;
    for (int y = 0; y < kBar; ++y)
        for (int x = kTurnLeft; x < kTurnLeft + kTurnWidth; ++x) {
            const Pixel a = image.At(x, from + y);
            const Pixel b = other.At(x, to + y);
            differences += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 24;
        }
    return differences;
}

using SeatPanelsWindow = RunFolderWindowTest;

TEST_F(SeatPanelsWindow, TwoSeatsShowTwoPanelsAddingASeatShowsAThirdAndAnEmptySeatOffersSitHere)
{
    ProgramRun run(folder, {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const TestDisplay& display = run.display;
    TestProcess& program = *run.program;
    auto grab = [&] { return WindowImage(display, display.FindProgramWindow(program.Pid()), kWidth, kHeight); };

    // Two seats: the stat fields of panels 0 and 1 show; where a third panel's would be, under the
    // turn controls, there are none.
    WindowImage two;
    double first = 0, seat1 = 0, seat2 = 1;
    WaitUntil(
        [&] {
            two = grab();
            first = FieldShare(two, 0);
            seat1 = FieldShare(two, 1);
            seat2 = FieldShare(two, 2);
            return first > 0.9 && seat1 > 0.9 && seat2 < 0.02;
        },
        20s);
    EXPECT_GT(first, 0.9) << "the first seat's panel";
    EXPECT_GT(seat1, 0.9) << "the second seat's panel";
    EXPECT_LT(seat2, 0.02) << "a third seat's panel in a two-seat game";

    // Each seated player's avatar fills its 50 x 50 box, and nothing of it lies over the labels of
    // the global stats, the names and stats beside it or the zone tabs under it.
    for (int seat = 0; seat < 2; ++seat)
        EXPECT_GT(two.Count(kAvatarLeft, SeatTop(seat) + kAvatarRow, kAvatarSide, kAvatarSide, IsAvatarGrey),
                  kAvatarSide * kAvatarSide / 2)
            << "seat " << seat << "'s avatar";
    EXPECT_EQ(AvatarPixelsOutsideTheirBoxes(two, 2), 0) << "an avatar reaches out of its box";
    // The phase picture lies under the phase controls at the area's right edge; none of it over
    // the header's "Stats", "Sound:" and "Text:".
    EXPECT_EQ(two.Count(0, kStatsTop, 200, kBar, IsPhasePicture), 0) << "a picture over the stats header";
    EXPECT_GT(two.Count(kPhasePictureLeft, TurnTop(2) + kPhasePictureBelowTurnTop, 100, 100, IsPhasePicture), 5000)
        << "the phase picture";
    EXPECT_EQ(two.Count(kPhasePictureLeft, TurnTop(2), 100, kPhasePictureBelowTurnTop, IsPhasePicture), 0)
        << "the phase picture over the turn and phase controls";

    // "Add Seat" of the main menu: at the offline table a test dummy takes a third seat.
    const Window window = display.FindProgramWindow(program.Pid());
    auto click = [&](int x, int y) { return ClickWindowAt(window, x, y); };
    // closed: the window as it was before, with the list folded.
    auto chooseMenuRow = [&](int row, const WindowImage& closed) {
        ASSERT_GT(OpenMainMenu(click, grab, closed), kMenuListWidth * kMenuListHeight / 10) << "the menu does not open";
        ASSERT_TRUE(click(20, MenuRowY(row)));
    };
    chooseMenuRow(kAddSeatRow, two);
    WindowImage three;
    int moved = -1;
    WaitUntil(
        [&] {
            three = grab();
            seat2 = FieldShare(three, 2);
            moved = TurnButtonDifferences(two, TurnTop(2), three, TurnTop(3));
            return seat2 > 0.9 && moved == 0;
        },
        20s);
    EXPECT_GT(seat2, 0.9) << "the third seat's panel after Add Seat";
    EXPECT_GT(FieldShare(three, 0), 0.9);
    EXPECT_EQ(moved, 0) << "the turn buttons stand under the third panel as they stood under the second";
    EXPECT_GT(TurnButtonDifferences(three, TurnTop(2), two, TurnTop(2)), kTurnWidth) << "no turn buttons left behind";
    EXPECT_EQ(AvatarPixelsOutsideTheirBoxes(three, 3), 0) << "an avatar reaches out of its box";
    EXPECT_EQ(three.Count(kPhasePictureLeft, TurnTop(3), 100, kPhasePictureBelowTurnTop, IsPhasePicture), 0)
        << "the phase picture left over the moved turn and phase controls";

    // Getting up empties the first seat: its panel keeps only its "Sit here" button, which seats
    // the local player again.
    chooseMenuRow(kSpectateRow, three);
    double seat0 = 1;
    WaitUntil(
        [&] {
            seat0 = FieldShare(grab(), 0);
            return seat0 < 0.02;
        },
        20s);
    EXPECT_LT(seat0, 0.02) << "an empty seat shows no stats";
    ASSERT_TRUE(ClickWindowAt(window, kSitHereX, SeatTop(0) + kSitHereRow));
    WaitUntil(
        [&] {
            seat0 = FieldShare(grab(), 0);
            return seat0 > 0.9;
        },
        20s);
    EXPECT_GT(seat0, 0.9) << "\"Sit here\" seats the local player";

    EXPECT_TRUE(CloseProgramWindow(display, program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
