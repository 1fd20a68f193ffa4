// Binding card and general functions: kind slots, keyword-form lines and running functions.
#include "PluginTestSupport.h"

#include "core/CardChanges.h"
#include "plugin/PluginFunctions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

class PluginFunctionsTest : public PluginTest
{
};

TEST_F(PluginFunctionsTest, KindsBindTheirActions)
{
    EXPECT_EQ(GetCardFunctionApplyAction(kChangeTurnOver), &TurnOverSelectionFunction);
    EXPECT_EQ(GetCardFunctionModeAction(kChangeNote), &EditNoteFunction);
    EXPECT_EQ(GetCardFunctionApplyAction(kChangeClear), &ClearSelectedCardsFunction);
    EXPECT_NE(GetCardFunctionApplyAction(kChangeAddCounterBlack), nullptr);
    EXPECT_NE(GetCardFunctionApplyAction(kChangeAddCounterBlack), GetCardFunctionApplyAction(kChangeAddCounterWhite));
    EXPECT_NE(GetCardFunctionModeAction(kChangeRemoveCounterViolet), nullptr);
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

TEST_F(PluginFunctionsTest, QuarterTurnNeedsANinetyDegreeKind)
{
    PluginClass& plugin = Plugin();
    EXPECT_FALSE(plugin.HasQuarterTurnFunctions());
    plugin.BindCardFunctionKind(0, kChangeRotate0);
    EXPECT_FALSE(plugin.HasQuarterTurnFunctions());
    plugin.BindCardFunctionKind(1, kChangeRotate270);
    EXPECT_TRUE(plugin.HasQuarterTurnFunctions());
}

TEST_F(PluginFunctionsTest, CardFunctionKeywordLines)
{
    PluginClass& plugin = Plugin();
    EXPECT_FALSE(plugin.BindCardFunctionKeyword("MAKERIGHT90DEGREES", "\"Tap\" 1", 0));
    EXPECT_STREQ(plugin.GetCardFunctionLabel(0), "Tap");
    EXPECT_TRUE(plugin.IsCardFunctionButton(0));
    EXPECT_EQ(plugin.GetCardFunctionCallback(0), GetCardFunctionApplyAction(kChangeRotate90));
    EXPECT_EQ(plugin.GetCardFunctionKind(0), 0);
    EXPECT_EQ(plugin.GetCardFunctionKindSlot(kChangeRotate90), 0);

    EXPECT_TRUE(plugin.BindCardFunctionKeyword("MAKERIGHT90DEGREES", "\"Tap\" yes", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("makeright90degrees", "\"Tap\" 1", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("HOVER", "\"Hover\" 1", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("TURNOVER", "Flip 1", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("TURNOVER", "\"Flip\" 1 2", 1));
    EXPECT_EQ(plugin.GetCardFunctionCallback(1), nullptr);

    EXPECT_FALSE(plugin.BindCardFunctionKeyword("ADDCOUNTERGREEN", "\"Grow\"\t0 0.25 0.75", 2));
    EXPECT_FLOAT_EQ(plugin.GetCounterPositionX(6), 0.25f);
    EXPECT_FLOAT_EQ(plugin.GetCounterPositionY(6), 0.75f);
    // The button flag of a position form is set before its numbers are read.
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("EDITNOTE", "\"Note\" 1 0.5", 3));
    EXPECT_TRUE(plugin.IsCardFunctionButton(3));
    EXPECT_EQ(plugin.GetCardFunctionCallback(3), nullptr);
}

TEST_F(PluginFunctionsTest, GeneralFunctionKeywordLines)
{
    PluginClass& plugin = Plugin();
    EXPECT_FALSE(plugin.BindGeneralFunctionKeyword("DRAWCARD", "\"Draw\" 1", 0));
    EXPECT_TRUE(plugin.HasDrawCardFunction());
    EXPECT_EQ(plugin.GetGeneralFunctionCallback(0), &DrawOneCardFunction);
    EXPECT_TRUE(plugin.BindGeneralFunctionKeyword("ROLLD7", "\"Roll\" 1", 1));
    EXPECT_TRUE(plugin.BindGeneralFunctionKeyword("drawcard", "\"Draw\" 1", 1));

    EXPECT_FALSE(plugin.BindGeneralFunctionKeyword("TRANSFERCARD3", "\"Play\" 0 -1 2 top -2 0 facedown", 1));
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(1), "Play");
    EXPECT_FALSE(plugin.IsGeneralFunctionButton(1));
    EXPECT_EQ(plugin.GetGeneralFunctionCallback(1), GetTransferAction(2));
    EXPECT_EQ(plugin.GetTransferSourceOwner(2), kTransferPerformer);
    EXPECT_EQ(plugin.GetTransferSourceZone(2), 2);
    EXPECT_EQ(plugin.GetTransferSourcePosition(2), 'T');
    EXPECT_EQ(plugin.GetTransferDestinationOwner(2), kTransferTable);
    EXPECT_EQ(plugin.GetTransferDestinationZone(2), 0);
    EXPECT_EQ(plugin.GetTransferDestinationPosition(2), 'D');

    // A transfer line refused part-way keeps what it stored before the bad argument.
    EXPECT_TRUE(plugin.BindGeneralFunctionKeyword("TRANSFERCARD1", "\"Move\" 1 3 4 sideways -1 0 t", 2));
    EXPECT_EQ(plugin.GetGeneralFunctionCallback(2), GetTransferAction(0));
    EXPECT_EQ(plugin.GetTransferSourceZone(0), 4);
    EXPECT_EQ(plugin.GetTransferSourcePosition(0), 0);
    EXPECT_FALSE(plugin.BindGeneralFunctionKeyword("TRANSFERCARD10", "\"Last\" 1 -7 0 R -1 1 b", 3));
    EXPECT_EQ(plugin.GetTransferDestinationPosition(9), 'B');
}

TEST_F(PluginFunctionsTest, RunningFunctions)
{
    PluginClass& plugin = Plugin();
    plugin.ResetDefinitions();
    plugin.ParsePluginInfoBody("<cardfunction><kind>TURNOVER</kind></cardfunction>");
    EXPECT_FALSE(plugin.RunCardFunction(0));
    EXPECT_TRUE(plugin.RunCardFunction(1));
    EXPECT_TRUE(plugin.RunCardFunction(20));
    EXPECT_TRUE(plugin.RunCardFunction(-1));
    EXPECT_TRUE(plugin.RunGeneralFunction(20));

    const int toggle = plugin.GetNumGeneralFunctions() - 2;
    ASSERT_STREQ(plugin.GetGeneralFunctionLabel(toggle), "Toggle Marking");
    EXPECT_EQ(gState->GetTableToolMode(), 0);
    EXPECT_FALSE(plugin.RunGeneralFunction(toggle));
    EXPECT_EQ(gState->GetTableToolMode(), 5);
    EXPECT_FALSE(plugin.RunGeneralFunction(toggle));
    EXPECT_EQ(gState->GetTableToolMode(), 0);
}

}  // namespace
