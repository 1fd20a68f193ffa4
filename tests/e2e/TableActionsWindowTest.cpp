// The table's actions behind keys and buttons on the real program's window: a transfer button moves
// the top card of its zone, Ctrl+S saves the game and Ctrl+L loads it back, and Escape clears the
// arrows drawn with the marking tool. Keys and clicks come as a user's do; the log and the window's
// pixels show what happened.
#include "core/FontKinds.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>
#include <thread>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

// A button fits its text with 3 pixels each side.
int ButtonWidth(const char* text)
{
    return GetTextWidth(text) + 6;
}

// The sample plug-in's general functions shown as buttons, in their order, up to its transfer of
// the Folio's top card to the Archive; they lie in the upper of the two function-button rows.
constexpr const char* kButtonsBeforeArchive[] = {"Draw",      "Roll d6",    "Flip Coin",
                                                 "Ready All", "Next Phase", "Next Turn"};
constexpr const char* kArchiveButton = "Archive Top of Folio";
constexpr int kFunctionRowY = kTableBottom + 8;

int ArchiveButtonMiddle()
{
    int x = kCentreLeft;
    for (const char* text : kButtonsBeforeArchive)
        x += ButtonWidth(text) + 1;
    return x + ButtonWidth(kArchiveButton) / 2;
}

struct ActionsRun : TableRun
{
    using TableRun::TableRun;

    bool Key(const std::string& keys)
    {
        Raise();
        const std::string id = std::to_string(window);
        return RunXdotool("windowfocus --sync " + id) && RunXdotool("key --delay 30 " + keys);
    }
};

using TableActionsWindow = OwnDisplayTest;

TEST_F(TableActionsWindow, ATransferButtonCtrlSAndCtrlLAndEscapeDoWhatTheySay)
{
    ActionsRun run("/addpack <kind>First Folio Booster</kind><zone>Folio</zone><shuffle>no</shuffle>\r\n");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    run.SettledImage();

    // The transfer button takes the Folio's top card to the Archive.
    ASSERT_TRUE(run.Click(ArchiveButtonMiddle(), kFunctionRowY));
    const std::string moved = "from the top of his Folio to the top of his Archive.";
    std::string log = run.WaitForGameLog(moved);
    EXPECT_NE(log.find(moved), std::string::npos) << log;

    // Ctrl+S saves and says so; Ctrl+L loads the save back.
    ASSERT_TRUE(run.Key("ctrl+s"));
    const std::string saved = " saves the game as plugins/Quillmoor/saved/SavedGame.txt.";
    log = run.WaitForGameLog(saved);
    EXPECT_NE(log.find(saved), std::string::npos) << log;
    EXPECT_NE(run.folder.ReadFile("plugins/Quillmoor/saved/SavedGame.txt").find("</save>"), std::string::npos);
    ASSERT_TRUE(run.Key("ctrl+l"));
    const std::string loaded = " loads a saved game from plugins/Quillmoor/saved/SavedGame.txt";
    log = run.WaitForGameLog(loaded);
    EXPECT_NE(log.find(loaded), std::string::npos) << log;

    // The tool row's Mark button, then a drag on the table draws an arrow; Escape clears it.
    const WindowImage withoutTools = run.SettledImage();
    ASSERT_TRUE(run.Click(kCentreLeft + kBar / 2, kToolRowTop + kBar / 2));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return run.SettledImage().CountDifferences(withoutTools, kCentreLeft + 27, kToolRowTop + 1, 600, kBar - 2) >
                   200;
        },
        10s))
        << "no tool row";
    const int x = kCentreLeft + kCentreWidth / 2;
    const int y = (kTableTop + kTableBottom) / 2;
    const std::string window = std::to_string(run.window);
    auto pointAt = [&](int px) {
        return RunXdotool({"mousemove", "--window", window, std::to_string(px), std::to_string(y)});
    };
    // The table as it shows without the tool: while marking, the mode's hint follows the pointer.
    ASSERT_TRUE(pointAt(x - 120));
    const WindowImage before = run.SettledImage();
    ASSERT_TRUE(run.Click(kCentreLeft + 27 + ButtonWidth("Mark") / 2, kToolRowTop + kBar / 2));
    ASSERT_TRUE(pointAt(x - 120));
    const WindowImage marking = run.SettledImage();
    const int area = kTableBottom - kTableTop;
    ASSERT_TRUE(RunXdotool("mousedown 1"));
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(pointAt(x - 120 + 60 * step));
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(RunXdotool("mouseup 1"));
    ASSERT_TRUE(pointAt(x - 120));
    int drawn = 0;
    WaitUntil(
        [&] {
            drawn = run.SettledImage().CountDifferences(marking, kCentreLeft, kTableTop, kCentreWidth, area);
            return drawn > 200;
        },
        10s);
    EXPECT_GT(drawn, 200) << "no arrow shows on the table";
    ASSERT_TRUE(run.Key("Escape"));
    ASSERT_TRUE(pointAt(x - 120));
    int left = 0;
    WaitUntil(
        [&] {
            left = run.SettledImage().CountDifferences(before, kCentreLeft, kTableTop, kCentreWidth, area);
            return left < 50;
        },
        10s);
    EXPECT_LT(left, 50) << "the arrow still shows after Escape";
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
