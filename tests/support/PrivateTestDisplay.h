// A virtual X server of a test's own, for tests that move the pointer, type real keys or read a
// window's pixels: tests running in parallel on one shared display would move the same pointer
// and keyboard focus, and their windows would cover each other.
#pragma once

#include "support/Process.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A virtual X server of this process's own, made its DISPLAY while it runs.
class PrivateTestDisplay
{
public:
    PrivateTestDisplay() = default;
    PrivateTestDisplay(const PrivateTestDisplay&) = delete;
    PrivateTestDisplay& operator=(const PrivateTestDisplay&) = delete;
    ~PrivateTestDisplay() { Stop(); }

    // Starts Xvfb on a free display number with a screen of that size ("WxHxDEPTH") and makes it
    // this process's DISPLAY. False when no server could be started; DISPLAY is then left as it was.
    bool Start(const std::string& workDir, const std::string& screen = "800x600x24")
    {
        const char* previous = std::getenv("DISPLAY");
        mPrevious = previous != nullptr ? previous : "";
        mHadPrevious = previous != nullptr;
        const int first = 200 + static_cast<int>(getpid() % 600);
        for (int n = first; n < first + 40; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0)
                continue;
            // Without -noreset the server resets when its last client leaves and refuses connections
            // meanwhile; SDL closes a probe connection just before it opens its real one.
            mServer = std::make_unique<TestProcess>(
                kServerPath,
                std::vector<std::string>{":" + std::to_string(n), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                workDir);
            if (!mServer->Started()) {
                mServer.reset();
                return false;
            }
            // Two tests may pick the same number at once: the display is ours only when the lock
            // names our server, not when a socket shows (the other server's may).
            const auto ours = [&] { return access(socket.c_str(), F_OK) == 0 && LockHolder(lock) == mServer->Pid(); };
            WaitUntil([&] { return ours() || !mServer->Running(); }, std::chrono::milliseconds(10000));
            if (mServer->Running() && ours()) {
                setenv("DISPLAY", (":" + std::to_string(n)).c_str(), 1);
                return true;
            }
            mServer.reset();
        }
        return false;
    }

    // Ends the server and gives DISPLAY back.
    void Stop()
    {
        if (!mServer)
            return;
        // A terminated server removes its lock and socket; a killed one would leave them behind.
        mServer->Stop(SIGTERM);
        mServer.reset();
        if (mHadPrevious)
            setenv("DISPLAY", mPrevious.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    // True when the virtual X server program is installed.
    static bool IsAvailable() { return access(kServerPath, X_OK) == 0; }

private:
    static constexpr const char* kServerPath = "/usr/bin/Xvfb";

    // The process id an X server's lock file holds; -1 when it cannot be read.
    static pid_t LockHolder(const std::string& lock)
    {
        const std::string text = ReadTextFile(lock);
        const size_t digits = text.find_first_of("0123456789");
        return digits == std::string::npos ? -1 : static_cast<pid_t>(std::stol(text.substr(digits)));
    }

    std::unique_ptr<TestProcess> mServer;
    std::string mPrevious;
    bool mHadPrevious = false;
};
