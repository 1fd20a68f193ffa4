// Running the real program from a benchmark: start it in a fresh folder, wait for its window on
// the current X display, read its CPU time, stop it by its id.
#pragma once

#include "BenchFolder.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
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

extern char** environ;

namespace bench_program {

// The program beside the benchmark's folder in the build tree.
inline std::string ProgramPath()
{
    char self[PATH_MAX] = {};
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, length > 0 ? static_cast<size_t>(length) : 0);
    return path.substr(0, path.rfind('/')) + "/../tavvikard";
}

// Starts the program in a fresh temporary folder holding files (name relative to the folder, then
// content), its output to files there; -1 on failure.
inline pid_t StartProgram(std::string& folder, const std::map<std::string, std::string>& files = {})
{
    folder = MakeBenchFolder();
    if (folder.empty())
        return -1;
    for (const auto& [name, content] : files) {
        std::ofstream file(folder + "/" + name, std::ios::binary);
        if (!(file << content)) {
            RemoveBenchFolder(folder);
            return -1;
        }
    }
    setenv("SDL_VIDEODRIVER", "x11", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string program = ProgramPath();
    std::string out = folder + "/stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Ends the program by its id (it closes on SIGTERM) and removes its folder.
inline void StopProgram(pid_t pid, const std::string& folder)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::string command = "rm -rf '" + folder + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", folder.c_str());
}

// User plus system CPU time of pid in clock ticks; -1 when it cannot be read.
inline long long CpuTicks(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            utime = std::atoll(field.c_str());
        if (number == 15)
            stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// True once a viewable top-level window of process pid is up (start-up maps its real window last).
inline bool HasViewableWindow(Display* display, pid_t pid)
{
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return false;
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, AnyPropertyType, &type, &format, &items,
                               &after, &data) == Success && data && items == 1 &&
            static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
            XWindowAttributes attributes;
            found = XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                    attributes.width > 1;
        }
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

// Waits up to limit for the window. Start-up replaces its first window, which may go away between
// finding it and asking about it; such X errors would otherwise end the benchmark.
inline bool WaitForWindow(Display* display, pid_t pid, std::chrono::seconds limit)
{
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (HasViewableWindow(display, pid))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace bench_program
