// Tests of the ignore list: names without regard to case and its file.
#include "server/IgnoreList.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(IgnoreListTest, NamesCompareWithoutCaseAndTheLaterSpellingStays)
{
    IgnoreRecordClass list;
    EXPECT_EQ(list.AddOrReplace("troll"), -1);
    EXPECT_EQ(list.AddOrReplace("pest"), -1);
    // The name is found whatever its case, so the new spelling takes over entry 0: the call
    // returns that index instead of -1 and the count stays 2.
    EXPECT_EQ(list.AddOrReplace("TROLL"), 0);
    ASSERT_EQ(list.GetNumEntries(), 2);
    EXPECT_STREQ(list.GetEntry(0), "TROLL");
    EXPECT_EQ(list.GetEntry(2), nullptr);
    EXPECT_EQ(list.GetEntry(-1), nullptr);
    EXPECT_EQ(list.FindIndexByName("Pest"), 1);
    list.RemoveAt(0);
    EXPECT_EQ(list.FindIndexByName("troll"), -1);
    EXPECT_EQ(list.FindIndexByName("pest"), 0);
}

TEST(IgnoreListTest, SavedListReadsBackAndBadLinesAreSkipped)
{
    TestFolder folder;
    IgnoreRecordClass list;
    list.AddOrReplace("Ann");
    // CR and LF each turn into a space, which keeps a name on one line of the file; hence two
    // spaces between Bob and Cy.
    list.AddOrReplace("Bob\r\nCy");
    list.Save();
    EXPECT_EQ(folder.ReadFile("secure/IgnoreList.txt"), "Ann\r\nBob  Cy\r\n");

    const std::string longLine(255, 'x');
    // Of the six lines, the empty one and the 255 character one are dropped, 254 is still taken,
    // ONE replaces one at index 0, and two counts without a line end.
    folder.WriteFile("secure/IgnoreList.txt", "one\r\n\n" + longLine + "\n" + std::string(254, 'y') + "\nONE\ntwo");
    list.Load();
    ASSERT_EQ(list.GetNumEntries(), 3);
    EXPECT_STREQ(list.GetEntry(0), "ONE");
    EXPECT_EQ(std::string(list.GetEntry(1)), std::string(254, 'y'));
    EXPECT_STREQ(list.GetEntry(2), "two");

    std::remove("secure/IgnoreList.txt");
    list.Load();
    EXPECT_EQ(list.GetNumEntries(), 0);
}

}  // namespace
