// Screen size and bell: from the X display when there is one, stand-ins without.
#include "platform/Display.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

// After gtest: Xlib defines None and other plain names as macros.
#include "XTestDisplay.h"

namespace {

// Hides DISPLAY from the code under test while the object lives.
class NoDisplay
{
public:
    NoDisplay()
    {
        const char* name = getenv("DISPLAY");
        mHad = name != nullptr;
        if (mHad)
            mSaved = name;
        unsetenv("DISPLAY");
    }
    ~NoDisplay()
    {
        if (mHad)
            setenv("DISPLAY", mSaved.c_str(), 1);
    }

private:
    bool mHad = false;
    std::string mSaved;
};

}  // namespace

TEST(DisplayWithoutX, DefaultSizeAndBellCharacter)
{
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    NoDisplay hidden;
    int width = -1, height = -1;
    GetDesktopSize(width, height);
    EXPECT_EQ(1024, width);
    EXPECT_EQ(768, height);

    testing::internal::CaptureStdout();
    PlayBeep();
    EXPECT_EQ("\a", testing::internal::GetCapturedStdout());
}

TEST(DisplayOnX, SizeAndBellComeFromTheDisplay)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    Display* display = OpenTestDisplay();
    ASSERT_NE(nullptr, display);
    int screenWidth = DisplayWidth(display, DefaultScreen(display));
    int screenHeight = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);

    // Before SDL's video is up, and through SDL's own connection once it is.
    for (bool withSdl : {false, true}) {
        SCOPED_TRACE(withSdl ? "with SDL video" : "without SDL video");
        if (withSdl) {
            ASSERT_TRUE(StartTestVideo()) << SDL_GetError();
        }
        // Without SDL's video the size comes through a connection of its own, which the
        // server may refuse now and then: a refusal gives the no-display size.
        int width = -1, height = -1;
        for (int attempt = 0; attempt < 10 && width != screenWidth; ++attempt)
            GetDesktopSize(width, height);
        EXPECT_EQ(screenWidth, width);
        EXPECT_EQ(screenHeight, height);
    }
    // The bell goes to SDL's display, not to standard output.
    testing::internal::CaptureStdout();
    PlayBeep();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    SDL_Quit();
}
