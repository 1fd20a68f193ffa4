// The table's right-click menus on the real program's window: the seat menu (a right click on the
// seat's avatar) loads a recent deck into the seat and sets a statistic, and the table card menu
// sends a card lying on the table to the bottom of its owner's deck zone or aims an arrow from it. Each is chosen with
// the pointer as a user chooses it, and seen in the window's pixels and the game log.
#include "support/OwnDisplayTest.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

constexpr const char* kLog = "plugins/Quillmoor/logs/startup.txt";
// A menu hangs its rows of 12 pixels from 2 pixels above the point clicked, one pixel right of it;
// a submenu opens beside its row, 1 pixel right of the menu's right edge.
constexpr int kRowHeight = 12;
// The sample plug-in's fourteen card functions come first in the table card menu, then "Peek at
// Card", "Add/Change Vector", "Send to TOP of" and "Send to BOTTOM of"; its game zones are Hand,
// Folio (the deck), Archive, Vault and Sealed Omens.
constexpr int kVectorRow = 15;
constexpr int kSendToBottomRow = 17;
constexpr int kFolioRow = 1;
constexpr int kGameZones = 5;
// The seat menu: three rows for each of the three statistics (Renown first), "Edit Profile...",
// "Load Recent Deck".
constexpr int kRenownSetRow = 0;
constexpr int kLoadRecentDeckRow = 10;
// A statistic's number menus: 0 to 30.
constexpr int kNumberRows = 31;
// The first seat's panel in the stats area (under the card preview of 280 and a gap of 4, its
// header and the box of the two global statistics): its avatar, and beside it the label of its
// first statistic, "Renown:" and the value.
constexpr int kSeatTop = kBar + 280 + 4 + kBar + 38;
constexpr int kAvatarX = 27;
constexpr int kAvatarY = kSeatTop + 30;
constexpr int kRenownLabelLeft = 60;
constexpr int kRenownLabelTop = kSeatTop + 15;
constexpr int kRenownLabelWidth = 60;
constexpr int kRenownLabelHeight = 14;

int RowMiddle(int clickY, int row)
{
    return clickY - 2 + row * kRowHeight + kRowHeight / 2;
}

// A run of the run folder with the pointer and the menus.
struct MenuRun : TableRun
{
    using TableRun::TableRun;

    WindowImage Grab() { return WindowImage(display, window, kWidth, kHeight); }

    bool Pointer(const std::vector<std::string>& actions, int x, int y)
    {
        Raise();
        std::vector<std::string> arguments = {"mousemove", "--window", std::to_string(window), std::to_string(x),
                                              std::to_string(y)};
        arguments.insert(arguments.end(), actions.begin(), actions.end());
        return RunXdotool(arguments);
    }

    // Right-clicks (x, y), points at row of the menu that opens and clicks row subRow of the
    // submenu of subRows rows that row opens. The menu's right edge is read off the window: where
    // the pixels right of the point stop changing when it opens. A submenu that would reach below
    // the window is raised to end at its bottom edge, with the outline under its last row.
    void Choose(int x, int y, int row, int subRow, int subRows)
    {
        // The pointer comes to rest first, so that what its hover changes is not taken for the menu.
        ASSERT_TRUE(Pointer({}, x, y));
        const WindowImage before = SettledImage();
        ASSERT_TRUE(Pointer({"click", "3"}, x, y));
        const int bandTop = y - 2;
        const int bandHeight = (row + 1) * kRowHeight;
        WindowImage open;
        ASSERT_TRUE(WaitUntil(
            [&] {
                open = Grab();
                return open.CountDifferences(before, x + 2, bandTop, 30, bandHeight) > 100;
            },
            10s))
            << "no menu opens";
        int right = x + 2;
        for (int column = x + 2; column < std::min(kWidth, x + 400); ++column)
            if (open.CountDifferences(before, column, bandTop, 1, bandHeight) > 0)
                right = column;
        const int rowY = RowMiddle(y, row);
        ASSERT_TRUE(Pointer({}, x + 10, rowY));
        const int subTop = std::min(rowY - kRowHeight / 2, kHeight - 1 - subRows * kRowHeight);
        ASSERT_TRUE(WaitUntil(
            [&] { return Grab().CountDifferences(open, right + 2, subTop, 30, (subRow + 1) * kRowHeight) > 50; }, 10s))
            << "no submenu opens";
        ASSERT_TRUE(Pointer({}, right + 12, subTop + subRow * kRowHeight + kRowHeight / 2));
        ASSERT_TRUE(Pointer({"click", "1"}, right + 12, subTop + subRow * kRowHeight + kRowHeight / 2));
    }

    // Right-clicks (x, y) and clicks row of the menu that opens.
    void ChooseRow(int x, int y, int row)
    {
        ASSERT_TRUE(Pointer({}, x, y));
        const WindowImage before = SettledImage();
        ASSERT_TRUE(Pointer({"click", "3"}, x, y));
        ASSERT_TRUE(WaitUntil(
            [&] { return Grab().CountDifferences(before, x + 2, y - 2, 30, (row + 1) * kRowHeight) > 100; }, 10s))
            << "no menu opens";
        ASSERT_TRUE(Pointer({}, x + 10, RowMiddle(y, row)));
        ASSERT_TRUE(Pointer({"click", "1"}, x + 10, RowMiddle(y, row)));
    }

    bool WaitForLog(const std::string& text) { return WaitForFileContaining(folder.Path() + "/" + kLog, text, 20s); }

    // Saves the game log under names of their own until it holds text; the last log saved.
    std::string WaitForGameLog(const std::string& text)
    {
        std::string log;
        for (int attempt = 0; attempt < 5 && log.find(text) == std::string::npos; ++attempt) {
            log = SaveGameLog(std::string("menu") + static_cast<char>('a' + saves++));
            std::this_thread::sleep_for(1s);
        }
        return log;
    }

    int saves = 0;
};

class TableMenusWindow : public OwnDisplayTest
{
protected:
    // Starts the run folder with a spawned card on its table and finds the card's middle: the
    // table with it against the table without it. Fatal failures end the caller's test.
    void StartWithACard()
    {
        {
            MenuRun bare("");
            ASSERT_NE(bare.window, 0u) << bare.folder.ReadFile("stderr.txt");
            empty = bare.SettledImage();
            ASSERT_TRUE(CloseProgramWindow(bare.display, *bare.program, 20s));
        }
        run = std::make_unique<MenuRun>("/spawnx 1 Inkwell Adept\r\n");
        ASSERT_NE(run->window, 0u) << run->folder.ReadFile("stderr.txt");
        ASSERT_TRUE(run->WaitForLog("spawns a card named")) << run->folder.ReadFile(kLog);
        card = run->SettledImage();
        ASSERT_TRUE(MiddleOfDifferences(card, empty, x, y)) << "the card does not show";
    }

    std::unique_ptr<MenuRun> run;
    WindowImage empty;
    WindowImage card;
    int x = 0;
    int y = 0;
};

TEST_F(TableMenusWindow, ARecentDeckLoadsIntoTheSeatAndTheTableCardMenuSendsACardUnderIt)
{
    StartWithACard();
    if (HasFatalFailure())
        return;
    MenuRun& run = *this->run;

    // The seat menu's "Load Recent Deck" > the run folder's most recent deck fills the Folio.
    run.Choose(kAvatarX, kAvatarY, kLoadRecentDeckRow, 0, 2);
    if (HasFatalFailure())
        return;
    const std::string loaded = run.WaitForGameLog(" loads a deck.");
    EXPECT_NE(loaded.find(" loads a deck."), std::string::npos) << loaded;

    // "Send to BOTTOM of" > "Folio" puts the card under the deck.
    run.Choose(x, y, kSendToBottomRow, kFolioRow, kGameZones);
    if (HasFatalFailure())
        return;
    const std::string line = " moves Inkwell Adept from the table to the bottom of his Folio";
    const std::string log = run.WaitForGameLog(line);
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The card is gone: the table shows as it did without it.
    ASSERT_TRUE(run.Pointer({}, kAvatarX, kHeight - 20));
    int left = 0;
    WaitUntil(
        [&] {
            left = run.SettledImage().CountDifferences(empty, kCentreLeft, kTableTop, kCentreWidth,
                                                       kTableBottom - kTableTop);
            return left < 50;
        },
        10s);
    EXPECT_LT(left, 50) << "the card still shows on the table";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

TEST_F(TableMenusWindow, TheTableCardMenusVectorAimsAnArrowThatStaysWhereItWasClicked)
{
    StartWithACard();
    if (HasFatalFailure())
        return;
    MenuRun& run = *this->run;

    // "Add/Change Vector", then a click well left of the card fixes the arrow pointing there.
    run.ChooseRow(x, y, kVectorRow);
    if (HasFatalFailure())
        return;
    const int aimX = std::max(kCentreLeft + 20, x - 200);
    ASSERT_TRUE(run.Pointer({}, aimX + 20, y));
    ASSERT_TRUE(run.Pointer({"sleep", "0.3", "click", "1"}, aimX, y));
    // The arrow's shaft lies on the table between the card's left edge and the click.
    const int shaftLeft = aimX + 10;
    const int shaftWidth = x - 60 - shaftLeft;
    ASSERT_GT(shaftWidth, 40);
    ASSERT_TRUE(run.Pointer({}, kAvatarX, kHeight - 20));
    int drawn = 0;
    WaitUntil(
        [&] {
            drawn = run.SettledImage().CountDifferences(card, shaftLeft, y - 12, shaftWidth, 24);
            return drawn > shaftWidth;
        },
        10s);
    EXPECT_GT(drawn, shaftWidth) << "no arrow shows between the card and the click";
    // Moving the pointer afterwards leaves it as it was fixed.
    const WindowImage fixed = run.SettledImage();
    ASSERT_TRUE(run.Pointer({}, x + 100, y - 80));
    ASSERT_TRUE(run.Pointer({}, kAvatarX, kHeight - 20));
    EXPECT_LT(run.SettledImage().CountDifferences(fixed, kCentreLeft, kTableTop, kCentreWidth, kTableBottom - kTableTop),
              50)
        << "the arrow follows the pointer after the click";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

TEST_F(TableMenusWindow, TheSeatMenuSetsAStatistic)
{
    MenuRun run("");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    const WindowImage before = run.SettledImage();

    // "Renown: Set to X" > "7".
    run.Choose(kAvatarX, kAvatarY, kRenownSetRow, 7, kNumberRows);
    if (HasFatalFailure())
        return;
    const std::string set = "'s Renown to 7. (20->7) (-13)";
    const std::string log = run.WaitForGameLog(set);
    EXPECT_NE(log.find(set), std::string::npos) << log;
    int changed = 0;
    WaitUntil(
        [&] {
            changed = run.SettledImage().CountDifferences(before, kRenownLabelLeft, kRenownLabelTop, kRenownLabelWidth,
                                                          kRenownLabelHeight);
            return changed > 5;
        },
        10s);
    EXPECT_GT(changed, 5) << "the Renown label shows the same number";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
