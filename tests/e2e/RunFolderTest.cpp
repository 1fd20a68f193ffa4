// End-to-end test of the ready working folder the README's run command lays out: the program
// starts with its settings and writes them back unchanged when its window is closed.
#include "support/ProgramRun.h"

#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

TEST(RunFolder, StartsWithItsSettingsAndWritesThemBackUnchanged)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    ASSERT_TRUE(LayOutRunFolder(folder));
    const char* const settings[] = {"secure/Preferences.txt", "secure/PlayerProfile.txt",
                                    "plugins/Quillmoor/pluginpreferences.txt", "plugins/Quillmoor/recentdecks.txt"};
    // The files the program writes on quit are dated back, so their rewriting shows.
    const size_t numWritten = 3;
    std::vector<std::string> before;
    for (const char* path : settings) {
        ASSERT_TRUE(folder.Exists(path)) << path;
        before.push_back(folder.ReadFile(path));
        const utimbuf past{1000000000, 1000000000};
        ASSERT_EQ(utime((folder.Path() + "/" + path).c_str(), &past), 0);
    }

    ProgramRun run(folder, {kRunFolderWindowWidth, kRunFolderWindowHeight});
    ASSERT_NE(run.window, 0u) << folder.ReadFile("stderr.txt");
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    EXPECT_EQ(run.program->ExitCode(), 0);

    for (size_t i = 0; i < std::size(settings); ++i) {
        EXPECT_EQ(folder.ReadFile(settings[i]), before[i]) << settings[i];
        struct stat st = {};
        ASSERT_EQ(stat((folder.Path() + "/" + settings[i]).c_str(), &st), 0);
        EXPECT_EQ(st.st_mtime > 1000000000, i < numWritten) << settings[i];
    }
}

// The run folders keep the player's account password in secure/: what the script makes there is
// his alone, while a mode he set himself stays.
TEST(RunFolder, TheScriptMakesSecureItsOwnersAloneAndKeepsModesAlreadySet)
{
    namespace fs = std::filesystem;
    const auto modeOf = [](const TestFolder& folder, const std::string& path) {
        return static_cast<int>(fs::status(folder.Path() + "/" + path).permissions() & fs::perms::mask);
    };
    const struct
    {
        const char* program;
        std::vector<std::string> options;
    } fresh[] = {{"tavvikard", {"--name", "Ann"}}, {"tavvikard", {"--server", "25711"}}, {"tavvikard-2011", {}}};
    for (const auto& c : fresh) {
        SCOPED_TRACE(c.program + (c.options.empty() ? std::string() : " " + c.options[0]));
        TestFolder folder;
        ASSERT_TRUE(LayOutRunFolder(folder, c.program, c.options));
        EXPECT_EQ(modeOf(folder, "secure"), 0700);
        for (const char* file : {"secure/PlayerProfile.txt", "secure/Preferences.txt"})
            EXPECT_EQ(modeOf(folder, file), 0600) << file;
        EXPECT_EQ(modeOf(folder, "skins"), modeOf(folder, "plugins")) << "only secure/ is narrowed";
    }

    TestFolder folder;
    folder.WriteFile("secure/PlayerProfile.txt", "PLAYERPROFILENAME:Bob\r\n");
    fs::permissions(folder.Path() + "/secure", static_cast<fs::perms>(0755));
    fs::permissions(folder.Path() + "/secure/PlayerProfile.txt", static_cast<fs::perms>(0644));
    ASSERT_TRUE(LayOutRunFolder(folder, "tavvikard", {"--name", "Ann"}));
    EXPECT_EQ(modeOf(folder, "secure"), 0755);
    EXPECT_EQ(modeOf(folder, "secure/PlayerProfile.txt"), 0644);
    EXPECT_EQ(modeOf(folder, "secure/Preferences.txt"), 0600);
    EXPECT_NE(folder.ReadFile("secure/PlayerProfile.txt").find("PLAYERPROFILENAME:Ann"), std::string::npos);
}

}  // namespace

}  // namespace E2E_FILE
