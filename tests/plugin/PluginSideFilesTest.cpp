// The side files of a tagged plug-in: card data file list, card sounds, formats, version, the
// image URL sections of the update list and the fixed images.
#include "PluginTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the side files of a plug-in one at a time and calls the reader for each directly, then
// checks the lists it filled, the value it returned and the lines it logged. The readers find
// their files through the plug-in's name, which the constructor therefore sets without running a
// full load. Several tests read a second, broken file into the same object to show that the
// entries of the first do not survive. File references that lead out of the plug-in's folders are
// left out and named in the plug-in log.
class PluginSideFilesTest : public PluginTest
{
protected:
    PluginSideFilesTest()
    {
        WriteTaggedPlugin("Side", "");
        Plugin().SetName("Side");
    }

    void Write(const std::string& file, const std::string& text) { folder.WriteFile("plugins/Side/" + file, text); }
};

TEST_F(PluginSideFilesTest, CardDataFileListSkipsRepeatsMissingFilesAndPathsOutsideSets)
{
    // Three.txt is created under the other plug-in, so it is left out because of its path and not
    // because it is missing.
    Write("sets/One.txt", "Name\tSet\tImage\n");
    Write("sets/Two.txt", "Name\tSet\tImage\n");
    folder.WriteFile("plugins/Other/sets/Three.txt", "Name\tSet\tImage\n");
    // Of the five entries only One.txt and Two.txt remain: one.TXT repeats the first when case is
    // ignored, Missing.txt does not exist and the fourth path leaves the sets folder.
    Write("ListOfCardDataFiles.txt", "<listofcarddatafiles>\n"
                                     "<filetoinclude>One.txt</filetoinclude>\n"
                                     "<filetoinclude>one.TXT</filetoinclude>\n"
                                     "<filetoinclude>Missing.txt</filetoinclude>\n"
                                     "<filetoinclude>../../Other/sets/Three.txt</filetoinclude>\n"
                                     "<filetoinclude>Two.txt</filetoinclude>\n"
                                     "</listofcarddatafiles>\n");
    EXPECT_FALSE(Plugin().ReadCardDataFileList());
    ASSERT_EQ(Plugin().GetNumCardDataFiles(), 2);
    EXPECT_STREQ(Plugin().GetCardDataFileName(1), "Two.txt");
    EXPECT_TRUE(PluginLogHas("../../Other/sets/Three.txt"));

    // A list without its closing tag still returns false but empties the two names read before.
    // The result is true only for the text below, which has no list tag at all.
    Write("ListOfCardDataFiles.txt", "<listofcarddatafiles><filetoinclude>One.txt</filetoinclude>");
    EXPECT_FALSE(Plugin().ReadCardDataFileList());
    EXPECT_EQ(Plugin().GetNumCardDataFiles(), 0);
    Write("ListOfCardDataFiles.txt", "nothing here");
    EXPECT_TRUE(Plugin().ReadCardDataFileList());
}

TEST_F(PluginSideFilesTest, CardSoundEntriesNeedFileDataAndAColumn)
{
    Plugin().SetNumColumns(4);
    const char* names[] = {"Name", "Set", "Sound", "Type"};
    for (int i = 0; i < 4; ++i)
        Plugin().SetColumnName(i, names[i]);
    // Two of the five entries are kept. c.wav names the Sound column as its field, d.wav has no
    // data, and the last path leads outside.
    Write("ListOfCardSoundFiles.txt",
          "<listofcardsoundfiles>"
          "<soundentry><soundfile>a.wav</soundfile><eval>beginswith</eval><data>Gob</data><field>name</field></"
          "soundentry>"
          "<soundentry><soundfile>b.wav</soundfile><data>Beast</data><eval>NOPE</eval></soundentry>"
          "<soundentry><soundfile>c.wav</soundfile><field>Sound</field><data>x</data></soundentry>"
          "<soundentry><soundfile>d.wav</soundfile></soundentry>"
          "<soundentry><soundfile>../../../e.wav</soundfile><data>x</data></soundentry>"
          "</listofcardsoundfiles>");
    EXPECT_FALSE(Plugin().ReadCardSoundFileList());
    const SoundColumnRecordClass& entries = Plugin().GetCardSoundEntries();
    ASSERT_EQ(entries.GetNumEntries(), 2);
    // The field name matches column 0 and beginswith gives 2, both without regard to case.
    EXPECT_EQ(entries.GetEntry(0)->column, 0);
    EXPECT_EQ(entries.GetEntry(0)->eval, 2);
    EXPECT_EQ(entries.GetEntry(1)->soundFile, "b.wav");
    // b.wav names no field and gets column 3, Type. Its unknown eval word becomes 0 and does not
    // cost the entry.
    EXPECT_EQ(entries.GetEntry(1)->column, 3);
    EXPECT_EQ(entries.GetEntry(1)->eval, 0);
    EXPECT_TRUE(PluginLogHas("../../../e.wav"));

    Write("ListOfCardSoundFiles.txt", "<listofcardsoundfiles><soundentry>");
    Plugin().ReadCardSoundFileList();
    // A malformed list is reported in the game log, while a refused path goes to the plug-in log.
    EXPECT_TRUE(GameLogHas("Unknown ListOfCardSoundFiles.txt format."));
}

TEST_F(PluginSideFilesTest, FormatsSkipEmptySetsAndNumberUnlabelledFormats)
{
    // The empty set takes no place, so B follows A at index 1. The second format has no label and
    // is named by its position counted from 1, hence Format 2.
    Write("formats.txt", "<formatdefinitions><format><label>Open</label><set>A</set><set></set><set>B</set></format>"
                         "<format><set>C</set></format></formatdefinitions>");
    EXPECT_FALSE(Plugin().ReadFormatsFile());
    ASSERT_EQ(Plugin().GetNumFormats(), 2);
    EXPECT_EQ(Plugin().GetNumFormatSets(0), 2);
    EXPECT_STREQ(Plugin().GetFormatSet(0, 1), "B");
    EXPECT_STREQ(Plugin().GetFormatName(1), "Format 2");

    Write("formats.txt", "<formatdefinitions><format>");
    Plugin().ReadFormatsFile();
    EXPECT_TRUE(GameLogHas("Unknown formats.txt format."));
    // The unfinished file also removes the two formats read before.
    EXPECT_EQ(Plugin().GetNumFormats(), 0);
}

TEST_F(PluginSideFilesTest, VersionFileFields)
{
    struct Case
    {
        const char* text;
        const char* lastUpdate;
        int quality;
        const char* updateURL;
    };
    // Quality words are read without regard to case: LOW to max run up to 4, a repeated field
    // keeps its first value, and an unknown word leaves 0. The date with month 13 is refused, and
    // the quality and URL after it do not come through either.
    const Case cases[] = {
        {"<version><lastupdateYYMMDD>250614</lastupdateYYMMDD><quality>max</quality>"
         "<updateurl>http://example.org/u.txt</updateurl></version>",
         "250614", 4, "http://example.org/u.txt"},
        {"<version><lastupdateYYMMDD>251314</lastupdateYYMMDD><quality>LOW</quality>"
         "<updateurl>http://example.org/u.txt</updateurl></version>",
         "", 0, ""},
        {"<version><quality>HIGH</quality><quality>LOW</quality></version>", "", 3, ""},
        {"<version><quality>BEST</quality></version>", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("version.txt", c.text);
        // The outputs are declared anew for each case, so a value from one cannot pass for a
        // result of the next.
        std::string lastUpdate;
        int quality = 0;
        std::string versionURL;
        std::string updateURL;
        std::string message;
        EXPECT_FALSE(
            Plugin().ReadVersionFile("plugins/Side/version.txt", lastUpdate, quality, versionURL, updateURL, message));
        EXPECT_EQ(lastUpdate, c.lastUpdate);
        EXPECT_EQ(quality, c.quality);
        EXPECT_EQ(updateURL, c.updateURL);
    }
    std::string kept = "old";
    int quality = 2;
    std::string unused;
    // For a file that does not exist the result is true and the caller's values stay as they were.
    EXPECT_TRUE(Plugin().ReadVersionFile("plugins/Side/none.txt", kept, quality, unused, unused, unused));
    EXPECT_EQ(kept, "old");
}

TEST_F(PluginSideFilesTest, UpdateListSectionsFillTheImageURLTables)
{
    // Text before the first heading is ignored. The word that is no URL ends the general URLs, so
    // the address after it is not taken and the count is 2.
    Write("updatelist.txt", "Something first\n"
                            "CardGeneralURLs: http://a.example/img ftp://b.example/x/ plainword http://c.example/\n"
                            "CardURLFiles: urls1.txt ../../outside.txt missing.txt\n"
                            "CardImageURLs: zeta http://z.example/z.jpg\n");
    // The pairs alpha and beta are taken, while gamma under the lower-case heading becomes neither
    // a pair nor a general URL.
    Write("urls1.txt", "CardImageURLs:\nalpha http://a.example/a.jpg\nbeta http://a.example/b.jpg\n"
                       "cardgeneralurls: gamma http://a.example/c.jpg\n");
    Plugin().LoadImageURLLists();
    ASSERT_EQ(Plugin().GetNumCardGeneralURLs(), 2);
    // A general URL gets a closing slash if it has none, so that a file name can be appended.
    EXPECT_STREQ(Plugin().GetCardGeneralURL(0), "http://a.example/img/");
    EXPECT_STREQ(Plugin().GetCardGeneralURL(1), "ftp://b.example/x/");
    // The path leading outside is not listed, but missing.txt is, and its absence is only logged.
    ASSERT_EQ(Plugin().GetNumCardURLFiles(), 2);
    EXPECT_STREQ(Plugin().GetCardURLFile(1), "missing.txt");
    EXPECT_TRUE(PluginLogHas("../../outside.txt"));
    EXPECT_TRUE(PluginLogHas("Unable to find missing.txt file from which to update card images."));
    ASSERT_EQ(Plugin().GetNumImageURLPairs(), 3);
    EXPECT_STREQ(Plugin().GetImageURLPairName(1), "beta");
    // Pairs from the listed file come before the pair in updatelist.txt itself, so zeta is last.
    EXPECT_STREQ(Plugin().GetImageURLPairName(2), "zeta");
    EXPECT_STREQ(Plugin().GetImageURLPairURL(2), "http://z.example/z.jpg");

    // Headings are case-sensitive, so this file brings in nothing. Loading it also clears the
    // tables filled above.
    Write("updatelist.txt", "cardurlfiles: urls1.txt\n");
    Plugin().LoadImageURLLists();
    EXPECT_EQ(Plugin().GetNumCardURLFiles(), 0);
    EXPECT_EQ(Plugin().GetNumImageURLPairs(), 0);
}

TEST_F(PluginSideFilesTest, CardBackTriesEveryFolderWithJpgBeforePng)
{
    EXPECT_EQ(Plugin().FindCardBackImagePath(), "");
    Write("cardback.png", "png");
    Write("images/cardback.jpg", "jpg");
    // The folder order counts only within one file type: the jpg in images/ wins over the png in
    // the plug-in's own folder.
    EXPECT_EQ(Plugin().FindCardBackImagePath(), "plugins/Side/images/cardback.jpg");
    // A gif in yet another folder does not change the choice.
    Write("sets/setimages/general/cardback.gif", "gif");
    EXPECT_EQ(Plugin().FindCardBackImagePath(), "plugins/Side/images/cardback.jpg");
}

TEST_F(PluginSideFilesTest, SpawnedImageFallsBackToTheCardBack)
{
    Write("images/spawned.png", "not looked at");
    // Slot 7 stands for a card back that is already loaded. Slot 0 of the counter images must take
    // it over even though a spawned.png lies in the folder.
    Plugin().SetCardBackImageSlot(7);
    Plugin().LoadSpawnedCardImage();
    EXPECT_EQ(Plugin().GetCounterImageSlot(0), 7);
    EXPECT_EQ(Plugin().LoadCounterImage(0), -1);
    EXPECT_EQ(Plugin().LoadCounterImage(3), -1);
}

}  // namespace
