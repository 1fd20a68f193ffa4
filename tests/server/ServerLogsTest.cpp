// Tests of the server's activity and chat logs and of the server list file.
#include "server/Server.h"
#include "server/ServerListRecord.h"

#include "support/CapturedLogLines.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines of a log file without their time stamps.
std::vector<std::string> LogTexts(const std::string& file)
{
    std::vector<std::string> texts;
    std::istringstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        // getline splits at the newline only, so a carriage return left at the end shows that the
        // log ends its lines with both characters.
        EXPECT_EQ(line.back(), '\r');
        const std::string stamp = line.substr(0, line.find('\t'));
        // The shortest stamp, such as 12-01-01@1:1, has 12 characters. The length is tested first,
        // so a shorter stamp fails the check without being indexed past its end.
        EXPECT_EQ(stamp.size() >= 12 && stamp[2] == '-' && stamp[5] == '-' && stamp[8] == '@', true) << stamp;
        // The text lies between the first tab and the closing carriage return, and the 2 takes off
        // those two characters. With a 12-character stamp and the text "Hi" the line has 16
        // characters and the tab is at 12, so 16 - 12 - 2 gives 2.
        texts.push_back(line.substr(line.find('\t') + 1, line.size() - line.find('\t') - 2));
    }
    return texts;
}

TEST(ServerLogsTest, ActivityLogLinesByType)
{
    TestState state;
    TestFolder folder;
    ServerClass& server = gState->GetServer();
    // Until the server is marked as host the writer refuses, returns false and does not even
    // create the file.
    EXPECT_FALSE(server.WriteActivityLogEvent(kActivityServerStarted, 0));
    EXPECT_FALSE(folder.Exists("secure/ServerActivityLog.txt"));

    server.SetIsHost(true);
    ClientClass ann;
    ann.SetId(4);
    ann.SetName("Ann");
    SystemAddress address;
    address.FromString("192.0.2.7|5000");
    ann.SetSystemAddress(address);
    // The connect event passes only an id. Name and address for its line come from this list.
    server.GetListenerClientList().AddOrReplace(ann);

    EXPECT_TRUE(server.WriteActivityLogEvent(kActivityServerStarted, 0));
    EXPECT_TRUE(server.WriteActivityLogEvent(kActivityClientConnected, 4));
    // Id 9 is not in the listener list, so the line falls back to the unknown form with type 3,
    // the id and an empty text, which leaves the space at its end.
    EXPECT_TRUE(server.WriteActivityLogEvent(kActivityClientConnected, 9));
    EXPECT_TRUE(server.WriteActivityLog(kActivityBan, 1, "Root banned Eve"));
    // The carriage return and the newline each turn into a space, hence the two spaces in the
    // expected line. Left in, they would make the rest look like a real "Started server" entry.
    EXPECT_TRUE(server.WriteActivityLog(kActivityBroadcast, 1, "Restart at noon\r\nStarted server"));
    EXPECT_TRUE(server.WriteActivityLog(42, 3, "odd"));
    EXPECT_TRUE(server.WriteActivityLogEvent(kActivityServerClosed, 0));
    const std::vector<std::string> expected = {
        "Started server",
        "Connected:Ann with IP:192.0.2.7|5000",
        "unknown ServerLogType:3 9 ",
        "Ban: Root banned Eve",
        "Broadcast: Restart at noon  Started server",
        "unknown ServerLogType:42 3 odd",
        "Closed server",
    };
    EXPECT_EQ(LogTexts(folder.ReadFile("secure/ServerActivityLog.txt")), expected);

    // Appends, never a rewrite.
    server.WriteActivityLogEvent(kActivityServerStarted, 0);
    EXPECT_EQ(LogTexts(folder.ReadFile("secure/ServerActivityLog.txt")).size(), expected.size() + 1);
}

TEST(ServerLogsTest, ChatLogAppendsStampedLines)
{
    TestState state;
    TestFolder folder;
    ServerClass& server = gState->GetServer();
    server.WriteServerChatLog("Ann: hello");
    // Newline and tab both become spaces, so a chat text that imitates a stamped line stays part
    // of Bob's own line.
    server.WriteServerChatLog("Bob: fake\n12-01-01@1:1\tRoot: hi");
    EXPECT_EQ(LogTexts(folder.ReadFile("secure/ServerChatLog.txt")),
              (std::vector<std::string>{"Ann: hello", "Bob: fake 12-01-01@1:1 Root: hi"}));
}

TEST(ServerLogsTest, ServerListKeepsTheFirstServerAndFindsKeysAnywhere)
{
    TestFolder folder;
    CapturedLogLines logs;
    ServerListRecordClass list;
    // No list file exists in the fresh folder yet: the load leaves the list empty and reports it
    // with one line in the server log.
    list.LoadFromFile();
    EXPECT_EQ(list.GetNumEntries(), 0);
    ASSERT_EQ(logs.server.size(), 1u);
    EXPECT_EQ(logs.server[0], "There was an error reading the local serverlist.txt file.");

    // The first line has its keys in another order than the next two, so values must be found by
    // key and not by position. Three complete lines still give one entry.
    folder.WriteFile("serverlist.txt",
                     "PORT:\t25800\tINFO:\tWeekly drafts\tNAME:\tFirst\tLANIP:\t10.0.0.2\tWANIP:\t203.0.113.1\t"
                     "ONLINESINCE:\t12-04-11\r\n"
                     "NAME:\tSecond\tWANIP:\t203.0.113.2\tLANIP:\t10.0.0.3\tPORT:\t1\tONLINESINCE:\tx\tINFO:\ty\n"
                     "NAME:\tThird\tWANIP:\t203.0.113.3\tLANIP:\t10.0.0.4\tPORT:\t2\tONLINESINCE:\tx\tINFO:\tz\n");
    list.LoadFromFile();
    ASSERT_EQ(list.GetNumEntries(), 1);
    const ServerListEntryClass& first = *list.GetEntry(0);
    EXPECT_STREQ(first.GetName(), "First");
    EXPECT_STREQ(first.GetWanIp(), "203.0.113.1");
    EXPECT_STREQ(first.GetLanIp(), "10.0.0.2");
    EXPECT_EQ(first.GetPort(), 25800);
    EXPECT_STREQ(first.GetOnlineSince(), "12-04-11");
    EXPECT_STREQ(first.GetInfo(), "Weekly drafts");

    // A last line without its line end is not taken; over-long values are cut.
    folder.WriteFile("serverlist.txt", "NAME:\tOnly\tONLINESINCE:\t" + std::string(30, 's') + "\tINFO:\t" +
                                           std::string(2000, 'i'));
    // The count falls from 1 to 0, so a load also drops what an earlier load had put in the list.
    list.LoadFromFile();
    EXPECT_EQ(list.GetNumEntries(), 0);
    // With the newline in place the entry is taken although WANIP is missing and PORT is no
    // number: these read as an empty string and 0. The 30 and 2000 characters are cut to 19 and
    // 1023.
    folder.WriteFile("serverlist.txt", "NAME:\tOnly\tPORT:\tnone\tONLINESINCE:\t" + std::string(30, 's') +
                                           "\tINFO:\t" + std::string(2000, 'i') + "\n");
    list.LoadFromFile();
    ASSERT_EQ(list.GetNumEntries(), 1);
    EXPECT_EQ(std::string(list.GetEntry(0)->GetOnlineSince()).size(), 19u);
    EXPECT_EQ(std::string(list.GetEntry(0)->GetInfo()).size(), 1023u);
    EXPECT_EQ(list.GetEntry(0)->GetPort(), 0);
    EXPECT_STREQ(list.GetEntry(0)->GetWanIp(), "");
}

}  // namespace
