/*
 * Pins the fixed numbers the font returns for row heights, text widths and margins, including kind
 * 0 and a negative kind.
 */
#include "ui/draw/FontMetrics.h"

#include <gtest/gtest.h>

TEST(FontClass, LineHeightsKnowOnlyTwoValues)
{
    const FontClass font;
    EXPECT_EQ(font.GetLineHeight(1), 10);
    EXPECT_EQ(font.GetLineHeight(2), 10);
    for (int kind : {0, 3, 4, 5, 6, 7, 8, -1}) {
        EXPECT_EQ(font.GetLineHeight(kind), 12) << kind;
    }
}

TEST(FontClass, TextWidthsAreMeasuredInKindOne)
{
    const FontClass font;
    EXPECT_EQ(font.GetTextWidth(1, "Mi"), 11);
    // Kind 2 adds 6 to the kind 1 width: 11 becomes 17, and the empty string gives 6.
    EXPECT_EQ(font.GetTextWidth(2, "Mi"), 17);
    EXPECT_EQ(font.GetTextWidth(5, "Mi"), 11);
    EXPECT_EQ(font.GetTextWidth(0, "Mi"), 11);
    EXPECT_EQ(font.GetTextWidth(1, ""), 0);
    EXPECT_EQ(font.GetTextWidth(2, ""), 6);
}

TEST(FontClass, MarginForFlag)
{
    const FontClass font;
    EXPECT_EQ(font.GetMarginForFlag(false), 10);
    EXPECT_EQ(font.GetMarginForFlag(true), 0);
}
