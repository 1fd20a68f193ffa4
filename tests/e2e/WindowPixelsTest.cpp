// What a user sees on the real program's window: its pixels read from the X server after the
// frame is shown, not from the program's own back buffer.
#include "support/ProgramRun.h"

#include <chrono>
#include <string>

using namespace std::chrono_literals;

namespace {

// Counts the clearly red pixels (red high, green and blue low) in a rectangle of window, as the
// X server holds them; -1 when the image cannot be read.
int CountRedPixels(const TestDisplay& display, Window window, int x, int y, int width, int height)
{
    XImage* image = XGetImage(display.Get(), window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return -1;
    int count = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const unsigned long red = (pixel & image->red_mask) >> __builtin_ctzl(image->red_mask);
            const unsigned long green = (pixel & image->green_mask) >> __builtin_ctzl(image->green_mask);
            const unsigned long blue = (pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
            const unsigned long top = image->red_mask >> __builtin_ctzl(image->red_mask);
            if (red * 4 > top * 3 && green * 4 < top && blue * 4 < top)
                ++count;
        }
    }
    XDestroyImage(image);
    return count;
}

}  // namespace

// Started in an empty folder there are no skins: every frame writes the red error line 40 pixels
// below the window's top edge, and it must reach the window, over the root viewport's colour.
TEST(WindowPixels, TheSkinsMissingLineIsOnTheWindowInAnEmptyFolder)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    ScopedEnvironment environment;
    SetTestDrivers(environment);
    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    TestDisplay display;
    ASSERT_NE(display.Get(), nullptr);
    Window window = WaitForProgramWindow(display, program->Pid());
    ASSERT_NE(window, 0u) << "no 800 x 600 window: " << folder.ReadFile("stderr.txt");

    // The band of the line (x from 10, baseline 40 rows below the top; X counts rows downward)
    // and the whole window.
    int band = 0;
    int all = 0;
    WaitUntil([&] {
        window = display.FindProgramWindow(program->Pid());
        band = window != 0 ? CountRedPixels(display, window, 8, 26, 784, 20) : 0;
        all = window != 0 ? CountRedPixels(display, window, 0, 0, 800, 600) : 0;
        return band > 100;
    }, 20s);
    EXPECT_GT(band, 100) << "the red line is not on the window";
    EXPECT_EQ(all, band) << "red outside the line's band";

    EXPECT_TRUE(CloseProgramWindow(display, *program, 20s));
}
