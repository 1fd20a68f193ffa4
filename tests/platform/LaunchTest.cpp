// Starting other programs: which documents and addresses are opened and how, programs of the
// working folder, and relaunching the program itself.
#include "platform/Launch.h"

#include "support/Process.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

// One entry per launch, holding the program and its arguments in order. It is global because the
// hook is a plain function, so it has to be emptied before each case for a count of one to mean
// one launch.
std::vector<std::vector<std::string>> gCaptured;

void Capture(const std::vector<std::string>& arguments)
{
    gCaptured.push_back(arguments);
}

// Resolves links as well as dots, so expected paths match resolved ones even when the test folder
// is itself reached through a link. A path that does not resolve gives an empty string.
std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? buffer : "";
}

// Records launches instead of starting anything.
class CapturedLaunchTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        gCaptured.clear();
        PlatformSetLaunchHook(Capture);
    }
    // The hook outlives the fixture object, and LaunchTest needs real launches in the same
    // process, so it is taken out again.
    void TearDown() override { PlatformSetLaunchHook(nullptr); }
};

// Starts real processes in a fresh working folder.
class LaunchTest : public WorkFolderTest
{
};

TEST_F(CapturedLaunchTest, OpensWebAddressesAndExistingFilesAndFoldersOnly)
{
    folder.WriteFile("plugins/Game/rules.html", "<html></html>");
    // Expected below as a full path: beginning with a slash, it can no longer be read as an option
    // by xdg-open.
    folder.WriteFile("-rf", "a name that looks like an option");
    const std::string root = RealPath(folder.Path());

    struct Case
    {
        const char* path;
        std::string opened;  // xdg-open's argument; "" when refused
    };
    const Case cases[] = {
        {"http://example.com/", "http://example.com/"},
        {"http://a.bc", "http://a.bc"},
        {"https://a", "https://a"},
        {"ftp://files.example.com/pack.zip", "ftp://files.example.com/pack.zip"},
        {"http://a.b", ""},
        {"HTTP://EXAMPLE.COM/", ""},
        {"mailto:someone@example.com", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"http://example.com/a b", ""},
        {"http://example.com/\n--help", ""},
        {"", ""},
        {"/dev/null", ""},
        {"plugins/Game/missing.html", ""},
        {"plugins/Game/rules.html", root + "/plugins/Game/rules.html"},
        {"plugins/game/RULES.html", root + "/plugins/Game/rules.html"},
        {"plugins/Game", root + "/plugins/Game"},
        {"-rf", root + "/-rf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        gCaptured.clear();
        EXPECT_EQ(!c.opened.empty(), OpenFileOrUrl(c.path));
        if (c.opened.empty()) {
            EXPECT_TRUE(gCaptured.empty());
        } else {
            // An assertion that stops the test here keeps the next line from indexing an empty
            // list.
            ASSERT_EQ(1u, gCaptured.size());
            EXPECT_EQ((std::vector<std::string>{"xdg-open", c.opened}), gCaptured[0]);
        }
    }
    EXPECT_FALSE(OpenFileOrUrl(nullptr));
}

TEST_F(CapturedLaunchTest, StartsOnlyExecutableFilesInsideTheWorkingFolder)
{
    folder.WriteFile("tools/Tavvikard Updater", "#!/bin/sh\n");
    chmod("tools/Tavvikard Updater", 0755);
    folder.WriteFile("notes.txt", "not a program");
    // The link lies inside the folder but its target does not, so a check of the name alone would
    // let it through.
    ASSERT_EQ(0, symlink("/bin/true", "escape"));
    const std::string root = RealPath(folder.Path());
    // The folder's own last name: for a root of /tmp/x this is x, and ../x/tools leaves the folder
    // and comes back into it.
    const std::string base = root.substr(root.rfind('/') + 1);

    struct Case
    {
        std::string path;
        bool started;
    };
    const Case cases[] = {
        {"tools/Tavvikard Updater", true},
        {root + "/tools/Tavvikard Updater", true},
        {"../" + base + "/tools/Tavvikard Updater", true},
        {"/bin/true", false},
        {"../" + base, false},
        {"escape", false},
        {"notes.txt", false},
        {"tools", false},
        {"missing", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        gCaptured.clear();
        EXPECT_EQ(c.started, PlatformStartProgramInWorkFolder(c.path.c_str()));
        if (c.started) {
            ASSERT_EQ(1u, gCaptured.size());
            // The blank in the name must not split it: the whole resolved path is one argument,
            // and there are no others.
            EXPECT_EQ((std::vector<std::string>{root + "/tools/Tavvikard Updater"}), gCaptured[0]);
        } else {
            EXPECT_TRUE(gCaptured.empty());
        }
    }
}

TEST_F(LaunchTest, StartedProgramRunsWithoutAShellAndIsReaped)
{
    // A shell would split this name and run the touch.
    const std::string name = "Tavvikard Updater; touch shelled";
    // The script writes to a relative name, so started.txt turns up here only if the program runs
    // in the working folder.
    folder.WriteFile(name, "#!/bin/sh\necho started > started.txt\n");
    chmod(name.c_str(), 0755);
    ASSERT_TRUE(PlatformStartProgramInWorkFolder(name.c_str()));
    EXPECT_TRUE(WaitForFileContaining(folder.Path() + "/started.txt", "started", 10s));
    // The script may still be ending after its file is seen, so reaping is repeated until it
    // returns zero.
    EXPECT_TRUE(WaitUntil([] { return PlatformReapLaunchedPrograms() == 0; }, 10s));
    EXPECT_FALSE(folder.Exists("shelled"));
}

// Run by the relaunch test below as the relaunched program: reports its working folder and
// whether the parent's descriptor reached it, then waits for the word to stop.
TEST(RelaunchedChild, ReportsWhereItRunsAndWaitsToBeStopped)
{
    const char* parentFd = getenv("TV_TEST_PARENT_FD");
    // In an ordinary run of all tests neither variable is set, and waiting here would only cost
    // time.
    if (!getenv("TV_TEST_RELAUNCHED_CHILD") || !parentFd)
        GTEST_SKIP() << "runs only as the program that the relaunch test starts";
    char cwd[PATH_MAX];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    // F_GETFD fails on a number that is not open in this process, which tells a closed descriptor
    // from an inherited one.
    bool inherited = fcntl(atoi(parentFd), F_GETFD) != -1;
    std::string report = std::string(cwd) + "\n" + (inherited ? "inherited" : "closed") + "\n";
    FILE* file = fopen("relaunched.tmp", "w");
    ASSERT_NE(nullptr, file);
    fputs(report.c_str(), file);
    fclose(file);
    // The parent polls for the final name, and a rename shows it the whole report at once, never
    // half of it.
    rename("relaunched.tmp", "relaunched.txt");
    // The parent's folder going away also ends the wait.
    WaitUntil([] { return access("stop", F_OK) == 0 || access("relaunched.txt", F_OK) != 0; }, 30s);
}

TEST_F(LaunchTest, RelaunchStartsOurOwnProgramInTheSameFolder)
{
    int parentOnly = open("parent-only.txt", O_CREAT | O_WRONLY, 0644);  // inheritable on purpose
    ASSERT_GE(parentOnly, 0);
    const char* oldFilter = getenv("GTEST_FILTER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string savedFilter = oldFilter ? oldFilter : "";
    setenv("TV_TEST_RELAUNCHED_CHILD", "1", 1);
    setenv("TV_TEST_PARENT_FD", std::to_string(parentOnly).c_str(), 1);
    // The relaunched program is this same test binary, and the filter makes it run the child test
    // alone.
    setenv("GTEST_FILTER", "RelaunchedChild.*", 1);
    bool started = PlatformRelaunchProgram();
    // The environment is restored before any assertion can leave the test, so later tests do not
    // inherit the child's settings.
    unsetenv("TV_TEST_RELAUNCHED_CHILD");
    unsetenv("TV_TEST_PARENT_FD");
    if (oldFilter)
        setenv("GTEST_FILTER", savedFilter.c_str(), 1);
    else
        unsetenv("GTEST_FILTER");
    close(parentOnly);
    ASSERT_TRUE(started);

    ASSERT_TRUE(WaitForFileContaining(folder.Path() + "/relaunched.txt", "\n", 30s));
    EXPECT_EQ(RealPath(folder.Path()) + "\nclosed\n", folder.ReadFile("relaunched.txt"));
    EXPECT_TRUE(PlatformIsRelaunchedProgramAlive());

    folder.WriteFile("stop", "");
    EXPECT_TRUE(WaitUntil([] { return !PlatformIsRelaunchedProgramAlive(); }, 30s));
    EXPECT_FALSE(PlatformIsRelaunchedProgramAlive());
    // Reaped, not left as a zombie.
    EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
    // ECHILD means that no child of any kind is left, running or ended.
    EXPECT_EQ(ECHILD, errno);
}

}  // namespace
