// The real program advances the turn over and over from its start-up command file, autosaving each
// time, and is killed (SIGKILL) at random moments. Every autosave it leaves behind must load in a
// fresh run of the program.
#include "support/ProgramRun.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr int kRounds = 6;

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(AutoSaveKill, EveryAutosaveLeftByAKilledProgramLoads)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    folder.CopyFixture("plugins/Quillmoor");
    folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\nISVIRGIN:0\r\n");
    ScopedEnvironment environment;
    SetTestDrivers(environment);

    std::mt19937 random(4711);
    std::uniform_int_distribution<int> delayMs(0, 400);
    std::string checks;
    int kept = 0;
    for (int round = 0; round < kRounds; ++round) {
        folder.WriteFile("secure/StartUpLogCommands.txt", Repeat("/spawn\r\n", 40) + Repeat("/nextturn\r\n", 20000));
        auto program = StartProgram(folder);
        ASSERT_TRUE(program && program->Started());
        ASSERT_TRUE(WaitUntil([&] { return folder.Exists("plugins/Quillmoor/saved/AutoSave2.txt"); }, 30s))
            << folder.ReadFile("stderr.txt");
        usleep(static_cast<useconds_t>(delayMs(random) * 1000));
        program->Stop(SIGKILL);
        ASSERT_FALSE(program->Running());

        // Keep what this kill left, for the check run; the next round starts without autosaves.
        for (const char* name : {"AutoSave1", "AutoSave2"}) {
            const std::string path = "plugins/Quillmoor/saved/" + std::string(name) + ".txt";
            if (!folder.Exists(path))
                continue;
            const std::string keptName = "kept" + std::to_string(kept++);
            folder.WriteFile("plugins/Quillmoor/saved/" + keptName + ".txt", folder.ReadFile(path));
            std::filesystem::remove(folder.Path() + "/" + path);
            checks += "/load " + keptName + "\r\n";
        }
    }
    // Each kill falls after the second autosave was written, so at least one file stands.
    ASSERT_GE(kept, kRounds);

    folder.WriteFile("secure/StartUpLogCommands.txt", checks + "/log check\r\n");
    auto checker = StartProgram(folder);
    ASSERT_TRUE(checker && checker->Started());
    const std::string logPath = folder.Path() + "/plugins/Quillmoor/logs/check.txt";
    ASSERT_TRUE(WaitForFileContaining(logPath, "loads a saved game", 30s)) << folder.ReadFile("stderr.txt");
    checker->Stop();
    const std::string log = folder.ReadFile("plugins/Quillmoor/logs/check.txt");
    EXPECT_EQ(CountOf(log, "loads a saved game from"), static_cast<size_t>(kept)) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

}  // namespace
