// The thread wrapper, and the legacy program's server list of up to 100 servers with its writer.
#include "legacy/ServerListFile.h"
#include "legacy/Thread.h"
#include "server/ServerListRecord.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <SDL/SDL_mutex.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// The worker runs on a thread of its own while the test polls these, so they are atomic.
std::atomic<int> gStartedId{0};
std::atomic<void*> gWorkerArgument{nullptr};
std::atomic<bool> gWorkerRan{false};

void RecordStart(int id)
{
    gStartedId = id;
}

// Stores the argument before raising the flag, so a test that sees gWorkerRan set also sees the
// pointer this run was given.
int RecordWorker(void* mutex)
{
    gWorkerArgument = mutex;
    gWorkerRan = true;
    return 0;
}

TEST(ThreadTest, StartRunsTheWorkerWithItsMutexAndNeedsOne)
{
    ThreadClass thread;
    thread.Setup(7, RecordStart, nullptr);
    // Each Start gets its own capture, because GetCapturedStdout ends the one in progress.
    testing::internal::CaptureStdout();
    thread.Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ThreadClass::Start:\nWorkerFunction==NULL \n");
    EXPECT_FALSE(thread.HasMutex());
    EXPECT_FALSE(thread.HasThread());
    EXPECT_FALSE(thread.GetIsRunning());
    // Still the initial 0 and not 7, so the start callback was not called either.
    EXPECT_EQ(gStartedId, 0) << "nothing runs without a worker";

    thread.Setup(7, RecordStart, RecordWorker);
    testing::internal::CaptureStdout();
    thread.Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ThreadClass::Start:\nLock is fine.\n");
    // Read without waiting: the start callback has to have run by the time Start returns, whereas
    // the worker is given up to five seconds below.
    EXPECT_EQ(gStartedId, 7);
    EXPECT_TRUE(thread.GetIsRunning());
    ASSERT_TRUE(WaitUntil([] { return gWorkerRan.load(); }, 5s));
    EXPECT_NE(gWorkerArgument.load(), nullptr);
    // A second start while running makes a new mutex but no second worker.
    gWorkerRan = false;
    testing::internal::CaptureStdout();
    thread.Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ThreadClass::Start:\nLock is fine.\nThread!=NULL SDL_KillThread...\n");
    EXPECT_FALSE(thread.HasThread());
    EXPECT_FALSE(thread.GetIsRunning());

    thread.Stop();
    EXPECT_FALSE(thread.HasMutex());
    EXPECT_FALSE(thread.GetIsRunning());
}

// Builds one tab-separated record whose name, port and info all follow from i, so 99 gives "Server
// 99" on port 25099. The remainder by 250 keeps the last part of the address between 0 and 249.
std::string ServerLine(int i)
{
    return "NAME:\tServer " + std::to_string(i) + "\tWANIP:\t10.0.0." + std::to_string(i % 250) +
           "\tLANIP:\t192.168.1.2\tPORT:\t" + std::to_string(25000 + i) + "\tONLINESINCE:\t01-02-11\tINFO:\tinfo " +
           std::to_string(i) + "\n";
}

class LegacyServerListTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(LegacyServerListTest, HoldsAHundredServersAndDropsTheRest)
{
    std::string file;
    // Numbers 0 to 100 make one line more than fits, so entry 99 is the last one kept and "Server
    // 100" is dropped.
    for (int i = 0; i < 101; ++i)
        file += ServerLine(i);
    folder.WriteFile("serverlist.txt", file);
    ServerListRecordClass servers;
    AllowLegacyServerList(servers);
    servers.LoadFromFile();
    ASSERT_EQ(servers.GetNumEntries(), kLegacyMaxServers);
    EXPECT_STREQ(servers.GetEntry(99)->GetName(), "Server 99");
    EXPECT_EQ(servers.GetEntry(99)->GetPort(), 25099);
}

TEST_F(LegacyServerListTest, WritesOneLinePerServerAndReadsItBack)
{
    folder.WriteFile("serverlist.txt", ServerLine(1) + ServerLine(2));
    ServerListRecordClass servers;
    AllowLegacyServerList(servers);
    servers.LoadFromFile();
    // Emptying the file first means the comparison below can pass only on text that
    // SaveServerListFile wrote, not on the original input.
    folder.WriteFile("serverlist.txt", "");
    ASSERT_TRUE(SaveServerListFile(servers));
    // Compares the raw text, so field order, tabs and the final newline must all survive loading
    // and saving.
    EXPECT_EQ(folder.ReadFile("serverlist.txt"), ServerLine(1) + ServerLine(2));
}

}  // namespace
