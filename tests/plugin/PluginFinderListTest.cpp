// The plug-in finder list as read from pluginfinder.txt: which entries it lists, where it stops and
// how the quoted values are read.
#include "core/State.h"
#include "plugin/PluginFinderRecord.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds list text through a real file: Read writes pluginfinder.txt into the work folder and
// returns the entry count that ReadList reports. The same list object serves repeated reads within
// a test, so a later read also shows what became of the earlier entries. The last test skips the
// file and fills the list directly through AddEntry and InsertEntry.
class PluginFinderListTest : public WorkFolderTest
{
protected:
    int Read(const std::string& text)
    {
        folder.WriteFile("pluginfinder.txt", text);
        return list.ReadList();
    }

    // The lines of entry n with a name and one high-quality address.
    static std::string Entry(int n)
    {
        // Entry(0) gives NAME0 with the value game0 and a matching UPDATEURLHIGH0 line. These
        // lines end in CR LF, while the texts written out in the tests end in LF alone, so both
        // endings get read.
        const std::string k = std::to_string(n);
        return "NAME" + k + ":\"game" + k + "\"\r\nUPDATEURLHIGH" + k + ":\"http://127.0.0.1/game" + k + ".txt\"\r\n";
    }

    TestState state;
    PluginFinderRecordClass list;
};

TEST_F(PluginFinderListTest, ReadsTheHeaderAndEveryFieldOfAnEntry)
{
    ASSERT_EQ(Read("PLUGINTRACKERNAME:\"Moor list\"\nPLUGINTRACKERINFO:\"Games\"\nPLUGINTRACKERWEBSITE:\"http://"
                   "list.test\"\nPLUGINTRACKERLASTUPDATE:\"12-01-26\"\nNAME0:\"Fenwick\"\nLABEL0:\"Fenwick Fen\"\n"
                   "DESCRIPTION0:\"A marsh game\"\nLASTUPDATE0:\"11-30-26\"\nWEBSITE0:\"http://fen.test\"\n"
                   "UPDATEURLLOW0:\"http://fen.test/low\"\nUPDATEURLMAX0:\"http://fen.test/max\"\n"),
              1);
    EXPECT_STREQ(list.GetName(), "Moor list");
    EXPECT_EQ(list.GetInfo(), "Games");
    EXPECT_EQ(list.GetWebsite(), "http://list.test");
    EXPECT_EQ(list.GetLastUpdate(), "12-01-26");
    const PluginFinderEntry& entry = *list.GetEntry(0);
    EXPECT_EQ(entry.GetTitle(), "Fenwick Fen");
    EXPECT_EQ(entry.description, "A marsh game");
    EXPECT_EQ(entry.lastUpdate, "11-30-26");
    EXPECT_EQ(entry.website, "http://fen.test");
    // Addresses keep a fixed place by quality, so gaps are possible: low is the first one found,
    // max stays at index 3, and the count covers just the two that are filled.
    EXPECT_EQ(entry.CountUpdateURLs(), 2);
    EXPECT_EQ(entry.GetFirstUpdateURL(), "http://fen.test/low");
    EXPECT_EQ(entry.updateURLs[3], "http://fen.test/max");
    // The name matches without case but must match whole; "Fen" is merely the start of "Fenwick".
    EXPECT_EQ(list.FindEntryByName("FENWICK"), 0);
    EXPECT_EQ(list.FindEntryByName("Fen"), -1);
}

TEST_F(PluginFinderListTest, EntriesEndAtAMissingNameOrAnEntryWithoutAddressAndAtAHundred)
{
    std::string many;
    for (int n = 0; n < 150; ++n)
        many += Entry(n);
    // Reading stops at the first entry that fails, so later ones are lost too: with entry 2
    // missing, entry 3 is present in the text but the count stays 2.
    const struct
    {
        const char* what;
        std::string text;
        int count;
    } cases[] = {
        {"entry 3 has no address", Entry(0) + Entry(1) + Entry(2) + "NAME3:\"bare\"\n" + Entry(4), 3},
        {"entry 2 is missing", Entry(0) + Entry(1) + Entry(3), 2},
        {"keys compare with case", "name0:\"game0\"\nUPDATEURLHIGH0:\"http://127.0.0.1/x\"\n", 0},
        {"no file content", "", 0},
        {"150 entries", many, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.text), c.count) << c.what;
    // Relies on the 150-entry case being the last one read, since the list still holds its result:
    // game0 to game99.
    ASSERT_EQ(list.GetNumEntries(), 100);
    EXPECT_EQ(list.GetEntry(99)->name, "game99");
}

TEST_F(PluginFinderListTest, EveryValueLosesItsFirstAndLastCharacterWhateverTheyAre)
{
    // Fenwick has no quotes here, so its F and k are cut off as if they were quotes.
    ASSERT_EQ(Read("NAME0:Fenwick\nLABEL0:\"\"\nUPDATEURLMEDIUM0:\"http://fen.test/m\"\n"), 1);
    EXPECT_EQ(list.GetEntry(0)->name, "enwic");
    EXPECT_EQ(list.GetEntry(0)->GetTitle(), "enwic") << "an empty label shows the name";
}

TEST_F(PluginFinderListTest, ARereadReplacesTheListAndAnOversizedFileIsReadAsEmpty)
{
    ASSERT_EQ(Read(Entry(0) + Entry(1)), 2);
    // A valid entry stands in front of the 5 MiB of filler, yet it is not listed either, and the
    // two entries read before are gone.
    EXPECT_EQ(Read(Entry(0) + std::string(5 << 20, 'x')), 0);
    EXPECT_EQ(list.GetNumEntries(), 0);
}

TEST_F(PluginFinderListTest, InsertingPastTheMaximumGoesOnlyToTheEnds)
{
    PluginFinderEntry entry;
    for (int i = 0; i < PluginFinderRecordClass::kMaxEntries; ++i)
        ASSERT_EQ(list.AddEntry(entry), i);
    EXPECT_EQ(list.InsertEntry(50, entry), -1);
    EXPECT_EQ(list.InsertEntry(101, entry), -1);
    entry.name = "front";
    // A full list still takes an entry at the front. The 100 returned is not its position, which
    // is 0.
    EXPECT_EQ(list.InsertEntry(0, entry), 100);
    EXPECT_EQ(list.GetEntry(0)->name, "front");
}

}  // namespace
