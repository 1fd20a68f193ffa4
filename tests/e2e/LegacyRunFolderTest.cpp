// End-to-end test of the legacy program's ready working folder (the run-folder script with
// "2011"): tavvikard-2011 starts there with the keyword-form sample plug-in loaded and writes its
// settings back unchanged when its window is closed, and its window shows the card back that the
// plug-in's definition names first, or its second when the first is missing.
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

TEST(LegacyRunFolder, StartsWithTheKeywordPluginAndWritesItsSettingsBackUnchanged)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    ASSERT_TRUE(LayOutRunFolder(folder, "tavvikard-2011"));
    const std::string before = folder.ReadFile("secure/Preferences.txt");
    ASSERT_NE(before.find("PLUGINNAME0:Pebblewick\r\n"), std::string::npos) << before;
    // Without a plug-in the window would open at 800 x 600, not at the size of the settings.
    ProgramRun run(folder, {kRunFolderWindowWidth, kRunFolderWindowHeight}, "tavvikard-2011");
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    EXPECT_EQ(run.program->ExitCode(), 0);
    EXPECT_EQ(folder.ReadFile("secure/Preferences.txt"), before);
}

// The pixels of the card preview column (200 wide, 280 high under the 14-pixel menu bar, where the
// card back shows while no card is pointed at) within 24 of colour in every channel.
int CountInPreview(const WindowImage& image, Pixel colour)
{
    return image.Count(0, 14, 200, 280, [&](const Pixel& p) {
        return std::abs(p.red - colour.red) <= 24 && std::abs(p.green - colour.green) <= 24 &&
               std::abs(p.blue - colour.blue) <= 24;
    });
}

TEST(LegacyRunFolder, TheWindowShowsTheCardBackTheDefinitionNamesFirstOrItsSecondWhenTheFirstIsMissing)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    // The river back's blue checker, the moss back's green.
    const Pixel river = {46, 78, 105};
    const Pixel moss = {66, 107, 50};
    for (const bool firstMissing : {false, true}) {
        SCOPED_TRACE(firstMissing ? "river back missing" : "both backs there");
        TestFolder folder;
        ASSERT_TRUE(LayOutRunFolder(folder, "tavvikard-2011"));
        if (firstMissing) {
            ASSERT_EQ(std::remove((folder.Path() + "/plugins/Pebblewick/images/riverback.jpg").c_str()), 0);
        }
        ProgramRun run(folder, {kRunFolderWindowWidth, kRunFolderWindowHeight}, "tavvikard-2011");
        ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
        const int quarter = 200 * 280 / 4;
        int shown = 0;
        WindowImage image;
        WaitUntil(
            [&] {
                image = WindowImage(run.display, run.window, kRunFolderWindowWidth, kRunFolderWindowHeight);
                shown = CountInPreview(image, firstMissing ? moss : river);
                return shown > quarter;
            },
            60s);
        EXPECT_GT(shown, quarter);
        EXPECT_LT(CountInPreview(image, firstMissing ? river : moss), quarter / 10);
        ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    }
}

}  // namespace

}  // namespace E2E_FILE
