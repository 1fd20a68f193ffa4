// End-to-end tests of the real programs under the test display: the window and its caption,
// closing it, resizing it, server mode through bootserver.txt, and start-up failures.
#include "support/ProgramRun.h"

#include "net/Peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// Sends datagrams of random bytes and lengths to 127.0.0.1:port.
void SendJunkDatagrams(int port, int count)
{
    int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    // On failure this leaves only this helper, since a fatal assertion returns from the function
    // it stands in, which for that reason returns void.
    ASSERT_GE(socket, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The fixed seed makes each run send the same lengths and bytes, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < count; ++i) {
        // The remainder runs from 0 to 1399, so a datagram is 1 to 1400 bytes long and not empty.
        std::vector<unsigned char> bytes(1 + random() % 1400);
        for (auto& b : bytes)
            b = static_cast<unsigned char>(random());
        // With a count of 200 this replaces datagrams 0, 10, 20 and so on up to 190, twenty in
        // all, by a single zero byte.
        if (i % 10 == 0)
            bytes.assign(1, 0);  // also the shortest
        // The result is not looked at, as UDP does not report arrival. What counts is whether the
        // program still answers a connection afterwards.
        sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    close(socket);
}

TEST(Programs, WindowShowsTheBuildDateAndClosingItQuitsCleanly)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    ScopedEnvironment environment;
    std::string audioFile = folder.Path() + "/audio.raw";
    SetTestDrivers(environment, "disk");
    // SDL's disk driver writes the sound to this file instead of a device, so the file's existence
    // shows that sound was opened. The variables must be set before the program starts, because a
    // process receives its environment at its start.
    environment.Set("SDL_DISKAUDIOFILE", audioFile.c_str());
    // The driver waits this many milliseconds between writes, which keeps the file small while the
    // program runs.
    environment.Set("SDL_DISKAUDIODELAY", "1000");

    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    TestDisplay display;
    ASSERT_NE(display.Get(), nullptr);
    Window window = WaitForProgramWindow(display, program->Pid());
    ASSERT_NE(window, 0u) << "no 800 x 600 window: " << folder.ReadFile("stderr.txt");

    // regex_match has to cover the whole caption, so "Build Date: 12-01-26" passes, while any text
    // after the date or a one-digit month fails.
    EXPECT_TRUE(
        std::regex_match(display.Caption(window), std::regex("Tavvikard Windows -> Build Date: \\d\\d-\\d\\d-\\d\\d")))
        << display.Caption(window);
    EXPECT_TRUE(WaitUntil([&] { return folder.Exists("audio.raw"); }, 5s)) << "sound is opened outside server mode";
    // Checked before the close, so that the file found after it must have been written in between.
    EXPECT_FALSE(folder.Exists("secure/Preferences.txt"));

    ASSERT_TRUE(CloseProgramWindow(display, *program, 20s));
    EXPECT_EQ(program->ExitCode(), 0);
    EXPECT_TRUE(folder.Exists("secure/Preferences.txt")) << "the preferences are saved on the way out";
}

// Both requested sides, 300 and 200, lie below the limit, so the window must come out at 400 x 400
// rather than have just one side corrected.
TEST(Programs, ResizedWindowKeepsAtLeast400AndTheSizeIsSaved)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\nISVIRGIN:0\r\n");
    ScopedEnvironment environment;
    // No sound device on this machine: the program runs silent.
    SetTestDrivers(environment, "no-such-sound-driver");

    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    TestDisplay display;
    ASSERT_NE(display.Get(), nullptr);
    Window window = WaitForProgramWindow(display, program->Pid());
    ASSERT_NE(window, 0u) << folder.ReadFile("stderr.txt");

    // A resize that lands while start-up is still setting the window up can be lost, so it is
    // asked again until the program has answered one.
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
        // Looked up on each pass, so the request goes to the window the program has now.
        window = display.FindProgramWindow(program->Pid());
        XResizeWindow(display.Get(), window, 300, 200);
        // Xlib buffers requests; without the flush the resize could stay in this process while the
        // wait below runs.
        XFlush(display.Get());
        answered = WaitUntil(
            [&] {
                Window now = display.FindProgramWindow(program->Pid());
                // The lookup gives 0 when there is no window, and the size must not be asked of
                // that.
                return now != 0 && display.Size(now) == std::make_pair(400, 400);
            },
            2s);
    }
    EXPECT_TRUE(answered) << display.Size(window).first << " x " << display.Size(window).second;
    // The program is still running here, so the new size has to reach the file without a close.
    // Once the width is there, the height is read from the same file without a second wait.
    EXPECT_TRUE(WaitForFileContaining(folder.Path() + "/secure/Preferences.txt", "MAINWINDOWWIDTH:400\r\n", 10s));
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("MAINWINDOWHEIGHT:400\r\n"), std::string::npos);

    // SDL turns the termination request into a close request.
    program->Stop();
    // Code 0 tells an orderly exit from a death by the signal.
    EXPECT_EQ(program->ExitCode(), 0);
}

TEST(Programs, BootServerFileRunsASilentLobbyServerOnItsPort)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    int port = FindFreeUdpPort();
    folder.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    ScopedEnvironment environment;
    std::string audioFile = folder.Path() + "/audio.raw";
    SetTestDrivers(environment, "disk");
    environment.Set("SDL_DISKAUDIOFILE", audioFile.c_str());

    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    TestDisplay display;
    ASSERT_NE(display.Get(), nullptr);
    ASSERT_NE(WaitForProgramWindow(display, program->Pid()), 0u) << folder.ReadFile("stderr.txt");

    // Shows that the listener works before the junk arrives, so that a failure of the same call
    // afterwards points to the junk.
    EXPECT_EQ(ConnectToLobby(port), ID_CONNECTION_REQUEST_ACCEPTED);
    SendJunkDatagrams(port, 200);
    EXPECT_EQ(ConnectToLobby(port), ID_CONNECTION_REQUEST_ACCEPTED) << "junk does not disturb the listener";
    EXPECT_TRUE(program->Running());
    // Checked last, when the server has already answered two connections and has had time to open
    // sound if it were going to.
    EXPECT_FALSE(folder.Exists("audio.raw")) << "no sound is opened in server mode";

    program->Stop();
    EXPECT_EQ(program->ExitCode(), 0);
}

// Binds the default lobby port, so it runs alone: tests named "...DefaultPort..." are run serially
// (tests/CMakeLists.txt) and take turns with other runs' such tests.
TEST(Programs, BootServerFileWithoutANumberUsesTheDefaultPort)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    // Declared ahead of the programs, so it is destroyed after them and the turn lasts until both
    // are done with the port.
    DefaultPortsTurn turn;
    ScopedEnvironment environment;
    SetTestDrivers(environment);
    for (const char* content : {"start the server please", ""}) {
        TestFolder folder;
        folder.WriteFile("bootserver.txt", content);
        auto program = StartProgram(folder);
        ASSERT_TRUE(program && program->Started());
        TestDisplay display;
        ASSERT_NE(WaitForProgramWindow(display, program->Pid()), 0u) << folder.ReadFile("stderr.txt");
        EXPECT_EQ(ConnectToLobby(25711), ID_CONNECTION_REQUEST_ACCEPTED) << '"' << content << '"';
        // The first program must be gone before the next pass starts another, as both use port
        // 25711.
        program->Stop();
        EXPECT_EQ(program->ExitCode(), 0);
    }
}

TEST(Programs, NoVideoEndsWithTheSdlMessageAndCode1)
{
    // Two ways to be without video: a driver name SDL does not know, and the x11 driver with no
    // display given. Neither needs the test display, so this test does not skip without one.
    struct Case
    {
        const char* driver;
        const char* display;
    } cases[] = {
        {"no-such-video-driver", getenv("DISPLAY")},
        {"x11", nullptr},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        ScopedEnvironment environment;
        environment.Set("SDL_VIDEODRIVER", c.driver);
        // The dummy driver needs no sound device, which leaves video as the part that fails.
        environment.Set("SDL_AUDIODRIVER", "dummy");
        environment.Set("DISPLAY", c.display);
        TestProcess program(BuildPath("tavvikard"), {}, folder.Path());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForExit(20s)) << c.driver;
        EXPECT_EQ(program.ExitCode(), 1) << c.driver;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must be the first thing in the file.
        EXPECT_EQ(folder.ReadFile("stderr.txt").rfind("Couldn't initialize SDL: ", 0), 0u)
            << c.driver << ": " << folder.ReadFile("stderr.txt");
    }
}

TEST(Programs, LegacyProgramStartsAndClosesToo)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    TestFolder folder;
    ScopedEnvironment environment;
    SetTestDrivers(environment);
    auto program = StartProgram(folder, "tavvikard-2011");
    ASSERT_TRUE(program && program->Started());
    TestDisplay display;
    Window window = WaitForProgramWindow(display, program->Pid());
    ASSERT_NE(window, 0u) << folder.ReadFile("stderr.txt");
    ASSERT_TRUE(CloseProgramWindow(display, *program, 20s));
    EXPECT_EQ(program->ExitCode(), 0);
    // It runs as the legacy program: the preferences it saves on the way out are the legacy ones.
    const std::string preferences = folder.ReadFile("secure/Preferences.txt");
    // The leading line break ties the name to the start of a line, so a longer name ending in
    // PLAYMATZOOM does not count.
    EXPECT_NE(preferences.find("\r\nPLAYMATZOOM:"), std::string::npos) << preferences;
    // Searched without a line break, so the name may not appear anywhere in the file.
    EXPECT_EQ(preferences.find("ISVIRGIN:"), std::string::npos) << preferences;
}

}  // namespace

}  // namespace E2E_FILE
