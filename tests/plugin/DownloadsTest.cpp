#include "plugin/Downloads.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "ui/TextField.h"

#include "ui/Viewport.h"
#include "support/Process.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

class DownloadsTest : public WorkFolderTest {
protected:
    DownloadsTest() { gState = new StateClass(); }
    ~DownloadsTest() override
    {
        FlushPendingLogLines();
        delete gState->GetWidgets().mainWindow;
        delete gState;
        gState = nullptr;
    }

    DownloadFileRecordClass& Queue() { return *gState->GetDownloadQueue(); }

    // Waits for the worker's result.
    bool WaitForResult()
    {
        return WaitUntil([&] { return Queue().GetResult() != 0; }, std::chrono::seconds(20));
    }
};

TEST_F(DownloadsTest, StartNextRefusesAnEmptyQueueAndAHeadWithoutUrlOrPath)
{
    EXPECT_EQ(Queue().StartNext(), 1);
    DownloadUrlToFile("", "a.txt", nullptr, nullptr, 0);
    EXPECT_EQ(Queue().StartNext(), -1);
    Queue().RemoveAt(0);
    DownloadUrlToFile("file:///nothing", "", nullptr, nullptr, 0);
    EXPECT_EQ(Queue().StartNext(), -1);
    EXPECT_FALSE(Queue().GetIsActive());
    EXPECT_EQ(Queue().GetCurrentDownload(), -1);
}

TEST_F(DownloadsTest, WorkerFetchesTheUrlIntoThePathAndPublishesTheResult)
{
    const std::string source = folder.WriteFile("source.txt", "body of the file");
    DownloadUrlToFile(("file://" + source).c_str(), "fetched/copy.txt", nullptr, nullptr, 7);
    ASSERT_EQ(Queue().StartNext(), 0);
    EXPECT_TRUE(Queue().GetIsActive());
    EXPECT_EQ(Queue().GetCurrentEntry().GetValue(0), 7);
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Queue().GetResult(), 1);
    EXPECT_EQ(folder.ReadFile("fetched/copy.txt"), "body of the file");
    EXPECT_EQ(Queue().GetNumEntries(), 1) << "the main loop completes the entry, not the worker";
    EXPECT_EQ(Queue().FindById(Queue().GetCurrentEntry().GetId()), 0);
}

TEST_F(DownloadsTest, MissingSourceFails)
{
    DownloadUrlToFile(("file://" + folder.Path() + "/missing.txt").c_str(), "copy.txt", nullptr, nullptr, 0);
    ASSERT_EQ(Queue().StartNext(), 0);
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Queue().GetResult(), 2);
    EXPECT_FALSE(folder.Exists("copy.txt"));
}

TEST_F(DownloadsTest, AFileTheWorkerCannotWriteIsReportedInTheGameLogByTheMainThread)
{
    BuildAllWindows();
    const std::string source = folder.WriteFile("source.txt", "x");
    folder.WriteFile("blocked", "a file where a folder should be");
    DownloadUrlToFile(("file://" + source).c_str(), "blocked/copy.txt", nullptr, nullptr, 0);
    ASSERT_EQ(Queue().StartNext(), 0);
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Queue().GetResult(), 1) << "a write failure still counts as a download";
    TextFieldClass& log = *gState->GetWidgets().gameLogField;
    EXPECT_EQ(log.GetNumEntries(), 0);
    FlushPendingLogLines();
    ASSERT_EQ(log.GetNumEntries(), 2);
    EXPECT_STREQ(log.GetLineText(0), "Unable to save to file.  Maybe the file is open?");
    EXPECT_STREQ(log.GetLineText(1), "blocked/copy.txt");
}

TEST_F(DownloadsTest, RemoveAtKeepsTheOrder)
{
    for (const char* url : {"u0", "u1", "u2"})
        DownloadUrlToFile(url, "p", nullptr, nullptr, 0);
    Queue().RemoveAt(1);
    Queue().RemoveAt(-1);
    ASSERT_EQ(Queue().GetNumEntries(), 2);
    EXPECT_STREQ(Queue().GetEntry(1)->GetURL(), "u2");
    EXPECT_EQ(Queue().FindById(1), -1);
    EXPECT_EQ(Queue().FindById(2), 1);
}

}  // namespace
