// Tests of the earlier program's main menu bar: its own pull-down list, no right-area toggle and
// no tooltips.
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/MainMenu.h"
#include "screens/Screens.h"
#include "ui/Menu.h"
#include "ui/Tab.h"
#include "ui/TextField.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EarlierMainMenu : public WorkFolderTest
{
protected:
    // The member state is constructed before this body runs, so the windows are built on a state
    // that already exists.
    EarlierMainMenu() { BuildAllWindows(); }

    TestState state;
};

TEST_F(EarlierMainMenu, ThePullDownHoldsTheEarlierListWithoutTooltipsOrRightAreaToggle)
{
    // The order matters: each label is compared with the menu entry of the same index, and the
    // caption "Main Menu>" counts as entry 0. A new entry in the middle shifts the ones after it,
    // including the index called at the end of the test.
    const char* const labels[] = {"Main Menu>",
                                  "Start Hosting Game...",
                                  "Join Network Game...",
                                  "Start Solitaire Game",
                                  "Disconnect",
                                  "New Game",
                                  "Save Game",
                                  "Load Saved Game",
                                  "Revert to AutoSave 1",
                                  "Revert to AutoSave 2",
                                  "Toggle Full Screen",
                                  "Clear Log",
                                  "Clear Table",
                                  "Edit Preferences...",
                                  "Save Preferences",
                                  "Check for updates",
                                  "Add Seat",
                                  "Remove Seat",
                                  "Quit"};
    const MainMenuWidgets& bar = gState->GetWidgets().mainMenuBar;
    auto* menu = static_cast<MenuClass*>(bar.pullDown);
    ASSERT_NE(menu, nullptr);
    // Stops here on a different count, since the loop runs to the menu's own count and would read
    // past labels if the menu were longer.
    ASSERT_EQ(menu->GetNumEntries(), static_cast<int>(std::size(labels)));
    for (int i = 0; i < menu->GetNumEntries(); ++i)
        EXPECT_STREQ(menu->GetEntryName(i), labels[i]) << i;
    // The tooltip is read through GetName, so an empty name means none, for the menu and for each
    // view tab.
    EXPECT_STREQ(menu->GetName(), "");
    for (const TabClass* tab : bar.viewTabs) {
        ASSERT_NE(tab, nullptr);
        EXPECT_STREQ(tab->GetName(), "") << tab->GetText();
    }
    EXPECT_EQ(gState->GetWidgets().rightAreaToggle, nullptr);

    // Index 3 is "Start Solitaire Game", counted from the caption at 0. Its function is called
    // directly, with no pointer input, and must leave its message as the last line of the game
    // log.
    menu->CallEntryFunction(3);
    const TextFieldClass& log = *gState->GetWidgets().gameLogField;
    // An empty log would make the index below -1.
    ASSERT_GT(log.GetNumEntries(), 0);
    EXPECT_STREQ(log.GetLineText(log.GetNumEntries() - 1), "Start Solitaire Game is not available yet.");
}

}  // namespace
