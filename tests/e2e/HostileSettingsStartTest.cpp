// End-to-end tests of the real program started on hostile settings: a FIFO in place of its
// settings files, and a saved window far larger than the screen. The program must start, write its
// line to the debug file, answer a close, and clean the stale temporary files of its folders.
// gtest first: the X11 headers define macros (None, Bool, Status) that its templates use as names.
#include <gtest/gtest.h>

#include "support/HostileFiles.h"
#include "support/ProgramRun.h"

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

TEST(HostileSettingsStart, TheProgramStartsLogsItsLineAndClosesWithEachHostileSetting)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestDisplay display;
    ASSERT_NE(display.Get(), nullptr);
    const int screenWidth = DisplayWidth(display.Get(), DefaultScreen(display.Get()));
    const int screenHeight = DisplayHeight(display.Get(), DefaultScreen(display.Get()));

    struct Row
    {
        const char* what;
        std::function<bool(const TestFolder&, const std::string& outside)> lay;
        std::pair<int, int> window;  // its size once shown
        std::string line;            // in the debug file
    };
    const Row rows[] = {
        {"FIFOs in place of the preferences and the profile",
         [](const TestFolder&, const std::string& outside) {
             return MakeHostile("secure/Preferences.txt", Hostility::kFifo, outside, 0) &&
                    MakeHostile("secure/PlayerProfile.txt", Hostility::kFifo, outside, 0);
         },
         {800, 600},  // no plug-in named: the help window's size
         "Skipped the file \"secure/Preferences.txt\": it is not a regular file."},
        {"a window far larger than the screen",
         [](const TestFolder& folder, const std::string&) {
             folder.WriteFile("secure/Preferences.txt",
                              "MAINWINDOWWIDTH:20000\r\nMAINWINDOWHEIGHT:20000\r\n" +
                                  folder.ReadFile("secure/Preferences.txt"));
             return true;
         },
         {screenWidth, screenHeight},
         "The window size 20000 x 20000 in the preferences is larger than the screen; it is taken as " +
             std::to_string(screenWidth) + " x " + std::to_string(screenHeight) + "."},
    };
    for (const Row& row : rows) {
        TestFolder folder;
        OutsideFolder outside;
        ASSERT_TRUE(LayOutRunFolder(folder)) << row.what;
        ASSERT_TRUE(row.lay(folder, outside.Path())) << row.what;
        const std::string stale = "plugins/Quillmoor/saved/.tavvikard-" + std::to_string(EndedProcessId()) + "-0.tmp";
        const std::string live = "plugins/Quillmoor/saved/.tavvikard-" + std::to_string(getpid()) + "-0.tmp";
        folder.WriteFile(stale, std::string(4 << 20, 's'));
        folder.WriteFile(live, "still being written");

        ScopedEnvironment environment;
        SetTestDrivers(environment);
        auto program = StartProgram(folder);
        ASSERT_TRUE(program && program->Started()) << row.what << ": " << folder.ReadFile("stderr.txt");
        EXPECT_NE(WaitForProgramWindow(display, program->Pid(), row.window), 0u)
            << row.what << ": " << folder.ReadFile("stderr.txt");
        EXPECT_TRUE(WaitForFileContaining(folder.Path() + "/000Debug.txt", row.line, 10s))
            << row.what << ": " << folder.ReadFile("000Debug.txt");
        EXPECT_FALSE(folder.Exists(stale)) << row.what;
        EXPECT_TRUE(folder.Exists(live)) << row.what;

        ASSERT_TRUE(CloseProgramWindow(display, *program, 20s)) << row.what;
        EXPECT_EQ(program->ExitCode(), 0) << row.what << ": " << folder.ReadFile("stderr.txt");
    }
}

}  // namespace

}  // namespace E2E_FILE
