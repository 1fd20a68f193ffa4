/*
 * Checks the line-based text form of a player entry and of a whole list by writing players out,
 * reading text back and comparing both the text and the fields. MakePlayer supplies a filled-in
 * player, which goes through Serialise and Parse; their last argument is the number of statistics
 * on the entry's final line, and a round trip gives both the same number. Comparing a second
 * serialisation with the first also covers fields no getter is asked about. The list tests add
 * matching by id, the size limit and what remains after text that ends early.
 */
#include "net/PlayerList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PlayerClass MakePlayer(int id, const std::string& name)
{
    PlayerClass player;
    player.SetId(id);
    player.SetName(name);
    player.SetAvatarName("cat.jpg");
    player.SetPluginName("Sample");
    player.SetVersion("05-17-11");
    player.SetWanIp("203.0.113.9");
    player.SetLanIp("192.168.0.4");
    player.SetPort(25710);
    player.SetAccountType(2);
    player.SetColor(4);
    player.SetIsHidden(true);
    return player;
}

// Counts line feeds, not lines, so an unterminated tail adds nothing: "a\nb" gives 1.
int CountLines(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

TEST(PlayerEntryTest, SerialisesThirteenLines)
{
    PlayerClass player = MakePlayer(3, "Ann");
    std::string text;
    const size_t length = player.Serialise(text, 0);
    EXPECT_EQ(length, text.size());
    // Of the two closing line feeds, the first ends the spectator flag's 0 and the second ends the
    // statistics line, which is written even when it holds no statistics.
    EXPECT_EQ(text, "Ann\ncat.jpg\nSample\n05-17-11\n203.0.113.9\n192.168.0.4\n3\n25710\n2\n4\n1\n0\n\n");

    player.Parse("x\ny\nz\nv\nw\nl\n1\n2\n3\n4\n0\n0\n4|0|20|\n", 3);
    EXPECT_EQ(player.GetName(), std::string("x"));
    // text still holds the thirteen lines of the first call. The count of 13 below shows that
    // Serialise replaces the string; appending would give 26.
    player.Serialise(text, 3);
    EXPECT_EQ(CountLines(text), 13);
    // Starting at size - 2 steps over the final line feed, so rfind stops at the one ending the
    // twelfth line, and + 1 is where the statistics begin.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "4|0|20|\n");
}

TEST(PlayerEntryTest, RoundTripsThroughItsTextForm)
{
    PlayerClass player = MakePlayer(7, "Bob the Builder");
    player.SetIsSpectator(true);
    // Parsing is how the statistics get into this player; one is negative, so the sign has to
    // survive the round trip too.
    player.Parse("Bob the Builder\ncat.jpg\nSample\n05-17-11\n203.0.113.9\n192.168.0.4\n7\n25710\n2\n4\n1\n1\n"
                 "-5|12|\n",
                 2);
    std::string text;
    player.Serialise(text, 2);
    PlayerClass back;
    ASSERT_EQ(back.Parse(text, 2), 0);
    std::string again;
    back.Serialise(again, 2);
    EXPECT_EQ(again, text);
    EXPECT_EQ(back.GetId(), 7);
    EXPECT_EQ(back.GetPort(), 25710);
    EXPECT_TRUE(back.GetIsHidden());
    EXPECT_TRUE(back.GetIsSpectator());
    EXPECT_EQ(back.GetLanIp(), std::string("192.168.0.4"));
}

TEST(PlayerEntryTest, ParsesTheLinesOfAnEntryWithOneStatistic)
{
    PlayerClass player;
    // Position alone tells the fields apart, so an empty line still uses up its field: the blank
    // third line is the plug-in name and the two blank ones after the version are the addresses.
    ASSERT_EQ(player.Parse("Cid\navatar.png\n\n01-02-11\n\n\n3\n0\n5\n2\n0\n1\n7|\n", 1), 0);
    EXPECT_EQ(player.GetName(), std::string("Cid"));
    EXPECT_EQ(player.GetPluginName(), std::string(""));
    EXPECT_EQ(player.GetId(), 3);
    EXPECT_EQ(player.GetPort(), 0);
    EXPECT_EQ(player.GetAccountType(), 5);
    EXPECT_EQ(player.GetColor(), 2);
    EXPECT_FALSE(player.GetIsHidden());
    EXPECT_TRUE(player.GetIsSpectator());
    std::string text;
    player.Serialise(text, 1);
    EXPECT_EQ(text.substr(text.size() - 3), "7|\n");
}

TEST(PlayerEntryTest, LineEndsInsideTextsBecomeBlanks)
{
    PlayerClass player = MakePlayer(4, "Eve\nEvil");
    player.SetAvatarName("a\r\nb");
    player.SetVersion("\r");
    std::string text;
    player.Serialise(text, 0);
    // A line feed left in the name would make 14 lines and push each later field down by one,
    // which the id and colour checks would also show.
    EXPECT_EQ(CountLines(text), 13);
    PlayerClass back;
    ASSERT_EQ(back.Parse(text, 0), 0);
    EXPECT_EQ(back.GetName(), std::string("Eve Evil"));
    // Each character is replaced on its own, so "\r\n" turns into two blanks.
    EXPECT_EQ(back.GetAvatar(), std::string("a  b"));
    EXPECT_EQ(back.GetVersion(), std::string(" "));
    EXPECT_EQ(back.GetId(), 4);
    EXPECT_EQ(back.GetColor(), 4);
}

TEST(PlayerEntryTest, ShortTextKeepsTheFieldsReadSoFar)
{
    PlayerClass player;
    // Only three of the thirteen lines are there: Parse reports failure but keeps what it read,
    // and the id stays at -1, its value before any is read.
    EXPECT_NE(player.Parse("Dan\nowl.jpg\nSample\n", 0), 0);
    EXPECT_EQ(player.GetName(), std::string("Dan"));
    EXPECT_EQ(player.GetId(), -1);
    // A statistics line that stops early leaves the rest.
    PlayerClass stats;
    // The 8 has no closing bar, so it is not taken, and the 5 on the following line is not used to
    // fill the gap. The missing statistics come out as 0, and Parse still succeeds.
    ASSERT_EQ(stats.Parse("n\na\np\nv\nw\nl\n1\n2\n3\n4\n0\n0\n9|8\n5|\n", 3), 0);
    std::string text;
    stats.Serialise(text, 3);
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), "9|0|0|\n");
}

TEST(PlayerEntryTest, AcceptsCarriageReturnLineEnds)
{
    PlayerClass player;
    ASSERT_EQ(player.Parse("Fay\r\nfox.jpg\r\n\r\n\r\n\r\n\r\n12\r\n80\r\n1\r\n3\r\n1\r\n0\r\n6|\r\n", 1), 0);
    EXPECT_EQ(player.GetName(), std::string("Fay"));
    EXPECT_EQ(player.GetId(), 12);
    EXPECT_TRUE(player.GetIsHidden());
    std::string text;
    player.Serialise(text, 1);
    EXPECT_EQ(text.substr(text.size() - 3), "6|\n");
}

TEST(PlayerEntryTest, CopyFromKeepsAddressesAndPort)
{
    PlayerClass kept = MakePlayer(1, "Old");
    SystemAddress address;
    ASSERT_TRUE(address.FromString("10.0.0.1|4000"));
    kept.SetSystemAddress(address);
    PlayerClass incoming = MakePlayer(1, "New");
    incoming.SetWanIp("1.1.1.1");
    incoming.SetLanIp("2.2.2.2");
    incoming.SetPort(9);
    incoming.SetColor(8);
    // Name and colour come from the incoming player, while both IP addresses, the port and the
    // system address stay as they were in the receiver.
    kept.CopyFrom(incoming);
    EXPECT_EQ(kept.GetName(), std::string("New"));
    EXPECT_EQ(kept.GetColor(), 8);
    EXPECT_EQ(kept.GetWanIp(), std::string("203.0.113.9"));
    EXPECT_EQ(kept.GetLanIp(), std::string("192.168.0.4"));
    EXPECT_EQ(kept.GetPort(), 25710);
    EXPECT_EQ(kept.GetSystemAddress(), address);
}

TEST(PlayerListTest, AddOrUpdateMatchesById)
{
    PlayerRecordClass list;
    ASSERT_EQ(list.AddOrUpdatePlayer(MakePlayer(1, "Ann")), 0);
    ASSERT_EQ(list.AddOrUpdatePlayer(MakePlayer(2, "Bob")), 0);
    PlayerClass renamed = MakePlayer(1, "Anna");
    renamed.SetPort(1);
    ASSERT_EQ(list.AddOrUpdatePlayer(renamed), 0);
    EXPECT_EQ(list.GetNumEntries(), 2);
    EXPECT_EQ(list.GetEntryCounter(), 2);
    EXPECT_EQ(list.GetNameById(1), std::string("Anna"));
    // The update carried port 1, yet the entry keeps its first port, as with CopyFrom.
    EXPECT_EQ(list.GetEntry(0)->GetPort(), 25710);
    EXPECT_EQ(list.GetNameById(9), std::string("Unknown"));
    EXPECT_EQ(list.FindIndexByName("bob"), -1);
    EXPECT_EQ(list.GetIdByName("Bob"), 2);
    EXPECT_EQ(list.GetYourName(), std::string(""));
    list.SetYourId(2);
    EXPECT_EQ(list.GetYourName(), std::string("Bob"));

    list.SetMaxNumEntries(2);
    // The limit refuses only new ids here; the list already holds two, so a third gives -1 and is
    // not stored.
    EXPECT_EQ(list.AddOrUpdatePlayer(MakePlayer(3, "Cid")), -1);
    EXPECT_EQ(list.GetNumEntries(), 2);
    list.RemoveAt(0);
    EXPECT_EQ(list.GetEntry(0)->GetName(), std::string("Bob"));
}

TEST(PlayerListTest, ListRoundTripsAndStopsAtAnIncompleteEntry)
{
    PlayerRecordClass list;
    list.AddOrUpdatePlayer(MakePlayer(1, "Ann"));
    PlayerClass spectator = MakePlayer(2, "Bob");
    spectator.SetIsSpectator(true);
    list.AddOrUpdatePlayer(spectator);
    std::string text;
    const size_t length = list.SerialiseAll(text, 1);
    EXPECT_EQ(length, text.size());
    // One line stands ahead of the entries, and each entry takes 14 lines, one more than Serialise
    // alone writes: 1 + 2 * 14 = 29.
    EXPECT_EQ(CountLines(text), 1 + 2 * 14);

    PlayerRecordClass back;
    // ParseAll has to discard this entry; if it added to the list, the count below would be 3.
    back.AddOrUpdatePlayer(MakePlayer(9, "Gone"));
    ASSERT_EQ(back.ParseAll(text, 1), 0);
    EXPECT_EQ(back.GetNumEntries(), 2);
    EXPECT_FALSE(back.GetEntry(0)->GetIsSpectator());
    EXPECT_TRUE(back.GetEntry(1)->GetIsSpectator());
    std::string again;
    back.SerialiseAll(again, 1);
    EXPECT_EQ(again, text);

    // Losing five characters damages only the second entry. ParseAll fails but keeps the complete
    // entry before the cut.
    const std::string cut = text.substr(0, text.size() - 5);
    EXPECT_NE(back.ParseAll(cut, 1), 0);
    EXPECT_EQ(back.GetNumEntries(), 1);
    EXPECT_NE(back.ParseAll("", 1), 0);
    EXPECT_EQ(back.GetNumEntries(), 0);
}

}  // namespace
