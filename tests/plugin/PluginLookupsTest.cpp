// The plug-in's text helpers, lookups, accessor bounds, recent lists and zone label layout.
#include "PluginTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises PluginClass without loading a definition: the tests set zones, columns and formats
// through setters and then query them. They cover text cleaning and card ordering, lookups bounded
// by the current counts, the parser for pack criteria, the recent lists and the layout of zone
// labels. The recent lists differ in how they treat a known item, since tokens swap places while
// sounds move to the front. The label layout returns its rows through reference parameters and
// keeps the shortened labels in the plug-in, where the tests read them afterwards.
class PluginLookupsTest : public PluginTest
{
};

TEST_F(PluginLookupsTest, CleanCardTextTrimsAndPlainsTypography)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    // The bytes E2 80 99 are the UTF-8 right single quotation mark, which becomes a plain
    // apostrophe inside a word but is dropped at the end of the text. A sequence cut off after two
    // bytes is removed, and single-byte forms of dash and apostrophe are replaced too.
    const Case cases[] = {
        {"Elf\xE2\x80\x99s Ward", "Elf's Ward"},
        {"  Half\xD1Orc\xD5s  \t", "Half-Orc's"},
        {"Trail\xE2\x80\x99", "Trail"},
        {"\xE2\x80", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        // CleanCardText changes its argument, so each case works on a copy.
        PluginClass::CleanCardText(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST_F(PluginLookupsTest, CompareCardsByUnsignedBytesThenSet)
{
    EXPECT_LT(PluginClass::CompareCards("Elf", "A", "Elf", "B"), 0);
    // The name decides before the set does: E is 0x45 and e is 0x65, so Elf comes first although
    // its set B is later than A.
    EXPECT_LT(PluginClass::CompareCards("Elf", "B", "elf", "A"), 0);
    // The byte 0xC3 counts as 195 and sorts after Z, which is 90. Compared as a signed char it
    // would be negative and come first.
    EXPECT_LT(PluginClass::CompareCards("Zed", "A", "\xC3\x89lan", "A"), 0);
    EXPECT_EQ(PluginClass::CompareCards("Elf", "A", "Elf", "A"), 0);
}

TEST_F(PluginLookupsTest, LookupsIgnoreCaseAndStayInsideTheirCounts)
{
    PluginClass& plugin = Plugin();
    SetGameZones({"Hand", "Deck"});
    // Index 2 can be written although only two zones are counted, but the search ends at the count
    // and does not find Ghost.
    plugin.SetGameZoneName(2, "Ghost");
    EXPECT_EQ(plugin.FindGameZone("deck"), 1);
    EXPECT_EQ(plugin.GetGameZoneIndex("Ghost"), -1);
    SetColumns({"Name", "Set", "Sound", "Sound"});
    // With the name Sound at columns 2 and 3, the general lookup returns the first and the sound
    // field lookup the later one.
    EXPECT_EQ(plugin.FindColumn("SOUND"), 2);
    EXPECT_EQ(plugin.FindSoundFieldColumn("Sound"), 3);
    // A line matches by its number of fields: three tabs make the four fields that four columns
    // need.
    EXPECT_TRUE(plugin.MatchesColumnCount("a\tb\tc\td"));
    EXPECT_FALSE(plugin.MatchesColumnCount("a\tb\tc"));

    // An index past the end gives an empty string for texts and -1 for numbers.
    EXPECT_STREQ(plugin.GetGameZoneName(30), "");
    EXPECT_EQ(plugin.GetPlayerStatInitialValue(10), -1);
    EXPECT_EQ(plugin.GetTransferSourceOwner(10), -1);
    EXPECT_EQ(plugin.GetCounterImageSlot(10), -1);
    // Formats go up to index 49, sets within a format up to 299 and image URL pairs up to 19999.
    // Writing one past the end is ignored.
    plugin.SetFormatSet(49, 299, "Last");
    plugin.SetFormatSet(50, 0, "Beyond");
    EXPECT_STREQ(plugin.GetFormatSet(49, 299), "Last");
    EXPECT_STREQ(plugin.GetFormatSet(50, 0), "");
    plugin.SetImageURLPairName(19999, "last");
    plugin.SetImageURLPairName(20000, "beyond");
    EXPECT_STREQ(plugin.GetImageURLPairName(19999), "last");
    EXPECT_STREQ(plugin.GetImageURLPairName(20000), "");
}

TEST_F(PluginLookupsTest, PackCriterionParses)
{
    PluginClass& plugin = Plugin();
    SetColumns({"Name", "Set", "Rarity"});
    int column = -1;
    int eval = -1;
    std::string data;
    // The operator may be in lower case and extra blanks between the parts are skipped, while the
    // blank inside the quotes belongs to the value.
    EXPECT_TRUE(plugin.ParsePackCriterion(column, eval, data, "\"Rarity\" is  \"Rare Foil\" "));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(eval, 3);
    EXPECT_EQ(data, "Rare Foil");
    // Each refused text has a single fault: a column without quotes, an unknown column, an unknown
    // operator and a value without quotes.
    EXPECT_FALSE(plugin.ParsePackCriterion(column, eval, data, "Rarity IS \"Rare\""));
    EXPECT_FALSE(plugin.ParsePackCriterion(column, eval, data, "\"Colour\" IS \"Red\""));
    EXPECT_FALSE(plugin.ParsePackCriterion(column, eval, data, "\"Rarity\" LIKE \"Rare\""));
    EXPECT_FALSE(plugin.ParsePackCriterion(column, eval, data, "\"Rarity\" IS Rare"));

    char key[64];
    // The key is written into the caller's array, which must have room for it: this one takes 22
    // characters and a terminator.
    PluginClass::MakePackKindCriterionKey(2, 3, 4, key);
    EXPECT_STREQ(key, "Chance2Kind3Criterion4");
    PluginClass::MakePackChanceKindKey(1, 5, "Name", key);
    EXPECT_STREQ(key, "Chance1Kind5Name");
}

TEST_F(PluginLookupsTest, RecentTokensSwapKnownNamesAndDropTheOldest)
{
    PluginClass& plugin = Plugin();
    // Ten tokens fill the list newest first, so T9 is at 0, T5 at 4 and T0 at 9.
    for (int i = 0; i < 10; ++i)
        plugin.AddRecentToken(("T" + std::to_string(i)).c_str());
    ASSERT_EQ(plugin.GetNumRecentTokens(), 10);
    EXPECT_STREQ(plugin.GetRecentToken(0), "T9");
    EXPECT_STREQ(plugin.GetRecentToken(4), "T5");
    // A known token, found without regard to case, changes places with the front one: T5 goes from
    // 4 to 0 and T9 from 0 to 4. The stored spelling stays T5.
    plugin.AddRecentToken("t5");
    EXPECT_STREQ(plugin.GetRecentToken(0), "T5");
    EXPECT_STREQ(plugin.GetRecentToken(4), "T9");
    EXPECT_EQ(plugin.GetNumRecentTokens(), 10);
    // An unknown token moves the others down by one, which pushes T0 out and leaves T1 last.
    plugin.AddRecentToken("New");
    EXPECT_STREQ(plugin.GetRecentToken(0), "New");
    EXPECT_STREQ(plugin.GetRecentToken(9), "T1");
}

TEST_F(PluginLookupsTest, RecentSoundsMoveToTheFront)
{
    PluginClass& plugin = Plugin();
    for (int i = 0; i < 6; ++i)
        plugin.AddRecentIncomingSound(("s" + std::to_string(i)).c_str());
    // Newest first: s5 s4 s3 s2 s1 s0.
    plugin.AddRecentIncomingSound("s0");
    // Unlike a token, a repeated sound is taken out and put in front, so those before it move down
    // by one and s1 ends at 5.
    EXPECT_STREQ(plugin.GetRecentIncomingSound(0), "s0");
    EXPECT_STREQ(plugin.GetRecentIncomingSound(1), "s5");
    EXPECT_STREQ(plugin.GetRecentIncomingSound(5), "s1");
    EXPECT_STREQ(plugin.GetRecentIncomingSound(6), "");
    // The search for a sound is case-sensitive, so S0 does not find s0.
    EXPECT_EQ(plugin.FindRecentIncomingSound("S0"), -1);
    EXPECT_EQ(plugin.FindRecentIncomingSound("s1"), 5);

    // After 150 additions the ring still has 50 to 149, the latest hundred, and 49 has been
    // overwritten.
    for (int i = 0; i < 150; ++i)
        plugin.AddToRecentIndexRing(i);
    EXPECT_TRUE(plugin.RecentIndexRingContains(149));
    EXPECT_TRUE(plugin.RecentIndexRingContains(50));
    EXPECT_FALSE(plugin.RecentIndexRingContains(49));
}

TEST_F(PluginLookupsTest, GameZoneLabelLayout)
{
    PluginClass& plugin = Plugin();
    int rows = -1;
    int perRow = -1;
    // Without zones both outputs are still written, replacing the -1 they start with.
    plugin.LayoutGameZoneLabels(rows, perRow);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(perRow, 0);

    const char* names[] = {"Hand", "Library", "Graveyard", "Exile", "Battlefield"};
    plugin.SetNumGameZones(5);
    for (int i = 0; i < 5; ++i)
        plugin.SetGameZoneName(i, names[i]);
    plugin.LayoutGameZoneLabels(rows, perRow);
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 5);
    // The labels per row are the zones divided by the rows, rounded to the nearest number: five
    // zones on two rows give 2.5 and so 3.
    EXPECT_EQ(perRow, static_cast<int>(5.0f / rows + 0.5f));
    for (int i = 0; i < 5; ++i) {
        const std::string label = plugin.GetShortGameZoneLabel(i);
        // A shortened label must be the beginning of its zone name, with at least three characters
        // left.
        EXPECT_EQ(std::string(names[i]).compare(0, label.size(), label), 0);
        EXPECT_GE(label.size(), 3u);
        EXPECT_GT(plugin.GetGameZoneLabelWidth(i), 0);
    }

    // Thirty long names cannot fit in five rows of 200 pixels: six rows and empty labels.
    plugin.SetNumGameZones(30);
    for (int i = 0; i < 30; ++i)
        plugin.SetGameZoneName(i, "A very long zone name indeed");
    plugin.LayoutGameZoneLabels(rows, perRow);
    EXPECT_EQ(rows, 6);
    EXPECT_STREQ(plugin.GetShortGameZoneLabel(0), "");
}

// The labels fill the card preview's column: a wider card keeps more of each name on fewer rows,
// while a card narrower than 200 pixels lays out as 200 does.
TEST_F(PluginLookupsTest, GameZoneLabelLayoutFollowsTheCardWidth)
{
    PluginClass& plugin = Plugin();
    plugin.SetNumGameZones(6);
    for (int i = 0; i < 6; ++i)
        plugin.SetGameZoneName(i, ("Zone number " + std::to_string(i)).c_str());
    // Sets the card width, lays the labels out again and returns the row count with the first
    // label, so two widths can be compared as one value.
    auto layout = [&](int cardWidth) {
        gState->GetDisplaySettings().cardWidth = cardWidth;
        int rows = 0;
        int perRow = 0;
        plugin.LayoutGameZoneLabels(rows, perRow);
        return std::make_pair(rows, std::string(plugin.GetShortGameZoneLabel(0)));
    };
    const auto floor = layout(200);
    EXPECT_EQ(layout(100), floor);
    const auto wide = layout(1200);
    EXPECT_EQ(wide.first, 1);
    EXPECT_EQ(wide.second, "Zone number 0");
    // Less room may show as more rows or as a shorter label, and either is accepted.
    EXPECT_TRUE(floor.first > 1 || floor.second.size() < wide.second.size());
}

}  // namespace
