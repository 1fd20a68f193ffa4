// Loading a plug-in: the sample plug-in, the choice of definition form, a file without its
// closing tag, the header row of the card data files and the checksum.
#include "PluginTestSupport.h"

#include "core/CardChanges.h"
#include "plugin/Plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Loads plug-in folders through PluginClass::Load and checks what the getters report afterwards. A
// test first puts a plug-in under plugins/, by copying a fixture or writing small files, then
// calls Load with the folder's name. The plug-in object lives in gState and is reached through
// Plugin(), so tests that load several plug-ins swap in a new PluginClass before each load, and
// one result cannot leak into the next. The fixture adds nothing to PluginTest; it gives these
// tests their own name.
class PluginInfoTest : public PluginTest
{
};

TEST_F(PluginInfoTest, SampleLoadsZonesPhasesStatsFunctionsFormatsAndCards)
{
    folder.CopyFixture("plugins/Quillmoor");
    PluginClass& plugin = Plugin();
    plugin.Load("Quillmoor");

    EXPECT_STREQ(plugin.GetName(), "Quillmoor");
    EXPECT_STREQ(gState->GetPluginNameText(), "Quillmoor");
    EXPECT_EQ(plugin.GetDefinitionForm(), 2);
    EXPECT_TRUE(plugin.IsDefinitionLoaded());

    // Counts are asserted rather than expected, here and below: a wrong count ends the test before
    // the lines after it index past the end.
    ASSERT_EQ(plugin.GetNumGlobalStats(), 2);
    EXPECT_STREQ(plugin.GetGlobalStatName(1), "Round");
    EXPECT_EQ(plugin.GetGlobalStatInitialValue(1), 1);
    ASSERT_EQ(plugin.GetNumPlayerStats(), 3);
    EXPECT_EQ(plugin.GetPlayerStatInitialValue(0), 20);

    ASSERT_EQ(plugin.GetNumGameZones(), 5);
    EXPECT_STREQ(plugin.GetGameZoneName(4), "Sealed Omens");
    // The two visibility flags are independent: zone 4 is hidden from its owner and yet shown to
    // the others.
    EXPECT_FALSE(plugin.IsGameZoneVisibleToOwner(4));
    EXPECT_TRUE(plugin.IsGameZoneVisibleToOthers(4));
    EXPECT_FALSE(plugin.IsGameZoneVisibleToOwner(1));
    ASSERT_EQ(plugin.GetNumSharedZones(), 2);
    EXPECT_STREQ(plugin.GetSharedZoneName(1), "Market Deck");
    EXPECT_TRUE(plugin.IsSharedZoneVisible(0));
    EXPECT_FALSE(plugin.IsSharedZoneVisible(1));

    ASSERT_EQ(plugin.GetNumDeckZones(), 4);
    EXPECT_EQ(GetDeckZoneLoad(plugin, 1), (DeckZoneLoad{3, false, false}));
    EXPECT_EQ(GetDeckZoneLoad(plugin, 3), (DeckZoneLoad{1, true, true}));
    EXPECT_EQ(plugin.CountDeckZonesLoadingToSharedZones(), 1);

    EXPECT_EQ(plugin.GetNumPhases(), 5);
    EXPECT_STREQ(plugin.GetPhaseName(4), "Dusk");

    // 13 functions of the file, all four transfers valid, then the two built-in ones.
    ASSERT_EQ(plugin.GetNumGeneralFunctions(), 15);
    // Indices start at 0, so the file's own functions take 0 to 12 and the built-in ones 13 and
    // 14.
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(13), "Toggle Marking");
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(14), "Clear Markings");
    EXPECT_TRUE(plugin.HasDrawCardFunction());
    EXPECT_EQ(plugin.GetTransferSourceOwner(1), kTransferShared);
    EXPECT_EQ(plugin.GetTransferDestinationZone(1), 0);
    EXPECT_EQ(plugin.GetTransferDestinationPosition(1), 'B');
    EXPECT_EQ(plugin.GetTransferDestinationOwner(3), kTransferTable);
    EXPECT_EQ(plugin.GetTransferDestinationPosition(3), 'D');
    // Functions and transfers are numbered apart: the file's last function, 12, runs its last
    // transfer, 3.
    EXPECT_EQ(GeneralFunctionRun(plugin, 12), TransferRun(3));

    ASSERT_EQ(plugin.GetNumCardFunctions(), 14);
    EXPECT_EQ(plugin.GetCardFunctionKind(3), kChangeAddCounterBlue);
    EXPECT_FLOAT_EQ(plugin.GetCounterPositionX(7), 0.2f);
    EXPECT_STREQ(plugin.GetCounterColor(7), "FFFFFF");
    EXPECT_EQ(plugin.GetCardFunctionKind(4), kChangeRemoveCounterBlue);
    EXPECT_STREQ(plugin.GetCounterColor(6), "");  // ADDCOUNTERGREEN reads no text colour
    EXPECT_TRUE(plugin.HasQuarterTurnFunctions());

    EXPECT_FLOAT_EQ(plugin.GetGridSize(), 0.04f);
    EXPECT_EQ(plugin.GetNumDigitsInStat(), 2);
    EXPECT_FALSE(plugin.IsStackedCardsFlat());

    ASSERT_EQ(plugin.GetNumFormats(), 3);
    EXPECT_EQ(plugin.GetNumFormatSets(0), 2);
    EXPECT_STREQ(plugin.GetFormatSet(0, 1), "Tidewater");

    EXPECT_EQ(plugin.GetNumCardDataFiles(), 2);
    EXPECT_EQ(plugin.GetNumColumns(), 9);
    EXPECT_EQ(plugin.GetTypeColumn(), 3);
    EXPECT_EQ(plugin.GetColumnShown(2), 0);
    // Column 2 is not shown, so it is left out of the order and the third place goes to column 3.
    EXPECT_EQ(plugin.GetColumnOrder(2), 3);
    EXPECT_EQ(plugin.GetCardSoundEntries().GetNumEntries(), 2);
    EXPECT_EQ(plugin.GetNumEntries(), 80);

    EXPECT_STREQ(plugin.GetLastUpdate(), "250614");
    EXPECT_EQ(plugin.GetQuality(), 2);
    EXPECT_STREQ(plugin.GetMessage(), "Quillmoor sample plug-in, first printing.");
    EXPECT_STREQ(gState->GetCannedMessage(0), "Good luck, fellow scribe!");
}

TEST_F(PluginInfoTest, FirstWordChoosesTheForm)
{
    struct Case
    {
        const char* file;
        int form;
        // When false, form is not compared and the plug-in's name must stay empty.
        bool loads;
    };
    const Case cases[] = {
        {"PLUGINVERSION:1\n", 1, true},
        {"<PLUGIN>\n</PLUGIN>\n", 2, true},
        {"0 0 0 0 0 0 0 0\n", 0, true},
        {"plugin 1\n", 0, false},
        {"3\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.WriteFile("plugins/Form/plugininfo.txt", c.file);
        ReplacePlugin(*gState, new PluginClass());
        // Plugin() is called anew after the swap; a reference taken before it would still mean the
        // earlier object.
        Plugin().Load("Form");
        EXPECT_STREQ(Plugin().GetName(), c.loads ? "Form" : "");
        if (c.loads) {
            EXPECT_EQ(Plugin().GetDefinitionForm(), c.form);
        }
    }
    ReplacePlugin(*gState, new PluginClass());
    Plugin().Load("Missing");
    EXPECT_STREQ(Plugin().GetName(), "");
    EXPECT_STREQ(gState->GetPluginNameText(), "");
    // Nothing in this test clears the game log, so this covers the refused files of the loop as
    // well as the missing folder.
    EXPECT_TRUE(CapturedLogs::Game().empty());
}

TEST_F(PluginInfoTest, FileWithoutClosingTagKeepsOnlyTheDefaultDeckZoneButReadsCards)
{
    // The second argument puts the copy under plugins/, where Load looks for it by name.
    folder.CopyFixture("plugins-broken/Brokenquill", "plugins/Brokenquill");
    PluginClass& plugin = Plugin();
    plugin.Load("Brokenquill");
    EXPECT_STREQ(plugin.GetName(), "Brokenquill");
    EXPECT_TRUE(GameLogHas("Unknown plugininfo.txt format."));
    // The definition is dropped as a whole, yet Load goes on to the card files and formats, as the
    // last two checks show.
    EXPECT_EQ(plugin.GetNumGameZones(), 0);
    EXPECT_EQ(plugin.GetNumPlayerStats(), 0);
    ASSERT_EQ(plugin.GetNumDeckZones(), 1);
    EXPECT_STREQ(plugin.GetDeckZoneName(0), "Deck");
    EXPECT_EQ(GetDeckZoneLoad(plugin, 0), (DeckZoneLoad{1, false, true}));
    EXPECT_GT(plugin.GetNumEntries(), 0);
    EXPECT_GT(plugin.GetNumFormats(), 0);
}

TEST_F(PluginInfoTest, HeaderRowComesFromTheFirstFileThatStartsWithName)
{
    WriteTaggedPlugin("Cols", "");
    // a.txt sorts first and has no header row of its own, but the right number of fields.
    folder.WriteFile("plugins/Cols/sets/a.txt", "x\ty\tz\tw\nAlpha\tA\talpha\tToken Beast\n");
    folder.WriteFile("plugins/Cols/sets/b.txt", "Name\tSet\tRarity\tType\nBeta\tB\tbeta\tBeast\n");
    // 0.txt sorts before both, but leads out of the sets folder: neither its header nor its cards count.
    folder.WriteFile("plugins/Cols/loose.txt", "Name\tBad\nGamma\tC\n");
    // A relative link target is resolved from the link's own folder, so ../loose.txt in sets/
    // means plugins/Cols/loose.txt.
    std::filesystem::create_symlink("../loose.txt", folder.Path() + "/plugins/Cols/sets/0.txt");
    PluginClass& plugin = Plugin();
    plugin.Load("Cols");
    ASSERT_EQ(plugin.GetNumColumns(), 4);
    EXPECT_STREQ(plugin.GetColumnName(2), "Rarity");
    EXPECT_EQ(plugin.GetColumnShown(2), 0);
    // Of the four columns, Rarity (2) is not shown, which leaves 0, 1 and 3 in the order.
    EXPECT_EQ(plugin.GetNumOrderedColumns(), 3);
    EXPECT_EQ(plugin.GetColumnOrder(0), 0);
    EXPECT_EQ(plugin.GetColumnOrder(1), 1);
    EXPECT_EQ(plugin.GetColumnOrder(2), 3);
    EXPECT_EQ(plugin.GetTypeColumn(), 3);
    // The two cards are Alpha and Beta. The first line of a.txt is skipped although it does not
    // start with Name, and Gamma is not read through the link.
    EXPECT_EQ(plugin.GetNumEntries(), 2);
}

TEST_F(PluginInfoTest, HeaderBeyondFortyColumnsIsCutWithOneLogLine)
{
    WriteTaggedPlugin("Wide", "");
    std::string header = "Name\tSet\tImage";
    // Three named columns and C3 to C44 make 45. The number in a name equals its index, so C39 at
    // index 39 is the last one kept and C40 to C44 are cut.
    for (int i = 3; i < 45; ++i)
        header += "\tC" + std::to_string(i);
    folder.WriteFile("plugins/Wide/sets/wide.txt", header + "\n");
    Plugin().Load("Wide");
    EXPECT_EQ(Plugin().GetNumColumns(), PluginClass::kMaxColumns);
    EXPECT_STREQ(Plugin().GetColumnName(39), "C39");
    EXPECT_TRUE(PluginLogHas("more than 40 columns"));
}

TEST_F(PluginInfoTest, ChecksumIgnoresLineEndsAndCountsCards)
{
    const std::string body = "<plugin>\n<phase><label>One</label></phase>\n</plugin>\n";
    std::string crlf;
    // Gives the same text with each line feed turned into a carriage return and line feed; the
    // card files of Unix and Dos stay identical, so line ends in the definition are their one
    // difference.
    for (char c : body)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string cards = "Name\tSet\tImage\nA\tS\ta\nB\tS\tb\n";

    folder.WriteFile("plugins/Unix/plugininfo.txt", body);
    folder.WriteFile("plugins/Unix/sets/s.txt", cards);
    folder.WriteFile("plugins/Dos/plugininfo.txt", crlf);
    folder.WriteFile("plugins/Dos/sets/s.txt", cards);
    folder.WriteFile("plugins/More/plugininfo.txt", body);
    folder.WriteFile("plugins/More/sets/s.txt", cards + "C\tS\tc\n");

    int sums[3] = {};
    const char* names[3] = {"Unix", "Dos", "More"};
    for (int i = 0; i < 3; ++i) {
        ReplacePlugin(*gState, new PluginClass());
        Plugin().Load(names[i]);
        sums[i] = Plugin().GetChecksum();
    }
    // Without this, two loads that both gave 0 would pass the comparison below.
    EXPECT_NE(sums[0], 0);
    EXPECT_EQ(sums[0], sums[1]);
    // More has the definition of Unix and three cards instead of two, and the extra card raises
    // the sum by exactly one.
    EXPECT_EQ(sums[2], sums[0] + 1);

    // The plug-in loaded last is More, so the reported number is sums[2].
    Plugin().ReportChecksum();
    EXPECT_TRUE(GameLogHas("Your plugin's checksum is " + std::to_string(sums[2]) + "."));
}

}  // namespace
