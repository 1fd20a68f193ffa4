// The legacy program's downloads: only an answer of exactly 200 is a success, and the stop button
// empties the queue without ending the transfer that is running, which still writes its file.
#include "plugin/DownloadsTestSupport.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;

using PluginDownloadsLegacyTest = DownloadsTest;

TEST_F(PluginDownloadsLegacyTest, OnlyAnAnswerOfExactly200IsASuccess)
{
    // 203 is a success by HTTP's own classes, so it tells a check for exactly 200 from one for any
    // 2xx.
    for (const int status : {200, 203}) {
        SCOPED_TRACE(status);
        server.SetStatus("/a.txt", status, "body");
        // Writing the file and then removing it makes sure that no a.txt is left from the pass
        // before; one found later was written by this pass's transfer.
        folder.WriteFile("a.txt", "");
        std::filesystem::remove(folder.Path() + "/a.txt");
        ASSERT_EQ(Queue(server.Url("/a.txt"), "a.txt"), 0);
        ASSERT_EQ(Queue().StartNext(), 0);
        // The result stays 0 until the transfer ends, then turns 1 for success or 2 for failure.
        ASSERT_TRUE(WaitUntil([&] { return Queue().GetResult() != 0; }, 20s));
        EXPECT_EQ(Queue().GetResult(), status == 200 ? 1 : 2);
        EXPECT_EQ(folder.Exists("a.txt"), status == 200);
        Queue().Stop();
    }
}

TEST_F(PluginDownloadsLegacyTest, TheStopButtonLetsTheRunningTransferWriteItsFile)
{
    HttpTestServer::Reply slow;
    slow.body = "late but whole";
    // Holding the body back for a second leaves time to press stop while the transfer is under
    // way.
    slow.delayBeforeBodyMs = 1000;
    server.Set("/slow.txt", slow);
    ASSERT_EQ(Queue(server.Url("/slow.txt"), "slow.txt"), 0);
    ASSERT_EQ(Queue(server.Url("/slow.txt"), "second.txt"), 0);
    ASSERT_EQ(Queue().StartNext(), 0);
    // Once the server has seen a request the transfer is really running; stopping earlier would
    // test a different case.
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }, 10s));

    StopDownloadsFunction();
    EXPECT_EQ(Queue().GetNumEntries(), 0);
    EXPECT_FALSE(Queue().GetIsActive());
    EXPECT_TRUE(WaitUntil([&] { return folder.ReadFile("slow.txt") == "late but whole"; }, 20s));
    EXPECT_TRUE(Calls().empty()) << "the queue no longer answers for it";
    // Checked after slow.txt has arrived, by which time a queue still alive could have moved on to
    // its second entry.
    EXPECT_FALSE(folder.Exists("second.txt"));
}

}  // namespace
