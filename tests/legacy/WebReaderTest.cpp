// The legacy program's download engine as the main loop's download step starts and dispatches its
// downloads: files staged in cache/ and moved, failures, the hand-over and a thread that cannot start.
#include "app/PumpedDownloadsTest.h"

#include "legacy/WebReader.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs the shared download fixture on the legacy engine. The constructor installs the engine,
// tests may swap the function that creates its threads, and the destructor resets both globals so
// that later tests do not inherit them.
class WebReaderTest : public PumpedDownloadsTest
{
protected:
    WebReaderTest() { InstallWebReader(); }
    ~WebReaderTest() override
    {
        gDownloadWorkerStarter = nullptr;
        gWebReaderThreadCreator = sDefaultCreator;
    }

    // The contents of the staging files in cache/ of the file name given.
    std::vector<std::string> Staged(const std::string& name)
    {
        std::vector<std::string> contents;
        std::error_code error;
        // With the error code given, a missing cache folder yields an empty list instead of an
        // exception. A name counts when it starts with the file name and a dot, so "file.jpg"
        // finds "file.jpg.1" but not "file.jpg" itself.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/cache", error))
            if (entry.path().filename().string().rfind(name + ".", 0) == 0)
                contents.push_back(folder.ReadFile("cache/" + entry.path().filename().string()));
        return contents;
    }

    // Copied during static initialisation, before a test can replace the creator.
    static inline const WebReaderThreadCreator sDefaultCreator = gWebReaderThreadCreator;
};

TEST_F(WebReaderTest, FilesAreStagedAndMovedOnlyForAWholeBody)
{
    server.SetFile("/card.jpg", "picture bytes");
    HttpTestServer::Reply unsized;
    unsized.body = "no length given";
    // Without a stated length the reader cannot compare sizes, and the body still counts as whole.
    unsized.sendLength = false;
    server.Set("/unsized.jpg", unsized);
    server.SetStatus("/gone.jpg", 404, "no such card");
    server.SetFile("/empty.jpg", "");
    const struct
    {
        const char* path;
        const char* destination;
        bool success;
        const char* file;  // the destination afterwards
    } cases[] = {
        {"/card.jpg", "got/file.jpg", true, "picture bytes"},
        {"/card.jpg", "new/deeper/folder/file.jpg", true, "picture bytes"},
        {"/unsized.jpg", "got/file.jpg", true, "no length given"},
        {"/gone.jpg", "got/file.jpg", false, "old"},
        // No bytes write no staging file: the file an earlier download left does not count.
        {"/empty.jpg", "got/file.jpg", false, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " to " + c.destination);
        Calls().clear();
        // Each case starts with "old" at the usual destination, so a failed download shows that it
        // left the file alone.
        folder.WriteFile("got/file.jpg", "old");
        ASSERT_EQ(Queue(server.Url(c.path), c.destination), 0);
        // The id is read before pumping, because the entry has left the queue by the time its
        // callback has run.
        const int id = Queue().GetEntry(0)->GetId();
        ASSERT_TRUE(PumpUntilCalls(1));
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0], std::make_pair(id, c.success));
        EXPECT_EQ(folder.ReadFile(c.destination), c.file);
        // Only successful cases are checked for leftovers; nothing is claimed here about the
        // staging file of a failed one.
        EXPECT_FALSE(c.success && !Staged("file.jpg").empty()) << "the staging file is moved";
        EXPECT_EQ(Queue().GetNumEntries(), 0);
        EXPECT_FALSE(Queue().GetIsActive());
    }
}

TEST_F(WebReaderTest, ABodyThatStopsHalfwayFailsAndLeavesTheDestination)
{
    // The stall limit is cut to one second before the download is queued, so the wait for the rest
    // of the body ends soon.
    DownloadFileRecordClass::SetStallSeconds(1);
    HttpTestServer::Reply stalled;
    stalled.body = std::string(10000, 'x');
    stalled.stallForever = true;
    server.Set("/half.jpg", stalled);
    folder.WriteFile("got/file.jpg", "old");
    ASSERT_EQ(Queue(server.Url("/half.jpg"), "got/file.jpg"), 0);
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_FALSE(Calls()[0].second);
    EXPECT_EQ(folder.ReadFile("got/file.jpg"), "old");
    EXPECT_TRUE(Staged("file.jpg").empty()) << "the cut body is not kept";
}

TEST_F(WebReaderTest, TooLargeStalledOrEndlessAnswersAreGivenUpAndTheNextDownloadRuns)
{
    ExpectHostileAnswersStoppedAndTheNextRun();
    EXPECT_TRUE(Staged("owl.jpg.download").empty() && Staged("version.txt").empty()) << "nothing is left in cache/";
}

// The result counts only once the worker is done: a worker that has not run yet is not dispatched.
TEST_F(WebReaderTest, TheMainLoopWaitsForTheWorkerToHandOver)
{
    // The variable is static so that the lambda can reach it without a capture.
    static std::function<void()> held;
    gWebReaderThreadCreator = [](std::function<void()> body) {
        // The worker's body is kept instead of run, and the true returned tells the engine that
        // its thread has started. The test then decides when the work is done.
        held = std::move(body);
        return true;
    };
    server.SetFile("/a.txt", "alpha");
    server.SetFile("/b.txt", "beta");
    ASSERT_EQ(Queue(server.Url("/a.txt"), "a.txt"), 0);
    ASSERT_EQ(Queue(server.Url("/b.txt"), "b.txt"), 0);
    for (int i = 0; i < 5; ++i)
        PumpDownloads();
    // Five passes change nothing while the first worker is held: no callback has run and both
    // entries are still queued.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Queue().GetNumEntries(), 2);
    ASSERT_TRUE(held);

    // The exchange empties the variable before the work runs, so a body found there later must
    // belong to the second download. The join makes sure that the work is finished before the next
    // pass looks at it.
    std::thread(std::exchange(held, nullptr)).join();
    // This pass dispatches the first result and no more; it takes another pass to start the second
    // download.
    PumpDownloads();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(Calls()[0].second);
    EXPECT_EQ(folder.ReadFile("a.txt"), "alpha");
    EXPECT_FALSE(held) << "the second download starts on a later pass";
    PumpDownloads();
    ASSERT_TRUE(held);
    std::thread(std::exchange(held, nullptr)).join();
    PumpDownloads();
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(folder.ReadFile("b.txt"), "beta");
}

TEST_F(WebReaderTest, AThreadThatCannotStartFailsItsDownloadOnly)
{
    // Returning false reports that no thread could be created; the download then ends in its
    // failure callback.
    gWebReaderThreadCreator = [](std::function<void()>) { return false; };
    server.SetFile("/a.txt", "alpha");
    ASSERT_EQ(Queue(server.Url("/a.txt"), "a.txt"), 0);
    const int id = Queue().GetEntry(0)->GetId();
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_EQ(Calls()[0], std::make_pair(id, false));
    EXPECT_FALSE(folder.Exists("a.txt"));

    // The program goes on: the next download runs.
    gWebReaderThreadCreator = sDefaultCreator;
    ASSERT_EQ(Queue(server.Url("/a.txt"), "a.txt"), 0);
    // The calls were not cleared, so the second download's result is the second entry.
    ASSERT_TRUE(PumpUntilCalls(2));
    EXPECT_TRUE(Calls()[1].second);
    EXPECT_EQ(folder.ReadFile("a.txt"), "alpha");
}

}  // namespace
