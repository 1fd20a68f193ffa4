// Downloads from a hostile web server on this machine, in the real programs: a body past what its
// kind may hold, a body that drips, a version file without end at start-up and an endless finder
// list in the legacy program are each given up with their line and nothing written, and the
// download queued behind goes on.
#include "support/GameDriver.h"
#include "support/HttpTestServer.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include "core/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

HttpTestServer::Reply Endless(const std::string& piece)
{
    HttpTestServer::Reply reply;
    reply.body = piece;
    reply.endless = true;
    reply.sendLength = false;
    return reply;
}

// The temporary files of unfinished writes left in folder.
std::vector<std::string> LeftOver(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind(".tavvikard-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST(DownloadLimits, ADownloadPastItsSizeOrDrippingIsGivenUpAndTheNextOneArrives)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    server.Set("/endless.bin", Endless(std::string(64 << 10, 'e')));
    HttpTestServer::Reply drip = Endless("d");
    drip.pieceDelayMs = 500;
    server.Set("/drip.txt", drip);
    server.SetFile("/honest.txt", "honest");
    GameDriver ann("Ann");
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ann.Run("downloadlimits\t2\t0"));

    const struct
    {
        const char* what;
        std::string url;
        std::string line;  // the plug-in log's line after the address
    } cases[] = {
        {"endless", server.Url("/endless.bin"),
         "sends more than the 67108864 bytes a file may hold; nothing was written."},
        {"dripping", server.Url("/drip.txt"), "sent less than 512 bytes a second for 2 seconds; nothing was written."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string honest = "honest" + std::to_string(++n) + ".txt";
        ASSERT_TRUE(ann.Run("type\t/download " + c.url + " " + c.what + ".bin"));
        ASSERT_TRUE(ann.Run("type\t/download " + server.Url("/honest.txt") + " " + honest));
        EXPECT_TRUE(ann.WaitForGameLogLine(
            "Download Success: downloaded \"" + honest + "\" from \"" + server.Url("/honest.txt") + "\".", 60s))
            << ann.GameLog();
        EXPECT_EQ(ann.CountGameLogLines("Download Failure: Unable to download from \"" + c.url + "\"."), 1)
            << ann.GameLog();
        EXPECT_EQ(CountLines(ann.PluginLog(), "Download stopped: \"" + c.url + "\" " + c.line), 1) << ann.PluginLog();
        EXPECT_FALSE(fs::exists(ann.Path() + "/" + c.what + ".bin"));
        EXPECT_EQ(ReadTextFile(ann.Path() + "/" + honest), "honest");
    }
    EXPECT_TRUE(LeftOver(ann.Path()).empty());
}

TEST(DownloadLimits, AVersionFileWithoutEndAtStartUpIsGivenUp)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    server.Set("/version.txt", Endless("<version><lastupdateYYMMDD>991231</lastupdateYYMMDD>"));
    GameDriver ann("Ann");
    ann.WriteFile("plugins/Quillmoor/version.txt", "<version>\n  <lastupdateYYMMDD>250614</lastupdateYYMMDD>\n"
                                                   "  <versionurl>" +
                                                       server.Url("/version.txt") + "</versionurl>\n</version>\n");
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ann.WaitForGameLogLine("There was an error checking if your plugin version was up to date.", 60s))
        << ann.GameLog();
    EXPECT_EQ(CountLines(ann.PluginLog(), "Download stopped: \"" + server.Url("/version.txt") +
                                              "\" sends more than the 65536 bytes a version file may hold; nothing "
                                              "was written."),
              1)
        << ann.PluginLog();
    EXPECT_EQ(ann.CountGameLogLines("Your plugin version is up to date."), 0);
    EXPECT_FALSE(fs::exists(ann.Path() + "/secure/version.txt"));
    EXPECT_TRUE(LeftOver(ann.Path() + "/secure").empty());
}

// With a libcurl that does not take the limit to web addresses, as one older than 7.85 would not,
// a download is not begun: the server is never asked, and the plug-in log says why.
TEST(DownloadLimits, ADownloadIsNotBegunWhenItsProtocolsCannotBeLimited)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetFile("/honest.txt", "honest");
    ScopedEnvironment environment;
    environment.Set("LD_LIBRARY_PATH", BuildPath("oldcurl").c_str());
    GameDriver ann("Ann");
    ASSERT_TRUE(ann.Start());
    const std::string url = server.Url("/honest.txt");
    ASSERT_TRUE(ann.Run("type\t/download " + url + " honest.txt"));
    EXPECT_TRUE(ann.WaitForGameLogLine("Download Failure: Unable to download from \"" + url + "\".", 60s))
        << ann.GameLog();
    EXPECT_EQ(CountLines(ann.PluginLog(), "Download stopped: \"" + url +
                                              "\" was not fetched: this libcurl cannot keep a download to http, "
                                              "https and ftp."),
              1)
        << ann.PluginLog();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(fs::exists(ann.Path() + "/honest.txt"));
    EXPECT_TRUE(LeftOver(ann.Path()).empty());
}

// The legacy program opens on its Plugin page in an empty folder; the middle of the page's finder
// list field (as in the page's own window test).
constexpr int kListFieldX = 705;
constexpr int kListFieldY = 25 + 58;

using LegacyDownloadLimits = OwnDisplayTest;

TEST_F(LegacyDownloadLimits, AnEndlessFinderListIsGivenUpAndTheListTypedNextArrives)
{
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    server.Set("/endless/list.txt", Endless("PLUGINTRACKERINFO:\"" + std::string(4096, 'x') + "\"\n"));
    const std::string list = "PLUGINTRACKERNAME:\"Fen list\"\nNAME0:\"Fenwick\"\nUPDATEURLLOW0:\"" +
                             server.Url("/fen/updatelist.txt") + "\"\n";
    server.SetFile("/finder/list.txt", list);
    TestFolder folder;
    ProgramRun run(folder, {800, 600}, "tavvikard-2011");
    const Window window = run.window;
    ASSERT_NE(window, 0u) << folder.ReadFile("stderr.txt");
    SettledWindowImage([&] { return WindowImage(run.display, window, 800, 600); }, 2, 20s);

    // Both addresses typed into the list field one after the other: the second waits behind the first.
    ASSERT_TRUE(ClickWindowAt(window, kListFieldX, kListFieldY));
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(window)));
    for (const std::string& url : {server.Url("/endless/list.txt"), server.Url("/finder/list.txt")}) {
        ASSERT_TRUE(RunXdotool("key End"));
        for (int i = 0; i < 80; ++i)
            ASSERT_TRUE(RunXdotool("key BackSpace"));
        ASSERT_TRUE(TypeKeysByHand(url));
        ASSERT_TRUE(RunXdotool("key Return"));
    }
    EXPECT_TRUE(WaitUntil([&] { return folder.ReadFile("pluginfinder.txt") == list; }, 60s))
        << "the list behind the endless one does not arrive";
    const std::vector<std::string> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), "/endless/list.txt");
    std::error_code error;
    EXPECT_TRUE(!fs::exists(folder.Path() + "/cache") || fs::is_empty(folder.Path() + "/cache", error))
        << "the given-up list is not kept in cache/";
    EXPECT_TRUE(LeftOver(folder.Path()).empty());
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
