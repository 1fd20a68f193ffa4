// Running the real programs in end-to-end tests: their environment, starting them in a folder,
// finding their window on the test display, and connecting to a program that runs the lobby server.
#pragma once

// gtest first: the X11 headers define macros (None, Bool, Status) that its templates use as names.
#include <gtest/gtest.h>

#include "net/Peer.h"
#include "platform/XTestDisplay.h"

#include "support/Process.h"
#include "support/TestFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// How the caption of a program window begins.
inline constexpr const char* kCaptionPrefix = "Tavvikard Windows -> Build Date: ";

// Sets or removes environment variables of this process for the programs it starts, and puts
// the old values back afterwards. (A started program takes this process's environment; the extra
// entries of TestProcess cannot replace a variable that is already set.)
class ScopedEnvironment
{
public:
    ~ScopedEnvironment()
    {
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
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
        mSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

// The size of the window that the README's run folder's settings ask for.
inline constexpr int kRunFolderWindowWidth = 1024;
inline constexpr int kRunFolderWindowHeight = 700;

// Lays out the README's run folder (the sample settings and the sample plug-in) in folder, with
// the script the run command uses; true when it worked. The program name tavvikard-2011 lays out
// the legacy program's folder, with its keyword-form sample plug-in. options go to the script as
// the README gives them ("--server", a port; "--name", a name).
inline bool LayOutRunFolder(const TestFolder& folder, const std::string& program = "tavvikard",
                            const std::vector<std::string>& options = {})
{
    std::vector<std::string> arguments = {FixturePath("../../scripts/layout-run-folder.sh"), folder.Path()};
    if (program == "tavvikard-2011")
        arguments.push_back("2011");
    arguments.insert(arguments.end(), options.begin(), options.end());
    TestProcess layout("/bin/bash", arguments, folder.Path());
    return layout.WaitForExit(std::chrono::seconds(30)) && layout.ExitCode() == 0;
}

// Runs xdotool with arguments (the tests' own numbers and words) on the test display, its output
// dropped; true when it succeeded.
inline bool RunXdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool RunXdotool(const std::vector<std::string>& arguments)
{
    std::string joined;
    for (const std::string& argument : arguments)
        joined += " " + argument;
    return RunXdotool(joined);
}

// Types text into the focused window key by key, each pressed and released with a gap as a hand
// does, so that doubled letters arrive twice (the display takes a quick repeat for a held key).
// Lower-case letters, digits, spaces, slashes, colons and full stops (enough for a local address).
inline bool TypeKeysByHand(const std::string& text)
{
    static const std::map<char, std::string> kNamed = {{'/', "slash"}, {' ', "space"}, {':', "colon"}, {'.', "period"}};
    for (const char c : text) {
        const auto named = kNamed.find(c);
        const std::string key = named != kNamed.end() ? named->second : std::string(1, c);
        if (!RunXdotool({"keydown", key, "sleep", "0.05", "keyup", key, "sleep", "0.05"}))
            return false;
    }
    return true;
}

// Moves the pointer to (x, y) of window, rows counted from the top, and clicks the left button.
inline bool ClickWindowAt(Window window, int x, int y)
{
    return RunXdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "sleep",
                       "0.2", "click", "1"});
}

// The usual drivers of the tests: X11 video and silent sound.
inline void SetTestDrivers(ScopedEnvironment& environment, const char* audioDriver = "dummy")
{
    environment.Set("SDL_VIDEODRIVER", "x11");
    environment.Set("SDL_AUDIODRIVER", audioDriver);
}

// Starts the program name in folder; launcher, when given, is a command with its arguments that
// runs it (such as "ip netns exec NAME").
inline std::unique_ptr<TestProcess> StartProgram(const TestFolder& folder, const char* name = "tavvikard",
                                                 const std::vector<std::string>& launcher = {})
{
    return StartLaunchedProcess(BuildPath(name), launcher, folder.Path());
}

// A connection to the test display, closed with the object.
class TestDisplay
{
public:
    // A window of the program may go away between finding it and talking to it (SDL makes its
    // window anew on mode changes); such X errors must not end the test.
    TestDisplay() : mDisplay(OpenTestDisplay())
    {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~TestDisplay()
    {
        if (mDisplay)
            XCloseDisplay(mDisplay);
    }
    Display* Get() const { return mDisplay; }

    // The top-level window that process pid made and named with the caption prefix; 0 none.
    Window FindProgramWindow(pid_t pid) const
    {
        Window root = DefaultRootWindow(mDisplay);
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(mDisplay, root, &root, &parent, &children, &count))
            return 0;
        Atom pidAtom = XInternAtom(mDisplay, "_NET_WM_PID", False);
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
        if (XFetchName(mDisplay, window, &name) && name) {
            caption = name;
            XFree(name);
        }
        return caption;
    }

    // Width and height of window; 0, 0 when it is gone.
    std::pair<int, int> Size(Window window) const
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(mDisplay, window, &attributes))
            return {0, 0};
        return {attributes.width, attributes.height};
    }

    bool IsShown(Window window) const
    {
        XWindowAttributes attributes;
        return window != 0 && XGetWindowAttributes(mDisplay, window, &attributes) && attributes.map_state == IsViewable;
    }

    // What a window manager sends when the user closes the window.
    void RequestClose(Window window) const
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay, window, False, NoEventMask, &event);
        XFlush(mDisplay);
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
        if (XGetWindowProperty(mDisplay, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    Display* mDisplay;
};

// Waits until the program's window shows at its full size; 0 when it does not show within the
// time.
inline Window WaitForProgramWindow(const TestDisplay& display, pid_t pid, std::pair<int, int> size = {800, 600})
{
    Window window = 0;
    WaitUntil(
        [&] {
            window = display.FindProgramWindow(pid);
            return window != 0 && display.IsShown(window) && display.Size(window) == size;
        },
        std::chrono::seconds(20));
    return display.IsShown(window) && display.Size(window) == size ? window : 0;
}

// Connects a peer of our own to the lobby listener on 127.0.0.1:port; the first answer's
// identifier, 0 when nothing answered within the time.
inline int ConnectToLobby(int port)
{
    Peer peer;
    if (!peer.Startup(1, 0) || !peer.Connect("127.0.0.1", static_cast<unsigned short>(port), ""))
        return 0;
    int answer = 0;
    WaitUntil(
        [&] {
            if (auto packet = peer.Receive())
                answer = packet->data.empty() ? 0 : packet->data[0];
            return answer != 0;
        },
        std::chrono::seconds(10));
    peer.Shutdown(100);
    return answer;
}

// Asks the program to close its window until it has ended; the window is looked up again for
// every request, since the program may still be replacing it. True when the program ended.
inline bool CloseProgramWindow(const TestDisplay& display, TestProcess& program, std::chrono::seconds timeout)
{
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (Window window = display.FindProgramWindow(program.Pid()))
            display.RequestClose(window);
        if (program.WaitForExit(std::chrono::seconds(1)))
            return true;
    }
    return program.WaitForExit(std::chrono::seconds(0));
}

// The program started in folder with the usual test drivers, and its window once it shows at
// its full size: window is 0 when the program did not start or its window did not show.
// The test display (a private one, where the test has it) must be running already.
struct ProgramRun
{
    explicit ProgramRun(const TestFolder& folder, std::pair<int, int> size = {800, 600}, const char* name = "tavvikard",
                        const std::vector<std::string>& launcher = {})
    {
        SetTestDrivers(environment);
        program = StartProgram(folder, name, launcher);
        if (program && program->Started() && display.Get() != nullptr)
            window = WaitForProgramWindow(display, program->Pid(), size);
        if (window == 0)
            ReportFailedStart(name, program.get(), folder.Path());
    }

    ScopedEnvironment environment;
    TestDisplay display;
    std::unique_ptr<TestProcess> program;
    Window window = 0;
};
