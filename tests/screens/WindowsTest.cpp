// Tests of what the windows' builder installs in the widget layer besides the windows.
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the windows, adds a plain list to the main window and sends it the same wheel event three
// times, changing only the current screen and the lock flag in between. The first visible row
// carries over from step to step, so the expected 0, 1 and 2 show one event held and two let
// through.
class WindowsTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(WindowsTest, TheDeckEditorsWheelLockHoldsEveryListWhileItsViewShows)
{
    BuildAllWindows();
    auto* list = new SpreadSheetClass();
    GetWidgets().mainWindow->AddChild(list);
    list->AddColumn("Name");
    list->SetupSpreadSheet(GetWidgets().mainWindow, 10, 10, 300, 100);
    // Forty rows are far more than a list 100 high is meant to show at once, which leaves room to
    // scroll.
    for (int i = 0; i < 40; ++i) {
        SpreadSheetEntryClass row;
        row.AddCell(std::to_string(i).c_str());
        list->AppendRow(row);
    }
    SDL_MouseButtonEvent wheel = {};
    wheel.type = SDL_MOUSEBUTTONDOWN;
    wheel.button = SDL_BUTTON_WHEELDOWN;

    gState->SetCurrentScreen(kDeckEditorView);
    gState->GetProgramState().isDeckEditorWheelLocked = true;
    // The point 50, 50 lies inside the list's box, which starts at 10, 10.
    list->OnMouseWheel(wheel, 50, 50);
    EXPECT_EQ(list->GetFirstVisibleRow(), 0) << "held in the deck editor";

    gState->SetCurrentScreen(kGameTableView);
    list->OnMouseWheel(wheel, 50, 50);
    EXPECT_EQ(list->GetFirstVisibleRow(), 1) << "the lock is the deck editor's only";

    // Back on the screen that held the wheel, so the flag alone makes the difference now.
    gState->SetCurrentScreen(kDeckEditorView);
    gState->GetProgramState().isDeckEditorWheelLocked = false;
    list->OnMouseWheel(wheel, 50, 50);
    EXPECT_EQ(list->GetFirstVisibleRow(), 2);
}

}  // namespace
