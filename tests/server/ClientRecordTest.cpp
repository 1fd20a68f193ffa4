// Tests of the lobby's client entries and list: their text forms and the lookups.
#include "server/Client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The text fields get values that differ from one another, so that two fields swapped between
// writing and reading would show. Type 5 is an ordinary user; the tests pass 7 for entries that
// CountBots is to count.
ClientClass MakeRecordClient(int id, const char* name, int accountType = 5)
{
    ClientClass client;
    client.SetId(id);
    client.SetName(name);
    client.SetAvatarName("face.png");
    client.SetPluginName("Cards");
    client.SetVersion("04-11-12");
    client.SetWanIp("203.0.113.9");
    client.SetLanIp("10.0.0.4");
    client.SetEmail("x@y.z");
    client.SetNote("hi there");
    client.SetPort(25710);
    client.SetAccountType(accountType);
    client.SetColor(3);
    return client;
}

TEST(ClientRecordTest, EntryTextRoundTripsEveryCarriedField)
{
    ClientClass client = MakeRecordClient(42, "Ann");
    NetGuid guid;
    guid.FromString("1234567890123");
    client.SetGuid(guid);
    client.SetAccountPassword("secret");
    std::string text;
    const int length = client.Serialise(text);
    EXPECT_EQ(length, static_cast<int>(text.size()));
    // Fixes the size of the format: a field added to or dropped from the text changes the number
    // of line ends and fails here, before a reader of the old form could misread it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
    // The account password was set on the client but must not travel in its text.
    EXPECT_EQ(text.find("secret"), std::string::npos);

    ClientClass back;
    // Parse returns false when the text was read and true when it was not.
    ASSERT_FALSE(back.Parse(text));
    std::string again;
    back.Serialise(again);
    // Equal texts cover the carried fields at once, but would not notice a field that Serialise
    // leaves out. The guid, note and port are therefore also read directly.
    EXPECT_EQ(again, text);
    EXPECT_EQ(back.GetGuid(), guid);
    EXPECT_STREQ(back.GetNote(), "hi there");
    EXPECT_EQ(back.GetPort(), 25710);

    // A cut text keeps the fields read so far.
    ClientClass cut;
    // The text ends just before the email. The LAN address comes earlier and is kept; the id was
    // not reached and stays at its default of -1.
    EXPECT_TRUE(cut.Parse(text.substr(0, text.find("x@y.z"))));
    EXPECT_STREQ(cut.GetLanIp(), "10.0.0.4");
    EXPECT_EQ(cut.GetId(), -1);
}

TEST(ClientRecordTest, LineEndsInsideAFieldNeverShiftTheOthers)
{
    // Fields are separated by line ends, so a name holding one could pass its own "5" and "admin"
    // off as the fields behind it. Each such character becomes a space, which is why "\r\n" leaves
    // two in the name read back.
    ClientClass client = MakeRecordClient(7, "Eve\n5\r\nadmin");
    client.SetNote("line one\nline two");
    client.SetEmail("a\rb");
    std::string text;
    client.Serialise(text);
    ClientClass back;
    ASSERT_FALSE(back.Parse(text));
    EXPECT_EQ(back.GetId(), 7);
    EXPECT_EQ(back.GetAccountType(), 5);
    EXPECT_STREQ(back.GetName(), "Eve 5  admin");
    EXPECT_STREQ(back.GetNote(), "line one line two");
    EXPECT_STREQ(back.GetEmail(), "a b");
}

TEST(ClientRecordTest, ListTextRoundTripsAndSameIdKeepsTheLaterEntry)
{
    ClientRecordClass list;
    list.AddOrReplace(MakeRecordClient(1, "Ann"));
    list.AddOrReplace(MakeRecordClient(2, "Bob", 7));
    list.AddOrReplace(MakeRecordClient(3, "Cy", 7));
    std::string text;
    list.Serialise(text);

    ClientRecordClass back;
    ASSERT_FALSE(back.Parse(text));
    std::string again;
    back.Serialise(again);
    EXPECT_EQ(again, text);
    EXPECT_EQ(back.CountBots(), 2);

    std::string one;
    MakeRecordClient(9, "First").Serialise(one);
    std::string two;
    MakeRecordClient(9, "Second").Serialise(two);
    // The leading number is the count of entries. The list still held three from the text before,
    // so the single entry left also shows that Parse replaces what was there.
    ASSERT_FALSE(back.Parse("2\n" + one + "\n" + two + "\n"));
    ASSERT_EQ(back.GetNumEntries(), 1);
    EXPECT_STREQ(back.GetEntry(0)->GetName(), "Second");

    // A count of 0 is a valid empty list, whereas a text with no count at all is a failure.
    EXPECT_FALSE(back.Parse("0\n"));
    EXPECT_EQ(back.GetNumEntries(), 0);
    EXPECT_TRUE(back.Parse(""));
    // A claimed count beyond the entries given keeps those read.
    EXPECT_TRUE(back.Parse("5\n" + one + "\n"));
    EXPECT_EQ(back.GetNumEntries(), 1);
}

TEST(ClientRecordTest, LookupsByIdNamePrefixAndAddress)
{
    ClientRecordClass list;
    const char* names[] = {"Alice", "Albert", "Bob", "carol"};
    for (int i = 0; i < 4; ++i) {
        ClientClass client = MakeRecordClient(10 + i, names[i]);
        SystemAddress address;
        // The address text is the IP, a bar and the port. The four share one IP, so the lookups
        // below have to tell them apart by port: 4002 belongs to the third, at place 2.
        address.FromString(("192.0.2.1|" + std::to_string(4000 + i)).c_str());
        client.SetSystemAddress(address);
        list.AddOrReplace(client);
    }
    // "Al" fits Alice and Albert and so gives -1, the same as no match; "ali" fits one of them,
    // whatever the case. The results are places in the list, 0 to 3, while the ids run from 10 to
    // 13.
    EXPECT_EQ(list.FindUniqueByNamePrefix("Al"), -1);
    EXPECT_EQ(list.FindUniqueByNamePrefix("ali"), 0);
    EXPECT_EQ(list.FindUniqueByNamePrefix("b"), 2);
    EXPECT_EQ(list.FindUniqueByNamePrefix("C"), 3);
    EXPECT_EQ(list.FindUniqueByNamePrefix("Zed"), -1);
    EXPECT_EQ(list.FindIndexByName("carol"), 3);
    // Unlike the prefix search, the search by full name heeds case.
    EXPECT_EQ(list.FindIndexByName("Carol"), -1);
    EXPECT_STREQ(list.GetNameById(12), "Bob");
    EXPECT_STREQ(list.GetNameById(99), "Unknown");
    // Room for three characters and the closing zero, so "Alice" is cut to "Ali" and the text
    // still ends properly.
    char buffer[4];
    list.CopyNameById(buffer, sizeof buffer, 10);
    EXPECT_STREQ(buffer, "Ali");

    SystemAddress third;
    third.FromString("192.0.2.1|4002");
    EXPECT_EQ(list.FindIndexBySystemAddress(third), 2);
    list.RemoveBySystemAddress(third);
    EXPECT_EQ(list.FindIndexBySystemAddress(third), -1);

    ClientRecordClass copy;
    // An entry the source does not have, to show that CopyFrom replaces the old content and does
    // not add to it.
    copy.AddOrReplace(MakeRecordClient(77, "stale"));
    copy.CopyFrom(list);
    ASSERT_EQ(copy.GetNumEntries(), 3);
    EXPECT_EQ(copy.FindIndexById(77), -1);
}

TEST(ClientRecordTest, RemovingKeepsTheOrderOfTheOthers)
{
    struct Case
    {
        int removedId;
        std::vector<int> left;
    };
    // First, middle, last and an id that is not there. Filling the gap with the last entry would
    // give 4, 2, 3 in the first case and fail.
    const Case cases[] = {{1, {2, 3, 4}}, {3, {1, 2, 4}}, {4, {1, 2, 3}}, {8, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        ClientRecordClass list;
        for (int id = 1; id <= 4; ++id)
            list.AddOrReplace(MakeRecordClient(id, "user"));
        list.RemoveById(c.removedId);
        std::vector<int> left;
        for (int i = 0; i < list.GetNumEntries(); ++i)
            left.push_back(list.GetEntry(i)->GetId());
        EXPECT_EQ(left, c.left) << c.removedId;
    }
}

}  // namespace
