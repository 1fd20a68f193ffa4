// Missing card images downloaded as the main loop's download step completes them: the general URLs
// in turn, the URL table's names and the pass over every missing image.
#include "plugin/PluginImagesTestSupport.h"

#include "app/MainLoop.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The tests drive this fixture alike: an update list in the plug-in's folder says where images
// come from, the local test server holds some of them, and a short card list names the pictures. A
// request for a card then goes through the load queue and the download queue until RunUntil sees
// the wanted result. What happened is read back from the server's request list, the files in the
// folder and the plug-in log.
class PluginImageDownloadsTest : public PluginImagesTest
{
protected:
    // Runs the main loop's download and image steps until done() (or 20 s).
    bool RunUntil(const std::function<bool()>& done)
    {
        // Both steps belong in each poll: a finished download is delivered by the first, and only
        // then can the second load the new file.
        return WaitUntil(
            [&] {
                PumpDownloads();
                plugin().PumpImageLoadQueue();
                return done();
            },
            20s);
    }
};

TEST_F(PluginImageDownloadsTest, AMissingImageIsDownloadedFromTheGeneralURLsInTurn)
{
    // One URL lacks the final slash and the other has it, yet both requests checked below carry
    // exactly one slash before elf.bmp.
    folder.WriteFile("plugins/Game/updatelist.txt",
                     "CardGeneralURLs: " + server.Url("/first") + " " + server.Url("/second/") + "\n");
    server.SetFile("/second/elf.bmp", MakeBmp(6, 6));
    ReadCards({"Elf\tBase\telf.bmp"});
    plugin().RequestCardImage(0);
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(0); }));
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/first/elf.bmp", "/second/elf.bmp"}));
    // Two addresses were asked and the image did arrive, but the card still counts one failure.
    EXPECT_EQ(plugin().GetCardImageFailures(0, 0), 1);
    EXPECT_TRUE(folder.Exists("plugins/Game/sets/setimages/Base/elf.bmp"));
    const std::string size = std::to_string(MakeBmp(6, 6).size());
    // The time is whole calendar seconds, so a quick download may still cross into the next one.
    const std::string success =
        "Download SUCCESS for Elf. (plugins/Game/sets/setimages/Base/elf.bmp), Size:" + size + " bytes., DL Time:";
    EXPECT_TRUE(LogHas(success + "0 seconds.") || LogHas(success + "1 second.")) << PluginLog().back();
    EXPECT_EQ(plugin().RequestCardImage(0), 1) << "a card whose image failed is not asked for again";
}

TEST_F(PluginImageDownloadsTest, TheURLTableSendsTheImageToItsListedNameInsideThePluginOnly)
{
    // The table supplies the file name: the card says only elf, and the line Base/elf.jpg makes it
    // elf.jpg. In the second line, four steps up from plugins/Game/sets/setimages lead to the test
    // folder itself, so x/sly.jpg would land outside plugins/Game.
    folder.WriteFile("plugins/Game/updatelist.txt", "CardImageURLs:\nBase/elf.jpg " + server.Url("/listed") +
                                                        "\n../../../../x/sly.jpg " + server.Url("/evil") + "\n");
    server.SetFile("/listed", MakeBmp(5, 5));
    // The server does answer this address, so a request that slipped out would succeed and show in
    // the list of requests.
    server.SetFile("/evil", MakeBmp(5, 5));
    ReadCards({"Elf\tBase\telf", "Sly\t../../../../x\tsly"});
    plugin().RequestCardImage(0);
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(0); }));
    EXPECT_TRUE(folder.Exists("plugins/Game/sets/setimages/Base/elf.jpg"));

    plugin().RequestCardImage(1);
    // One step is enough here: the refusal falls within it, so there is no download to wait for.
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
    EXPECT_TRUE(
        LogHas("Skipped the image download to \"../../../../x/sly.jpg\": it is not inside the plugin's folder."));
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/listed"});
}

TEST_F(PluginImageDownloadsTest, TheMissingImagePassFetchesFrontThenBackThenTheNextCard)
{
    // With this on, the picture column front.bmp,back.bmp stands for two images of one card, which
    // gives Elf two of the three requests.
    plugin().SetMultipleCardBacks(true);
    folder.WriteFile("plugins/Game/updatelist.txt", "CardGeneralURLs: " + server.Url("/img/") + "\n");
    for (const char* name : {"/img/front.bmp", "/img/back.bmp", "/img/orc.bmp"})
        server.SetFile(name, MakeBmp(4, 4));
    // Imp's image is already on disk, so it counts among the 3 known cards but causes no request
    // and no log line.
    folder.WriteFile("plugins/Game/sets/setimages/Base/imp.bmp", MakeBmp(4, 4));
    ReadCards({"Elf\tBase\tfront.bmp,back.bmp", "Imp\tBase\timp.bmp", "Orc\tBase\torc.bmp"});
    DownloadAllMissingImagesFunction();
    ASSERT_TRUE(RunUntil([&] { return LogHas("You are done looking for all missing card images."); }));
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/img/front.bmp", "/img/back.bmp", "/img/orc.bmp"}));
    const std::vector<std::string> log = PluginLog();
    const std::vector<std::string> expected = {
        "Checking that all 3 known cards are present and downloading missing images...",
        "You successfully downloaded plugins/Game/sets/setimages/Base/front.bmp for \"Elf\".",
        "You successfully downloaded plugins/Game/sets/setimages/Base/back.bmp for \"Elf\".",
        "You successfully downloaded plugins/Game/sets/setimages/Base/orc.bmp for \"Orc\".",
        "You are done looking for all missing card images."};
    // Guards the subtraction below: with fewer than five lines, the start of the range would lie
    // before the log's first line.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(expected.size()), log.end()), expected);

    // With every file in place the pass ends inside the call, so its line can be read without
    // running the main loop.
    DownloadAllMissingImagesFunction();
    EXPECT_EQ(PluginLog().back(), "All card images are already present.");
}

}  // namespace
