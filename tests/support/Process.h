// Starting, waiting for and ending real program processes in end-to-end tests.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A child process started by a test; ended by its own id when the object goes away.
class TestProcess
{
public:
    // Starts program with args in the working folder workDir; extra environment entries are
    // "NAME=value" texts added to this process's environment. Output goes to stdout.txt and
    // stderr.txt in workDir.
    TestProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                const std::vector<std::string>& extraEnv = {});
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    pid_t Pid() const { return mPid; }
    bool Started() const { return mPid > 0; }

    // Waits up to timeout for the process to end; true when it ended. ExitCode is then its exit
    // status, or 128 + signal when a signal ended it.
    bool WaitForExit(std::chrono::milliseconds timeout);
    int ExitCode() const { return mExitCode; }
    bool Running();

    // Sends a signal (SIGTERM by default) and waits up to timeout; SIGKILL after that.
    void Stop(int signal = 15, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

private:
    pid_t mPid = -1;
    int mExitCode = -1;
    bool mReaped = false;
};

// Starts program in workDir; launcher, when given, is a command with its arguments that runs it
// (such as "ip netns exec NAME").
inline std::unique_ptr<TestProcess> StartLaunchedProcess(const std::string& program,
                                                         const std::vector<std::string>& launcher,
                                                         const std::string& workDir)
{
    if (launcher.empty())
        return std::make_unique<TestProcess>(program, std::vector<std::string>{}, workDir);
    std::vector<std::string> arguments(launcher.begin() + 1, launcher.end());
    arguments.push_back(program);
    return std::make_unique<TestProcess>(launcher.front(), arguments, workDir);
}

// Tells on standard error (the test's output) why a program started in workDir as what did not
// come up: never started, ended with its code, or still running; then what it wrote to stderr.txt
// and 000Debug.txt there.
void ReportFailedStart(const std::string& what, TestProcess* process, const std::string& workDir);

// Polls condition every 50 ms until it is true or timeout passes; returns its last value.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Reads a whole file; "" when it cannot be read.
std::string ReadTextFile(const std::string& path);

// Waits until the file exists and contains text.
bool WaitForFileContaining(const std::string& path, const std::string& text, std::chrono::milliseconds timeout);

// A UDP port on 127.0.0.1 that was free a moment ago.
int FindFreeUdpPort();
// Whether nothing holds UDP port on 127.0.0.1 (a bind there succeeds), for a test that needs a
// program's socket gone, not only its goodbye sent.
bool IsUdpPortFree(int port);

// Held by a test that binds the programs' default ports, which every test run on the machine
// shares: such tests of two runs side by side take turns. Blocks until the turn comes.
class DefaultPortsTurn
{
public:
    DefaultPortsTurn();
    ~DefaultPortsTurn();
    DefaultPortsTurn(const DefaultPortsTurn&) = delete;
    DefaultPortsTurn& operator=(const DefaultPortsTurn&) = delete;

private:
    int mFd = -1;
};

// The id of a process that has ended (a child started and reaped here): one that names no
// living process, as the id in a temporary file a crashed program left.
pid_t EndedProcessId();
