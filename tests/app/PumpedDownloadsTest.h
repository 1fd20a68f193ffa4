// The download queue driven by the main loop's download step, as the program drives it.
#pragma once

#include "plugin/DownloadsTestSupport.h"

#include "app/MainLoop.h"
#include "support/CapturedLogLines.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

class PumpedDownloadsTest : public DownloadsTest
{
protected:
    // Runs the main loop's download step until calls callbacks ran (or 20 s passed).
    bool PumpUntilCalls(size_t calls)
    {
        return WaitUntil(
            [&] {
                PumpDownloads();
                return Calls().size() >= calls;
            },
            std::chrono::seconds(20));
    }

    // Answers that no download takes whole, each queued before an honest one: each fails with its
    // line in the plug-in log, leaves the old file and its folder as they were, and the download
    // behind it arrives.
    void ExpectHostileAnswersStoppedAndTheNextRun()
    {
        DownloadFileRecordClass::SetStallSeconds(1);
        DownloadFileRecordClass::SetLongestSeconds(3);
        server.SetFile("/honest.txt", "honest");
        HttpTestServer::Reply announced;
        announced.body = "tiny";
        announced.announcedLength = 1200000000;
        HttpTestServer::Reply endless;
        endless.body = std::string(4096, 'e');
        endless.endless = true;
        endless.sendLength = false;
        HttpTestServer::Reply dripping;
        dripping.body = "d";
        dripping.pieceDelayMs = 500;
        dripping.endless = true;
        dripping.sendLength = false;
        HttpTestServer::Reply slow = endless;
        slow.pieceDelayMs = 100;
        const struct
        {
            const char* name;
            HttpTestServer::Reply reply;
            std::string path;
            std::string line;  // the plug-in log's line after the address
        } cases[] = {
            {"a version file that says it is 1.2 GB", announced, "secure/version.txt",
             "sends more than the 65536 bytes a version file may hold; nothing was written."},
            {"an endless update list", endless, "updatelist.txt",
             "sends more than the 4194304 bytes an update list may hold; nothing was written."},
            {"an image that drips", dripping, "images/avatars/owl.jpg.download",
             "sent less than 512 bytes a second for 1 seconds; nothing was written."},
            {"a plug-in file that never ends", slow, "plugins/Fenwick/sets/big.txt.part",
             "took longer than the 3 seconds a plugin file may take; nothing was written."},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            CapturedLogLines log;
            Calls().clear();
            folder.WriteFile(c.path, "old");
            server.Set("/hostile", c.reply);
            ASSERT_EQ(Queue(server.Url("/hostile"), c.path), 0);
            ASSERT_EQ(Queue(server.Url("/honest.txt"), "honest.txt"), 0);
            ASSERT_TRUE(PumpUntilCalls(2));
            EXPECT_FALSE(Calls()[0].second);
            EXPECT_TRUE(Calls()[1].second);
            EXPECT_EQ(folder.ReadFile("honest.txt"), "honest");
            EXPECT_EQ(folder.ReadFile(c.path), "old");
            FlushPendingLogLines();
            EXPECT_EQ(log.plugin,
                      std::vector<std::string>{"Download stopped: \"" + server.Url("/hostile") + "\" " + c.line});
            const std::filesystem::path file = folder.Path() + "/" + c.path;
            for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
                EXPECT_NE(entry.path().filename().string().rfind(".tavvikard-", 0), 0u) << "left: " << entry.path();
        }
        DownloadFileRecordClass::SetLongestSeconds(0);
    }
};
