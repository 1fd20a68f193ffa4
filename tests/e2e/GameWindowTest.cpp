// The README's run folder opens on the game table with the sample plug-in: the left column, the
// centre column and the log stand where the layout rules put them on the real window. The main
// menu's stop button shows only while a download is queued, with its progress, and stops it.
#include "support/HttpTestServer.h"
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
constexpr int kMenuBar = 14;
constexpr int kPreviewWidth = 200;   // CARDWIDTH
constexpr int kPreviewHeight = 280;  // CARDHEIGHT
// The main menu's stop button "x", 2 pixels right of the Preferences tab, 13 wide; the download's
// progress text after it.
constexpr int kStopButtonLeft = 587;
constexpr int kStopButtonWidth = 13;
constexpr int kProgressLeft = kStopButtonLeft + kStopButtonWidth + 1;

bool IsBlack(const Pixel& p)
{
    return p.red < 16 && p.green < 16 && p.blue < 16;
}

bool IsWhite(const Pixel& p)
{
    return p.red > 240 && p.green > 240 && p.blue > 240;
}

// The sample plug-in's card back: maroon cloth with a darker weave.
bool IsCardBack(const Pixel& p)
{
    return p.red >= 50 && p.red <= 120 && p.green < 60 && p.blue < 75 && p.red > p.green + 25;
}

bool Same(const Pixel& a, const Pixel& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A button's light blue body; the menu bar around the stop button's place is dark.
bool IsButtonBody(const Pixel& p)
{
    return p.blue > 200 && p.red > 60;
}

// The progress text's pure green.
bool IsProgressGreen(const Pixel& p)
{
    return p.green > 200 && p.red < 60 && p.blue < 60;
}

// The share (0 to 1) of the rectangle's pixels that match.
double Share(const WindowImage& image, int left, int top, int width, int height,
             const std::function<bool(const Pixel&)>& match)
{
    return static_cast<double>(image.Count(left, top, width, height, match)) / (width * height);
}

using GameWindow = RunFolderWindowTest;

TEST_F(GameWindow, TheRunFolderOpensOnTheGameTableLaidOutByTheRules)
{
    ProgramRun run(folder, {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    const TestDisplay& display = run.display;
    TestProcess& program = *run.program;

    // Window rows count downward from the top; the game view starts under the menu bar.
    const int viewTop = kMenuBar;
    const int centreLeft = kPreviewWidth + 4;
    // The right area is collapsed in the run folder: the centre reaches the second resize bar.
    const int centreRight = kWidth - 4;
    // The chat panel: LOGHEIGHT 106 made 7 whole log lines of 11 (77 + 32); the log stands on the
    // input field (2 + 14 + 2) with room for its scroll bar at the right.
    const int chatTop = kHeight - (7 * 11 + 32);
    const int logTop = kHeight - 18 - 77;
    // The table area keeps its height: it stands LOGHEIGHT + ZONEHEIGHT + 8 above the bottom.
    const int tableBottom = kHeight - 106 - 100 - 8;

    // The zone viewer under the table: the zone tabs' row (about 16 high) first, then the viewer.
    const int viewerTop = tableBottom + 4 + 22;
    // The run folder's default zone background, a mid blue cloth (70, 110, 200) with faint lines.
    auto isZoneCloth = [](const Pixel& p) {
        return std::abs(p.red - 72) < 20 && std::abs(p.green - 112) < 20 && std::abs(p.blue - 202) < 20;
    };

    double preview = 0, previewEdge = 0, statsTop = 0, leftBar = 0, centreBar = 0, rightBar = 0, log = 0, aboveLog = 0;
    double zoneCloth = 0;
    WaitUntil(
        [&] {
            const WindowImage image(display, display.FindProgramWindow(program.Pid()), kWidth, kHeight);
            if (image.IsEmpty())
                return false;
            const Pixel bar = image.At(kPreviewWidth + 1, viewTop + 10);
            auto isBar = [&](const Pixel& p) { return Same(p, bar); };
            // Left column: the card preview on top (the plug-in's card back on black), the stats area's
            // header just under it.
            preview = Share(image, 0, viewTop, kPreviewWidth, kPreviewHeight,
                            [](const Pixel& p) { return IsBlack(p) || IsCardBack(p); });
            previewEdge = Share(image, 0, viewTop + kPreviewHeight + 5, kPreviewWidth, 20, IsBlack);
            statsTop = Share(image, 0, viewTop + kPreviewHeight + 5, kPreviewWidth, 12,
                             [&](const Pixel& p) { return !IsBlack(p) && !isBar(p); });
            // The resize bars' bodies, 3 pixels inside their outlines: between the columns, and between
            // the table area and the zone tabs panel.
            leftBar = Share(image, kPreviewWidth, viewTop, 3, kHeight - viewTop, isBar);
            rightBar = Share(image, centreRight, viewTop, 3, kHeight - viewTop, isBar);
            centreBar = Share(image, centreLeft, tableBottom + 1, centreRight - centreLeft, 3, isBar);
            // The game log's white field in the chat panel at the bottom of the centre column.
            log = Share(image, centreLeft + 4, logTop + 2, centreRight - centreLeft - 20, 60, IsWhite);
            aboveLog = Share(image, centreLeft + 4, tableBottom + 8, centreRight - centreLeft - 20,
                             chatTop - tableBottom - 16, IsWhite);
            zoneCloth = Share(image, centreLeft + 10, viewerTop + 4, centreRight - centreLeft - 40, 40, isZoneCloth);
            return zoneCloth > 0.8 && preview > 0.8 && statsTop > 0.75 && leftBar > 0.95 && rightBar > 0.95 &&
                   centreBar > 0.95 && log > 0.8;
        },
        20s);
    EXPECT_GT(preview, 0.8) << "the card preview tops the left column";
    EXPECT_LT(previewEdge, 0.3) << "the stats area starts under the preview (its text and outlines are dark)";
    EXPECT_GT(statsTop, 0.75) << "the stats area's header";
    EXPECT_GT(leftBar, 0.95) << "the bar between the left column and the centre";
    EXPECT_GT(rightBar, 0.95) << "the bar at the collapsed right area";
    EXPECT_GT(centreBar, 0.95) << "the bar under the table area";
    EXPECT_GT(log, 0.8) << "the game log's field";
    EXPECT_LT(aboveLog, 0.01) << "no log above the chat panel";
    EXPECT_GT(zoneCloth, 0.8) << "the zone background fills the zone viewer (and nothing else)";

    // The stop button and the progress beside it, as the window shows them: waits until both show
    // (or both do not) and tells what the window shows then.
    const Window window = display.FindProgramWindow(program.Pid());
    struct Shown
    {
        bool stopButton = false;
        bool progress = false;
    };
    auto waitForStopButton = [&](bool shown, std::chrono::seconds timeout) {
        Shown now;
        WaitUntil(
            [&] {
                const WindowImage image(display, display.FindProgramWindow(program.Pid()), kWidth, kHeight);
                now.stopButton = image.Count(kStopButtonLeft, 1, kStopButtonWidth, kMenuBar - 2, IsButtonBody) > 40;
                now.progress = image.Count(kProgressLeft, 1, 300, kMenuBar - 2, IsProgressGreen) > 20;
                return now.stopButton == shown && now.progress == shown;
            },
            timeout);
        return now;
    };
    // At rest (the start's own download has ended at once, with no answer), no stop button.
    const Shown rest = waitForStopButton(false, 30s);
    EXPECT_FALSE(rest.stopButton) << "a stop button while no download is queued";
    EXPECT_FALSE(rest.progress);

    // A download from a server that stalls halfway: the button and "50.00% DL of slow.bin".
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    HttpTestServer::Reply stalling;
    stalling.body = std::string(10000, 's');
    stalling.stallForever = true;
    server.Set("/slow.bin", stalling);
    ASSERT_TRUE(ClickWindowAt(window, centreLeft + 100, kHeight - 9)) << "the log input";
    ASSERT_TRUE(TypeKeysByHand("/download " + server.Url("/slow.bin") + " slow.bin"));
    ASSERT_TRUE(RunXdotool("key Return"));
    const Shown running = waitForStopButton(true, 20s);
    EXPECT_TRUE(running.stopButton) << "no stop button during a download";
    EXPECT_TRUE(running.progress) << "no progress beside it";

    // A click on it stops the download: both go.
    ASSERT_TRUE(ClickWindowAt(window, kStopButtonLeft + kStopButtonWidth / 2, kMenuBar / 2));
    const Shown stopped = waitForStopButton(false, 20s);
    EXPECT_FALSE(stopped.stopButton) << "the stop button stays after stopping";
    EXPECT_FALSE(stopped.progress);

    EXPECT_TRUE(CloseProgramWindow(display, program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
