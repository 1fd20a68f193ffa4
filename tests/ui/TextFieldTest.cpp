#include "ui/TextField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFieldTest, LineLimitDropsTheOldestAndAViewAtTheEndFollowsIt)
{
    TextFieldClass field;
    field.SetMaxNumEntries(TextFieldClass::kLogLineLimit);
    field.SetHeight(10 * field.GetLineHeight() - 2);  // a page of 10 lines
    ASSERT_EQ(field.GetPageSize(), 10);
    for (int i = 0; i < 1000; ++i)
        field.AddLine(std::to_string(i).c_str());
    EXPECT_EQ(field.GetFirstVisibleLine(), 990) << "the view kept showing the newest line";

    field.AddLineWithCard("newest", 2, 5, 1);
    ASSERT_EQ(field.GetNumEntries(), 1000);
    EXPECT_STREQ(field.GetLineText(0), "1");
    EXPECT_STREQ(field.GetLineText(999), "newest");
    EXPECT_EQ(field.GetLinePlayerId(999), 2);
    EXPECT_EQ(field.GetLineCardId(999), 5);
    EXPECT_EQ(field.GetLineCardNameBegin(999), 1);
    EXPECT_GE(field.GetLineTime(999), 0);
}

TEST(TextFieldTest, ViewScrolledUpStaysWhereItIs)
{
    TextFieldClass field;
    field.SetHeight(3 * field.GetLineHeight() - 2);
    for (int i = 0; i < 5; ++i)
        field.AddLine("line");
    field.SetFirstVisibleLine(0);
    field.AddLine("more");
    EXPECT_EQ(field.GetFirstVisibleLine(), 0);
}

TEST(TextFieldTest, InsertingAndInvalidIndexes)
{
    TextFieldClass field;
    field.SetMaxNumEntries(2);
    TextFieldEntryClass entry;
    entry.SetData("b");
    EXPECT_EQ(field.InsertLine(1, entry), -1) << "past the end";
    EXPECT_EQ(field.InsertLine(0, entry), 0);
    entry.SetData("a");
    EXPECT_EQ(field.InsertLine(0, entry), 1);
    entry.SetData("middle");
    EXPECT_EQ(field.InsertLine(1, entry), -1) << "inside a full field";
    EXPECT_STREQ(field.GetLineText(0), "a");

    EXPECT_EQ(field.GetLineText(2), nullptr);
    EXPECT_EQ(field.GetLineLength(-1), 0);
    EXPECT_EQ(field.GetLinePlayerId(2), -1);
    EXPECT_EQ(field.GetLineCardId(2), -1);
    EXPECT_EQ(field.GetLineTime(2), -1);
    EXPECT_EQ(field.GetLineCardNameBegin(2), -1);

    field.SetFirstVisibleLine(1);
    field.Clear();
    EXPECT_EQ(field.GetNumEntries(), 0);
    EXPECT_EQ(field.GetFirstVisibleLine(), 1) << "clearing keeps the first visible line";
}

}  // namespace
