// The legacy program's card images: every file name is the image name with ".jpg" appended, and
// the missing-image pass names each download in the plug-in log, refuses a second start while it
// runs, says nothing more for a plug-in without image addresses and fills the progress bar at its
// end.
#include "plugin/PluginImagesTestSupport.h"

#include "app/MainLoop.h"
#include "screens/StateWidgets.h"
#include "support/Process.h"
#include "ui/widgets/Box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Puts a progress bar of the test's own where the program looks for the downloads' bar, so that
// the tests can read how far a pass has filled it without building the preferences window.
class PluginImagesLegacyTest : public PluginImagesTest
{
protected:
    void SetUp() override
    {
        PluginImagesTest::SetUp();
        // A return from the base SetUp doesn't stop this one, so a skip or fatal failure there
        // must be checked before the widgets are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        GetWidgets().preferences.plugin.downloadProgressBox = &bar;
    }
    void TearDown() override
    {
        // The bar dies with the fixture, so the widgets must not keep its address. The state may
        // be absent when SetUp ended early, hence the check.
        if (gState != nullptr)
            GetWidgets().preferences.plugin.downloadProgressBox = nullptr;
        PluginImagesTest::TearDown();
    }

    BoxProgressClass bar;
};

TEST_F(PluginImagesLegacyTest, EveryImageFileNameEndsInJpg)
{
    ReadCards({"A\tBase\tgoblin", "B\tBase\tx.png", "C\tBase\tx.jpg"});
    EXPECT_EQ(plugin().GetCardImageFileName(0, 0), "goblin.jpg");
    EXPECT_EQ(plugin().GetCardImageFileName(0, 1), "x.png.jpg");
    EXPECT_EQ(plugin().GetCardImageFileName(0, 2), "x.jpg.jpg");
}

TEST_F(PluginImagesLegacyTest, APluginWithoutImageAddressesEndsThePassWithoutAWord)
{
    ReadCards({"Elf\tBase\tfront"});
    DownloadAllMissingImagesFunction();
    for (const std::string& line : PluginLog())
        EXPECT_EQ(line.find("doesn't define where"), std::string::npos) << line;
    // Nothing is pumped here: with no address to fetch from, the pass has to fill the bar and end
    // within the call itself.
    EXPECT_EQ(bar.GetProgress(), 100.0f);
    EXPECT_FALSE(plugin().GetIsMissingImagePassRunning());
}

TEST_F(PluginImagesLegacyTest, ThePassNamesEachDownloadAndFillsTheBarAtItsEnd)
{
    // With several card backs on, Elf's "front,back" stands for two images, and the second is
    // logged as "Elf back".
    plugin().SetMultipleCardBacks(true);
    ReadCards({"Elf\tBase\tfront,back", "Orc\tBase\torc"});
    // The image's file name is added to this address, so front.jpg is asked for at /img/front.jpg,
    // where the server has it.
    folder.WriteFile("plugins/Game/updatelist.txt", "CardGeneralURLs: " + server.Url("/img/") + "\n");
    for (const char* name : {"/img/front.jpg", "/img/back.jpg", "/img/orc.jpg"})
        server.SetFile(name, MakeBmp(4, 4));
    // No download is pumped between the two calls, so the second finds the first pass still
    // running and only logs the refusal.
    DownloadAllMissingImagesFunction();
    DownloadAllMissingImagesFunction();
    EXPECT_EQ(PluginLog().back(), "You are already downloading all missing card images.");
    // Pumping inside the condition is what carries the pass from one image to the next; the
    // closing line shows that it has gone through them all.
    ASSERT_TRUE(WaitUntil(
        [&] {
            PumpDownloads();
            return LogHas("You are done looking for all missing card images.");
        },
        20s));
    for (const char* line : {"Attempting download for Elf (front.jpg).", "Attempting download for Elf back (back.jpg).",
                             "Attempting download for Orc (orc.jpg)."})
        EXPECT_TRUE(LogHas(line)) << line;
    EXPECT_EQ(bar.GetProgress(), 100.0f);
    EXPECT_FALSE(plugin().GetIsMissingImagePassRunning());
}

}  // namespace
