// A real window on a private virtual X server whose mouse and key events go through the event pump
// and the input dispatch, for the tests that move the pointer or type real keys: tests running in
// parallel on one shared display would move the same pointer and keyboard focus.
#pragma once

#include "app/EventPump.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

#include "support/PrivateTestDisplay.h"
#include "support/Process.h"
#include "ui/DrawTestWindow.h"
#include "ui/WidgetTestWorld.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Opens the test window of width x height on a private display started in workDir. The bitmap
// fonts keep a connection of their own to the first display they are readied on, for the whole
// run; they are readied on the shared display first, so that stopping the private one never
// leaves them talking to a server that is gone.
inline bool OpenPrivateTestWindow(PrivateTestDisplay& display, const std::string& workDir, int width, int height)
{
    if (!OpenDrawTestWindow(width, height))
        return false;
    CloseDrawTestWindow();
    return display.Start(workDir) && OpenDrawTestWindow(width, height);
}

// The widget world on a real window of Width x Height on a private display, with a Root as the
// main window and a fake clock, and helpers that move the real pointer and push button and key
// events through the event pump.
template <typename Root, int Width, int Height>
class PointerTest : public WidgetWorldTest<Root>
{
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    PointerTest() : WidgetWorldTest<Root>(Width, Height) {}

    void SetUp() override
    {
        if (!DrawTestHasDisplay() || !PrivateTestDisplay::IsAvailable())
            GTEST_SKIP() << "needs an X display and Xvfb";
        ASSERT_TRUE(OpenPrivateTestWindow(display, this->folder.Path(), Width, Height)) << SDL_GetError();
        SetLoopClock(&clock);
        // The window's first frame is up: hovers are taken as they come.
        gState->SetLastDrawTime(1);
        DrainEvents();
        ClearNeedsRedraw();
    }

    void TearDown() override
    {
        SetLoopClock(nullptr);
        for (Root* window : owned)
            delete window;
        owned.clear();
        this->EndWorld();
        CloseDrawTestWindow();
        display.Stop();
    }

    // A window of the root's kind at (x, y, width, height) that is not the root's child (as the
    // floating windows are not), freed at the end.
    Root* Floating(int x, int y, int width, int height)
    {
        auto* window = new Root();
        window->Setup(nullptr, x, y, width, height);
        owned.push_back(window);
        return window;
    }

    // Dispatches what the display has sent.
    static void DrainEvents()
    {
        SDL_PumpEvents();
        PumpEvents();
    }

    // Moves the real pointer to window point (x, y) (y from the bottom) and lets the pump see it.
    static void MoveMouseTo(int x, int y)
    {
        SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(kHeight - y));
        for (int i = 0; i < 50; ++i) {
            DrainEvents();
            int sdlX = 0;
            int sdlY = 0;
            SDL_GetMouseState(&sdlX, &sdlY);
            if (sdlX == x && sdlY == kHeight - y)
                return;
            SDL_Delay(2);
        }
    }

    // A press (or release) of button at the pointer through the event pump.
    static void PushButton(int button, bool press)
    {
        int sdlX = 0;
        int sdlY = 0;
        SDL_GetMouseState(&sdlX, &sdlY);
        SDL_Event event = {};
        event.button =
            MouseEvent(press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, static_cast<Uint8>(button), sdlX, sdlY);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
        PumpEvents();
    }

    // A press and release of button at window point (x, y).
    static void ClickAt(int x, int y, int button = SDL_BUTTON_LEFT)
    {
        MoveMouseTo(x, y);
        PushButton(button, true);
        PushButton(button, false);
    }

    // The same at the centre of widget.
    static void ClickOn(const ObjectClass* widget, int button = SDL_BUTTON_LEFT)
    {
        ClickAt(widget->GetScreenX() + widget->GetWidth() / 2, widget->GetScreenY() + widget->GetHeight() / 2, button);
    }

    // A press (or release) of key through the event pump with the modifier bits mod; unicode is
    // what SDL would give for the press.
    static void PushKeyEvent(int key, bool press, int mod = KMOD_NONE, int unicode = 0)
    {
        SDL_Event event = {};
        event.type = press ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.state = press ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = static_cast<SDLKey>(key);
        event.key.keysym.mod = static_cast<SDLMod>(mod);
        event.key.keysym.unicode = press ? static_cast<Uint16>(unicode) : 0;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
        PumpEvents();
    }

    // A press and a release of key.
    static void PushKey(int key, int mod = KMOD_NONE, int unicode = 0)
    {
        PushKeyEvent(key, true, mod, unicode);
        PushKeyEvent(key, false, mod, unicode);
    }

    PrivateTestDisplay display;
    FakeLoopClock clock{100000, 1700000000};
    std::vector<Root*> owned;
};
