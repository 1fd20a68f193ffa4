// What a user sees on the real program's window: its pixels read from the X server after the
// frame is shown, not from the program's own back buffer.
#include "support/PrivateTestDisplay.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

bool IsRed(const Pixel& p)
{
    return p.red > 190 && p.green < 64 && p.blue < 64;
}

bool IsWhite(const Pixel& p)
{
    return p.red > 240 && p.green > 240 && p.blue > 240;
}

bool IsDark(const Pixel& p)
{
    return p.red < 80 && p.green < 80 && p.blue < 80;
}

}  // namespace

// Started in an empty folder there are no skins and no preferences: every frame writes the red
// error line 40 pixels below the window's top edge, and the tips box greets the new user. Both
// must reach the window with their text, over the root viewport's colour.
TEST(WindowPixels, TheSkinsMissingLineAndTheTipsTextAreOnTheWindowInAnEmptyFolder)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    if (!PrivateTestDisplay::IsAvailable())
        GTEST_SKIP() << "needs Xvfb";
    TestFolder folder;
    // The window's pixels are this test's alone: no other test's window covers it.
    PrivateTestDisplay privateDisplay;
    ASSERT_TRUE(privateDisplay.Start(folder.Path(), "1280x1024x24"));
    ProgramRun run(folder);
    ASSERT_NE(run.window, 0u) << "no 800 x 600 window: " << folder.ReadFile("stderr.txt");
    const TestDisplay& display = run.display;
    TestProcess& program = *run.program;

    // The line's band: x from 10, its baseline 40 rows below the top (X counts rows downward).
    int band = 0;
    int red = 0;
    int tipsText = 0;
    WaitUntil(
        [&] {
            const WindowImage image(display, display.FindProgramWindow(program.Pid()), 800, 600);
            band = image.Count(8, 26, 784, 20, IsRed);
            red = image.Count(0, 0, 800, 600, IsRed);
            // The tips box's white text field: its first line of text just below the field's top.
            int left = 0, top = 0, right = 0, bottom = 0;
            tipsText = image.Bounds(IsWhite, left, top, right, bottom)
                           ? image.Count(left + 1, top + 1, right - left - 1, 12, IsDark)
                           : 0;
            return band > 100 && tipsText > 100;
        },
        20s);
    EXPECT_GT(band, 100) << "the red line is not on the window";
    // Without a plug-in the Plugin page shows, whose two switches are off: an 11-pixel red box each.
    constexpr int kSwitchesRed = 2 * 11 * 11;
    EXPECT_EQ(red - band, kSwitchesRed) << "red outside the line's band and the switches";
    EXPECT_GT(tipsText, 100) << "the tips box shows no text";

    EXPECT_TRUE(CloseProgramWindow(display, program, 20s));
}

}  // namespace E2E_FILE
