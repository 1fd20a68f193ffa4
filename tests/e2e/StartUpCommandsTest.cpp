// End-to-end test of the start-up command files in the real program: its own file runs every
// command line, the plug-in's may not touch files or quit.
#include "support/ProgramRun.h"

#include <chrono>
#include <regex>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

TEST(StartUpCommands, TheProgramsFileRunsAtStartUpAndThePluginsMayNotSaveOrQuit)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    folder.CopyFixture("plugins/Quillmoor");
    folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\nISVIRGIN:0\r\n");
    folder.WriteFile("secure/StartUpLogCommands.txt",
                     "/reportpluginchecksum\r\nhello table\r\n  /say hello table\r\n/log startup\r\n");
    folder.WriteFile("plugins/Quillmoor/StartUpLogCommands.txt", "/log fromplugin\n/exit\n/roll;/quit\n");
    ScopedEnvironment environment;
    SetTestDrivers(environment);

    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    const std::string saved = folder.Path() + "/plugins/Quillmoor/logs/startup.txt";
    ASSERT_TRUE(WaitForFileContaining(saved, "hello table", 30s)) << folder.ReadFile("stderr.txt");

    const std::string log = folder.ReadFile("plugins/Quillmoor/logs/startup.txt");
    std::smatch checksum;
    ASSERT_TRUE(std::regex_search(log, checksum, std::regex("Your plugin's checksum is (-?[0-9]+)\\."))) << log;
    EXPECT_NE(checksum[1], "0");
    const size_t chat = log.find(": hello table");
    EXPECT_NE(chat, std::string::npos) << log;
    EXPECT_EQ(log.find("hello table", chat + 3), std::string::npos) << "the line without a / is not run";

    // The plug-in's file ran after the program's: it saved nothing and did not end the program.
    TestDisplay display;
    ASSERT_NE(WaitForProgramWindow(display, program->Pid()), 0u) << folder.ReadFile("stderr.txt");
    EXPECT_FALSE(program->WaitForExit(2s));
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/logs/fromplugin.txt"));

    program->Stop();
    EXPECT_EQ(program->ExitCode(), 0);
}

}  // namespace

}  // namespace E2E_FILE
