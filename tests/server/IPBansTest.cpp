// Tests of the ban list: its file, the expiry of bans by date and the server log lines.
#include "server/IPBans.h"

#include "support/CapturedLogLines.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Leaves a test to give what matters to it: the address, the date as year, month and day, and the
// days, where 0 means a permanent ban. The banner is the same throughout.
IPBanClass MakeBan(const char* ip, const char* date, int days, const char* name = "spam")
{
    IPBanClass ban;
    ban.SetIP(ip);
    ban.SetDate(date);
    ban.SetDuration(days);
    ban.SetName(name);
    ban.SetBanner("Root");
    return ban;
}

// Lists the addresses in list order, so that comparisons also catch an entry that changed its
// place.
std::vector<std::string> IPsOf(const IPBanRecordClass& bans)
{
    std::vector<std::string> ips;
    for (int i = 0; i < bans.GetNumEntries(); ++i)
        ips.push_back(bans.GetEntry(i)->GetIP());
    return ips;
}

TEST(IPBansTest, BansExpireByTheDaysBetweenDates)
{
    struct Case
    {
        const char* issued;
        int days;
        const char* today;
        bool expired;
    };
    // A ban ends on the day that lies its full length after the date of issue. Seven days from
    // 12-03-01 still hold on the 7th, six days on, and are over on the 8th. From 12-01-30 one day
    // reaches the 31st and six more the 6th of February. A date that cannot be read counts as
    // expired.
    const Case cases[] = {
        {"12-03-01", 7, "12-03-07", false},
        {"12-03-01", 7, "12-03-08", true},
        {"12-01-30", 7, "12-02-05", false},
        {"12-01-30", 7, "12-02-06", true},  // across the end of a month
        {"12-12-28", 7, "13-01-04", true},  // and of a year
        {"10-01-01", 0, "19-12-31", false}, // permanent
        {"not a date", 7, "12-03-01", true},
    };
    TestState state;
    TestFolder folder;
    for (const Case& c : cases) {
        // New for each case, so that the first line is this case's own message.
        CapturedLogLines logs;
        IPBanRecordClass bans;
        bans.AddOrReplace(MakeBan("198.51.100.1", c.issued, c.days));
        EXPECT_EQ(bans.UpdateExpiredBans(c.today), c.expired ? 1 : 0) << c.issued << " " << c.today;
        EXPECT_EQ(bans.GetNumEntries(), c.expired ? 0 : 1);
        if (c.expired) {
            ASSERT_FALSE(logs.server.empty());
            EXPECT_EQ(logs.server[0], "BAN UPDATE: spam's 7 day ban issued " + std::string(c.issued) + " has just expired.");
        }
    }
}

TEST(IPBansTest, AdjacentExpiredBansGoInOnePassAndTheFileFollows)
{
    TestState state;
    TestFolder folder;
    IPBanRecordClass bans;
    // With today at 12-03-10 the second and third bans are 9 and 8 days old and allowed 2. They
    // stand side by side on purpose: a loop that removes one and then steps on would pass over the
    // next. The first has used 9 of its 30 days and the last is permanent.
    bans.AddOrReplace(MakeBan("1.1.1.1", "12-03-01", 30));
    bans.AddOrReplace(MakeBan("2.2.2.2", "12-03-01", 2));
    bans.AddOrReplace(MakeBan("3.3.3.3", "12-03-02", 2));
    bans.AddOrReplace(MakeBan("4.4.4.4", "12-03-01", 0));
    EXPECT_EQ(bans.UpdateExpiredBans("12-03-10"), 2);
    EXPECT_EQ(IPsOf(bans), (std::vector<std::string>{"1.1.1.1", "4.4.4.4"}));
    EXPECT_EQ(folder.ReadFile("secure/BanList.txt"),
              "1.1.1.1\t12-03-01\t30\tspam\tRoot\r\n4.4.4.4\t12-03-01\t0\tspam\tRoot\r\n");

    // Nothing expired: the file is not touched.
    folder.WriteFile("secure/BanList.txt", "kept");
    EXPECT_EQ(bans.UpdateExpiredBans("12-03-11"), 0);
    // A save would have replaced this text with the two remaining bans, so its survival shows that
    // none took place.
    EXPECT_EQ(folder.ReadFile("secure/BanList.txt"), "kept");
}

TEST(IPBansTest, FileLinesLoadWithTheirMends)
{
    TestState state;
    TestFolder folder;
    CapturedLogLines logs;
    const std::string longName(255, 'n');
    folder.WriteFile("secure/BanList.txt",
                     "5.5.5.5\t30-01-01\t\tforever\tRoot\r\n"   // empty duration: permanent
                     "6.6.6.6\t30-01-01\t3\t\tRoot\n"            // no name: skipped
                     "7.7.7.7\t30-01-01\t3\t" + longName + "\tRoot\n"  // too long: skipped, reading goes on
                     "8.8.8.8\t30-01-01\t3\tlate\tRoot\n"
                     "5.5.5.5\t30-01-01\t0\tagain\tMod\n"         // same IP replaces
                     "9.9.9.9\t30-01-01\t5\ttail\tRoot");          // last line without an end
    IPBanRecordClass bans;
    EXPECT_EQ(bans.Load(), 3);
    // The replaced ban keeps its place at the front, now with the name and banner of the later
    // line.
    EXPECT_EQ(IPsOf(bans), (std::vector<std::string>{"5.5.5.5", "8.8.8.8", "9.9.9.9"}));
    EXPECT_STREQ(bans.GetEntry(0)->GetName(), "again");
    EXPECT_STREQ(bans.GetEntry(0)->GetBanner(), "Mod");
    EXPECT_EQ(bans.GetEntry(0)->GetDuration(), 0);
    EXPECT_EQ(bans.FindIndexByIP("8.8.8.8"), 1);
    // The whole address has to match; the beginning of one is not enough.
    EXPECT_EQ(bans.FindIndexByIP("8.8.8"), -1);

    bans.PrintToServerLog();
    // One line for the count and one for each of the three bans, so index 2 is the second ban.
    ASSERT_EQ(logs.server.size(), 4u);
    EXPECT_EQ(logs.server[0], "There are currently 3 banned IPs.");
    EXPECT_EQ(logs.server[2], "IP:8.8.8.8, Date:30-01-01, Duration:3, Name:late, Banner:Root.");

    // A name with a tab or line end cannot add a field or a line to the file.
    IPBanRecordClass forged;
    // Tabs separate the fields of the file and line ends its bans. Written as it is, this name
    // would give two broken lines; each of the characters is turned into a space, and one ban is
    // read back.
    forged.AddOrReplace(MakeBan("1.2.3.4", "30-01-01", 0, "a\tb\n5.6.7.8"));
    forged.Save();
    EXPECT_EQ(forged.Load(), 1);
    EXPECT_STREQ(forged.GetEntry(0)->GetName(), "a b 5.6.7.8");

    std::remove("secure/BanList.txt");
    // Without the file the result is 0, although this list held three bans before.
    EXPECT_EQ(bans.Load(), 0);
}

}  // namespace
