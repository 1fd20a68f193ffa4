// The world of the menu, pull-down and pop-up tests: a state object whose 800 x 600 root viewport
// is the main window, the built-in skin and a fake clock; mouse events go to the widgets as SDL
// gives them (y counted from the top). The drawing fixture adds a real window.
#pragma once

#include "core/LoopClock.h"
#include "core/State.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetInput.h"
#include "WidgetTestWorld.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

class MenuInputTest : public WidgetWorldTest<>
{
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    MenuInputTest() : WidgetWorldTest(kWidth, kHeight) { SetLoopClock(&clock); }

    ~MenuInputTest() override { SetLoopClock(nullptr); }

    // Window coordinates (y upward) in, SDL's coordinates to the widgets.
    static void Button(Uint8 type, Uint8 button, int x, int y)
    {
        SendMouseButton(MouseEvent(type, button, x, kHeight - y), x, kHeight - y);
    }
    static void Press(int x, int y, Uint8 button = SDL_BUTTON_LEFT) { Button(SDL_MOUSEBUTTONDOWN, button, x, y); }
    static void Release(int x, int y, Uint8 button = SDL_BUTTON_LEFT) { Button(SDL_MOUSEBUTTONUP, button, x, y); }
    static void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        Press(x, y, button);
        Release(x, y, button);
    }
    static void Hover(int x, int y) { SendMouseHover(x, kHeight - y); }
    static void Drag(int x, int y) { SendMouseDrag(x, kHeight - y); }

    FakeLoopClock clock{100000, 1700000000};
};

// The same world on a real window of the same size, drawn with the frame.
class MenuDrawTest : public MenuInputTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        opened = true;
        ResizeWindow(kWidth, kHeight);
    }

    void TearDown() override
    {
        if (opened)
            CloseDrawTestWindow();
    }

    // The skin's colour of (type, state, component) as read back from the window.
    Rgb8 SkinPixel(int type, int state, int component) const
    {
        const ColorClass* color = gSkin->GetColor(type, state, component);
        return {color->GetRedByte(), color->GetGreenByte(), color->GetBlueByte()};
    }
    static bool Near(const Rgb8& pixel, const Rgb8& expected)
    {
        return IsNear(pixel, expected.red, expected.green, expected.blue);
    }

    bool opened = false;
};
