// The real program advances the turn over and over from its start-up command file, autosaving each
// time, and is killed (SIGKILL) at random moments. Every autosave it leaves behind must load in a
// fresh run of the program. And killed exactly between the two steps of a rotation, each program
// leaves its first autosave whole, and its next start finishes the rotation.
#include "core/FontKinds.h"
#include "support/OwnDisplayTest.h"
#include "support/PlayerWindow.h"
#include "support/ProgramRun.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace E2E_FILE {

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

// The text of the game after its n-th autosaved change in a saved game of the later program (the
// turn, changed from the start-up command file) and of the legacy one (the phase, changed by the
// plug-in's "Next Phase" button).
std::string TaggedTurn(int n)
{
    return "<turn>" + std::to_string(n) + "</turn>";
}

std::string KeywordPhase(int n)
{
    return "PHASE:" + std::to_string(n) + "\r\n";
}

// The environment that ends a program, as kill -9 ends it, at the rename that puts its second new
// first autosave in place: after the second autosave became what the first holds.
std::vector<std::pair<std::string, std::string>> KillAtSecondRotation(const std::string& saved)
{
    return {{"LD_PRELOAD", BuildPath("libtv_killatrename.so")},
            {"TAVVIKARD_KILL_AT_RENAME", saved + "AutoSave1.txt.new"},
            {"TAVVIKARD_KILL_AT_RENAME_COUNT", "2"},
            {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
}

// What that kill leaves in the saved/ folder saved: the first autosave whole after the first
// change, the new one after the second, the second autosave as the first. With firstRenamedAway
// the first is then removed, as a rotation that renamed it away before the new one took its place
// leaves the pair. The new one and the second come back.
void CheckTheKilledRotation(const TestFolder& folder, const std::string& saved, std::string (*after)(int),
                            bool firstRenamedAway, std::string& newest, std::string& second)
{
    newest = folder.ReadFile(saved + "AutoSave1.txt.new");
    EXPECT_NE(newest.find(after(2)), std::string::npos) << newest;
    EXPECT_NE(folder.ReadFile(saved + "AutoSave1.txt").find(after(1)), std::string::npos)
        << "the first autosave stands whole at the kill";
    second = folder.ReadFile(saved + "AutoSave2.txt");
    EXPECT_NE(second.find(after(1)), std::string::npos) << second;
    if (firstRenamedAway)
        std::filesystem::remove(folder.Path() + "/" + saved + "AutoSave1.txt");
}

// After the next start: the rotation is finished.
void CheckTheFinishedRotation(const TestFolder& folder, const std::string& saved, const std::string& newest,
                              const std::string& second)
{
    EXPECT_EQ(folder.ReadFile(saved + "AutoSave1.txt"), newest);
    EXPECT_EQ(folder.ReadFile(saved + "AutoSave2.txt"), second);
    EXPECT_FALSE(folder.Exists(saved + "AutoSave1.txt.new"));
}

// The later program turns from its start-up command file.
TEST(AutoSaveKill, AKillBetweenTheRenamesLeavesTheNewestAutosaveToTheNextStart)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    ScopedEnvironment environment;
    SetTestDrivers(environment);
    const std::string saved = "plugins/Quillmoor/saved/";
    const std::string log = "plugins/Quillmoor/logs/check.txt";
    for (const bool firstRenamedAway : {false, true}) {
        SCOPED_TRACE(firstRenamedAway ? "first renamed away" : "as the kill leaves it");
        TestFolder folder;
        ASSERT_TRUE(LayOutRunFolder(folder));
        folder.WriteFile("secure/StartUpLogCommands.txt", Repeat("/nextturn\r\n", 2));
        std::vector<std::string> kill;
        for (const auto& [name, value] : KillAtSecondRotation(saved))
            kill.push_back(name + "=" + value);
        TestProcess killed(BuildPath("tavvikard"), {}, folder.Path(), kill);
        ASSERT_TRUE(killed.WaitForExit(60s)) << folder.ReadFile("stderr.txt");
        ASSERT_EQ(killed.ExitCode(), 128 + SIGKILL) << folder.ReadFile("stderr.txt");
        std::string newest, second;
        CheckTheKilledRotation(folder, saved, TaggedTurn, firstRenamedAway, newest, second);

        folder.WriteFile("secure/StartUpLogCommands.txt", "/load AutoSave1\r\n/log check\r\n");
        auto checker = StartProgram(folder);
        ASSERT_TRUE(checker && checker->Started());
        ASSERT_TRUE(WaitForFileContaining(folder.Path() + "/" + log, "loads a saved game", 30s))
            << folder.ReadFile("stderr.txt");
        checker->Stop();
        EXPECT_EQ(folder.ReadFile(log).find("Error"), std::string::npos) << folder.ReadFile(log);
        CheckTheFinishedRotation(folder, saved, newest, second);
    }
}

// The legacy program, which runs no start-up commands, changes the phase by its plug-in's "Next
// Phase" button and writes its autosaves in its keyword form.
class LegacyAutoSaveKill : public OwnDisplayTest
{
protected:
    // The function buttons stand under the table 1 pixel apart, each its caption's width and 3
    // pixels on either side: "Draw", "Roll", then "Next Phase".
    static player_window::Point NextPhaseButton()
    {
        auto width = [](const char* caption) { return GetTextWidth(caption) + 6; };
        return {player_window::kCentreLeft + width("Draw") + 1 + width("Roll") + 1 + width("Next Phase") / 2, 479};
    }
};

TEST_F(LegacyAutoSaveKill, AKillBetweenTheRenamesLeavesTheNewestAutosaveToTheNextStart)
{
    if (!std::filesystem::exists(BuildPath("tavvikard-2011")))
        GTEST_SKIP() << "the legacy program is not built";
    const std::string saved = "plugins/Pebblewick/saved/";
    for (const bool firstRenamedAway : {false, true}) {
        SCOPED_TRACE(firstRenamedAway ? "first renamed away" : "as the kill leaves it");
        PlayerWindow ann("Ann", "tavvikard-2011");
        {
            ScopedEnvironment kill;
            for (const auto& [name, value] : KillAtSecondRotation(saved))
                kill.Set(name.c_str(), value.c_str());
            ASSERT_TRUE(ann.Start()) << ann.Errors();
        }
        ASSERT_TRUE(ann.Click(NextPhaseButton()));
        ASSERT_TRUE(WaitForFileContaining(ann.Folder().Path() + "/" + saved + "AutoSave1.txt", KeywordPhase(1), 20s));
        ASSERT_TRUE(ann.Click(NextPhaseButton()));
        ASSERT_TRUE(WaitUntil([&] { return ann.Folder().Exists(saved + "AutoSave1.txt.new"); }, 20s));
        ASSERT_TRUE(ann.Close()) << "the program ended at the kill";
        std::string newest, second;
        CheckTheKilledRotation(ann.Folder(), saved, KeywordPhase, firstRenamedAway, newest, second);

        // The next start finishes the rotation; "/load AutoSave1" takes the newest phase, which a
        // save then shows.
        ASSERT_TRUE(ann.Start()) << ann.Errors();
        CheckTheFinishedRotation(ann.Folder(), saved, newest, second);
        ASSERT_TRUE(ann.EnterLogLine("/load AutoSave1"));
        ASSERT_TRUE(ann.EnterLogLine("/save check"));
        EXPECT_TRUE(WaitForFileContaining(ann.Folder().Path() + "/" + saved + "check.txt", KeywordPhase(2), 20s))
            << ann.Folder().ReadFile(saved + "check.txt");
    }
}

}  // namespace

}  // namespace E2E_FILE
