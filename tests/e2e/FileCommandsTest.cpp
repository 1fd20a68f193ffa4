// End-to-end test of the file commands in the real program: the program's own start-up file
// checksums, makes folders and downloads, never outside its working folder; a plug-in's start-up
// file may do none of it.
#include "support/HttpTestServer.h"
#include "support/ProgramRun.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

TEST(FileCommands, StartUpCommandsWorkInsideTheWorkingFolderOnly)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetFile("/cards/card.jpg", "picture bytes");
    server.SetFile("/cards/plugin.jpg", "from the plug-in");

    TestFolder folder;
    OutsideFolder outside;
    const std::string keep = outside.Path() + "/keep.txt";
    std::ofstream(keep) << "outside";
    folder.CopyFixture("plugins/Quillmoor");
    folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\nISVIRGIN:0\r\n");
    folder.WriteFile("sum.txt", "ab\r\nc");
    folder.WriteFile("secure/StartUpLogCommands.txt", "/checksum sum.txt\r\n/mkdir made\r\n/delete " + outside.Path() +
                                                          "/keep.txt\r\n/download " + server.Url("/cards/card.jpg") +
                                                          " got/card.jpg\r\n/mkdir got\r\n/log startup\r\n");
    folder.WriteFile("plugins/Quillmoor/StartUpLogCommands.txt",
                     "/delete sum.txt\n/download " + server.Url("/cards/plugin.jpg") + "\n/mkdir fromplugin\n");
    ScopedEnvironment environment;
    SetTestDrivers(environment);

    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    const std::string saved = folder.Path() + "/plugins/Quillmoor/logs/startup.txt";
    ASSERT_TRUE(WaitForFileContaining(saved, "startup", 30s)) << folder.ReadFile("stderr.txt");
    const std::string log = folder.ReadFile("plugins/Quillmoor/logs/startup.txt");
    EXPECT_NE(log.find("CheckSum="), std::string::npos) << log;
    EXPECT_NE(log.find("You have made a directory in your tavvik folder called \"made\"."), std::string::npos) << log;
    EXPECT_NE(log.find("Error: Unable to delete \"" + keep + "\"."), std::string::npos) << log;
    EXPECT_TRUE(folder.Exists("made"));
    EXPECT_TRUE(std::filesystem::exists(keep));

    // The download finishes in the main loop, into the folder made after it was queued.
    ASSERT_TRUE(WaitForFileContaining(folder.Path() + "/got/card.jpg", "picture bytes", 20s))
        << folder.ReadFile("stderr.txt");
    EXPECT_EQ(folder.ReadFile("sum.txt"), "ab\r\nc");
    EXPECT_FALSE(folder.Exists("plugin.jpg"));
    EXPECT_FALSE(folder.Exists("fromplugin"));

    program->Stop();
    EXPECT_EQ(program->ExitCode(), 0);
}

}  // namespace

}  // namespace E2E_FILE
