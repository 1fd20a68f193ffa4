// Installing and updating a plug-in through the real program's window, from an HTTP server on this
// machine: the plug-in is found in a custom finder list and installed, the version check at the
// next start offers the newer version, which is installed with its files checked, and an update
// cut off halfway leaves the plug-in as it was and loadable.
#include "support/ClipboardOwner.h"
#include "support/GameDriver.h"
#include "support/HttpTestServer.h"
#include "support/OwnDisplayTest.h"

#include "core/Files.h"

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

std::string Fixture(const std::string& relative)
{
    return ReadTextFile(FixturePath("plugin-install/" + relative));
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class PluginInstallWindow : public OwnDisplayConnectionTest
{
protected:
    void SetUp() override
    {
        OwnDisplayConnectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.IsListening());
        base = server.Url("");
        ServeVersion(1, {"plugininfo.txt", "version.txt"});
        ServeVersion(2, {"plugininfo.txt", "version.txt", "sets/marsh.txt"});
        server.SetFile("/fenwick/version.txt", Served("v2/version.txt"));
        ServeFinderList(1);
    }

    std::string Served(const std::string& fixture) { return Replace(Fixture(fixture), "@SERVER@", base); }

    // Serves version v's files and its update list, whose lines name each file with its checksum.
    std::string ServeVersion(int v, const std::vector<std::string>& files)
    {
        const std::string folder = "/fenwick/" + std::to_string(v) + "/";
        std::string list = "Fenwick\t12-0" + std::to_string(v) + "-26\n";
        for (const std::string& file : files) {
            const std::string content = Served("v" + std::to_string(v) + "/" + file);
            server.SetFile(folder + file, content);
            list += "plugins/Fenwick/" + file + "\t" + server.Url(folder + file) + "\t" +
                    std::to_string(GetTextChecksum(content)) + "\n";
        }
        server.SetFile(folder + "updatelist.txt", list);
        return list;
    }

    // The finder list names Fenwick with the update list of version v.
    void ServeFinderList(int v)
    {
        server.SetFile("/finder/list.txt", Replace(Served("pluginfinder.txt"), "@VERSION@", std::to_string(v)));
    }

    bool Requested(const std::string& path)
    {
        const std::vector<std::string> requests = server.Requests();
        return std::find(requests.begin(), requests.end(), path) != requests.end();
    }

    std::string Installed(const std::string& file) { return ReadTextFile(ann.Path() + "/plugins/Fenwick/" + file); }

    Window FindWindow() { return display->FindProgramWindow(ann.Pid()); }

    // Clicks the first shown button with caption once it shows.
    bool Click(const std::string& caption)
    {
        std::pair<int, int> at{-1, -1};
        const bool shown = WaitUntil(
            [&] {
                if (!ann.Run(CommandLine({"locatebutton", caption})))
                    return false;
                at = Located(ann, "button");
                return at.first >= 0;
            },
            15s);
        return shown && RunXdotool({"mousemove", "--window", std::to_string(FindWindow()), std::to_string(at.first),
                                    std::to_string(at.second), "sleep", "0.3", "click", "1", "sleep", "0.3"});
    }

    // Ends the driver and starts it again with plugin loaded.
    bool RestartWith(const std::string& plugin)
    {
        ann.Run(CommandLine({"quit"}), 5s);
        if (!WaitUntil([&] { return !ann.Running(); }, 10s))
            return false;
        const std::string preferences = ReadTextFile(ann.Path() + "/secure/Preferences.txt");
        ann.WriteFile("secure/Preferences.txt",
                      std::regex_replace(preferences, std::regex("PLUGINNAME0:[^\r\n]*"), "PLUGINNAME0:" + plugin));
        return ann.Start() && WaitUntil([&] { return FindWindow() != 0; }, 20s);
    }

    HttpTestServer server;
    std::string base;
    GameDriver ann{"Ann"};
};

TEST_F(PluginInstallWindow, AFoundPluginIsInstalledUpdatedAfterTheVersionCheckAndKeptWhenAnUpdateIsCutOff)
{
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(WaitUntil([&] { return FindWindow() != 0; }, 20s));
    ClipboardOwner clipboard("CLIPBOARD", server.Url("/finder/list.txt"), ClipboardOwner::Utf8);

    // Found in the custom finder list and installed from its only address.
    ASSERT_TRUE(ann.Menu("Edit Preferences..."));
    ASSERT_TRUE(Click("Find plugins with custom plugin finder (not recommended)"));
    ASSERT_TRUE(Click("Install or Update this plugin")) << "the finder window did not show Fenwick";
    ASSERT_TRUE(WaitUntil([&] { return Installed("plugininfo.txt") == Fixture("v1/plugininfo.txt"); }, 20s));
    EXPECT_TRUE(WaitUntil([&] { return Installed("version.txt") == Served("v1/version.txt"); }, 10s));
    EXPECT_TRUE(std::filesystem::exists(ann.Path() + "/pluginfinder.txt")) << "the finder list is kept under its name";

    // The next start with Fenwick loaded checks its version and offers the newer one.
    ASSERT_TRUE(RestartWith("Fenwick"));
    EXPECT_EQ(StateLine(ann.GameState(), "globalstats:"), "globalstats: 17");
    ASSERT_TRUE(ann.WaitForGameLogLine("There is a new version of the Fenwick plugin.")) << ann.GameLog();
    ASSERT_TRUE(Click("Update your plugin now!"));
    ASSERT_TRUE(WaitUntil([&] { return Installed("sets/marsh.txt") == Fixture("v2/sets/marsh.txt"); }, 20s));
    EXPECT_TRUE(WaitUntil([&] { return Installed("plugininfo.txt") == Fixture("v2/plugininfo.txt"); }, 10s));
    const std::string updated = Installed("updatelist.txt");
    EXPECT_EQ(updated.rfind("Fenwick\t12-02-26\n", 0), 0u) << updated;

    // Version 3 arrives cut short, and one of its files lies on a server that has stopped.
    const std::string whole = Served("v3/plugininfo.txt");
    server.SetFile("/fenwick/3/plugininfo.txt", whole.substr(0, whole.size() / 2));
    int stoppedPort = 0;
    {
        HttpTestServer stopped;
        stoppedPort = stopped.Port();
    }
    server.SetFile("/fenwick/3/updatelist.txt", "Fenwick\t12-03-26\nplugins/Fenwick/plugininfo.txt\t" +
                                                    server.Url("/fenwick/3/plugininfo.txt") + "\t" +
                                                    std::to_string(GetTextChecksum(whole)) +
                                                    "\nplugins/Fenwick/sets/marsh.txt\thttp://"
                                                    "127.0.0.1:" +
                                                    std::to_string(stoppedPort) + "/marsh.txt\t12345\n");
    ServeFinderList(3);
    ASSERT_TRUE(ann.Menu("Edit Preferences..."));
    ASSERT_TRUE(Click("Find plugins with custom plugin finder (not recommended)"));
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadTextFile(ann.Path() + "/pluginfinder.txt").find("/fenwick/3/") != std::string::npos; }, 10s));
    // The arrived list is read in a later pass of the main loop: let two more go by.
    ASSERT_TRUE(ann.Run(CommandLine({"locatebutton", "Install or Update this plugin"})));
    ASSERT_TRUE(ann.Run(CommandLine({"locatebutton", "Install or Update this plugin"})));
    ASSERT_TRUE(Click("Install or Update this plugin"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Requested("/fenwick/3/plugininfo.txt") &&
                   !std::filesystem::exists(ann.Path() + "/plugins/Fenwick/updatelist.txt.part");
        },
        20s));
    EXPECT_EQ(Installed("plugininfo.txt"), Fixture("v2/plugininfo.txt"));
    EXPECT_EQ(Installed("sets/marsh.txt"), Fixture("v2/sets/marsh.txt"));
    EXPECT_EQ(Installed("updatelist.txt"), updated);
    EXPECT_FALSE(std::filesystem::exists(ann.Path() + "/plugins/Fenwick/plugininfo.txt.part"));

    // The plug-in as it was still loads.
    ASSERT_TRUE(RestartWith("Fenwick"));
    EXPECT_EQ(StateLine(ann.GameState(), "globalstats:"), "globalstats: 27");
}

}  // namespace

}  // namespace E2E_FILE
