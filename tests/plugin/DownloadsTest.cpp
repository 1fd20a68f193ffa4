// The download queue: what it refuses, its progress and its order.
#include "DownloadsTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST_F(DownloadsTest, EntriesThatCouldNeverStartOrWouldLeaveTheWorkingFolderAreRefused)
{
    for (const char* path : {"", "../outside.txt", "/tmp/outside.txt", "a/../../outside.txt"})
        EXPECT_EQ(Queue(server.Url("/x"), path), -1) << path;
    EXPECT_EQ(Queue("", "inside.txt"), -1);
    EXPECT_EQ(Queue().GetNumEntries(), 0);
    EXPECT_EQ(Queue(server.Url("/x"), "folder/inside.txt"), 0);
}

TEST_F(DownloadsTest, QueueingIntoAnEmptyQueueResetsTheProgressAndAFullQueueRefuses)
{
    Queue().SetProgress(200, 100);
    ASSERT_EQ(Queue(server.Url("/a"), "a"), 0);
    EXPECT_EQ(Queue().GetBytesTotal(), -1);
    EXPECT_EQ(Queue().GetPercent(), 0);
    Queue().SetProgress(200, 100);
    ASSERT_EQ(Queue(server.Url("/b"), "b"), 0);
    EXPECT_EQ(Queue().GetPercent(), 50) << "queueing behind others leaves the progress alone";
    while (Queue().GetNumEntries() < DownloadFileRecordClass::kMaxEntries)
        ASSERT_EQ(Queue(server.Url("/c"), "c"), 0);
    EXPECT_EQ(Queue(server.Url("/d"), "d"), -1);
}

TEST_F(DownloadsTest, RemoveAtKeepsTheOrderAndFindByPathIgnoresCase)
{
    for (const char* path : {"p0", "P1", "p2"})
        Queue(server.Url("/x"), path);
    EXPECT_EQ(Queue().FindByPath("p1"), 1);
    Queue().RemoveAt(1);
    Queue().RemoveAt(-1);
    ASSERT_EQ(Queue().GetNumEntries(), 2);
    EXPECT_STREQ(Queue().GetEntry(1)->GetPath(), "p2");
    EXPECT_EQ(Queue().FindById(1), -1);
    EXPECT_EQ(Queue().FindById(2), 1);
    EXPECT_EQ(Queue().FindByPath("p1"), -1);
}

}  // namespace
