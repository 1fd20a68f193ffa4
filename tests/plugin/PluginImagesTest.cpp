#include "plugin/Plugin.h"

#include "app/MainLoop.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "screens/Screens.h"
#include "ui/DrawTestWindow.h"
#include "ui/TextField.h"

#include "support/HttpTestServer.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"
#include "ui/Viewport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A 24-bit BMP picture of width x height in one grey.
std::string MakeBmp(int width, int height)
{
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::string bmp(size, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    for (size_t i = 54; i < bmp.size(); ++i)
        bmp[i] = static_cast<char>(0x80);
    return bmp;
}

// A plug-in "Game" of three columns in the state object, an OpenGL window so images become
// textures, a clock that moves when told and an HTTP server for the downloads.
class PluginImagesTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(64, 64));
        SetLoopClock(&clock);
        state.Renew();
        BuildAllWindows();
        plugin().SetName("Game");
        plugin().SetNumColumns(3);
    }
    void TearDown() override
    {
        if (gState != nullptr) {
            gState->GetDownloadQueue()->Stop();
            FlushPendingLogLines();
            state.Drop();
        }
        SetLoopClock(nullptr);
        CloseDrawTestWindow();
    }

    PluginClass& plugin() { return *gState->GetPlugin(); }

    void ReadCards(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            plugin().ReadCardDataRow(0, line.c_str());
        plugin().SortCards();
    }

    // Every plug-in log line so far.
    std::vector<std::string> PluginLog()
    {
        FlushPendingLogLines();
        std::vector<std::string> lines;
        TextFieldClass& log = *gState->GetWidgets().pluginLogField;
        for (int i = 0; i < log.GetNumEntries(); ++i)
            lines.push_back(log.GetLineText(i));
        return lines;
    }

    bool LogHas(const std::string& line)
    {
        for (const std::string& l : PluginLog())
            if (l == line)
                return true;
        return false;
    }

    // Runs the main loop's download and image steps until done() (or 20 s).
    bool RunUntil(const std::function<bool()>& done)
    {
        return WaitUntil(
            [&] {
                PumpDownloads();
                plugin().PumpImageLoadQueue();
                return done();
            },
            20s);
    }

    bool IsLoaded(int card) { return plugin().GetCardImages().IsImageLoaded(plugin().GetCardFirstImageSlot(card)); }

    FakeLoopClock clock{1000, 1700000000};
    HttpTestServer server;
    TestState state{TestState::Empty{}};
};

TEST_F(PluginImagesTest, FileNamesAndFoldersOfCardImages)
{
    ReadCards({"A\tBase\tgoblin", "B\tBase\tx.png", "C\tBase\tx.TGA", "D\tBase\tx.jpe", "E\t../../..\tevil",
               "F\tBase\t../../../evil"});
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 0), "plugins/Game/sets/setimages/Base/goblin.jpg");
    EXPECT_EQ(plugin().GetCardImageGeneralFolderPath(0, 0), "plugins/Game/sets/setimages/general/goblin.jpg");
    EXPECT_EQ(plugin().GetCardImageFileName(0, 1), "x.png");
    EXPECT_EQ(plugin().GetCardImageFileName(0, 2), "x.TGA");
    EXPECT_EQ(plugin().GetCardImageFileName(0, 3), "x.jpe.jpg");
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 4), "") << "a set name may not leave the plug-in's folder";
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 5), "");
    EXPECT_EQ(plugin().GetCardImageGeneralFolderPath(0, 5), "");
    plugin().SetReuseCardImages(true);
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 0), "plugins/Game/sets/setimages/general/goblin.jpg");
}

TEST_F(PluginImagesTest, ThePumpLoadsOneCardPerPassAndSharesFiles)
{
    folder.WriteFile("plugins/Game/sets/setimages/Base/elf.bmp", MakeBmp(8, 12));
    folder.WriteFile("plugins/Game/sets/setimages/general/orc.bmp", MakeBmp(12, 8));
    ReadCards({"Elf\tBase\telf.bmp", "Orc\tBase\torc.bmp", "Twin\tBase\telf.bmp", "Ghost\tBase\tnone.bmp"});
    const int elf = plugin().FindCardByName("Elf");
    const int orc = plugin().FindCardByName("Orc");
    const int twin = plugin().FindCardByName("Twin");
    const int ghost = plugin().FindCardByName("Ghost");
    for (int card : {elf, orc, elf, twin, ghost})
        plugin().QueueCardImageLoad(card, false);
    EXPECT_EQ(plugin().GetImageLoadQueue().GetNumEntries(), 4) << "a card is queued once";
    plugin().GetImageLoadQueue().AddOrUpdate({999, true});

    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(elf));
    EXPECT_FALSE(IsLoaded(orc)) << "one card per pass";
    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(orc)) << "found in the general folder";
    EXPECT_TRUE(plugin().IsFirstCardImageLandscape(orc));
    EXPECT_FALSE(plugin().IsFirstCardImageLandscape(elf));
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(plugin().GetCardFirstImageSlot(twin), plugin().GetCardFirstImageSlot(elf)) << "one file, one entry";
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(plugin().GetCardFirstImageSlot(ghost), -1);
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(plugin().GetImageLoadQueue().GetNumEntries(), 0) << "an index that is no card is dropped";

    plugin().UnloadCardImages(twin);
    EXPECT_EQ(plugin().GetCardFirstImageSlot(elf), -1) << "unloading one card clears every card sharing the file";
    EXPECT_EQ(plugin().GetCardFirstImageSlot(twin), -1);
}

TEST_F(PluginImagesTest, AFullTableGivesUpOnlyImagesNotDrawnForMoreThanTenSeconds)
{
    for (const char* name : {"a", "b", "c"})
        folder.WriteFile(std::string("plugins/Game/sets/setimages/Base/") + name + ".bmp", MakeBmp(4, 4));
    ReadCards({"A\tBase\ta.bmp", "B\tBase\tb.bmp", "C\tBase\tc.bmp"});
    plugin().GetCardImages().SetMaxNumEntries(2);
    plugin().QueueCardImageLoad(0, false);
    plugin().QueueCardImageLoad(1, false);
    plugin().PumpImageLoadQueue();
    clock.Advance(5000);
    plugin().PumpImageLoadQueue();
    const int slotOfA = plugin().GetCardFirstImageSlot(0);

    clock.Advance(5000);  // A was loaded 10 s ago: not yet
    plugin().QueueCardImageLoad(2, false);
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(plugin().GetCardFirstImageSlot(2), -1);
    EXPECT_TRUE(IsLoaded(0));

    clock.Advance(6000);
    plugin().TouchCardImage(0);  // drawn now: B, loaded 11 s ago, becomes the oldest
    plugin().QueueCardImageLoad(2, false);
    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(2));
    EXPECT_EQ(plugin().GetCardFirstImageSlot(1), -1);
    EXPECT_TRUE(IsLoaded(0));
    EXPECT_NE(plugin().GetCardFirstImageSlot(2), slotOfA);
    EXPECT_EQ(plugin().GetCardImages().GetNumEntries(), 2);
}

TEST_F(PluginImagesTest, AMissingImageIsDownloadedFromTheGeneralURLsInTurn)
{
    folder.WriteFile("plugins/Game/updatelist.txt",
                     "CardGeneralURLs: " + server.Url("/first") + " " + server.Url("/second/") + "\n");
    server.SetFile("/second/elf.bmp", MakeBmp(6, 6));
    ReadCards({"Elf\tBase\telf.bmp"});
    plugin().RequestCardImage(0);
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(0); }));
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/first/elf.bmp", "/second/elf.bmp"}));
    EXPECT_EQ(plugin().GetCardImageFailures(0, 0), 1);
    EXPECT_TRUE(folder.Exists("plugins/Game/sets/setimages/Base/elf.bmp"));
    const std::string size = std::to_string(MakeBmp(6, 6).size());
    // The time is whole calendar seconds, so a quick download may still cross into the next one.
    const std::string success =
        "Download SUCCESS for Elf. (plugins/Game/sets/setimages/Base/elf.bmp), Size:" + size + " bytes., DL Time:";
    EXPECT_TRUE(LogHas(success + "0 seconds.") || LogHas(success + "1 second.")) << PluginLog().back();
    EXPECT_EQ(plugin().RequestCardImage(0), 1) << "a card whose image failed is not asked for again";
}

TEST_F(PluginImagesTest, TheURLTableSendsTheImageToItsListedNameInsideThePluginOnly)
{
    folder.WriteFile("plugins/Game/updatelist.txt", "CardImageURLs:\nBase/elf.jpg " + server.Url("/listed") +
                                                        "\n../../../../x/sly.jpg " + server.Url("/evil") + "\n");
    server.SetFile("/listed", MakeBmp(5, 5));
    server.SetFile("/evil", MakeBmp(5, 5));
    ReadCards({"Elf\tBase\telf", "Sly\t../../../../x\tsly"});
    plugin().RequestCardImage(0);
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(0); }));
    EXPECT_TRUE(folder.Exists("plugins/Game/sets/setimages/Base/elf.jpg"));

    plugin().RequestCardImage(1);
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
    EXPECT_TRUE(
        LogHas("Skipped the image download to \"../../../../x/sly.jpg\": it is not inside the plugin's folder."));
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/listed"});
}

TEST_F(PluginImagesTest, TheMissingImagePassFetchesFrontThenBackThenTheNextCard)
{
    plugin().SetMultipleCardBacks(true);
    folder.WriteFile("plugins/Game/updatelist.txt", "CardGeneralURLs: " + server.Url("/img/") + "\n");
    for (const char* name : {"/img/front.bmp", "/img/back.bmp", "/img/orc.bmp"})
        server.SetFile(name, MakeBmp(4, 4));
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
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(expected.size()), log.end()), expected);

    DownloadAllMissingImagesFunction();
    EXPECT_EQ(PluginLog().back(), "All card images are already present.");
}

TEST_F(PluginImagesTest, ASetNameLeadingOutOfThePluginIsNeverDownloaded)
{
    folder.WriteFile("plugins/Game/updatelist.txt", "CardGeneralURLs: " + server.Url("/img/") + "\n");
    server.SetFile("/img/bad.bmp", MakeBmp(4, 4));
    ReadCards({"Bad\t../../..\tbad.bmp"});
    plugin().RequestCardImage(0);
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
    EXPECT_EQ(plugin().GetCardImageFailures(0, 0), 1);
    EXPECT_EQ(PluginLog().back(),
              "Skipped the image download of Bad: its set or image name is not inside the plugin's folder.");
}

}  // namespace

namespace {

TEST_F(PluginImagesTest, TheSamplePluginsJpegCardsAndUsedCounterImagesLoad)
{
    folder.CopyFixture("plugins/Quillmoor");
    plugin().Load("Quillmoor");
    const int adept = plugin().FindCardByNameAndSet("Inkwell Adept", "Tidewater");
    plugin().RequestCardImage(adept);
    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(adept)) << plugin().GetCardImageSetFolderPath(0, adept);
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);

    plugin().LoadCounterImages();
    const int green = 6;
    const int violet = 9;
    EXPECT_TRUE(plugin().GetCardImages().IsImageLoaded(plugin().GetCounterImageSlot(green)));
    EXPECT_EQ(plugin().GetCounterImageSlot(violet), -1);
}

}  // namespace
