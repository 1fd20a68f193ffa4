// The table actions of the plug-in's functions: each kind's actions, the actions a read plug-in's
// functions find, and running them.
#include "plugin/PluginTestSupport.h"

#include "core/CardChanges.h"
#include "table/DrawCards.h"
#include "table/PluginFunctionActions.h"
#include "table/SelectionFunctions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Checks how a plug-in function's kind leads to the table action that runs it. The first test asks
// the lookups by kind and compares the function pointers they return. The second parses a small
// plug-in text and expects the same pointers when asking by a function's position in that plug-in.
// The last runs functions by position and watches the return value and the table tool mode that
// marking changes.
class PluginFunctionActionsTest : public PluginTest
{
};

TEST_F(PluginFunctionActionsTest, KindsBindTheirActions)
{
    EXPECT_EQ(GetCardFunctionApplyAction(kChangeTurnOver), &TurnOverSelectionFunction);
    EXPECT_EQ(GetCardFunctionModeAction(kChangeNote), &EditNoteFunction);
    EXPECT_EQ(GetCardFunctionApplyAction(kChangeClear), &ClearSelectedCardsFunction);
    EXPECT_NE(GetCardFunctionApplyAction(kChangeAddCounterBlack), nullptr);
    EXPECT_NE(GetCardFunctionApplyAction(kChangeAddCounterBlack), GetCardFunctionApplyAction(kChangeAddCounterWhite));
    EXPECT_NE(GetCardFunctionModeAction(kChangeRemoveCounterViolet), nullptr);
    // These kinds bind neither an apply nor a mode action, and a kind one past the last must give
    // null as well.
    for (int kind : std::initializer_list<int>{kChangeNone, kChangeSetCounterBlack, kChangeSetCounterBlue, kChangePeek,
                                               kLastCardChange + 1}) {
        EXPECT_EQ(GetCardFunctionApplyAction(kind), nullptr) << kind;
        EXPECT_EQ(GetCardFunctionModeAction(kind), nullptr) << kind;
    }
    EXPECT_EQ(GetGeneralFunctionAction(1), &DrawOneCardFunction);
    EXPECT_EQ(GetGeneralFunctionAction(12), GetGeneralFunctionAction(13));
    EXPECT_NE(GetGeneralFunctionAction(4), GetGeneralFunctionAction(5));
    EXPECT_EQ(GetGeneralFunctionAction(22), nullptr);
    EXPECT_EQ(GetTransferAction(10), nullptr);
    EXPECT_NE(GetTransferAction(0), GetTransferAction(1));
}

TEST_F(PluginFunctionActionsTest, ReadFunctionsFindTheActionsOfWhatTheyWereBoundTo)
{
    PluginClass& plugin = Plugin();
    plugin.ResetDefinitions();
    plugin.ParsePluginInfoBody("<gamezone><label>Hand</label></gamezone><gamezone><label>Pile</label></gamezone>"
                               "<generalfunction><kind>DRAWCARD</kind></generalfunction>"
                               "<generalfunction><kind>TRANSFERCARD</kind></generalfunction>"
                               "<cardfunction><kind>TURNOVER</kind></cardfunction>"
                               "<cardfunction><kind>SETCOUNTERRED</kind></cardfunction>");
    // The text defines two general functions, yet four are counted: toggle marking and clear
    // arrows follow the plug-in's own, at positions 2 and 3.
    ASSERT_EQ(plugin.GetNumGeneralFunctions(), 4);
    EXPECT_EQ(GetGeneralFunctionCallback(plugin, 0), &DrawOneCardFunction);
    EXPECT_EQ(GetGeneralFunctionCallback(plugin, 1), GetTransferAction(0));
    EXPECT_EQ(GetGeneralFunctionCallback(plugin, 2), &ToggleMarkingFunction);
    EXPECT_EQ(GetGeneralFunctionCallback(plugin, 3), &ClearArrowsFunction);
    EXPECT_EQ(GetGeneralFunctionCallback(plugin, 4), nullptr);
    EXPECT_EQ(GetCardFunctionCallback(plugin, 0), &TurnOverSelectionFunction);
    EXPECT_EQ(GetCardFunctionModeCallback(plugin, 0), GetCardFunctionModeAction(kChangeTurnOver));
    // SETCOUNTERRED is a kind without an action, so both lookups give null for it.
    EXPECT_EQ(GetCardFunctionCallback(plugin, 1), nullptr);
    EXPECT_EQ(GetCardFunctionModeCallback(plugin, 1), nullptr);
}

TEST_F(PluginFunctionActionsTest, RunningFunctions)
{
    PluginClass& plugin = Plugin();
    plugin.ResetDefinitions();
    plugin.ParsePluginInfoBody("<cardfunction><kind>TURNOVER</kind></cardfunction>");
    // False comes back for the one function that has an action; positions with none, past the end
    // or negative, give true.
    EXPECT_FALSE(RunCardFunction(plugin, 0));
    EXPECT_TRUE(RunCardFunction(plugin, 1));
    EXPECT_TRUE(RunCardFunction(plugin, 20));
    EXPECT_TRUE(RunCardFunction(plugin, -1));
    EXPECT_TRUE(RunGeneralFunction(plugin, 20));

    // The two added functions end the list, so the toggle sits at the count minus 2 however many
    // functions the plug-in defines itself.
    const int toggle = plugin.GetNumGeneralFunctions() - 2;
    ASSERT_STREQ(plugin.GetGeneralFunctionLabel(toggle), "Toggle Marking");
    EXPECT_EQ(gState->GetTableToolMode(), 0);
    // Another tool's mode gives way to marking.
    gState->SetTableToolMode(1);
    EXPECT_FALSE(RunGeneralFunction(plugin, toggle));
    EXPECT_EQ(gState->GetTableToolMode(), 5);
    // The second run takes the path without a plug-in argument and switches marking off: the mode
    // goes from 5 to 0, not back to the earlier 1.
    RunBoundGeneralFunction(toggle);
    EXPECT_EQ(gState->GetTableToolMode(), 0);
}

}  // namespace
