// End-to-end tests of the real programs under the test display: the window and its caption,
// closing it, resizing it, server mode through bootserver.txt, and start-up failures.
// gtest first: the X11 headers define macros (None, Bool, Status) that its templates use as names.
#include <gtest/gtest.h>

#include "net/Peer.h"
#include "platform/XTestDisplay.h"

#include "support/Process.h"
#include "support/TestFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr const char* kCaptionPrefix = "Tavvikard Windows -> Build Date: ";

// Sets or removes environment variables of this process for the programs it starts, and puts
// the old values back afterwards. (A started program takes this process's environment; the extra
// entries of TestProcess cannot replace a variable that is already set.)
class ScopedEnvironment
{
public:
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

    // value null removes the variable.
    void Set(const char* name, const char* value)
    {
        const char* old = getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The usual drivers of the tests: X11 video and silent sound.
void SetTestDrivers(ScopedEnvironment& environment, const char* audioDriver = "dummy")
{
    environment.Set("SDL_VIDEODRIVER", "x11");
    environment.Set("SDL_AUDIODRIVER", audioDriver);
}

// Starts the program name in folder. The virtual X server now and then refuses a connection,
// which the program reports as an SDL start-up failure; such a start is tried again.
std::unique_ptr<TestProcess> StartProgram(const TestFolder& folder, const char* name = "tavvikard")
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto program = std::make_unique<TestProcess>(BuildPath(name), std::vector<std::string>{}, folder.Path());
        if (!program->Started())
            return program;
        if (!program->WaitForExit(500ms) || program->ExitCode() != 1 ||
            folder.ReadFile("stderr.txt").find("Couldn't initialize SDL") == std::string::npos)
            return program;
    }
    return nullptr;
}

// A connection to the test display, closed with the object.
class TestDisplay
{
public:
    // A window of the program may go away between finding it and talking to it (SDL makes its
    // window anew on mode changes); such X errors must not end the test.
    TestDisplay() : display_(OpenTestDisplay()) { XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); }
    ~TestDisplay()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    Display* Get() const { return display_; }

    // The top-level window that process pid made and named with the caption prefix; 0 none.
    Window FindProgramWindow(pid_t pid) const
    {
        Window root = DefaultRootWindow(display_);
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count))
            return 0;
        Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        for (unsigned i = 0; i < count && found == 0; ++i) {
            if (WindowPid(children[i], pidAtom) == pid && Caption(children[i]).rfind(kCaptionPrefix, 0) == 0)
                found = children[i];
        }
        if (children)
            XFree(children);
        return found;
    }

    std::string Caption(Window window) const
    {
        char* name = nullptr;
        std::string caption;
        if (XFetchName(display_, window, &name) && name) {
            caption = name;
            XFree(name);
        }
        return caption;
    }

    // Width and height of window; 0, 0 when it is gone.
    std::pair<int, int> Size(Window window) const
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes))
            return {0, 0};
        return {attributes.width, attributes.height};
    }

    bool IsShown(Window window) const
    {
        XWindowAttributes attributes;
        return window != 0 && XGetWindowAttributes(display_, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    // What a window manager sends when the user closes the window.
    void RequestClose(Window window) const
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

private:
    long WindowPid(Window window, Atom pidAtom) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    Display* display_;
};

// Waits until the program's window shows at its full size (start-up first maps a 1 x 1 window and
// maps the real one again later, swallowing what happened to the first); 0 when it does not show
// within the time.
Window WaitForProgramWindow(const TestDisplay& display, pid_t pid, std::pair<int, int> size = {800, 600})
{
    Window window = 0;
    WaitUntil([&] {
        window = display.FindProgramWindow(pid);
        return window != 0 && display.IsShown(window) && display.Size(window) == size;
    }, 20s);
    return display.IsShown(window) && display.Size(window) == size ? window : 0;
}

// Asks the program to close its window until it has ended; the window is looked up again for
// every request, since the program may still be replacing it. True when the program ended.
bool CloseProgramWindow(const TestDisplay& display, TestProcess& program, std::chrono::seconds timeout)
{
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (Window window = display.FindProgramWindow(program.Pid()))
            display.RequestClose(window);
        if (program.WaitForExit(1s))
            return true;
    }
    return program.WaitForExit(0s);
}

// Connects a peer of our own to the lobby listener on 127.0.0.1:port; the first answer's
// identifier, 0 when nothing answered within the time.
int ConnectToLobby(int port)
{
    Peer peer;
    if (!peer.Startup(1, 0) || !peer.Connect("127.0.0.1", static_cast<unsigned short>(port), ""))
        return 0;
    int answer = 0;
    WaitUntil([&] {
        if (auto packet = peer.Receive())
            answer = packet->data.empty() ? 0 : packet->data[0];
        return answer != 0;
    }, 10s);
    peer.Shutdown(100);
    return answer;
}

// Sends datagrams of random bytes and lengths to 127.0.0.1:port.
void SendJunkDatagrams(int port, int count)
{
    int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::mt19937 random(12345);
    for (int i = 0; i < count; ++i) {
        std::vector<unsigned char> bytes(1 + random() % 1400);
        for (auto& b : bytes)
            b = static_cast<unsigned char>(random());
        if (i % 10 == 0)
            bytes.assign(1, 0);  // also the shortest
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
    environment.Set("SDL_DISKAUDIOFILE", audioFile.c_str());
    environment.Set("SDL_DISKAUDIODELAY", "1000");

    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    TestDisplay display;
    ASSERT_NE(display.Get(), nullptr);
    Window window = WaitForProgramWindow(display, program->Pid());
    ASSERT_NE(window, 0u) << "no 800 x 600 window: " << folder.ReadFile("stderr.txt");

    EXPECT_TRUE(std::regex_match(display.Caption(window),
                                 std::regex("Tavvikard Windows -> Build Date: \\d\\d-\\d\\d-\\d\\d")))
        << display.Caption(window);
    EXPECT_TRUE(WaitUntil([&] { return folder.Exists("audio.raw"); }, 5s)) << "sound is opened outside server mode";
    EXPECT_FALSE(folder.Exists("secure/Preferences.txt"));

    ASSERT_TRUE(CloseProgramWindow(display, *program, 20s));
    EXPECT_EQ(program->ExitCode(), 0);
    EXPECT_TRUE(folder.Exists("secure/Preferences.txt")) << "the preferences are saved on the way out";
}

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
        window = display.FindProgramWindow(program->Pid());
        XResizeWindow(display.Get(), window, 300, 200);
        XFlush(display.Get());
        answered = WaitUntil([&] {
            Window now = display.FindProgramWindow(program->Pid());
            return now != 0 && display.Size(now) == std::make_pair(400, 400);
        }, 2s);
    }
    EXPECT_TRUE(answered) << display.Size(window).first << " x " << display.Size(window).second;
    EXPECT_TRUE(WaitForFileContaining(folder.Path() + "/secure/Preferences.txt", "MAINWINDOWWIDTH:400\r\n", 10s));
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("MAINWINDOWHEIGHT:400\r\n"), std::string::npos);

    // SDL turns the termination request into a close request.
    program->Stop();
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

    EXPECT_EQ(ConnectToLobby(port), ID_CONNECTION_REQUEST_ACCEPTED);
    SendJunkDatagrams(port, 200);
    EXPECT_EQ(ConnectToLobby(port), ID_CONNECTION_REQUEST_ACCEPTED) << "junk does not disturb the listener";
    EXPECT_TRUE(program->Running());
    EXPECT_FALSE(folder.Exists("audio.raw")) << "no sound is opened in server mode";

    program->Stop();
    EXPECT_EQ(program->ExitCode(), 0);
}

// Binds the default lobby port, so it runs alone: tests named "...DefaultPort..." are run serially
// (tests/CMakeLists.txt).
TEST(Programs, BootServerFileWithoutANumberUsesTheDefaultPort)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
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
        program->Stop();
        EXPECT_EQ(program->ExitCode(), 0);
    }
}

TEST(Programs, NoVideoEndsWithTheSdlMessageAndCode1)
{
    struct Case {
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
        environment.Set("SDL_AUDIODRIVER", "dummy");
        environment.Set("DISPLAY", c.display);
        TestProcess program(BuildPath("tavvikard"), {}, folder.Path());
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForExit(20s)) << c.driver;
        EXPECT_EQ(program.ExitCode(), 1) << c.driver;
        EXPECT_EQ(folder.ReadFile("stderr.txt").rfind("Couldn't initialize SDL: ", 0), 0u)
            << c.driver << ": " << folder.ReadFile("stderr.txt");
    }
}

TEST(Programs, EarlierProgramStartsAndClosesToo)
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
}

}  // namespace
