// Downloads as the main loop's download step starts and completes them: the file written only on
// a final success, the callbacks, stalls, the progress text and stopping.
#include "app/PumpedDownloadsTest.h"

#include "app/MainLoop.h"
#include "plugin/Plugin.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "support/Process.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/Viewport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

using namespace std::chrono_literals;

// Threads of this process: the download workers and the test server's connections among them.
long CountThreads()
{
    // Linux lists one folder entry per thread here and the iterator skips "." and "..", so the
    // distance to the default-constructed end iterator is the thread count.
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

TEST_F(PumpedDownloadsTest, OnlyAFinalSuccessWritesTheFileAndRunsTheSuccessCallback)
{
    ASSERT_TRUE(server.IsListening());
    server.SetFile("/card.jpg", "picture bytes");
    server.SetFile("/empty.jpg", "");
    server.SetRedirect("/moved.jpg", "/card.jpg");
    server.SetStatus("/gone.jpg", 404, "no such card");
    // A 304 lies below the error statuses of 400 and up, so a check for those alone would take it
    // for a finished file.
    server.SetStatus("/same.jpg", 304);
    server.SetRedirect("/nowhere.jpg", "", 302);
    server.SetRedirect("/local.jpg", "file:///etc/hostname");
    struct Case
    {
        std::string url;
        bool success;
        std::string file;  // the destination afterwards
    } cases[] = {
        {server.Url("/card.jpg"), true, "picture bytes"},  {server.Url("/empty.jpg"), true, ""},
        {server.Url("/moved.jpg"), true, "picture bytes"}, {server.Url("/gone.jpg"), false, "old"},
        {server.Url("/same.jpg"), false, "old"},           {server.Url("/nowhere.jpg"), false, "old"},
        {server.Url("/local.jpg"), false, "old"},          {"file://" + folder.Path() + "/source.txt", false, "old"},
    };
    folder.WriteFile("source.txt", "local file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Calls().clear();
        // Starting each case from "old" tells an untouched destination from a written one: the
        // empty body must turn three bytes into none, and a failure must leave them.
        folder.WriteFile("got/file.jpg", "old");
        ASSERT_EQ(Queue(c.url, "got/file.jpg"), 0);
        ASSERT_TRUE(PumpUntilCalls(1));
        EXPECT_EQ(Calls()[0].second, c.success);
        EXPECT_EQ(folder.ReadFile("got/file.jpg"), c.file);
        EXPECT_EQ(Queue().GetNumEntries(), 0);
    }
}

TEST_F(PumpedDownloadsTest, DuringTheCallbackTheFinishedEntryIsStillDescribed)
{
    server.SetFile("/a.txt", "0123456789");
    static std::string seenPath;
    static int seenValue = 0;
    static int seenTotal = 0;
    static int seenQueued = 0;
    // The lambda captures nothing, so what it sees leaves through the statics above. It must still
    // call RecordSuccess, because PumpUntilCalls waits for a recorded call.
    DownloadCallback onSuccess = [](int id) {
        const DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
        seenPath = queue.GetCurrentEntry().GetPath();
        // Values count from zero: index 4 is the last of the numbers 1 to 5 passed to
        // QueueDownload, so 5 is expected.
        seenValue = queue.GetCurrentEntry().GetValue(4);
        seenTotal = queue.GetBytesTotal();
        seenQueued = queue.FindById(id);
        RecordSuccess(id);
    };
    ASSERT_EQ(QueueDownload(server.Url("/a.txt").c_str(), "a.txt", onSuccess, RecordFailure, 1, 2, 3, 4, 5), 0);
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_EQ(seenPath, "a.txt");
    EXPECT_EQ(seenValue, 5);
    EXPECT_EQ(seenTotal, 10);
    EXPECT_EQ(seenQueued, -1) << "the entry has left the queue";
}

TEST_F(PumpedDownloadsTest, AFileThatCannotBeWrittenIsAFailure)
{
    server.SetFile("/a.txt", "x");
    // A plain file in the folder's place makes the path impossible whatever rights the test runs
    // with. The transfer itself can succeed, so the failure comes from the writing.
    folder.WriteFile("blocked", "a file where a folder should be");
    ASSERT_EQ(Queue(server.Url("/a.txt"), "blocked/a.txt"), 0);
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_FALSE(Calls()[0].second);
}

TEST_F(PumpedDownloadsTest, ATransferWithoutDataForTheStallTimeFails)
{
    // One second keeps the test short; the limit is set before the transfer starts.
    DownloadFileRecordClass::SetStallSeconds(1);
    HttpTestServer::Reply stalled;
    stalled.body = std::string(1000, 'x');
    stalled.stallForever = true;
    server.Set("/stalled", stalled);
    ASSERT_EQ(Queue(server.Url("/stalled"), "stalled.bin"), 0);
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_FALSE(Calls()[0].second);
    // Part of the body had arrived before the stall, yet no partial file may be left at the
    // destination.
    EXPECT_FALSE(folder.Exists("stalled.bin"));
}

TEST_F(PumpedDownloadsTest, TooLargeStalledOrEndlessAnswersAreGivenUpAndTheNextDownloadRuns)
{
    ExpectHostileAnswersStoppedAndTheNextRun();
}

TEST_F(PumpedDownloadsTest, ProgressTextShowsThePercentOrOnlyThePathWithoutASize)
{
    std::string text;
    EXPECT_FALSE(FormatDownloadProgress(text)) << "nothing queued";
    for (bool sendLength : {true, false}) {
        HttpTestServer::Reply reply;
        reply.body = std::string(10000, 'x');
        reply.sendLength = sendLength;
        reply.stallForever = true;
        server.Set("/half", reply);
        ASSERT_EQ(Queue(server.Url("/half"), "plugins/somegame/half.jpg"), 0);
        // One step starts the transfer. The wait below never pumps, so the byte count must advance
        // outside the main loop's step.
        PumpDownloads();
        // The stalling server sends half of the body, so the count rests at 5000 and the text is
        // stable: 5000 of 10000 bytes is 50.00%. Without a length only the number drops out, and
        // "% DL of" stays.
        ASSERT_TRUE(WaitUntil([&] { return Queue().GetBytesDone() == 5000; }, 20s));
        ASSERT_TRUE(FormatDownloadProgress(text));
        EXPECT_EQ(text, sendLength ? "50.00% DL of plugins/somegame/half.jpg" : "% DL of plugins/somegame/half.jpg");
        // The stalled transfer would not finish by itself and would keep the next round's download
        // waiting.
        StopDownloadsFunction();
    }
}

TEST_F(PumpedDownloadsTest, StopAbandonsTheRunningTransferAndEmptiesTheQueue)
{
    BuildAllWindows();
    // The baseline is taken before a transfer starts, so a later count at or below it means that
    // the workers and connections have gone.
    const long threads = CountThreads();
    HttpTestServer::Reply slow;
    slow.body = "late body";
    // The delay keeps the transfer running, with no body yet, when the stop comes right after the
    // first step.
    slow.delayBeforeBodyMs = 1500;
    server.Set("/slow", slow);
    server.SetFile("/next", "next body");
    ASSERT_EQ(Queue(server.Url("/slow"), "slow.txt"), 0);
    ASSERT_EQ(Queue(server.Url("/next"), "queued.txt"), 0);
    PumpDownloads();
    ASSERT_TRUE(Queue().GetIsActive());
    // Set by hand so that the stop has a running pass to end.
    gState->GetPlugin()->SetIsMissingImagePassRunning(true);

    StopDownloadsFunction();
    EXPECT_EQ(Queue().GetNumEntries(), 0);
    EXPECT_FALSE(Queue().GetIsActive());
    EXPECT_EQ(Queue().GetBytesTotal(), -1);
    EXPECT_FALSE(gState->GetPlugin()->GetIsMissingImagePassRunning());
    // The stop message is not read from the log field until the pending lines have been flushed
    // into it.
    FlushPendingLogLines();
    TextFieldClass& log = *GetWidgets().pluginLogField;
    ASSERT_GT(log.GetNumEntries(), 0);
    EXPECT_STREQ(log.GetLineText(log.GetNumEntries() - 1), "You have selected to stop downloading files.");

    // A new download runs while the abandoned one ends: only the new one is reported.
    ASSERT_EQ(Queue(server.Url("/next"), "next.txt"), 0);
    ASSERT_TRUE(PumpUntilCalls(1));
    // Once every worker and server connection has ended, the abandoned one has had its chance.
    ASSERT_TRUE(WaitUntil([&] { return CountThreads() <= threads; }, 20s)) << CountThreads() << " threads";
    // Further steps would deliver a late result of the abandoned transfer; the call count must
    // still be 1 after them.
    for (int i = 0; i < 5; ++i)
        PumpDownloads();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(Calls()[0].second);
    EXPECT_EQ(folder.ReadFile("next.txt"), "next body");
    EXPECT_FALSE(folder.Exists("slow.txt")) << "the stopped download writes nothing";
    EXPECT_FALSE(folder.Exists("queued.txt"));
}

}  // namespace
