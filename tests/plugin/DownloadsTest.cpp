// The download queue: what it refuses, its progress and its order.
#include "DownloadsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Drives the download queue of a fresh state object without running a transfer: each check looks
// at what was accepted, in which order it stands and what progress is shown. Queue() with no
// arguments is the queue object, while Queue(url, path) goes through DownloadUrlToFile and returns
// 0 for accepted or -1 for refused, not a position. AddOrReplace, by contrast, returns the index
// where the entry now stands.
TEST_F(DownloadsTest, EntriesThatCouldNeverStartOrWouldLeaveTheWorkingFolderAreRefused)
{
    // The last path goes down one folder and up two, so it ends one level above the working folder
    // although it does not start with "..".
    for (const char* path : {"", "../outside.txt", "/tmp/outside.txt", "a/../../outside.txt"})
        EXPECT_EQ(Queue(server.Url("/x"), path), -1) << path;
    EXPECT_EQ(Queue("", "inside.txt"), -1);
    EXPECT_EQ(Queue().GetNumEntries(), 0);
    EXPECT_EQ(Queue(server.Url("/x"), "folder/inside.txt"), 0);
}

// What a download is, and so its limits, follows from where it lands, staged or not.
TEST(DownloadLimits, EachDestinationHasTheLimitsOfWhatItHolds)
{
    // A staging suffix does not change the kind: Burn.dek.part is still a deck. The extension
    // compares without case, as Ash.JPG shows, and 64 << 10 is 65536 bytes.
    const struct
    {
        const char* path;
        const char* kind;
        int64_t maxBytes;
        int seconds;
    } cases[] = {
        {"secure/version.txt", "version file", 64 << 10, 120},
        {"secure/YourLastIP.txt", "address page", 64 << 10, 120},
        {"updatelist.txt", "update list", 4 << 20, 120},
        {"pluginfinder.txt", "list", 4 << 20, 120},
        {"serverlist.txt", "list", 4 << 20, 120},
        {"plugins/Q/decks/Burn.dek.part", "deck", 4 << 20, 120},
        {"plugins/Q/cardpools/Sealed.part", "card pool", 4 << 20, 120},
        {"images/avatars/owl.png.download", "image", 32 << 20, 300},
        {"plugins/Q/sets/setimages/base/Ash.JPG", "image", 32 << 20, 300},
        {"plugins/Q/sets/base.txt.part", "plugin file", 64 << 20, 1800},
        {"anything.bin", "file", 64 << 20, 1800},
    };
    for (const auto& c : cases) {
        const DownloadLimits limits = GetDownloadLimits(c.path);
        EXPECT_STREQ(limits.kind, c.kind) << c.path;
        EXPECT_EQ(limits.maxBytes, c.maxBytes) << c.path;
        EXPECT_EQ(limits.totalSeconds, c.seconds) << c.path;
    }
}

TEST_F(DownloadsTest, QueueingIntoAnEmptyQueueResetsTheProgressAndAFullQueueRefuses)
{
    // 200 is the total and 100 the part done, so the percentage would be 50 if the first entry did
    // not reset it.
    Queue().SetProgress(200, 100);
    ASSERT_EQ(Queue(server.Url("/a"), "a"), 0);
    EXPECT_EQ(Queue().GetBytesTotal(), -1);
    EXPECT_EQ(Queue().GetPercent(), 0);
    Queue().SetProgress(200, 100);
    ASSERT_EQ(Queue(server.Url("/b"), "b"), 0);
    EXPECT_EQ(Queue().GetPercent(), 50) << "queueing behind others leaves the progress alone";
    // The same address and path are queued repeatedly; the loop ends only because such repeats
    // still add entries.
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
    // Ids were handed out as 0, 1 and 2 and do not move with the positions: p2 keeps id 2 although
    // it now stands at index 1. RemoveAt(-1) changed nothing.
    EXPECT_EQ(Queue().FindById(1), -1);
    EXPECT_EQ(Queue().FindById(2), 1);
    EXPECT_EQ(Queue().FindByPath("p1"), -1);
}

// An entry whose id is queued replaces it where it stands; an id that left the queue, removed or
// stopped, comes back at the end.
TEST_F(DownloadsTest, AnEntryReplacesTheOneWithItsIdInPlaceAndAGoneIdIsAppended)
{
    auto entry = [](int id, const char* path) {
        DownloadFileEntry made;
        made.SetId(id);
        made.SetURL("http://h.test/x");
        made.SetPath(path);
        return made;
    };
    auto paths = [this] {
        std::string listed;
        for (int i = 0; i < Queue().GetNumEntries(); ++i)
            listed += std::string(Queue().GetEntry(i)->GetPath()) + " ";
        return listed;
    };
    for (int id : {7, 3, 9})
        Queue().AddOrReplace(entry(id, ("p" + std::to_string(id)).c_str()));
    EXPECT_EQ(Queue().AddOrReplace(entry(3, "again3")), 1);
    EXPECT_EQ(paths(), "p7 again3 p9 ");
    // With p7 gone, again3 and p9 move to 0 and 1, so id 7 is appended at 2 and id 9 is replaced
    // at 1.
    Queue().RemoveAt(0);
    EXPECT_EQ(Queue().AddOrReplace(entry(7, "back7")), 2);
    EXPECT_EQ(Queue().AddOrReplace(entry(9, "again9")), 1);
    EXPECT_EQ(paths(), "again3 again9 back7 ");
    Queue().Stop();
    EXPECT_EQ(Queue().AddOrReplace(entry(3, "after stop")), 0);
    Queue().Clear();
    EXPECT_EQ(Queue().AddOrReplace(entry(3, "after clear")), 0);
    EXPECT_EQ(paths(), "after clear ");
}

}  // namespace
