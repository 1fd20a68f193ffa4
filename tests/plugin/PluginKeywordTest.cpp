// The keyword forms of plugininfo.txt and the set list they read their cards through.
#include "PluginTestSupport.h"

#include "core/CardChanges.h"
#include "plugin/Plugin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs plugininfo.txt texts through PluginClass::Load and checks what the plug-in object reports
// afterwards. One case loads a complete sample folder, and the others write a short definition
// that isolates one reading rule. The rules covered are where numbered keys end, which lines a
// function family refuses, how the form without keywords is parsed, and how setlist.txt names card
// files and formats. Tests that load several texts rely on a new plug-in object for each load,
// while the files in plugins/Kw/ stay until a test overwrites or removes them.
class PluginKeywordTest : public PluginTest
{
protected:
    // Loads plugins/Kw/ with text as its plugininfo.txt into a new plug-in object.
    PluginClass& LoadWith(const std::string& text)
    {
        // The file has to be in place before Load, which gets only the folder name. Other files in
        // plugins/Kw/, such as a setlist.txt, are left alone and take part in the next load.
        folder.WriteFile("plugins/Kw/plugininfo.txt", text);
        // A new object keeps counts and names of an earlier load out of the next result. The state
        // then holds this object, so a reference returned by an earlier call must not be used any
        // more.
        ReplacePlugin(*gState, new PluginClass());
        Plugin().Load("Kw");
        return Plugin();
    }
};

TEST_F(PluginKeywordTest, SampleKeywordPluginLoads)
{
    folder.CopyFixture("plugins-keyword/Pebblewick", "plugins/Pebblewick");
    PluginClass& plugin = Plugin();
    plugin.Load("Pebblewick");
    EXPECT_STREQ(plugin.GetName(), "Pebblewick");
    EXPECT_EQ(plugin.GetDefinitionForm(), 1);
    EXPECT_TRUE(plugin.IsDefinitionLoaded());
    EXPECT_EQ(plugin.GetNumGlobalStats(), 1);
    EXPECT_EQ(plugin.GetPlayerStatInitialValue(0), 10);
    ASSERT_EQ(plugin.GetNumDeckZones(), 2);
    EXPECT_STREQ(plugin.GetDeckZoneName(1), "Pouch");
    // Pouch appears in both lists, as deck zone 1 and as game zone 3, so the two kinds of index
    // must not be mixed.
    ASSERT_EQ(plugin.GetNumGameZones(), 4);
    EXPECT_STREQ(plugin.GetGameZoneName(3), "Pouch");
    EXPECT_TRUE(plugin.IsGameZoneVisibleToOwner(3));
    EXPECT_FALSE(plugin.IsGameZoneVisibleToOthers(3));
    // The values are receiving game zone, shared flag and shuffle flag: deck zone 0 goes shuffled
    // into the player's own zone 1, and Pouch goes unshuffled into its own game zone 3.
    EXPECT_EQ(GetDeckZoneLoad(plugin, 0), (DeckZoneLoad{1, false, true}));
    EXPECT_EQ(GetDeckZoneLoad(plugin, 1), (DeckZoneLoad{3, false, false}));
    EXPECT_EQ(plugin.GetNumPhases(), 3);
    EXPECT_TRUE(plugin.GetCardBackNames().empty()) << "only the legacy program reads card back names";
    ASSERT_EQ(plugin.GetNumGeneralFunctions(), 6);
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(5), "Erase Markings");
    // A transfer function holds only a slot number; where the cards go is looked up by that slot,
    // here slot 0 with game zone 2.
    EXPECT_EQ(GeneralFunctionRun(plugin, 3), TransferRun(0));
    EXPECT_EQ(plugin.GetTransferDestinationZone(0), 2);
    EXPECT_EQ(plugin.GetNumCardFunctions(), 4);
    EXPECT_FLOAT_EQ(plugin.GetCounterPositionX(3), 0.5f);
    ASSERT_EQ(plugin.GetNumColumns(), 4);
    // Three of the four columns are in the display order. Position 2 of that order is column 3, so
    // order positions and column indexes differ.
    EXPECT_EQ(plugin.GetNumOrderedColumns(), 3);
    EXPECT_EQ(plugin.GetColumnOrder(2), 3);
    EXPECT_EQ(plugin.GetTypeColumn(), 3);
    EXPECT_FLOAT_EQ(plugin.GetGridSize(), 0.05f);
    EXPECT_GT(plugin.GetNumEntries(), 0);
    ASSERT_EQ(plugin.GetNumFormats(), 1);
    EXPECT_STREQ(plugin.GetFormatSet(0, 0), "Riverbed");
}

TEST_F(PluginKeywordTest, NumberedKeysStopAtTheFirstGap)
{
    // The text leaves out GLOBALSTAT2 and PHASE3, so D and Five are never reached. It also has
    // values without quotes or without a number, and it ends its lines with CR LF.
    PluginClass& plugin = LoadWith("PLUGINVERSION:2\r\n"
                                   "GLOBALSTAT0:\"A\" 1\r\nGLOBALSTAT1:\"B\" -2\r\nGLOBALSTAT3:\"D\" 4\r\n"
                                   "PLAYERSTAT0:\"P\" x\r\n"
                                   "PHASE0:\"One\"\r\nPHASE1:Two\r\nPHASE2:\"Three\"\r\nPHASE4:\"Five\"\r\n"
                                   "ZONE0:\"Hand\" 1 0\r\nZONE1:\"Pile\" 1 1\r\n"
                                   "SUPERZONE0:\"Side\" 0 1\r\nSUPERZONE1:\"Extra\" 1 1\r\n"
                                   "ISSTACKEDCARDSFLAT:\"yes\"\r\nGRIDSIZE:0.005\r\nTABLEITEMSCALE:\"2\"\r\n"
                                   "MULTIPLECARDBACKSNAMESVISIBLETO:owner\r\nISYOURFACEDOWNVISIBLE:\"no\"\r\n");
    EXPECT_EQ(plugin.GetNumGlobalStats(), 2);
    EXPECT_EQ(plugin.GetGlobalStatInitialValue(1), -2);
    // The x where a number belongs keeps PLAYERSTAT0 from being stored.
    EXPECT_EQ(plugin.GetNumPlayerStats(), 0);
    // PHASE1 has no quotes and is not stored, but its key exists, so reading goes on. PHASE2 then
    // takes the free index 1, and the count is 2.
    ASSERT_EQ(plugin.GetNumPhases(), 2);
    EXPECT_STREQ(plugin.GetPhaseName(1), "Three");
    // Each SUPERZONE line adds to both lists: two ZONE lines and two super zones make 4 game
    // zones, while the deck zones are one plus these two. Deck zone 2, Extra, therefore loads into
    // game zone 3.
    ASSERT_EQ(plugin.GetNumDeckZones(), 3);
    ASSERT_EQ(plugin.GetNumGameZones(), 4);
    EXPECT_STREQ(plugin.GetGameZoneName(2), "Side");
    EXPECT_FALSE(plugin.IsGameZoneVisibleToOwner(2));
    EXPECT_TRUE(plugin.IsGameZoneVisibleToOthers(2));
    EXPECT_EQ(GetDeckZoneLoad(plugin, 2), (DeckZoneLoad{3, false, false}));
    // The value "yes" reads as false, although the setting is true when the key is absent, as the
    // last check of this test shows.
    EXPECT_FALSE(plugin.IsStackedCardsFlat());
    // The 0.005 does not get through and the grid size ends at 0.03, whereas the 0.5 loaded below
    // is kept.
    EXPECT_FLOAT_EQ(plugin.GetGridSize(), 0.03f);
    EXPECT_FLOAT_EQ(gState->GetScaleFactor(), 2.0f);
    EXPECT_EQ(plugin.GetMultipleCardBacksNamesVisibleTo(), 1);
    EXPECT_FALSE(plugin.IsFaceDownVisibleToOwner());
    // The text has no GENERALFUNCTION line, so these two are added by the loader itself.
    EXPECT_EQ(plugin.GetNumGeneralFunctions(), 2);

    EXPECT_FLOAT_EQ(LoadWith("PLUGINVERSION:1\nGRIDSIZE:\"0.5\"\n").GetGridSize(), 0.5f);
    EXPECT_TRUE(LoadWith("PLUGINVERSION:1\n").IsStackedCardsFlat());
}

TEST_F(PluginKeywordTest, FunctionFamiliesStopAtARefusedLine)
{
    // Keywords are case-sensitive here: rolld6 is refused and ends its family, so the valid
    // FLIPCOIN line after it is not read either. The card functions are a separate family and
    // still load.
    PluginClass& plugin = LoadWith("PLUGINVERSION:1\n"
                                   "GENERALFUNCTION0:\"ROLLD20\" \"Roll\" 1\n"
                                   "GENERALFUNCTION1:\"rolld6\" \"Roll\" 1\n"
                                   "GENERALFUNCTION2:\"FLIPCOIN\" \"Flip\" 1\n"
                                   "CARDFUNCTION0:\"EDITNOTE\" \"Note\" 0 0.1 0.2\n"
                                   "CARDFUNCTION1:\"CLEARCARD\" \"Clear\" 0\n");
    // One accepted line plus the loader's own two makes 3, and the first of the loader's own
    // follows directly at index 1.
    ASSERT_EQ(plugin.GetNumGeneralFunctions(), 3);
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(1), "Toggle Marking");
    EXPECT_EQ(plugin.GetNumCardFunctions(), 2);
    EXPECT_FLOAT_EQ(plugin.GetNotePositionY(), 0.2f);
    EXPECT_EQ(plugin.GetCardFunctionKindSlot(kChangeClear), 1);
}

TEST_F(PluginKeywordTest, OldestForm)
{
    // The oldest form has no keys, only words in a fixed order with a count before each list, for
    // example 2 before the zones Hand and Pile. A word too many or too few shifts the meaning of
    // what follows.
    const std::string head = "1 Score 0  0  1 Deck 0 0  2 Hand 1 0 Pile 0 0  1 Main ";
    struct Case
    {
        std::string functions;
        bool loads;
    };
    // A label of 99 characters loads and one of 100 stops the load. Lower case is accepted in
    // transfercard2 but not in nextturn.
    const Case cases[] = {
        {"1 TRANSFERCARD1 Move 1 -1 1 T -1 0 B", false},
        {"1 TRANSFERCARD10 Move 1 -1 1 t -2 0 d", true},
        {"1 transfercard2 Move 1 -1 1 r -1 0 u", true},
        {"1 TRANSFERCARD Move 1 -1 30 T -1 0 T", false},
        {"1 NEXTTURN " + std::string(100, 'x') + " 1", false},
        {"1 NEXTTURN " + std::string(99, 'x') + " 1", true},
        {"1 nextturn Next 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.functions);
        // The word tail after the last column is surplus and does not prevent a load.
        PluginClass& plugin = LoadWith(head + c.functions + " 1 EDITNOTE Note 0 0.5 0.5  3 Name 1 Set 1 Img 0 tail");
        // The name tells the outcome: it is still empty in the new object when the definition was
        // refused.
        EXPECT_STREQ(plugin.GetName(), c.loads ? "Kw" : "");
    }
    PluginClass& plugin = LoadWith(head + "1 TRANSFERCARD10 Move 1 -1 1 t -2 0 d 1 EDITNOTE Note 0 0.5 0.5 "
                                          "3 Name 1 Set 1 Img 0");
    EXPECT_EQ(plugin.GetDefinitionForm(), 0);
    // The number in the keyword counts from 1 and the slot from 0, so TRANSFERCARD10 uses slot 9.
    // Its position letter d is stored in upper case.
    EXPECT_EQ(GeneralFunctionRun(plugin, 0), TransferRun(9));
    EXPECT_EQ(plugin.GetTransferDestinationPosition(9), 'D');
    EXPECT_EQ(plugin.GetNumGeneralFunctions(), 3);
    EXPECT_TRUE(plugin.IsCardFunctionButton(0));
    // Name and Set carry a 1 and Img a 0, so two of the three columns are ordered.
    EXPECT_EQ(plugin.GetNumOrderedColumns(), 2);
    EXPECT_EQ(plugin.GetNumGameZones(), 2);
    EXPECT_STREQ(plugin.GetDeckZoneName(0), "Deck");
}

TEST_F(PluginKeywordTest, SetListReadsFilesAndFormatsWithinTheirLimits)
{
    const std::string info = "PLUGINVERSION:1\nCOLUMN0:\"Name\" 1\nCOLUMN1:\"Set\" 1\nCOLUMN2:\"Img\" 0\n";
    // The first line of a card file is a header and not a card, so A.txt holds two cards and B.txt
    // one.
    folder.WriteFile("plugins/Kw/sets/A.txt", "h\th\th\nOne\tA\tone\nTwo\tA\ttwo\n");
    folder.WriteFile("plugins/Kw/sets/B.txt", "h\th\th\nThree\tB\tthree\n");
    folder.WriteFile("plugins/Outside.txt", "h\th\th\nSneaky\tX\tx\n");
    // The list gives a file count and the files, then a format count and, for each format, its
    // name, its number of sets and the sets.
    folder.WriteFile("plugins/Kw/setlist.txt", "3 A.txt ../../Outside.txt B.txt\n2\nAll 2 A B\nNone 0\n");
    PluginClass& plugin = LoadWith(info);
    EXPECT_EQ(plugin.GetNumEntries(), 3);
    // The path leading out of the sets folder is logged and brings no card, yet it still counts as
    // one of the 3 files. The 3 entries are two from A.txt and one from B.txt.
    EXPECT_EQ(plugin.GetNumCardDataFiles(), 3);
    EXPECT_TRUE(PluginLogHas("../../Outside.txt"));
    ASSERT_EQ(plugin.GetNumFormats(), 2);
    EXPECT_STREQ(plugin.GetFormatName(0), "All");
    EXPECT_EQ(plugin.GetNumFormatSets(0), 2);
    EXPECT_STREQ(plugin.GetFormatSet(0, 1), "B");
    EXPECT_EQ(plugin.GetNumFormatSets(1), 0);

    folder.WriteFile("plugins/Kw/setlist.txt", "1 A.txt\nnotanumber\n");
    EXPECT_EQ(LoadWith(info).GetNumFormats(), 0);
    // A set name of 128 characters is too long and leaves an empty name in its place.
    folder.WriteFile("plugins/Kw/setlist.txt", "1 A.txt\n1 Long 1 " + std::string(128, 's') + "\n");
    EXPECT_STREQ(LoadWith(info).GetFormatSet(0, 0), "");
    // An overlong file name ends the reading, so A.txt after it is not loaded either.
    folder.WriteFile("plugins/Kw/setlist.txt", "2 " + std::string(512, 'f') + " A.txt\n");
    EXPECT_EQ(LoadWith(info).GetNumEntries(), 0);
    // The list from the previous step would otherwise still be read. Without one the plug-in has
    // neither cards nor formats.
    std::remove("plugins/Kw/setlist.txt");
    PluginClass& none = LoadWith(info);
    EXPECT_EQ(none.GetNumEntries(), 0);
    EXPECT_EQ(none.GetNumFormats(), 0);
}

}  // namespace
