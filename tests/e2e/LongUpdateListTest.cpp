// An update list of 20,000 files in the real program, from an HTTP server on this machine: the
// program goes on answering while it works the list through, and comes to the same end as with a
// short list (every outdated file announced and queued, the update announced after them).
#include "support/GameDriver.h"
#include "support/HttpTestServer.h"

#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

TEST(LongUpdateList, TheProgramAnswersWhileItWorksThroughTwentyThousandFiles)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    constexpr int kFiles = 20000;
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    // The files lie on a server that has stopped: none is fetched, the list alone is the work.
    int stoppedPort = 0;
    {
        HttpTestServer stopped;
        stoppedPort = stopped.Port();
    }
    std::string list = "Fenwick\t12-01-26\n";
    for (int i = 0; i < kFiles; ++i)
        list += "plugins/Fenwick/sets/setimages/base/card" + std::to_string(i) +
                ".jpg\thttp://127.0.0.1:" + std::to_string(stoppedPort) + "/" + std::to_string(i) + ".jpg\t" +
                std::to_string(1000 + i) + "\n";
    server.SetFile("/fenwick/updatelist.txt", list);

    GameDriver ann("Ann");
    ASSERT_TRUE(ann.Start());
    const std::string announced = "--->Downloading Fenwick plugin update from 12-01-26.";
    ASSERT_TRUE(ann.Run("updatefromurl\t" + server.Url("/fenwick/updatelist.txt")));
    // A loaded machine may take its time over the list's 1.5 MB: the bound is generous.
    ASSERT_TRUE(ann.WaitForPluginLogLine(
        "There is a newer version of plugins/Fenwick/sets/setimages/base/card0.jpg. Local checksum:0. Remote "
        "checksum:1000. Preparing to download....",
        120s))
        << ann.PluginLog();
    // A pass that comes while the list is being worked through answers a command: the list is
    // still unannounced when the answer is there.
    ASSERT_TRUE(ann.Run("dump\tduring.txt"));
    EXPECT_EQ(ann.PluginLog().find(announced), std::string::npos) << "the list was read in one pass";

    ASSERT_TRUE(WaitUntil([&] { return ann.PluginLog().find(announced) != std::string::npos; }, 120s));
    const std::string log = ann.PluginLog();
    int newer = 0;
    for (size_t at = log.find("There is a newer version of "); at != std::string::npos;
         at = log.find("There is a newer version of ", at + 1))
        ++newer;
    EXPECT_EQ(newer, kFiles);
    EXPECT_GT(log.find(announced), log.rfind("There is a newer version of ")) << "announced after every file";
    EXPECT_NE(log.find("card19999.jpg. Local checksum:0. Remote checksum:20999."), std::string::npos);
}

}  // namespace

}  // namespace E2E_FILE
