// End-to-end test of the earlier program's ready working folder (the run-folder script with
// "2011"): tavvikard-2011 starts there with the keyword-form sample plug-in loaded and writes its
// settings back unchanged when its window is closed.
#include "support/ProgramRun.h"

#include <chrono>
#include <string>

using namespace std::chrono_literals;

namespace {

TEST(EarlierRunFolder, StartsWithTheKeywordPluginAndWritesItsSettingsBackUnchanged)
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

}  // namespace
