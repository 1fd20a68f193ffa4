// The operator's lobby files: each is read up to its stated size and refused past it with a server
// log line, the files the program rewrites kept aside; and long lists load as line-by-line adding
// would load them.
#include "server/Accounts.h"
#include "server/Bots.h"
#include "server/IPBans.h"
#include "server/IgnoreList.h"
#include "server/OperatorFiles.h"
#include "server/ServerListRecord.h"

#include "support/CapturedLogLines.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Lays out the file as head followed by zero bytes up to size: a sparse file, so that files of
// many megabytes cost no disk.
void WriteSized(const TestFolder& folder, const std::string& relative, const std::string& head, int64_t size)
{
    const std::string path = folder.WriteFile(relative, head);
    std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
}

int64_t SizeOf(const TestFolder& folder, const std::string& relative)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(folder.Path() + "/" + relative, error);
    return error ? -1 : static_cast<int64_t>(size);
}

TEST(OperatorFilesTest, AFilePastItsSizeIsRefusedWithALineAndARewrittenOneIsKeptAside)
{
    TestState state;
    TestFolder folder;
    struct Case
    {
        const char* path;
        int64_t cap;
        bool rewritten;
        std::string head;                  // one entry; zero bytes follow it up to the size
        std::function<int()> load;         // loads the list, returns its number of entries
    };
    AccountRecordClass accounts;
    IPBanRecordClass bans;
    IgnoreRecordClass ignored;
    ServerBotRecordClass bots;
    ServerListRecordClass servers;
    const Case cases[] = {
        {"secure/AccountRecord.txt", kLongOperatorFileCap, false,
         "<accountrecord version=\"1\">\n<account><name>Ann</name></account>\n",
         [&] { accounts.Load(); return accounts.GetNumEntries(); }},
        {"secure/BanList.txt", kLongOperatorFileCap, true, "10.0.0.1\t30-01-01\t0\tZed\tHost\n",
         [&] { return bans.Load(); }},
        {"secure/IgnoreList.txt", kLongOperatorFileCap, true, "Zed\n",
         [&] { ignored.Load(); return ignored.GetNumEntries(); }},
        {"secure/BotRecord.txt", kShortOperatorFileCap, false,
         "<botlist><bot><name>Robo</name><plugin>Quillmoor</plugin></bot></botlist>",
         [&] { bots.Load(); return bots.GetNumEntries(); }},
        {"serverlist.txt", kShortOperatorFileCap, false,
         "NAME:\tHome\tWANIP:\t1.2.3.4\tLANIP:\t\tPORT:\t25711\tONLINESINCE:\tx\tINFO:\ty\n",
         [&] { servers.LoadFromFile(); return servers.GetNumEntries(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CapturedLogLines logs;
        WriteSized(folder, c.path, c.head, c.cap);
        EXPECT_EQ(c.load(), 1);
        EXPECT_TRUE(logs.server.empty());

        const std::string refused =
            std::string(c.path) + " is larger than " + std::to_string(c.cap >> 20) + " MB and was not read.";
        for (const char* aside : {".refused", ".refused2"}) {
            WriteSized(folder, c.path, c.head, c.cap + 1);
            EXPECT_EQ(c.load(), 0);
            const std::string kept = std::string(c.path) + aside;
            ASSERT_FALSE(logs.server.empty());
            if (c.rewritten) {
                EXPECT_EQ(logs.server.back(), refused + " It is kept as " + kept + ".");
                EXPECT_FALSE(folder.Exists(c.path));
                EXPECT_EQ(SizeOf(folder, kept), c.cap + 1);
            } else {
                EXPECT_EQ(logs.server.back(), refused);
                EXPECT_EQ(SizeOf(folder, c.path), c.cap + 1);
                EXPECT_FALSE(folder.Exists(kept));
            }
        }
    }
}

// The file of a list: n lines of line(i).
std::string Lines(int n, const std::function<std::string(int)>& line)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += line(i);
    return text;
}

// Past the list's 10000 entries: the first 10000 keys are kept, the later lines of those keys
// still replace them, and the others are dropped, as adding line by line does.
TEST(OperatorFilesTest, LongListsLoadAsAddingEachLineWould)
{
    TestState state;
    TestFolder folder;
    CapturedLogLines logs;
    const auto ip = [](int i) { return "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                                       std::to_string(i % 256); };
    // 12000 addresses, then the first 5000 again under another name.
    folder.WriteFile("secure/BanList.txt",
                     Lines(17000, [&](int i) {
                         return ip(i % 12000) + "\t30-01-01\t0\t" + (i < 12000 ? "First" : "Again") + "\tHost\r\n";
                     }));
    IPBanRecordClass bans;
    IPBanRecordClass expected;
    for (int i = 0; i < 17000; ++i) {
        IPBanClass ban;
        ban.SetIP(ip(i % 12000));
        ban.SetDate("30-01-01");
        ban.SetName(i < 12000 ? "First" : "Again");
        ban.SetBanner("Host");
        expected.AddOrReplace(ban);
    }
    ASSERT_EQ(bans.Load(), 10000);
    for (int i = 0; i < expected.GetNumEntries(); ++i) {
        ASSERT_STREQ(bans.GetEntry(i)->GetIP(), expected.GetEntry(i)->GetIP()) << i;
        ASSERT_STREQ(bans.GetEntry(i)->GetName(), expected.GetEntry(i)->GetName()) << i;
    }

    // Ignored names are one in any case: the last spelling stays.
    folder.WriteFile("secure/IgnoreList.txt", Lines(17000, [](int i) {
                         const std::string name = "name" + std::to_string(i % 12000);
                         return (i < 12000 ? name : "NAME" + name.substr(4)) + "\n";
                     }));
    IgnoreRecordClass ignored;
    ignored.Load();
    ASSERT_EQ(ignored.GetNumEntries(), 10000);
    EXPECT_STREQ(ignored.GetEntry(0), "NAME0");
    EXPECT_STREQ(ignored.GetEntry(4999), "NAME4999");
    EXPECT_STREQ(ignored.GetEntry(5000), "name5000");
    EXPECT_EQ(ignored.FindIndexByName("name11999"), -1);

    // Accounts compare their names exactly, and a later one replaces an earlier one with its id.
    folder.WriteFile("secure/AccountRecord.txt",
                     "<accountrecord version=\"1\">\n" + Lines(12000, [](int i) {
                         const int n = i % 11000;
                         return "<account><name>user" + std::to_string(n) + "</name><email>" +
                                (i < 11000 ? "first" : "again") + "</email></account>\n";
                     }));
    AccountRecordClass accounts;
    accounts.Load();
    ASSERT_EQ(accounts.GetNumEntries(), 10000);
    EXPECT_STREQ(accounts.GetEntry(999)->GetEmail(), "again");
    EXPECT_EQ(accounts.GetEntry(999)->GetId(), 10000 + 1);
    EXPECT_STREQ(accounts.GetEntry(1000)->GetEmail(), "first");
    EXPECT_EQ(accounts.FindIndexByName("user10000"), -1);
}

}  // namespace
