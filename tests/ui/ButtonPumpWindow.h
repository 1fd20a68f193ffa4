// A real window whose mouse events go through the event pump and the input dispatch, for the
// tests of buttons and the message box: a state object with a root viewport, the built-in skin
// and helpers that move the real pointer and push button events. The pointer is the display's
// one, shared by every test process running at the same time: each test places its window where
// no other test's window lies (below and right of the 1000 x 700 that windows opened at the
// screen's corner cover), so that nobody else's window or warp moves its pointer.
#pragma once

#include "core/EventPump.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "ui/Redraw.h"
#include "ui/Skin.h"
#include "ui/Viewport.h"

#include "DrawTestWindow.h"
#include "support/TestFolder.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class ButtonPumpTest : public WorkFolderTest
{
protected:
    // A window of width x height whose upper left corner lies at (screenX, screenY) of the display.
    ButtonPumpTest(int width, int height, int screenX, int screenY)
        : kWidth(width), kHeight(height), mScreenX(screenX), mScreenY(screenY)
    {
    }

    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        setenv("SDL_VIDEO_WINDOW_POS", (std::to_string(mScreenX) + "," + std::to_string(mScreenY)).c_str(), 1);
        const bool opened = OpenDrawTestWindow(kWidth, kHeight);
        unsetenv("SDL_VIDEO_WINDOW_POS");
        ASSERT_TRUE(opened) << SDL_GetError();
        gState = new StateClass();
        gState->SetScreenWidth(kWidth);
        gState->SetScreenHeight(kHeight);
        gSkin = new SkinClass();
        gSkin->SetDefaultColors();
        SetLoopClock(&clock);
        root = new ViewportClass();
        root->Setup(nullptr, 0, 0, kWidth, kHeight);
        gState->GetWidgets().mainWindow = root;
        DrainEvents();
        ClearNeedsRedraw();
    }

    void TearDown() override
    {
        SetLoopClock(nullptr);
        if (gState != nullptr)
            delete gState->GetWidgets().mainWindow;
        delete gState;
        gState = nullptr;
        delete gSkin;
        gSkin = nullptr;
        ClearNeedsRedraw();
        CloseDrawTestWindow();
    }

    const int kWidth;
    const int kHeight;

    static void DrainEvents()
    {
        SDL_PumpEvents();
        PumpEvents();
    }

    // Moves the real pointer to window point (x, y) (y from the bottom) and lets the pump see it.
    void MoveMouseTo(int x, int y) const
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

    static void PushButton(int button, bool press)
    {
        SDL_Event event = {};
        event.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.type = event.type;
        event.button.button = static_cast<Uint8>(button);
        event.button.state = press ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
        PumpEvents();
    }

    // A press and release of button at window point (x, y).
    void ClickAt(int x, int y, int button = SDL_BUTTON_LEFT) const
    {
        MoveMouseTo(x, y);
        PushButton(button, true);
        PushButton(button, false);
    }

    // The centre of widget in window coordinates.
    void ClickOn(const ObjectClass* widget, int button = SDL_BUTTON_LEFT) const
    {
        ClickAt(widget->GetScreenX() + widget->GetWidth() / 2, widget->GetScreenY() + widget->GetHeight() / 2,
                button);
    }

    FakeLoopClock clock{100000, 1700000000};
    ViewportClass* root = nullptr;

private:
    int mScreenX;
    int mScreenY;
};
