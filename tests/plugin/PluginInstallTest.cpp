// Installing and updating a plug-in from an update list: the list's form, the files fetched and
// checked before anything is replaced, and lists that try to reach outside the plug-in's folder.
#include "PluginInstallTestSupport.h"

#include "plugin/PluginInstall.h"
#include "plugin/PluginVersion.h"
#include "plugin/UninstallList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how update lists are parsed and what a complete update does to an installed plug-in,
// Fenwick, in a temporary working folder. Update serves a list from a local HTTP server and queues
// its download; once it arrives, AutoUpdatePlugin starts comparing the listed checksums with the
// local files, and files that differ are queued in turn. PumpDownloads plays the main loop until
// both the list and the queue are done. Outcomes are read from the log lines, from file contents
// and from a Snapshot of the folders taken before and after.
TEST(UpdateListForm, ReadsTheNameTheDateAndTheFileLinesUpToTheFirstSection)
{
    UpdateList list;
    // The result is the error text, empty on success. The sample mixes both kinds of line end and
    // separates fields by spaces or tabs. The line CardImageURLs: ends the file lines, so "x y z"
    // is not taken for a third file although it has three fields.
    ASSERT_EQ(ParseUpdateList("Fenwick\t12-01-26\r\nplugins/Fenwick/a.txt http://h.test/a -17\r\n"
                              "plugins/Fenwick/sets/b.txt\thttp://h.test/b\t42\nCardImageURLs:\nx y z\n",
                              list),
              "");
    EXPECT_EQ(list.name, "Fenwick");
    EXPECT_EQ(list.date, "12-01-26");
    ASSERT_EQ(list.files.size(), 2u);
    EXPECT_EQ(list.files[0].checksum, -17);
    EXPECT_EQ(list.files[1].path, "plugins/Fenwick/sets/b.txt");
    EXPECT_EQ(list.files[1].url, "http://h.test/b");
}

TEST(UpdateListForm, AListWithoutANameADateOrAChecksumIsRefused)
{
    // An empty name has an error of its own. A date in another form than 12-01-26, or a name with
    // a space, a slash or just dots, makes the list invalid. A checksum must be a number to its
    // last character, so 12x is refused like a missing one.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"\t12-01-26\n", "ERROR!: can't find local updatelist.txt"},
        {"Fenwick\t2026-12-01\n", "ERROR!: unable to download a valid updatelist.txt."},
        {"Fen wick\t12-01-26\n", "ERROR!: unable to download a valid updatelist.txt."},
        {"..\t12-01-26\n", "ERROR!: unable to download a valid updatelist.txt."},
        {"a/b\t12-01-26\n", "ERROR!: unable to download a valid updatelist.txt."},
        {"Fenwick\t12-01-26\nplugins/Fenwick/a.txt http://h.test/a 12x\n",
         "Error: Checksum not found where expected in updatelist."},
        {"Fenwick\t12-01-26\nplugins/Fenwick/a.txt http://h.test/a\n",
         "Error: Checksum not found where expected in updatelist."},
    };
    for (const auto& c : cases) {
        UpdateList list;
        EXPECT_EQ(ParseUpdateList(c.text, list), c.error) << c.text;
    }
}

using AutoUpdateTest = PluginInstallTest;

TEST_F(AutoUpdateTest, ChangedAndMissingFilesAreFetchedThenAnotherRunFindsNothingToDo)
{
    // Line serves the content and gives the list line with its checksum. The text for
    // sets/base.txt is the one the fixture installed, so its checksum matches and it is not
    // fetched; plugininfo.txt differs and sets/new.txt does not exist yet.
    const std::string list = "Fenwick\t12-01-26\n" + Line("plugininfo.txt", "<plugin>new rules</plugin>\n") +
                             Line("sets/base.txt", "old cards\n") + Line("sets/new.txt", "new cards\n") +
                             "CardGeneralURLs:\nhttp://h.test/\n";
    ASSERT_TRUE(Update(list)) << PluginLog();
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/plugininfo.txt"), "<plugin>new rules</plugin>\n");
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/sets/new.txt"), "new cards\n");
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/updatelist.txt"), list);
    // A file that is not there counts as checksum 0, which makes it outdated.
    EXPECT_TRUE(Logged("There is a newer version of plugins/Fenwick/sets/new.txt. Local checksum:0. Remote checksum:"));
    EXPECT_FALSE(Logged("There is a newer version of plugins/Fenwick/sets/base.txt"));
    EXPECT_TRUE(Logged("--->Downloading Fenwick plugin update from 12-01-26."));
    EXPECT_TRUE(Logged("AutoUpdate process completed successfully.")) << PluginLog();
    EXPECT_FALSE(folder.Exists("plugins/Fenwick/sets/new.txt.part"));
    // The two are plugininfo.txt and sets/new.txt; the list itself is not counted.
    EXPECT_EQ(gState->GetProgramState().autoUpdateSuccessCount, 2);

    // Emptied so that the lines checked below can only come from the second run.
    log.plugin.clear();
    ASSERT_TRUE(Update(list));
    EXPECT_TRUE(Logged("All your files already seem up to date. No need to download anything.")) << PluginLog();
    // The first run asked for the list, plugininfo.txt and sets/new.txt, the second for the list
    // alone: 3 + 1 = 4.
    EXPECT_EQ(server.Requests().size(), 4u) << "only the list is fetched the second time";
}

TEST_F(AutoUpdateTest, AnUpdateWithAFailedFileChangesNoFileOfThePlugin)
{
    const std::map<std::string, std::string> before = Snapshot();
    // The server has no gone.txt, so the second download fails after the first has succeeded. The
    // new plugininfo.txt must then not be installed either: an update is put in place whole or not
    // at all.
    std::string list = "Fenwick\t12-01-26\n" + Line("plugininfo.txt", "<plugin>new rules</plugin>\n") +
                       "plugins/Fenwick/sets/base.txt " + server.Url("/fen/gone.txt") + " 5\n";
    // True means that the list and the queue were worked to their end, not that the update
    // succeeded; that is read from the log.
    ASSERT_TRUE(Update(list));
    EXPECT_TRUE(Logged("Download Success: plugins/Fenwick/plugininfo.txt from "));
    EXPECT_TRUE(Logged("Download Failure: plugins/Fenwick/sets/base.txt from "));
    EXPECT_TRUE(Logged("AutoUpdate process completed with a few errors.")) << PluginLog();
    EXPECT_TRUE(Logged("it is left as it was"));
    EXPECT_EQ(Snapshot(), before) << PluginLog();
}

TEST_F(AutoUpdateTest, AFileCutShortOrChangedOnTheWayIsNotPutInPlace)
{
    const std::map<std::string, std::string> before = Snapshot();
    const std::string whole = "<plugin>new rules, a long text</plugin>\n";
    // Half of the text is served while the list carries the checksum of the whole, so the download
    // itself succeeds and the comparison afterwards refuses the file.
    server.SetFile("/fen/plugininfo.txt", whole.substr(0, whole.size() / 2));
    HttpTestServer::Reply cut;
    cut.body = "new cards, all of them\n";
    cut.stallForever = true;
    // A stalled transfer has to be given up well before the 20 seconds that PumpDownloads waits
    // for a result.
    gState->GetDownloadQueue()->SetStallSeconds(1);
    ASSERT_TRUE(Update("Fenwick\t12-01-26\nplugins/Fenwick/plugininfo.txt " + server.Url("/fen/plugininfo.txt") + " " +
                       Checksum(whole) + "\n"));
    EXPECT_TRUE(Logged("Its checksum is")) << PluginLog();
    EXPECT_TRUE(Logged("ERROR. AutoUpdate process is done, but nothing was successfully downloaded."));
    server.Set("/fen/sets/base.txt", cut);
    // The listed checksum fits the full body, so here it is the stalled transfer that makes the
    // file fail.
    ASSERT_TRUE(Update("Fenwick\t12-01-26\nplugins/Fenwick/sets/base.txt " + server.Url("/fen/sets/base.txt") + " " +
                       Checksum(cut.body) + "\n"));
    EXPECT_TRUE(Logged("Download Failure: plugins/Fenwick/sets/base.txt")) << PluginLog();
    // The limit is set on the class, not on one queue, so it is raised again to keep the one
    // second from reaching later tests.
    DownloadFileRecordClass::SetStallSeconds(60);
    EXPECT_EQ(Snapshot(), before) << PluginLog();
}

// Lists from a server that name paths outside the plug-in's folder, or are too large: nothing
// outside the plug-in's folder changes, and the plug-in keeps its files.
TEST_F(AutoUpdateTest, HostileUpdateAndUninstallListsChangeNothingOutsideThePluginsFolder)
{
    server.SetFile("/evil.txt", "planted");
    // The file is really served and its checksum is right, so a refused path is refused for the
    // path and not for a failed download.
    const std::string evil = " " + server.Url("/evil.txt") + " " + Checksum("planted") + "\n";
    const std::string head = "Fenwick\t12-01-26\n";
    // Where a case is about something else than a path, the rest of its list is valid: the
    // oversized one only adds 5 << 20 = 5,242,880 spaces to a good line. In the mixed case the
    // good first line must not take effect either. The climbing paths lead from plugins/Fenwick
    // two levels up to the keep.txt that the fixture wrote in the working folder, so a change
    // there would show.
    const struct
    {
        const char* what;
        std::string update;     // an update list, when not empty
        std::string uninstall;  // else the removepath of an uninstall list
    } cases[] = {
        {"absolute path", head + outside.Path() + "/keep.txt" + evil, ""},
        {"climbs out", head + "plugins/Fenwick/../../keep.txt" + evil, ""},
        {"backslashes", head + "plugins\\Fenwick\\..\\..\\keep.txt" + evil, ""},
        {"through a link", head + "plugins/Fenwick/out/inside.txt" + evil, ""},
        {"another plug-in", head + "plugins/Other/plugininfo.txt" + evil, ""},
        {"the working folder", head + "keep.txt" + evil, ""},
        {"a good line, then a bad one", head + "plugins/Fenwick/sets/base.txt" + evil + "../keep.txt" + evil, ""},
        {"oversized", head + "plugins/Fenwick/sets/base.txt" + evil + std::string(5 << 20, ' '), ""},
        {"wrong checksum", head + "plugins/Fenwick/sets/base.txt " + server.Url("/evil.txt") + " 1234\n", ""},
        {"uninstall absolute", "", outside.Path() + "/keep.txt"},
        {"uninstall climbs out", "", "../../keep.txt"},
        {"uninstall backslashes", "", "..\\..\\keep.txt"},
        {"uninstall through a link", "", "out/"},
        {"uninstall a file through a link", "", "out/inside.txt"},
        {"uninstall the whole plug-in", "", ""},
        {"uninstall the plug-in as a folder", "", "/"},
    };
    for (const auto& c : cases) {
        const std::map<std::string, std::string> before = Snapshot();
        // The update field decides alone. The case with both fields empty is an uninstall list
        // with an empty removepath.
        if (!c.update.empty()) {
            EXPECT_TRUE(Update(c.update)) << c.what;
        } else {
            // The uninstall cases share the date 261201; clearing the remembered date keeps an
            // earlier case from deciding this one.
            gState->GetPlugin()->SetLastUninstallDate("");
            folder.WriteFile("plugins/Fenwick/uninstall.txt", "<uninstall><dateYYMMDD>261201</dateYYMMDD><removepath>" +
                                                                  c.uninstall + "</removepath></uninstall>");
            ApplyUninstallList();
            // The snapshot was taken before this file was written, so it has to go again or the
            // comparison would differ because of the test's own file.
            std::filesystem::remove(folder.Path() + "/plugins/Fenwick/uninstall.txt");
        }
        EXPECT_EQ(Snapshot(), before) << c.what << "\n" << PluginLog();
        log.plugin.clear();
    }
    // The loop compares each case with the state just before it; this checks the content against
    // what the fixture installed.
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/plugininfo.txt"), "<plugin>old rules</plugin>\n");
}

// A list of 20,000 files is worked through a slice at a time, never at once, and comes out as a short
// one does: every file compared, the outdated ones announced and queued in order, the update
// announced after them. The stop button ends it.
TEST_F(AutoUpdateTest, ALongListIsWorkedThroughInSlicesWithTheSameResult)
{
    constexpr int kFiles = 20000;
    std::string list = "Fenwick\t12-01-26\n" + Line("sets/base.txt", "old cards\n");
    // Together with base.txt, which is up to date, these 19,999 missing images make the 20,000
    // files.
    for (int i = 0; i < kFiles - 1; ++i)
        list += "plugins/Fenwick/sets/setimages/base/card" + std::to_string(i) + ".jpg http://h.test/" +
                std::to_string(i) + " 17\n";
    list += "CardImageURLs:\nx y\n";
    // Written where a downloaded list would lie, so AutoUpdatePlugin can be called directly. The
    // queue is not started in this test, so the h.test addresses are not contacted.
    folder.WriteFile("updatelist.txt", list);
    std::string name;
    ASSERT_TRUE(AutoUpdatePlugin(name));
    EXPECT_EQ(name, "Fenwick");
    EXPECT_TRUE(IsUpdateListPending()) << "20,000 files are not worked through in one pass";
    int passes = 1;
    // The call above was the first pass. The bound makes a list that does not finish fail the
    // check below instead of hanging the test.
    while (IsUpdateListPending() && passes < 100000) {
        PumpUpdateList();
        ++passes;
    }
    EXPECT_FALSE(IsUpdateListPending());

    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    ASSERT_EQ(queue.GetNumEntries(), kFiles - 1) << "all but the file that matches";
    EXPECT_EQ(gState->GetProgramState().autoUpdateFileCount, kFiles - 1);
    EXPECT_STREQ(queue.GetEntry(0)->GetPath(), "plugins/Fenwick/sets/setimages/base/card0.jpg.part");
    // Index kFiles - 2 = 19,998 is the last entry, the one whose failure callback has to close the
    // update.
    EXPECT_EQ(queue.GetEntry(kFiles - 2)->GetFailureCallback(), AutoUpdateLastFileFailed);
    int newer = 0;
    for (const std::string& line : log.plugin)
        newer += line.rfind("There is a newer version of plugins/Fenwick/sets/setimages/base/card", 0) == 0;
    EXPECT_EQ(newer, kFiles - 1);
    ASSERT_GE(log.plugin.size(), 2u);
    // The announcement is the last line but one, so it comes after the lines about the outdated
    // files.
    EXPECT_EQ(log.plugin[log.plugin.size() - 2].rfind("--->Downloading Fenwick plugin update from 12-01-26.", 0), 0u);
    // The new list is held back under a .part name while the downloads are outstanding; installed
    // too early, it would describe files that are not there yet.
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/updatelist.txt.part"), list) << "the list waits with the files";
    EXPECT_FALSE(folder.Exists("updatelist.txt"));
    // Leaves the queue without the first run's entries, which the count of 0 at the end depends
    // on.
    queue.Stop();

    // Stopped halfway, nothing more is queued.
    folder.WriteFile("updatelist.txt", list);
    ASSERT_TRUE(AutoUpdatePlugin(name));
    // If the first pass had finished the list, the stop below would not hit it halfway and would
    // prove nothing.
    ASSERT_TRUE(IsUpdateListPending());
    StopDownloadsFunction();
    EXPECT_FALSE(IsUpdateListPending());
    // A pass after the stop must find nothing to go on with. The count below also covers entries
    // that the first slice may already have queued.
    PumpUpdateList();
    EXPECT_EQ(queue.GetNumEntries(), 0);
}

TEST_F(AutoUpdateTest, MakeUpdateListWritesFreshChecksumsAndKeepsTheSections)
{
    folder.WriteFile("plugins/Fenwick/updatelist.txt",
                     "Fenwick\t12-01-26\nplugins/Fenwick/sets/base.txt http://h.test/b 1\n"
                     "plugins/Fenwick/none.txt http://h.test/n 2\nCardImageURLs:\n a  b\nc\n");
    // The result goes to updatelistNEW.txt beside the list. The old checksums 1 and 2 become that
    // of the installed base.txt and 0 for none.txt, which does not exist. Fields are joined by
    // tabs, while the lines from CardImageURLs: on keep their spacing.
    MakeUpdateList("plugins/Fenwick/updatelist.txt");
    EXPECT_EQ(folder.ReadFile("plugins/Fenwick/updatelistNEW.txt"),
              "Fenwick\t12-01-26\nplugins/Fenwick/sets/base.txt\thttp://h.test/b\t" + Checksum("old cards\n") +
                  "\nplugins/Fenwick/none.txt\thttp://h.test/n\t0\nCardImageURLs:\n a  b\nc\n");
    MakeUpdateList("a");
    EXPECT_NE(std::find(log.game.begin(), log.game.end(), "Error: can't find updatelist at a."), log.game.end());
}

// The version check, once a day: a newer version file is announced and its update address kept;
// an older or equal one is not.
TEST_F(PluginInstallTest, TheVersionCheckLooksOnceADayAndAnnouncesOnlyANewerVersion)
{
    PluginClass& plugin = *gState->GetPlugin();
    // Dates are YYMMDD, so a larger number is a later day: 261101 is equal, 261001 older and
    // 261201 newer.
    plugin.SetLastUpdate("261101");
    plugin.SetVersionURL(server.Url("/fen/version.txt").c_str());
    gState->SetIsUpdatePluginVersion(true);
    const struct
    {
        const char* remote;
        const char* line;
    } cases[] = {
        {"261101", "Your plugin version is up to date."},
        {"261001", "Your plugin version is up to date."},
        {"261201", "There is a new version of the Fenwick plugin."},
    };
    for (const auto& c : cases) {
        server.SetFile("/fen/version.txt", std::string("<version><lastupdateYYMMDD>") + c.remote +
                                               "</lastupdateYYMMDD><updateurl>http://fen.test/" + c.remote +
                                               "/updatelist.txt</updateurl></version>");
        // Forgets the day of the last check; otherwise the second and third cases would be skipped
        // as already done today.
        plugin.SetLastVersionUpdate("");
        log.game.clear();
        CheckPluginVersion();
        ASSERT_TRUE(PumpDownloads());
        // The whole log is compared, so an additional line fails the case too.
        EXPECT_EQ(log.game, std::vector<std::string>{c.line}) << c.remote;
    }
    // The newer version is the last case, so an address kept from an earlier one would stand here
    // or raise the count.
    EXPECT_STREQ(gState->GetRecentUpdateLists().Get(0), "http://fen.test/261201/updatelist.txt");
    EXPECT_EQ(gState->GetRecentUpdateLists().GetCount(), 1) << "only the newer version's address is kept";
    EXPECT_FALSE(folder.Exists("secure/version.txt"));

    // The same day again: not even fetched.
    CheckPluginVersion();
    // The day was not cleared after the last case, so the check queues nothing. The queue is read
    // without pumping, since PumpDownloads would empty it and hide a download.
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
}

}  // namespace
