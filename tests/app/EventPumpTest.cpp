// Tests of the event pump: the keyboard state it keeps, the table modifiers, Escape and Ctrl+Tab,
// unused events, the close request and window resizes.
#include "app/EventPump.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/ItemRecord.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Object.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Starts from a zeroed event, so modifiers and scan code are 0, and a character of 0 means that
// the key types nothing.
SDL_Event KeyEvent(Uint8 type, SDLKey key, Uint16 character = 0)
{
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.unicode = character;
    return event;
}

SDL_Event ButtonEvent(Uint8 type, Uint8 button)
{
    SDL_Event event = {};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// A motion with no button held, at window point (x, y) (y from the top).
SDL_Event MotionEvent(Uint16 x, Uint16 y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Sends only the press, so the key counts as held until Release; that is how the tests build
// chords such as Ctrl+Tab. The event goes straight to DispatchEvent, past SDL's queue, so SDL's
// own key-state array does not change.
void Press(SDLKey key, Uint16 character = 0)
{
    DispatchEvent(KeyEvent(SDL_KEYDOWN, key, character));
}

void Release(SDLKey key)
{
    DispatchEvent(KeyEvent(SDL_KEYUP, key));
}

// A fresh state object with its windows built and a fake clock.
class EventPumpTest : public WorkFolderTest
{
protected:
    // The members exist before this body runs, so the clock and state are ready for
    // BuildAllWindows. The redraw flag is cleared last, so that a test sees only the requests its
    // own events make.
    EventPumpTest()
    {
        SetLoopClock(&clock);
        BuildAllWindows();
        ClearNeedsRedraw();
        // The window's first frame is up: hovers are taken as they come.
        gState->SetLastDrawTime(5000);
    }

    // The loop clock is a pointer to a member, so it is detached before that member dies.
    // gKeyState is a global that outlives the fixture; nulling it makes the next test take SDL's
    // array afresh.
    ~EventPumpTest() override
    {
        SetLoopClock(nullptr);
        state.Drop();
        gKeyState = nullptr;
    }

    StateClass& State() { return *gState; }
    InputState& Input() { return gState->GetInputState(); }
    ViewportClass& Root() { return *GetWidgets().mainWindow; }

    // The ticks, then the calendar second that a key press is stamped with. The ticks equal the
    // last draw time set in the constructor.
    FakeLoopClock clock{5000, 1700000123};
    TestState state;
};

TEST_F(EventPumpTest, KeyPressStoresTheKeyAndItsCalendarSecond)
{
    Press(SDLK_a, 'a');
    EXPECT_TRUE(Input().isKeyDown);
    EXPECT_EQ(Input().keyEvent.keysym.sym, SDLK_a);
    EXPECT_EQ(Input().keyPressTime, 1700000123);
    // The pointers are compared: the pump holds SDL's own array, not a copy, so a write through
    // gKeyState changes what SDL reports.
    EXPECT_EQ(gKeyState, SDL_GetKeyState(nullptr));
    EXPECT_TRUE(GetNeedsRedraw());

    // Set by hand to a count that blocks Tab; the release of an ordinary key must bring it back to
    // 0.
    Input().tabCount = 3;
    Release(SDLK_a);
    EXPECT_FALSE(Input().isKeyDown);
    EXPECT_EQ(Input().tabCount, 0) << "every key release lets Tab move the focus again";
}

TEST_F(EventPumpTest, ModifierKeysSetAndClearTheirHeldFlags)
{
    struct Case
    {
        SDLKey key;
        bool (StateClass::*held)() const;
    } cases[] = {
        {SDLK_LSHIFT, &StateClass::GetIsShiftDown},  {SDLK_RSHIFT, &StateClass::GetIsShiftDown},
        {SDLK_LCTRL, &StateClass::GetIsControlDown}, {SDLK_RCTRL, &StateClass::GetIsControlDown},
        {SDLK_LALT, &StateClass::GetIsAltDown},      {SDLK_RALT, &StateClass::GetIsAltDown},
        {SDLK_TAB, &StateClass::GetIsTabDown},
    };
    // The left and right keys share one flag, so each key is released before the next is pressed;
    // otherwise a flag already set would hide a key that does nothing.
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_TRUE((State().*c.held)()) << c.key;
        Release(c.key);
        EXPECT_FALSE((State().*c.held)()) << c.key;
    }
}

TEST_F(EventPumpTest, CarriedCardsSeeModifiersAtOnceAndButtonReleaseDropsThem)
{
    Press(SDLK_LSHIFT);
    EXPECT_FALSE(State().GetShiftModifier()) << "nothing carried: the table is not told";

    // With one card carried, the Ctrl press also passes on the Shift pressed earlier: the table
    // gets the whole held state, not just the key that changed.
    State().GetSelectedItems().Add(ItemClass());
    Press(SDLK_LCTRL);
    EXPECT_TRUE(State().GetShiftModifier());
    EXPECT_TRUE(State().GetControlModifier());
    EXPECT_FALSE(State().GetAltModifier());

    // Only the table's modifiers drop. The held flag stays, because the Shift key itself has not
    // been released.
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(State().GetIsShiftDown());
    EXPECT_FALSE(State().GetShiftModifier());
    EXPECT_FALSE(State().GetControlModifier());

    // A wheel notch is a press and a release too.
    Press(SDLK_LALT);
    DispatchEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP));
    EXPECT_FALSE(State().GetAltModifier());
}

TEST_F(EventPumpTest, MouseEventsAreTakenWhereTheyHappenedNotWhereThePointerIsNow)
{
    // SDL's own pointer state stays at the corner here, as it would have moved on past events that
    // a busy pass takes in together.
    SDL_Event motion = MotionEvent(120, 30);
    DispatchEvent(motion);
    EXPECT_EQ(Input().mouseX, 120);
    // SDL counts y from the top and the state from the bottom: in a window 600 high, 30 becomes
    // 570.
    EXPECT_EQ(Input().mouseY, State().GetScreenHeight() - 30);

    // The press carries its own point, different from the motion before it, so a pump that kept
    // the last motion would still say 120.
    SDL_Event press = ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    press.button.x = 140;
    press.button.y = 50;
    DispatchEvent(press);
    EXPECT_EQ(Input().mouseX, 140);
    EXPECT_EQ(Input().mouseY, State().GetScreenHeight() - 50);
}

TEST_F(EventPumpTest, AHoverBeforeTheFirstFrameWaitsForItOrForTheNextOtherEvent)
{
    // A last draw time of 0 stands for no frame drawn yet, which is what makes the hover wait.
    State().SetLastDrawTime(0);
    SDL_Event motion = MotionEvent(120, 30);
    DispatchEvent(motion);
    motion.motion.x = 125;
    // The second motion replaces the waiting one, so only x 125 can show up later.
    DispatchEvent(motion);
    EXPECT_NE(Input().mouseX, 125);

    // A button may act on what the pointer is over: the hover is taken first, where it happened.
    SDL_Event release = ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    release.button.x = 140;
    release.button.y = 50;
    DispatchEvent(release);
    // Two fields show the order: lastMotionX holds the hover taken first, while mouseX already
    // holds the button's own point, 140.
    EXPECT_EQ(Input().lastMotionX, 125);
    EXPECT_EQ(Input().mouseX, 140);

    // Once a frame is up, the next pass takes a hover still waiting.
    DispatchEvent(motion);
    EXPECT_EQ(Input().lastMotionX, 125);
    // 90 differs from the 125 already taken, so lastMotionX can tell a waiting hover from a taken
    // one.
    motion.motion.x = 90;
    DispatchEvent(motion);
    EXPECT_EQ(Input().lastMotionX, 125);
    State().SetLastDrawTime(5000);
    // The test pushes no event, so the waiting hover alone must move lastMotionX from 125 to 90.
    EXPECT_FALSE(PumpEvents());
    EXPECT_EQ(Input().lastMotionX, 90);
    EXPECT_EQ(Input().mouseY, State().GetScreenHeight() - 30);
}

TEST_F(EventPumpTest, EscapeClearsSelectionsOnlyWhileTheMainWindowIsVisible)
{
    auto* list = new ObjectClass();
    Root().AddChild(list);

    // Index 3 is a selection and -1 is none. The hidden window comes first, so that the same
    // selection is still there for the visible case.
    list->SetSelectedIndex(3);
    Root().SetIsVisible(false);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(list->GetSelectedIndex(), 3);

    Root().SetIsVisible(true);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(EventPumpTest, ControlTabFocusesTheLogInput)
{
    // Outside the game view, where a plain Tab has no focus rule of its own.
    State().SetCurrentScreen(kDeckEditorView);
    auto* other = new TextInputClass();
    auto* logInput = new TextInputClass();
    Root().AddChild(other);
    Root().AddChild(logInput);
    // The pump finds the log input through this pointer, so the test's own field takes its place.
    GetWidgets().logInputField = logInput;
    logInput->SetText("hello there");
    other->SetHasFocus(true);

    Press(SDLK_TAB);
    EXPECT_TRUE(other->GetHasFocus()) << "Tab alone leaves the focus to the widgets";

    // This release clears the held flag and the tab count left by the first Tab, so the chord
    // starts afresh. Ctrl is then pressed and not released, so it is held when Tab arrives.
    Release(SDLK_TAB);
    Press(SDLK_LCTRL);
    Press(SDLK_TAB);
    EXPECT_FALSE(other->GetHasFocus());
    EXPECT_TRUE(logInput->GetHasFocus());
    EXPECT_STREQ(logInput->GetText(), "hello there") << "the same Tab reaches the field, which keeps its text";
}

TEST_F(EventPumpTest, KeyReleaseEndsTheBackQuoteView)
{
    // Set directly, so that only the release is tested: it must both end the view and ask for a
    // frame without it.
    Input().isBackQuoteView = true;
    Release(SDLK_BACKQUOTE);
    EXPECT_FALSE(Input().isBackQuoteView);
    EXPECT_TRUE(GetNeedsRedraw());
}

TEST_F(EventPumpTest, UnusedEventsAreReportedAndOtherwiseIgnored)
{
    SDL_Event joystick = {};
    joystick.type = SDL_JOYAXISMOTION;
    testing::internal::CaptureStdout();
    DispatchEvent(joystick);
    // 7 is SDL_JOYAXISMOTION in SDL 1.2's event numbering. The whole output is compared, so a
    // second line would fail too.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unused event.type:7\n");
    EXPECT_FALSE(GetNeedsRedraw());

    // Every X event arrives as a window-manager event: they are the clipboard's, never reported.
    SDL_Event windowManager = {};
    windowManager.type = SDL_SYSWMEVENT;
    SDL_Event focus = {};
    focus.type = SDL_ACTIVEEVENT;
    testing::internal::CaptureStdout();
    DispatchEvent(windowManager);
    DispatchEvent(focus);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    SDL_Event expose = {};
    expose.type = SDL_VIDEOEXPOSE;
    DispatchEvent(expose);
    EXPECT_TRUE(GetNeedsRedraw());
}

TEST_F(EventPumpTest, CloseRequestQuitsWithCodeZeroAfterSavingThePreferences)
{
    // The "fast" style forks at the EXPECT_EXIT, so the child starts with the state prepared here.
    // The exit happens in the child; the preferences file it wrote stays in the shared work folder
    // for the parent to read.
    GTEST_FLAG_SET(death_test_style, "fast");
    State().SetIsPluginLoaded(true);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    EXPECT_EXIT(DispatchEvent(quit), testing::ExitedWithCode(0), "");
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("MAINWINDOWWIDTH:800"), std::string::npos);
}

TEST_F(EventPumpTest, QKeyWithTheWorld32KeyHeldQuits)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    Press(SDLK_a, 'q');  // takes SDL's key-state array
    Press(SDLK_q, 'q');
    EXPECT_TRUE(Input().isKeyDown) << "q alone does not quit";
    // gKeyState is null until a key press has been dispatched, so this write relies on the presses
    // above. It marks the key as held in SDL's own array.
    gKeyState[SDLK_WORLD_32] = 1;
    EXPECT_EXIT(Press(SDLK_q, 'q'), testing::ExitedWithCode(0), "");
    // The array belongs to SDL and outlives this fixture, so the key would otherwise still count
    // as held in later tests. The parent gets here because only the forked child exits.
    gKeyState[SDLK_WORLD_32] = 0;
}

// ---- Resizes, on SDL's dummy video driver ----

int gRefusedWidth = -1;

// SDL_SetVideoMode that refuses one width, as a driver would refuse a mode it cannot set.
SDL_Surface* RefuseOneWidth(int width, int height, int bpp, Uint32 flags)
{
    // The width starts at -1, which matches no requested mode, so nothing is refused until a test
    // sets one.
    if (width == gRefusedWidth)
        return nullptr;
    return SDL_SetVideoMode(width, height, bpp, flags);
}

// Adds an 800 x 600 SDL window to the pump fixture. SetUp runs after the base constructor, so the
// state object already exists.
class ResizeTest : public EventPumpTest
{
protected:
    void SetUp() override
    {
        // SDL picks its video driver during SDL_Init, so the variable must be set before it. The
        // final 1 overrides a value from the environment, and the dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Kept in the global because later mode changes start from these flags, and the surface is
        // made with the same ones.
        gVideoFlags = SDL_SWSURFACE | SDL_RESIZABLE;
        gScreenSurface = SDL_SetVideoMode(800, 600, 0, gVideoFlags);
        ASSERT_NE(gScreenSurface, nullptr);
        State().SetIsPluginLoaded(true);
    }

    void TearDown() override
    {
        // Without the hook, a refused width left behind by a test no longer matters to the next
        // one.
        SetVideoModeFunctionForTests(nullptr);
        SDL_Quit();
        // SDL_Quit frees the screen surface, which SDL owns; the pointer is nulled, not freed
        // again.
        gScreenSurface = nullptr;
    }

    static SDL_Event Resize(int width, int height)
    {
        SDL_Event event = {};
        event.type = SDL_VIDEORESIZE;
        event.resize.w = width;
        event.resize.h = height;
        return event;
    }
};

TEST_F(ResizeTest, SmallWindowGrowsTo400AndThePreferencesRecordIt)
{
    DispatchEvent(Resize(300, 200));
    ASSERT_NE(gScreenSurface, nullptr);
    // Each side is raised on its own to at least 400: 300 becomes 400 and 200 becomes 400, so the
    // window does not keep its 3:2 shape.
    EXPECT_EQ(gScreenSurface->w, 400);
    EXPECT_EQ(gScreenSurface->h, 400);
    EXPECT_EQ(State().GetScreenWidth(), 400);
    EXPECT_EQ(State().GetScreenHeight(), 400);
    EXPECT_TRUE(GetNeedsRedraw());
    // The file is read right after the event: the resize itself saves, and it saves the size
    // reached, not the 300 x 200 asked for.
    std::string preferences = folder.ReadFile("secure/Preferences.txt");
    EXPECT_NE(preferences.find("MAINWINDOWWIDTH:400"), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("MAINWINDOWHEIGHT:400"), std::string::npos) << preferences;
}

TEST_F(ResizeTest, RefusedModeKeepsThePreviousOne)
{
    gRefusedWidth = 1000;
    SetVideoModeFunctionForTests(RefuseOneWidth);
    // 1000 is the width the hook refuses, so the resize must fall back to 800 x 600, which the
    // same hook lets through.
    EXPECT_FALSE(ResizeVideoMode(1000, 700));
    ASSERT_NE(gScreenSurface, nullptr) << "the window keeps a surface";
    EXPECT_EQ(gScreenSurface->w, 800);
    EXPECT_EQ(gScreenSurface->h, 600);
    EXPECT_EQ(State().GetScreenWidth(), 800);
    EXPECT_FALSE(folder.Exists("secure/Preferences.txt")) << "the unchanged size is not saved";

    // The hook is still in place but 900 is not refused, so an earlier refusal must not block
    // later resizes.
    EXPECT_TRUE(ResizeVideoMode(900, 700));
    EXPECT_EQ(gScreenSurface->w, 900);
}

TEST_F(ResizeTest, PumpDrainsTheQueue)
{
    SDL_Event shift = KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT);
    SDL_Event expose = {};
    expose.type = SDL_VIDEOEXPOSE;
    ASSERT_EQ(SDL_PushEvent(&shift), 0);
    ASSERT_EQ(SDL_PushEvent(&expose), 0);
    // One call must take both events.
    EXPECT_FALSE(PumpEvents());
    EXPECT_TRUE(State().GetIsShiftDown());
    SDL_Event left;
    // SDL_PEEKEVENT looks without removing and does not gather new events, so 0 means that the
    // pump left nothing behind; an error would be -1.
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_ALLEVENTS), 0);
}

}  // namespace
