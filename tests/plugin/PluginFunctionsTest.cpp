// Binding card and general functions: kind slots and keyword-form lines.
#include "PluginTestSupport.h"

#include "core/CardChanges.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Binds functions to numbered slots, either by kind or from a keyword and its argument text, then
// reads the slots back. The keyword binders return true when they refuse a line and false when
// they accept it, so EXPECT_FALSE marks the good lines. An argument text starts with a quoted
// label and a button flag of 0 or 1, followed by whatever numbers or words the keyword takes.
// Transfer functions also fill a separate transfer table, whose index comes from the number in the
// keyword and not from the slot.
class PluginFunctionsTest : public PluginTest
{
};

TEST_F(PluginFunctionsTest, QuarterTurnNeedsANinetyDegreeKind)
{
    PluginClass& plugin = Plugin();
    EXPECT_FALSE(plugin.HasQuarterTurnFunctions());
    // A rotation to 0 degrees does not count as a quarter turn; the one to 270 does.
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
    EXPECT_EQ(plugin.GetCardFunctionBoundKind(0), kChangeRotate90);
    // A keyword line sets the bound kind and the kind's slot, but leaves this other kind value at
    // 0.
    EXPECT_EQ(plugin.GetCardFunctionKind(0), 0);
    EXPECT_EQ(plugin.GetCardFunctionKindSlot(kChangeRotate90), 0);

    // Refused in turn: a flag that is not a number, a keyword in lower case, an unknown keyword, a
    // label without quotes and an argument too many. Slot 1 stays unbound throughout.
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("MAKERIGHT90DEGREES", "\"Tap\" yes", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("makeright90degrees", "\"Tap\" 1", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("HOVER", "\"Hover\" 1", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("TURNOVER", "Flip 1", 1));
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("TURNOVER", "\"Flip\" 1 2", 1));
    EXPECT_EQ(plugin.GetCardFunctionBoundKind(1), 0);

    // A tab separates arguments as well as a space does. Counter index 6 is green, and the two
    // numbers are its x and y.
    EXPECT_FALSE(plugin.BindCardFunctionKeyword("ADDCOUNTERGREEN", "\"Grow\"\t0 0.25 0.75", 2));
    EXPECT_FLOAT_EQ(plugin.GetCounterPositionX(6), 0.25f);
    EXPECT_FLOAT_EQ(plugin.GetCounterPositionY(6), 0.75f);
    // The button flag of a position form is set before its numbers are read.
    EXPECT_TRUE(plugin.BindCardFunctionKeyword("EDITNOTE", "\"Note\" 1 0.5", 3));
    EXPECT_TRUE(plugin.IsCardFunctionButton(3));
    // The line gives one coordinate instead of two, so no kind is bound.
    EXPECT_EQ(plugin.GetCardFunctionBoundKind(3), 0);
}

TEST_F(PluginFunctionsTest, GeneralFunctionKeywordLines)
{
    PluginClass& plugin = Plugin();
    EXPECT_FALSE(plugin.BindGeneralFunctionKeyword("DRAWCARD", "\"Draw\" 1", 0));
    EXPECT_TRUE(plugin.HasDrawCardFunction());
    EXPECT_EQ(GeneralFunctionRun(plugin, 0), std::make_pair(1, -1));
    EXPECT_TRUE(plugin.BindGeneralFunctionKeyword("ROLLD7", "\"Roll\" 1", 1));
    EXPECT_TRUE(plugin.BindGeneralFunctionKeyword("drawcard", "\"Draw\" 1", 1));

    // Slot 1 gets transfer index 2, one less than the 3 in the keyword. After the flag come source
    // owner -1, zone 2 and position top, stored as T, then destination owner -2, zone 0 and
    // facedown, stored as D.
    EXPECT_FALSE(plugin.BindGeneralFunctionKeyword("TRANSFERCARD3", "\"Play\" 0 -1 2 top -2 0 facedown", 1));
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(1), "Play");
    EXPECT_FALSE(plugin.IsGeneralFunctionButton(1));
    EXPECT_EQ(GeneralFunctionRun(plugin, 1), TransferRun(2));
    EXPECT_EQ(plugin.GetTransferSourceOwner(2), kTransferPerformer);
    EXPECT_EQ(plugin.GetTransferSourceZone(2), 2);
    EXPECT_EQ(plugin.GetTransferSourcePosition(2), 'T');
    EXPECT_EQ(plugin.GetTransferDestinationOwner(2), kTransferTable);
    EXPECT_EQ(plugin.GetTransferDestinationZone(2), 0);
    EXPECT_EQ(plugin.GetTransferDestinationPosition(2), 'D');

    // A transfer line refused part-way keeps what it stored before the bad argument.
    EXPECT_TRUE(plugin.BindGeneralFunctionKeyword("TRANSFERCARD1", "\"Move\" 1 3 4 sideways -1 0 t", 2));
    // The slot already runs transfer 0 although the line was refused: owner 3 and zone 4 were read
    // before "sideways" failed, and the position stayed 0.
    EXPECT_EQ(GeneralFunctionRun(plugin, 2), TransferRun(0));
    EXPECT_EQ(plugin.GetTransferSourceZone(0), 4);
    EXPECT_EQ(plugin.GetTransferSourcePosition(0), 0);
    // The 10 is read as a whole number, giving index 9, and a single lower-case letter serves as a
    // position.
    EXPECT_FALSE(plugin.BindGeneralFunctionKeyword("TRANSFERCARD10", "\"Last\" 1 -7 0 R -1 1 b", 3));
    EXPECT_EQ(plugin.GetTransferDestinationPosition(9), 'B');
}

}  // namespace
