// A program that a program under test started itself (the relaunch watchdog's new lobby server):
// finding it by its executable and working folder, and ending it when the test is done.
#pragma once

#include "support/ProgramRun.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

// The process other than except that runs the program named program (as BuildPath names it) in
// folder; -1 when none does.
inline pid_t ProgramRunningIn(const std::string& folder, pid_t except, const char* program = "tavvikard")
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path executable = fs::canonical(BuildPath(program), error);
    const fs::path place = fs::canonical(folder, error);
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        std::error_code gone;
        if (pid != except && fs::read_symlink(entry.path() / "exe", gone) == executable &&
            fs::read_symlink(entry.path() / "cwd", gone) == place)
            return pid;
    }
    return -1;
}

// Whether process pid still runs (an ended one its parent has not reaped yet counts as ended).
inline bool ProcessRuns(pid_t pid)
{
    const std::string stat = ReadTextFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// A program the test did not start itself, asked to close its window and killed by its id when it
// does not.
class StartedElsewhere
{
public:
    StartedElsewhere(const TestDisplay& display, pid_t pid) : mDisplay(display), mPid(pid) {}
    ~StartedElsewhere()
    {
        if (mPid <= 0)
            return;
        const auto ended = [&] {
            if (Window window = mDisplay.FindProgramWindow(mPid))
                mDisplay.RequestClose(window);
            return !ProcessRuns(mPid);
        };
        if (!WaitUntil(ended, std::chrono::seconds(20)))
            kill(mPid, SIGKILL);
    }
    StartedElsewhere(const StartedElsewhere&) = delete;
    StartedElsewhere& operator=(const StartedElsewhere&) = delete;

private:
    const TestDisplay& mDisplay;
    pid_t mPid;
};
