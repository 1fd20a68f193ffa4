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

// The indirect set-up is asked for only while the scope lives: left behind, it would reach every
// later display and every program started from this one (a relaunch would render indirectly, or
// not at all where the server allows no indirect contexts). A user's own setting comes back.
TEST(IndirectGlxScope, AsksForIndirectOnlyWhileItLivesAndPutsTheUsersValueBack)
{
    constexpr const char* kVariable = "LIBGL_ALWAYS_INDIRECT";
    const char* outer = getenv(kVariable);
    const std::string saved = outer != nullptr ? outer : "";
    const bool hadOuter = outer != nullptr;

    struct Case
    {
        const char* name;
        const char* before;  // null: not set
    };
    for (const Case& c :
         {Case{"unset", nullptr}, Case{"empty", ""}, Case{"off", "0"}, Case{"on", "1"}, Case{"true", "true"}}) {
        SCOPED_TRACE(c.name);
        if (c.before != nullptr)
            setenv(kVariable, c.before, 1);
        else
            unsetenv(kVariable);
        {
            PlatformIndirectGlxScope indirect;
            const char* during = getenv(kVariable);
            ASSERT_NE(nullptr, during);
            EXPECT_STREQ("1", during);
        }
        const char* after = getenv(kVariable);
        if (c.before == nullptr) {
            EXPECT_EQ(nullptr, after);
        } else {
            ASSERT_NE(nullptr, after);
            EXPECT_STREQ(c.before, after);
        }
    }
    if (hadOuter)
        setenv(kVariable, saved.c_str(), 1);
    else
        unsetenv(kVariable);
}
