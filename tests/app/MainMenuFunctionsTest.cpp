/*
 * Checks the main menu's table of entries, which GetMainMenuFunction reads by index, handing back
 * an action and writing its label. The fixture finds an entry by label, runs it and compares the
 * global state before and after. The plain tests look at the table alone: indexes 0 to 22 have an
 * action and a label of their own, indexes outside have neither.
 */
#include "core/MainMenuServices.h"

#include "core/Files.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "prefs/Preferences.h"
#include "screens/Screens.h"
#include "ui/TextField.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// A fresh state object with its windows built.
class MainMenuEntryTest : public WorkFolderTest
{
protected:
    // Members are constructed before this body runs, so the TestState is in place when the windows
    // are built.
    MainMenuEntryTest() { BuildAllWindows(); }

    // Runs the entry the menu shows under label; false when there is none.
    static bool Run(const std::string& label)
    {
        std::string shown;
        // The first index without an action ends the search, so an entry behind a gap would not be
        // found.
        for (int i = 0; MainMenuFunction action = GetMainMenuFunction(i, shown); ++i) {
            if (shown == label) {
                action();
                return true;
            }
        }
        return false;
    }

    static TextFieldClass& GameLog() { return *gState->GetWidgets().gameLogField; }

    TestState state;
};

TEST_F(MainMenuEntryTest, EntriesDoWhatTheirLabelsSay)
{
    struct Case
    {
        const char* label;
        std::function<void()> prepare;
        std::function<bool()> isDone;
    };
    const Case cases[] = {
        {"Edit Preferences...", [] { gState->SetCurrentScreen(kGameTableView); },
         [] { return gState->GetCurrentScreen() == kPreferencesView; }},
        {"Save Preferences", [] {}, [] { return FileExists(kPreferencesPath); }},
        {"Take Screenshot", [] {}, [] { return gState->GetIsScreenshotRequested(); }},
        {"Clear Log", [] { GameLog().AddLine("old news"); }, [] { return GameLog().GetNumEntries() == 0; }},
        {"Disconnect from Game", [] { gState->GetGame().GetPlayerList().Clear(); },
         [] { return gState->GetGame().GetIsOffline() && gState->GetGame().GetPlayerList().GetNumEntries() == 2; }},
    };
    for (const Case& c : cases) {
        c.prepare();
        // Were the result there beforehand, the check after the run would prove nothing. The cases
        // share one state and run in order.
        ASSERT_FALSE(c.isDone()) << c.label;
        ASSERT_TRUE(Run(c.label)) << c.label;
        EXPECT_TRUE(c.isDone()) << c.label;
    }
}

TEST(MainMenuFunctionsTest, TheMenusEntriesHaveDistinctLabelsAndAnActionEach)
{
    std::set<std::string> labels;
    for (int i = 0; i < 23; ++i) {
        std::string label;
        EXPECT_NE(GetMainMenuFunction(i, label), nullptr) << i;
        EXPECT_FALSE(label.empty()) << i;
        EXPECT_TRUE(labels.insert(label).second) << label;
    }
}

TEST(MainMenuFunctionsTest, IndexOutsideTheMenuHasNoAction)
{
    for (int index : {-1, 23, 1000}) {
        // Starts non-empty, so that the check below shows the call empties the label.
        std::string label = "old";
        EXPECT_EQ(GetMainMenuFunction(index, label), nullptr) << index;
        EXPECT_EQ(label, "");
    }
}

}  // namespace
