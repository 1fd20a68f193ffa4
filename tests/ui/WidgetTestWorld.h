// The world most widget tests run in: a state object whose root viewport is the main window and
// the built-in skin in gSkin's place, and the mouse button events the tests hand to widgets.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextField.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include "WidgetTestHooks.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include "support/MouseEvents.h"
#include "support/TestWidgets.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

// Points the game log writer at the state's game log field while there is one, as the screens
// connect it; the other logs go nowhere.
inline void ConnectGameLogField()
{
    SetLogTargets({[](const char* text, int playerId, int cardId, int cardNamePos) {
                       if (gState != nullptr && gWidgetSlots(gState).gameLogField != nullptr)
                           gWidgetSlots(gState).gameLogField->AddLineWithCard(text, playerId, cardId, cardNamePos);
                   },
                   nullptr, nullptr, SetNeedsRedraw});
}

// A state object for a width x height screen whose root viewport (a Root) of that size is the
// main window, the built-in skin and the widget tests' hooks; the skin that was in place comes
// back at the end.
template <typename Root = ViewportClass>
class WidgetWorldTest : public WorkFolderTest
{
protected:
    explicit WidgetWorldTest(int width = 800, int height = 600)
    {
        skin.SetDefaultColors();
        previousSkin = gSkin;
        gSkin = &skin;
        gState->SetScreenWidth(width);
        gState->SetScreenHeight(height);
        root = new Root();
        root->Setup(nullptr, 0, 0, width, height);
        GetToolkitWindows().mainWindow = root;
        ClearNeedsRedraw();
    }

    ~WidgetWorldTest() override { EndWorld(); }

    // Frees the root (with its children) and the state and gives the skin back. Fixtures on a real
    // window call it before the window closes; later calls do nothing.
    void EndWorld()
    {
        if (mEnded)
            return;
        mEnded = true;
        delete root;
        root = nullptr;
        GetToolkitWindows().mainWindow = nullptr;
        state.Drop();
        gSkin = previousSkin;
        ClearNeedsRedraw();
    }

    WidgetTestHooks hooks;
    SkinClass skin;
    SkinClass* previousSkin = nullptr;
    Root* root = nullptr;
    TestState state;

private:
    bool mEnded = false;
};
