// The legacy program's Plugin page on its real window: a finder list's address typed into the
// page's own list field is fetched, the only version of the listed plug-in lands in the update
// field, and "Update from URL:" installs it, all from an HTTP server on this machine.
#include "support/HttpTestServer.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include "core/Files.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// A program started in an empty folder opens at 800 x 600 on the Plugin page. A control whose
// bottom edge stands d pixels below the page's top has its middle at y 25 + d (the menu bar 14,
// the tab strip, the control's half height); the page's controls start 10 in from its left, 5
// in from the window's.
constexpr int kListFieldX = 705;
constexpr int kListFieldY = 25 + 58;
constexpr int kUpdateButtonX = 35;
constexpr int kUpdateButtonY = 25 + 252;

// X key names for the characters of an address.
std::vector<std::string> KeysFor(const std::string& text)
{
    std::vector<std::string> keys;
    for (const char c : text) {
        switch (c) {
        case ':':
            keys.emplace_back("colon");
            break;
        case '/':
            keys.emplace_back("slash");
            break;
        case '.':
            keys.emplace_back("period");
            break;
        default:
            keys.emplace_back(1, c);
        }
    }
    return keys;
}

bool PressKeys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        if (!RunXdotool({"key", "--clearmodifiers", key, "sleep", "0.05"}))
            return false;
    return true;
}

using PluginPageLegacyWindow = OwnDisplayConnectionTest;

TEST_F(PluginPageLegacyWindow, ATypedFinderListLeadsToAnInstallFromTheUpdateField)
{
    HttpTestServer server;
    ASSERT_TRUE(server.IsListening());
    const std::string rules = "PLUGINNAME:\"Fenwick\"\n";
    server.SetFile("/fen/plugininfo.txt", rules);
    server.SetFile("/fen/updatelist.txt", "Fenwick\t12-01-26\nplugins/Fenwick/plugininfo.txt\t" +
                                              server.Url("/fen/plugininfo.txt") + "\t" +
                                              std::to_string(GetTextChecksum(rules)) + "\n");
    server.SetFile("/finder/list.txt", "PLUGINTRACKERNAME:\"Fen list\"\nNAME0:\"Fenwick\"\nUPDATEURLLOW0:\"" +
                                           server.Url("/fen/updatelist.txt") + "\"\n");
    auto requested = [&](const std::string& path) {
        const std::vector<std::string> requests = server.Requests();
        return std::find(requests.begin(), requests.end(), path) != requests.end();
    };

    TestFolder folder;
    ScopedEnvironment environment;
    SetTestDrivers(environment);
    auto program = StartProgram(folder, "tavvikard-2011");
    ASSERT_TRUE(program && program->Started());
    const Window window = WaitForProgramWindow(*display, program->Pid());
    ASSERT_NE(window, 0u) << folder.ReadFile("stderr.txt");
    auto grab = [&] { return WindowImage(*display, display->FindProgramWindow(program->Pid()), 800, 600); };
    SettledWindowImage(grab, 2, 20s);

    // The list field starts with the default list: its text goes, the test server's list comes.
    ASSERT_TRUE(ClickWindowAt(window, kListFieldX, kListFieldY));
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(window)));
    ASSERT_TRUE(PressKeys({"End"}));
    ASSERT_TRUE(PressKeys(std::vector<std::string>(80, "BackSpace")));
    ASSERT_TRUE(PressKeys(KeysFor(server.Url("/finder/list.txt"))));
    ASSERT_TRUE(PressKeys({"Return"}));
    ASSERT_TRUE(WaitUntil([&] { return requested("/finder/list.txt"); }, 20s)) << "the typed list is not fetched";
    ASSERT_TRUE(WaitUntil([&] { return folder.Exists("pluginfinder.txt"); }, 10s));

    // Once the list is read, the plug-in's only version stands in the update field.
    ASSERT_TRUE(WaitUntil(
        [&] {
            ClickWindowAt(window, kUpdateButtonX, kUpdateButtonY);
            return WaitUntil([&] { return requested("/fen/updatelist.txt"); }, 2s);
        },
        30s))
        << "\"Update from URL:\" fetches no update list";
    EXPECT_TRUE(WaitUntil([&] { return folder.ReadFile("plugins/Fenwick/plugininfo.txt") == rules; }, 20s));
    ASSERT_TRUE(CloseProgramWindow(*display, *program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
