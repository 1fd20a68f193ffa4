// The seat panels of the real program's window follow the game's seats: the README's run folder
// opens a solitaire table of two seats, whose two panels show while nothing of a third covers the
// turn and phase controls under them; the main menu's "Add Seat" brings the third panel and moves
// the turn controls under it; a seat left empty offers "Sit here"; a click or a double click on a
// seat's picture takes its player over, whose zones the pane under the table then counts. The run
// folder's avatar picture (64 x 64) shows in each seated panel's 50 x 50 box and nowhere else, and
// the phase picture hangs under the phase controls, off the stats area's header and its labels.
// Four seats in the run folder's window keep every seat panel and the turn and phase controls
// inside it, the card preview giving up the rows they lack; the phase buttons, now in a row, and
// the right area's three tabs show their captions whole.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
// A seat panel's row of zone tabs, 75 under the panel's top, and a point on the left half of its
// first tab, Hand.
constexpr int kSeatTabRow = 75;
constexpr int kSeatHandX = 8;
// The row of zone tabs of the pane under the table (the shared zones', the player selector, the
// game zones'), from the centre column's left edge: the rows of its captions, over the eyes, whose
// colours tell the local player's own zones from another's.
constexpr int kCentreLeft = 204;
constexpr int kPaneCaptionsTop = 490;
constexpr int kPaneCaptionsHeight = 12;
constexpr int kPaneTabsWidth = 556;
// The sample plug-in's five phases. Inside a phase button's borders, from 1 right of its left edge
// and 2 under its top, 9 rows of its body hold its caption.
constexpr int kPhases = 5;
constexpr int kPhaseInsideLeft = kTurnLeft + 1;
constexpr int kPhaseInsideTop = 2;
constexpr int kPhaseCaptionRows = 9;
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

// The share (0 to 1) of the band of seat's stat fields that has the fields' colour, with the stats
// area's content lift rows higher than where the builder put it.
double FieldShare(const WindowImage& image, int seat, int lift = 0)
{
    const Pixel field = image.At(kGlobalFieldX, kGlobalFieldY - lift);
    auto isField = [&](const Pixel& p) {
        return std::abs(p.red - field.red) <= 8 && std::abs(p.green - field.green) <= 8 &&
               std::abs(p.blue - field.blue) <= 8;
    };
    int matching = 0;
    for (int row : kFieldRows)
        matching += image.Count(kFieldsLeft, SeatTop(seat) - lift + row, kFieldsWidth, kFieldBand, isField);
    return static_cast<double>(matching) / (3 * kFieldsWidth * kFieldBand);
}

// How many rows higher than in reference the stats area's header stands in image: the card
// preview lends it rows where its controls would reach below the window. -1 when it is not found.
int StatsLift(const WindowImage& image, const WindowImage& reference)
{
    for (int lift = 0; lift < kStatsTop - kBar; ++lift)
        if (image.CountDifferencesShifted(reference, 0, kStatsTop - lift, 200, kBar, lift) == 0)
            return lift;
    return -1;
}

bool SamePixel(const Pixel& a, const Pixel& b)
{
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) <= 24;
}

// How many pixels of a phase button's caption rows differ between image at (x, top) and other at
// (otherX, otherTop), over width columns.
int Differences(const WindowImage& image, int x, int top, const WindowImage& other, int otherX, int otherTop, int width)
{
    int differences = 0;
    for (int row = kPhaseInsideTop; row < kPhaseInsideTop + kPhaseCaptionRows; ++row)
        for (int column = 0; column < width; ++column)
            differences += !SamePixel(image.At(x + column, top + row), other.At(otherX + column, otherTop + row));
    return differences;
}

// The main menu's row chosen, the list opened over closed, the window as it was before.
void ChooseMenuRow(Window window, const std::function<WindowImage()>& grab, int row, const WindowImage& closed)
{
    auto click = [&](int x, int y) { return ClickWindowAt(window, x, y); };
    ASSERT_GT(OpenMainMenu(click, grab, closed), kMenuListWidth * kMenuListHeight / 10) << "the menu does not open";
    ASSERT_TRUE(click(20, MenuRowY(row)));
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
    ChooseMenuRow(window, grab, kAddSeatRow, two);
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
    // (The spectator box then shows over the turn controls, and the card preview lends the stats
    // area the rows they lack.)
    ChooseMenuRow(window, grab, kSpectateRow, three);
    double seat0 = 1;
    int lift = -1;
    WaitUntil(
        [&] {
            const WindowImage image = grab();
            lift = StatsLift(image, three);
            seat0 = lift >= 0 ? FieldShare(image, 0, lift) : 1;
            return seat0 < 0.02;
        },
        20s);
    EXPECT_LT(seat0, 0.02) << "an empty seat shows no stats";
    ASSERT_TRUE(ClickWindowAt(window, kSitHereX, SeatTop(0) - lift + kSitHereRow));
    WaitUntil(
        [&] {
            const WindowImage image = grab();
            lift = StatsLift(image, three);
            seat0 = lift >= 0 ? FieldShare(image, 0, lift) : 0;
            return seat0 > 0.9;
        },
        20s);
    EXPECT_GT(seat0, 0.9) << "\"Sit here\" seats the local player";

    EXPECT_TRUE(CloseProgramWindow(display, program, 20s));
}

TEST_F(SeatPanelsWindow, AClickOrADoubleClickOnASeatsPictureTakesItsPlayerOverAndThePaneCountsTheirZones)
{
    ProgramRun run(folder, {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const Window window = run.window;
    auto grab = [&] {
        return WindowImage(run.display, run.display.FindProgramWindow(run.program->Pid()), kWidth, kHeight);
    };
    const std::string id = std::to_string(window);
    // Settled with the pointer at rest over the empty table, where nothing shows a tooltip.
    auto settled = [&] {
        RunXdotool({"mousemove", "--window", id, "600", "200", "sleep", "0.3"});
        return SettledWindowImage(grab, 2, 12s);
    };
    auto paneChanges = [](const WindowImage& image, const WindowImage& other) {
        return image.CountDifferences(other, kCentreLeft, kPaneCaptionsTop, kPaneTabsWidth, kPaneCaptionsHeight);
    };

    // The recent deck from the main menu fills Moorwalker's zones: the pane's tabs count them.
    const WindowImage start = settled();
    ChooseMenuRow(window, grab, kReloadRecentDeckRow, start);
    ASSERT_TRUE(WaitUntil([&] { return paneChanges(grab(), start) > 0; }, 20s)) << "the deck does not load";
    const WindowImage own = settled();

    // How the pane reads with the test dummy's zones: the left half of seat 1's Hand tab shows them.
    auto showSeatsHand = [&](int seat) {
        return ClickWindowAt(window, kSeatHandX, SeatTop(seat) + kSeatTabRow + kBar / 2);
    };
    ASSERT_TRUE(showSeatsHand(1));
    ASSERT_TRUE(WaitUntil([&] { return paneChanges(grab(), own) > 0; }, 20s)) << "the pane does not show the dummy";
    const WindowImage dummy = settled();
    ASSERT_TRUE(showSeatsHand(0));
    ASSERT_TRUE(WaitUntil([&] { return paneChanges(grab(), own) == 0; }, 20s)) << "the pane does not show Moorwalker";
    const WindowImage seated = settled();

    // The strip under a seat's picture shows the panel's colour, which marks the local player's.
    auto panelChanges = [&](const WindowImage& image, int seat) {
        return image.CountDifferences(seated, kAvatarLeft, SeatTop(seat) + kAvatarRow + kAvatarSide + 2, kAvatarSide,
                                      8);
    };
    auto clickPicture = [&](int seat, std::vector<std::string> click) {
        const std::string x = std::to_string(kAvatarLeft + kAvatarSide / 2);
        const std::string y = std::to_string(SeatTop(seat) + kAvatarRow + kAvatarSide / 2);
        click.insert(click.begin(), {"mousemove", "--window", id, x, y, "sleep", "0.3"});
        return RunXdotool(click);
    };

    // One click on seat 1's picture: the local user plays the test dummy, whose panel shows chosen,
    // and the pane under the table counts the dummy's zones.
    ASSERT_TRUE(clickPicture(1, {"click", "1"}));
    WindowImage image;
    WaitUntil(
        [&] {
            image = settled();
            return panelChanges(image, 1) > kAvatarSide * 8 / 2 && paneChanges(image, dummy) == 0;
        },
        20s);
    EXPECT_GT(panelChanges(image, 1), kAvatarSide * 8 / 2) << "a click does not take the seat over";
    EXPECT_GT(panelChanges(image, 0), kAvatarSide * 8 / 2) << "Moorwalker's panel still shows chosen";
    EXPECT_EQ(paneChanges(image, dummy), 0) << "the pane does not count the dummy's zones";

    // A double click on seat 0's picture gives Moorwalker back, once: his panel chosen, his counts.
    ASSERT_TRUE(clickPicture(0, {"click", "--repeat", "2", "--delay", "150", "1"}));
    WaitUntil(
        [&] {
            image = settled();
            return panelChanges(image, 0) == 0 && panelChanges(image, 1) == 0 && paneChanges(image, own) == 0;
        },
        20s);
    EXPECT_EQ(panelChanges(image, 0), 0) << "a double click does not take Moorwalker's seat back";
    EXPECT_EQ(panelChanges(image, 1), 0) << "the dummy's panel still shows chosen";
    EXPECT_EQ(paneChanges(image, own), 0) << "the pane does not count Moorwalker's zones";

    EXPECT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

TEST_F(SeatPanelsWindow, FourSeatsKeepTheirPanelsAndTheTurnAndPhaseControlsInsideTheWindow)
{
    std::string preferences = folder.ReadFile("secure/Preferences.txt");
    const size_t width = preferences.find("ZONELISTWIDTH:100\r\n");
    ASSERT_NE(width, std::string::npos);
    // The right area open at its default width, 100.
    preferences.insert(width, "ISRIGHTAREACOLLAPSED:0\r\n");
    folder.WriteFile("secure/Preferences.txt", preferences);
    WindowImage two;
    WindowImage four;
    {
        ProgramRun run(folder, {kWidth, kHeight});
        ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
        auto grab = [&] {
            return WindowImage(run.display, run.display.FindProgramWindow(run.program->Pid()), kWidth, kHeight);
        };
        WaitUntil(
            [&] {
                two = SettledWindowImage(grab, 2, 12s);
                return FieldShare(two, 1) > 0.9 && FieldShare(two, 2) < 0.02;
            },
            20s);
        ASSERT_GT(FieldShare(two, 1), 0.9) << "the second seat's panel";
        ASSERT_LT(FieldShare(two, 2), 0.02) << "a third seat's panel";
        const Window window = run.display.FindProgramWindow(run.program->Pid());
        ChooseMenuRow(window, grab, kAddSeatRow, two);
        ASSERT_TRUE(WaitUntil([&] { return FieldShare(grab(), 2) > 0.9; }, 20s)) << "no third seat";
        ChooseMenuRow(window, grab, kAddSeatRow, grab());
        // The fourth panel comes; the turn row ("<", ">" and "Turn:0") is looked for where it stands
        // under it, as it stood under the second.
        constexpr int kTurnRowWidth = 130;
        int turnTop = -1;
        WaitUntil(
            [&] {
                four = SettledWindowImage(grab, 2, 12s);
                turnTop = -1;
                for (int top = SeatTop(2); top + kBar <= kHeight && turnTop < 0; ++top)
                    if (four.CountDifferencesShifted(two, 0, top, kTurnRowWidth, kBar, TurnTop(2) - top) == 0)
                        turnTop = top;
                return turnTop >= 0;
            },
            20s);
        ASSERT_GE(turnTop, 0) << "the turn row is not inside the window";
        // The four panels stand over it, their stat fields whole.
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_GT(FieldShare(four, seat, TurnTop(4) - turnTop), 0.9) << "seat " << seat << "'s panel";
        // The phase row ("<", ">" and "Phase:Dawn") one row lower, and the phase buttons, now in a
        // row, under it: all inside the window.
        constexpr int kRowStep = kBar + 2;
        EXPECT_EQ(four.CountDifferencesShifted(two, 0, turnTop + kRowStep, kTurnRowWidth, kBar, TurnTop(2) - turnTop),
                  0)
            << "the phase row";
        const int buttonsTop = turnTop + 2 * kRowStep;
        ASSERT_LE(buttonsTop + kBar, kHeight) << "the phase buttons are not inside the window";
        const Pixel ground = four.At(kTurnRowWidth + 20, turnTop + kBar / 2);
        EXPECT_GT(four.Count(kTurnLeft, buttonsTop, 200 - 2 * kTurnLeft, kBar,
                             [&](const Pixel& p) {
                                 return std::abs(p.red - ground.red) + std::abs(p.green - ground.green) +
                                            std::abs(p.blue - ground.blue) >
                                        24;
                             }),
                  (200 - 2 * kTurnLeft) * kBar / 2)
            << "no phase buttons under the phase row";
        // Each caption of the row reads whole, as it reads in the column of two seats, where each
        // button is as wide as its caption: the inside of each button of the column (its body and
        // caption, between its borders) stands somewhere in the row.
        for (int phase = 0; phase < kPhases; ++phase) {
            const int columnTop = TurnTop(2) + (2 + phase) * kRowStep;
            const Pixel body = two.At(kPhaseInsideLeft, columnTop + kPhaseInsideTop);
            int inside = 0;
            while (inside < 200 && SamePixel(two.At(kPhaseInsideLeft + inside, columnTop + kPhaseInsideTop), body))
                ++inside;
            bool found = false;
            for (int x = 0; x + inside <= 200 && !found; ++x)
                found = Differences(four, x, buttonsTop, two, kPhaseInsideLeft, columnTop, inside) == 0;
            EXPECT_TRUE(found) << "phase " << phase << "'s caption is cut in the row";
        }
        EXPECT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    }

    // The right area's three tabs along its top read as they read in an area of 300, where they
    // fit with room to spare: from the area's left edge on, their captions whole.
    preferences = folder.ReadFile("secure/Preferences.txt");
    const size_t setting = preferences.find("ZONELISTWIDTH:");
    ASSERT_NE(setting, std::string::npos);
    preferences.replace(setting, preferences.find('\r', setting) - setting, "ZONELISTWIDTH:300");
    folder.WriteFile("secure/Preferences.txt", preferences);
    ProgramRun wide(folder, {kWidth, kHeight});
    ASSERT_NE(wide.window, 0u) << folder.ReadFile("stderr.txt");
    const WindowImage roomy = SettledWindowImage(
        [&] { return WindowImage(wide.display, wide.display.FindProgramWindow(wide.program->Pid()), kWidth, kHeight); },
        2, 12s);
    constexpr int kWideLeft = kWidth - 300;
    const Pixel free = roomy.At(kWidth - 3, kBar + kBar / 2);
    int rowEnd = kWideLeft;
    for (int x = kWideLeft; x < kWidth - 3; ++x)
        for (int y = kBar + 1; y < 2 * kBar; ++y)
            if (std::abs(roomy.At(x, y).red - free.red) + std::abs(roomy.At(x, y).green - free.green) +
                    std::abs(roomy.At(x, y).blue - free.blue) >
                24)
                rowEnd = x + 1;
    const int rowWidth = rowEnd - kWideLeft;
    ASSERT_GT(rowWidth, 100) << "the three tabs";
    // The captions' rows, under the menu bar's right-area button.
    int differences = 0;
    for (int x = 0; x < rowWidth; ++x)
        for (int y = kBar + 3; y < 2 * kBar; ++y) {
            const Pixel a = four.At(kWidth - rowWidth + x, y);
            const Pixel b = roomy.At(kWideLeft + x, y);
            differences += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 24;
        }
    EXPECT_EQ(differences, 0) << "the tabs read otherwise at the default width";
    EXPECT_TRUE(CloseProgramWindow(wide.display, *wide.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
