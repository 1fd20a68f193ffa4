// The legacy program's update from an update list: its refusal of a date that is no short date,
// its announcements (also when nothing is fetched), its end lines with two blanks, a failed last
// file that says only so, a downloaded uninstall list left alone, and an empty plugins/none/ gone.
#include "plugin/PluginInstall.h"
#include "plugin/PluginInstallTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks ParseUpdateList by the error it returns for short texts, then runs whole updates through
// the fixture's Update and judges them by the plug-in log and the files left in the test folder.
// Each list opens with a line of plug-in name, tab and date, followed by one line for each file.
// The wording of errors and log lines is compared in full, so a changed blank or full stop fails a
// test.
TEST(UpdateListFormLegacy, ADateThatIsNoShortDateHasItsOwnRefusal)
{
    // Each text spoils one thing: a year of four digits, no date, a blank in the name, no name.
    // The last two have a good date, so they get other errors than the date's.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"Fenwick\t2026-12-01\n", "ERROR!: date format should be in the form of MM-DD-YY."},
        {"Fenwick\n", "ERROR!: date format should be in the form of MM-DD-YY."},
        {"Fen wick\t12-01-26\n", "ERROR!: unable to download a valid updatelist.txt."},
        {"\t12-01-26\n", "ERROR!: can't find local updatelist.txt"},
    };
    for (const auto& c : cases) {
        UpdateList list;
        EXPECT_EQ(ParseUpdateList(c.text, list), c.error) << c.text;
    }
}

class AutoUpdateLegacyTest : public PluginInstallTest
{
protected:
    // An empty log gives "", since back() on an empty vector is undefined.
    std::string LastLine() const { return log.plugin.empty() ? "" : log.plugin.back(); }

    // The name and the date come from the list's first line, so this text fits only lists that
    // begin with "Fenwick\t12-01-26".
    const std::string announced = "--->Downloading Fenwick plugin update from 12-01-26. You must relaunch Tavvik for "
                                  "this update to take effect when all are downloaded....";
};

TEST_F(AutoUpdateLegacyTest, NothingToFetchIsStillAnnouncedAndAnEmptyNoneFolderGoes)
{
    // Writing a file and removing it again leaves plugins/none/ behind with nothing in it.
    folder.WriteFile("plugins/none/.keep", "");
    std::filesystem::remove(folder.Path() + "/plugins/none/.keep");
    ASSERT_TRUE(Update("Fenwick\t12-01-26\n" + Line("sets/base.txt", "old cards\n")));
    // With fewer than two lines, size() - 2 below would wrap round to a huge index.
    ASSERT_GE(log.plugin.size(), 2u);
    EXPECT_EQ(log.plugin[log.plugin.size() - 2], announced) << PluginLog();
    EXPECT_EQ(LastLine(), "All your files seem up to date.");
    EXPECT_FALSE(folder.Exists("plugins/none"));
}

TEST_F(AutoUpdateLegacyTest, AnUpdateEndsWithTheLegacyWords)
{
    const std::string fresh = "<uninstall><dateYYMMDD>261201</dateYYMMDD><removepath>sets/base.txt</removepath>"
                              "</uninstall>";
    const std::string gone = "plugins/Fenwick/sets/gone.txt " + server.Url("/fen/gone.txt") + " 5\n";
    const std::string fewErrors =
        "AutoUpdate process completed with a few errors.  Relaunch Tavvikard for changes to take effect.";
    // The cases share one folder and run in this order, so the file checks after the loop see the
    // result of all three.
    const struct
    {
        const char* what;
        std::string files;
        std::vector<std::string> tail;  // the log's last lines
    } cases[] = {
        {"all arrive",
         Line("plugininfo.txt", "<plugin>new</plugin>\n") + Line("uninstall.txt", fresh),
         {"AutoUpdate process completed successfully.  Relaunch Tavvikard for changes to take effect."}},
        {"the first fails",
         gone + Line("sets/extra.txt", "extra cards\n"),
         {fewErrors, "No file of the plugin was changed: it is left as it was."}},
        {"the only one fails",
         gone,
         {announced, "Download Failure: plugins/Fenwick/sets/gone.txt from " + server.Url("/fen/gone.txt") + "."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, lines of an earlier case could satisfy or spoil the Logged checks below.
        log.plugin.clear();
        // Update returns true for the failing cases too, so only the log tells how an update
        // ended.
        ASSERT_TRUE(Update("Fenwick\t12-01-26\n" + c.files));
        // Stepping back from end() by more lines than the log holds would be undefined.
        ASSERT_GE(log.plugin.size(), c.tail.size());
        EXPECT_EQ(
            std::vector<std::string>(log.plugin.end() - static_cast<std::ptrdiff_t>(c.tail.size()), log.plugin.end()),
            c.tail)
            << PluginLog();
        EXPECT_TRUE(Logged(". Prepairing to download...."));
        EXPECT_TRUE(Logged(announced));
        EXPECT_FALSE(Logged("If you are installing a new plugin"));
        EXPECT_FALSE(Logged("All your files seem up to date."));
    }
    // This text arrived in the first case and has to outlast the two failed updates after it.
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/plugininfo.txt"), "<plugin>new</plugin>\n");
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/sets/base.txt"), "old cards\n") << "the uninstall list is left alone";
    EXPECT_FALSE(folder.Exists("plugins/Fenwick/sets/extra.txt")) << "half an update is not put in place";
}

}  // namespace
