// A window with a state object, a skin, a fake clock and an empty root viewport, and helpers that
// hand mouse and key events to the widgets, for the tests of the text widgets and the scroll bar.
#pragma once

#include "core/LoopClock.h"
#include "core/State.h"
#include "platform/Clipboard.h"
#include "platform/Launch.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetInput.h"
#include "WidgetTestWorld.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

// Web addresses and files handed to the platform's opener during a test.
inline std::vector<std::string> gOpenedPaths;

inline void RecordLaunch(const std::vector<std::string>& arguments)
{
    if (!arguments.empty())
        gOpenedPaths.push_back(arguments.back());
}

class TextWidgetTest : public WidgetWorldTest<>
{
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    TextWidgetTest() : WidgetWorldTest(kWidth, kHeight) {}

    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        SetLoopClock(&clock);
        PlatformSetClipboardSelectionName(("TV_TEXT_TEST_" + std::to_string(getpid())).c_str());
        gOpenedPaths.clear();
        PlatformSetLaunchHook(RecordLaunch);
        SDL_EnableUNICODE(1);
        // What the display sent while the window opened is dropped, not dispatched.
        SDL_PumpEvents();
        SDL_Event stale;
        while (SDL_PeepEvents(&stale, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {}
        ClearNeedsRedraw();
    }

    void TearDown() override
    {
        PlatformSetLaunchHook(nullptr);
        PlatformSetClipboardSelectionName(nullptr);
        SetLoopClock(nullptr);
        EndWorld();
        CloseDrawTestWindow();
    }

    // Adds widget to the root viewport at (x, y, width, height), y counted upward.
    template <typename Widget>
    Widget* Add(Widget* widget, int x, int y, int width, int height)
    {
        root->AddChild(widget);
        widget->PlaceInParent(root, x, y, width, height);
        return widget;
    }

    // Mouse events go to the widgets with their position: the pump would read SDL's pointer,
    // which tests running side by side on one display move under each other.

    // The pointer moves to (x, y), y counted upward, with no button held.
    void MovePointer(int x, int y)
    {
        pointerX = x;
        pointerY = y;
        SendMouseHover(x, kHeight - y);
    }

    // A button event at the pointer, as SDL reports it: buttons 1 to 3 go to the button handler,
    // the wheel down on its press and the wheel up on its release (as the pump takes them).
    void PushButton(Uint8 type, Uint8 button)
    {
        const SDL_MouseButtonEvent event = MouseEvent(type, button, pointerX, kHeight - pointerY);
        if (button <= SDL_BUTTON_RIGHT)
            SendMouseButton(event, pointerX, kHeight - pointerY);
        else if (button == (type == SDL_MOUSEBUTTONDOWN ? SDL_BUTTON_WHEELDOWN : SDL_BUTTON_WHEELUP))
            SendMouseWheel(event, pointerX, kHeight - pointerY);
    }

    // Motion to (x, y) with a button held.
    void DragTo(int x, int y)
    {
        pointerX = x;
        pointerY = y;
        SendMouseDrag(x, kHeight - y);
    }

    // A press and a release of button at (x, y), y counted upward.
    void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        MovePointer(x, y);
        PushButton(SDL_MOUSEBUTTONDOWN, button);
        PushButton(SDL_MOUSEBUTTONUP, button);
    }

    // A wheel notch (SDL_BUTTON_WHEELUP or SDL_BUTTON_WHEELDOWN) at (x, y).
    void Wheel(int x, int y, Uint8 button)
    {
        MovePointer(x, y);
        PushButton(SDL_MOUSEBUTTONDOWN, button);
        PushButton(SDL_MOUSEBUTTONUP, button);
    }

    static SDL_Event MakeKeyEvent(Uint8 type, SDLKey key, int mod)
    {
        SDL_Event event = {};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = static_cast<SDLMod>(mod);
        event.key.keysym.unicode = type == SDL_KEYDOWN && key < 128 ? static_cast<Uint16>(key) : 0;
        return event;
    }

    // Presses and releases key with the modifier bits mod, at SDL's pointer as the pump takes it.
    static void Key(SDLKey key, int mod = KMOD_NONE)
    {
        int x = 0;
        int sdlY = 0;
        SDL_GetMouseState(&x, &sdlY);
        for (Uint8 type : {Uint8(SDL_KEYDOWN), Uint8(SDL_KEYUP)})
            SendKey(MakeKeyEvent(type, key, mod).key, x, sdlY);
    }

    // The same with the pointer at (x, y) for the widgets that look where it is.
    void KeyAt(SDLKey key, int x, int y, int mod = KMOD_NONE)
    {
        pointerX = x;
        pointerY = y;
        for (Uint8 type : {Uint8(SDL_KEYDOWN), Uint8(SDL_KEYUP)})
            SendKey(MakeKeyEvent(type, key, mod).key, x, kHeight - y);
    }

    // Types text of lower-case letters, digits, spaces and unshifted punctuation key by key.
    void Type(const std::string& text)
    {
        for (char c : text)
            Key(static_cast<SDLKey>(static_cast<unsigned char>(c)));
    }

    FakeLoopClock clock;
    int pointerX = 0;
    int pointerY = 0;
};
