// Running the real program from a benchmark: start it in a fresh folder, wait for its window and
// its first frame on the current X display, read its CPU time, stop it by its id and remove the
// folder.
#pragma once

#include "BenchFolder.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench_program {

// The program beside the benchmark's folder in the build tree.
inline std::string ProgramPath()
{
    const std::string path = OwnProgramPath();
    return path.substr(0, path.rfind('/')) + "/../tavvikard";
}

// What the program's folder holds when it starts.
enum class FolderLayout {
    Empty,      // nothing: the program starts with no plug-in
    RunFolder,  // the README's run folder: the sample settings and the sample plug-in
};

// Runs argv (argv[0] looked up on PATH) and waits for it; true when it exits with 0.
inline bool RunToEnd(char* const argv[])
{
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Lays out the run folder in folder with the same script that scripts/run.sh uses.
inline bool LayOutRunFolder(const std::string& folder)
{
    std::string script = std::string(TAVVIKARD_SOURCE_DIR) + "/scripts/layout-run-folder.sh";
    std::string target = folder;
    char bash[] = "bash";
    char* argv[] = {bash, script.data(), target.data(), nullptr};
    return RunToEnd(argv);
}

// Ends the program by its id (it closes on SIGTERM) and removes its folder.
inline void StopProgram(pid_t pid, const std::string& folder)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    RemoveBenchFolder(folder);
}

// Extra files a benchmark puts in the program's folder: name relative to the folder, then content.
using FolderFiles = std::map<std::string, std::string>;

// A fresh temporary folder laid out as asked and holding files; "" on failure, with nothing left
// behind.
inline std::string MakeProgramFolder(FolderLayout layout, const FolderFiles& files = {})
{
    std::string folder = MakeBenchFolder();
    if (!folder.empty() && layout == FolderLayout::RunFolder && !LayOutRunFolder(folder)) {
        std::fprintf(stderr, "could not lay out the run folder in %s\n", folder.c_str());
        RemoveBenchFolder(folder);
        return "";
    }
    for (const auto& [name, content] : files) {
        std::ofstream file(folder + "/" + name, std::ios::binary);
        if (folder.empty() || !(file << content)) {
            std::fprintf(stderr, "could not write %s in the program's folder\n", name.c_str());
            RemoveBenchFolder(folder);
            return "";
        }
    }
    return folder;
}

// Starts path with arguments in folder, its output to a file there; -1 on failure.
inline pid_t SpawnInFolder(const std::string& path, const std::vector<std::string>& arguments,
                           const std::string& folder)
{
    setenv("SDL_VIDEODRIVER", "x11", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string program = path;
    std::vector<std::string> words = arguments;
    std::vector<char*> argv = {program.data()};
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string out = folder + "/stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Starts the program in folder, its output to a file there; -1 on failure.
inline pid_t SpawnProgram(const std::string& folder)
{
    return SpawnInFolder(ProgramPath(), {}, folder);
}

// Starts the program in a fresh temporary folder laid out as asked; -1 on failure, with no
// folder left behind (folder is then "").
inline pid_t StartProgram(std::string& folder, FolderLayout layout = FolderLayout::Empty, const FolderFiles& files = {})
{
    folder = MakeProgramFolder(layout, files);
    if (folder.empty())
        return -1;
    pid_t pid = SpawnProgram(folder);
    if (pid <= 0) {
        RemoveBenchFolder(folder);
        folder.clear();
    }
    return pid;
}

// The CPU time that process pid (every thread of it, ended ones too) has used so far, in seconds,
// read from the kernel's nanosecond clock of that process; -1 when it cannot be read.
inline double ProcessCpuSeconds(pid_t pid)
{
    clockid_t clock = 0;
    timespec time = {};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0)
        return -1;
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// The CPU time process pid uses while during() runs, in percent of one core of the wall time;
// -1 when it cannot be read.
template <typename During>
double CpuPercentOver(pid_t pid, During during)
{
    const double before = ProcessCpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    during();
    const double after = ProcessCpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (before < 0 || after < 0 || wall <= 0)
        return -1;
    return 100.0 * (after - before) / wall;
}

// A started program that is stopped, and its folder removed, however the run ends: the program,
// or another one (path with arguments) started the same way.
class RunningProgram
{
public:
    explicit RunningProgram(FolderLayout layout = FolderLayout::Empty, const std::string& path = ProgramPath(),
                            const std::vector<std::string>& arguments = {})
        : mFolder(MakeProgramFolder(layout))
    {
        mStartedAt = std::chrono::steady_clock::now();
        if (!mFolder.empty())
            mPid = SpawnInFolder(path, arguments, mFolder);
    }
    ~RunningProgram() { StopProgram(mPid, mFolder); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return mPid > 0; }
    pid_t Pid() const { return mPid; }
    const std::string& Folder() const { return mFolder; }
    // When the program was started, its folder already laid out.
    std::chrono::steady_clock::time_point StartedAt() const { return mStartedAt; }

private:
    std::string mFolder;
    pid_t mPid = -1;
    std::chrono::steady_clock::time_point mStartedAt;
};

// True once the program has ended (it is not reaped, so StopProgram still finds it).
inline bool ProgramHasEnded(pid_t pid)
{
    siginfo_t info = {};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

// While it lives, X errors are counted instead of ending the process: a window found a moment ago
// may be gone by the next request about it (the program ended, or SDL made its window anew for
// another mode).
class XErrorTrap
{
public:
    explicit XErrorTrap(Display* display) : mDisplay(display)
    {
        XSync(mDisplay, False);
        mErrors = 0;
        mPrevious = XSetErrorHandler(&XErrorTrap::Count);
    }
    ~XErrorTrap()
    {
        XSync(mDisplay, False);
        XSetErrorHandler(mPrevious);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // True when a request since the trap was set (or since the last call) failed.
    bool Failed()
    {
        XSync(mDisplay, False);
        bool failed = mErrors != 0;
        mErrors = 0;
        return failed;
    }

private:
    static int Count(Display*, XErrorEvent*)
    {
        ++mErrors;
        return 0;
    }

    Display* mDisplay;
    int (*mPrevious)(Display*, XErrorEvent*) = nullptr;
    static inline int mErrors = 0;
};

// The viewable top-level window of process pid wider than 1 pixel (start-up maps its real window
// last), with its size; 0 when there is none.
inline Window FindProgramWindow(Display* display, pid_t pid, int* width = nullptr, int* height = nullptr)
{
    XErrorTrap trap(display);
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, AnyPropertyType, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                attributes.width > 1) {
                found = children[i];
                if (width)
                    *width = attributes.width;
                if (height)
                    *height = attributes.height;
            }
        }
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return trap.Failed() ? 0 : found;
}

inline bool HasViewableWindow(Display* display, pid_t pid)
{
    return FindProgramWindow(display, pid) != 0;
}

// The last row and the last column of the program's window, as pixel values.
struct WindowEdges
{
    Window window = 0;
    std::vector<unsigned long> row;
    std::vector<unsigned long> column;
};

// Reads one strip of a window's pixels into values; false when it cannot be read.
inline bool ReadWindowStrip(Display* display, Window window, int x, int y, int width, int height,
                            std::vector<unsigned long>& values)
{
    XErrorTrap trap(display);
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    const bool read = image != nullptr && !trap.Failed();
    values.clear();
    for (int i = 0; read && i < width * height; ++i)
        values.push_back(XGetPixel(image, i % width, i / width));
    if (image)
        XDestroyImage(image);
    return read;
}

inline bool ReadWindowEdges(Display* display, pid_t pid, WindowEdges& edges)
{
    int width = 0;
    int height = 0;
    edges.window = FindProgramWindow(display, pid, &width, &height);
    return edges.window != 0 && ReadWindowStrip(display, edges.window, 0, height - 1, width, 1, edges.row) &&
           ReadWindowStrip(display, edges.window, width - 1, 0, 1, height, edges.column);
}

inline bool AnyPixelChanged(const std::vector<unsigned long>& now, const std::vector<unsigned long>& before)
{
    for (size_t i = 0; i < now.size() && i < before.size(); ++i) {
        if (now[i] != before[i])
            return true;
    }
    return false;
}

// Polls shown(display, pid) until it holds; false when limit passes or the program ends first.
template <typename Shown>
bool WaitUntilShown(Display* display, pid_t pid, std::chrono::seconds limit, Shown shown)
{
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && !ProgramHasEnded(pid)) {
        if (shown(display, pid))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Waits for the program's window at full size: the moment start-up set the video mode.
inline bool WaitForWindow(Display* display, pid_t pid, std::chrono::seconds limit)
{
    return WaitUntilShown(display, pid, limit, HasViewableWindow);
}

// Waits for the program's first complete frame in its window. Call it as soon as the window is
// up: start-up builds its screens after setting the video mode, so the first picture read is the
// blank window. A frame is complete once it has changed both the last row and the last column of
// that picture: a frame drawn into buffers of an older, smaller size fills only its top left
// corner.
inline bool WaitForFirstFrame(Display* display, pid_t pid, std::chrono::seconds limit)
{
    WindowEdges blank;
    return WaitUntilShown(display, pid, limit, [&blank](Display* display, pid_t pid) {
        WindowEdges now;
        if (!ReadWindowEdges(display, pid, now))
            return false;
        // A new window, or one of a new size, starts blank again.
        if (now.window != blank.window || now.row.size() != blank.row.size() ||
            now.column.size() != blank.column.size()) {
            blank = now;
            return false;
        }
        return AnyPixelChanged(now.row, blank.row) && AnyPixelChanged(now.column, blank.column);
    });
}

// Waits for the first frame of a window that fills itself with one colour other than black (a
// bare window's clear): its last row and last column all of that colour. A new window is black
// until its first frame reaches it.
inline bool WaitForClearedFrame(Display* display, pid_t pid, std::chrono::seconds limit)
{
    return WaitUntilShown(display, pid, limit, [](Display* display, pid_t pid) {
        WindowEdges now;
        if (!ReadWindowEdges(display, pid, now) || now.row.empty() || now.row[0] == 0)
            return false;
        for (const std::vector<unsigned long>* edge : {&now.row, &now.column})
            for (unsigned long pixel : *edge)
                if (pixel != now.row[0])
                    return false;
        return true;
    });
}

}  // namespace bench_program
