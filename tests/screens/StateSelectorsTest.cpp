// The state object's recent lists filled into their pull-down selectors and read back from them.
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "ui/menus/PullDownSelector.h"

#include "support/SelectorLabels.h"
#include "support/StateInFolderTest.h"
#include "screens/StateSelectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using StateSelectorsTest = StateInFolderTest;

TEST_F(StateSelectorsTest, FillAndReadBackSelectors)
{
    PullDownSelectorClass plugins;
    PullDownSelectorClass servers;
    GetWidgets().recentPluginNamesSelector = &plugins;
    GetWidgets().recentServerIPSelector = &servers;
    // An entry from before the fill; its absence from the labels below shows that filling replaces
    // the selector's entries instead of adding to them.
    plugins.FindOrAddEntry("left over");

    RecentList& names = state.GetRecentPluginNames();
    names.Set(0, "Quillmoor");
    // A blank name inside the counted range is skipped, so three slots give two labels.
    names.Set(1, "");
    names.Set(2, "Other");
    names.SetCount(3);
    FillRecentPluginNamesSelector(state);
    EXPECT_EQ(SelectorLabels(plugins), (std::vector<std::string>{"Quillmoor", "Other"}));

    // Added addresses go to the front, so the later one is expected first.
    state.AddRecentServerIP("192.0.2.1");
    state.AddRecentServerIP("192.0.2.2");
    FillRecentServerIPSelector(state);
    EXPECT_EQ(SelectorLabels(servers), (std::vector<std::string>{"192.0.2.2", "192.0.2.1"}));

    // The user picks a different order in the selector; reading back takes it over.
    plugins.Clear();
    for (const char* label : {"Other", "Quillmoor", "Third"})
        plugins.FindOrAddEntry(label);
    ReadRecentPluginNamesFromSelector(state);
    EXPECT_EQ(names.GetCount(), 3);
    EXPECT_STREQ(state.GetRecentPluginName(0), "Other");
    EXPECT_STREQ(state.GetRecentPluginName(2), "Third");
}

// No selector is assigned here. A read that took a missing selector for an empty one would wipe
// the list, so the count of 1 must survive both directions.
TEST_F(StateSelectorsTest, SelectorOperationsWithoutASelectorChangeNothing)
{
    state.AddRecentPluginName("Quillmoor");
    FillRecentPluginNamesSelector(state);
    ReadRecentPluginNamesFromSelector(state);
    ReadRecentSkinsFromSelector(state);
    EXPECT_EQ(state.GetRecentPluginNames().GetCount(), 1);
}

// Of 20 entries the first 15 are kept in order, so slot 14 holds "skin14" and "skin15" to "skin19"
// are dropped.
TEST_F(StateSelectorsTest, ReadBackKeepsAtMostTheListsSlots)
{
    PullDownSelectorClass skins;
    GetWidgets().recentSkinsSelector = &skins;
    for (int i = 0; i < 20; ++i)
        skins.FindOrAddEntry(("skin" + std::to_string(i)).c_str());
    ReadRecentSkinsFromSelector(state);
    EXPECT_EQ(state.GetNumRecentSkins(), 15);
    EXPECT_STREQ(state.GetRecentSkin(14), "skin14");
}

}  // namespace
