// Child processes, waits and free ports for end-to-end tests.
#include "support/Process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

// Spawns programs for tests, polls until something becomes true, and probes local UDP ports.
// Running() is the one place that reaps a TestProcess child and stores its exit code; WaitForExit,
// Stop and the destructor all reach the child's end through it. The timed waits share WaitUntil,
// so they notice a change at its next poll. DefaultPortsTurn and EndedProcessId stand apart and
// work straight on system calls.
extern char** environ;

TestProcess::TestProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                         const std::vector<std::string>& extraEnv)
{
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    // argv holds pointers into argText, so argText must neither grow nor go away before the spawn;
    // envp depends on envText in the same way.
    std::vector<char*> argv;
    for (auto& a : argText)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string out = workDir + "/stdout.txt";
    std::string err = workDir + "/stderr.txt";
    // The actions run in the child in this order. The output files are opened before the folder
    // change, so a relative workDir is resolved from the parent's folder both times.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = -1;
    // On failure mPid stays -1, which is what makes Started() false.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0)
        mPid = pid;
    posix_spawn_file_actions_destroy(&actions);
}

TestProcess::~TestProcess()
{
    if (Started() && !mReaped)
        Stop(SIGKILL, std::chrono::milliseconds(2000));
}

bool TestProcess::Running()
{
    if (!Started() || mReaped)
        return false;
    int status = 0;
    // WNOHANG makes this a poll: 0 means still running, the id means ended and now reaped. After
    // that the system may reuse the id, so mReaped stops further waits and signals on it.
    pid_t r = waitpid(mPid, &status, WNOHANG);
    if (r == mPid) {
        mReaped = true;
        // A child that returns 3 gives 3; one ended by SIGKILL (9) gives 128 + 9 = 137.
        mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return r == 0;
}

bool TestProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    return WaitUntil([this] { return !Running(); }, timeout);
}

void TestProcess::Stop(int signal, std::chrono::milliseconds timeout)
{
    // This also reaps a child that has already ended, so its own exit code is kept and no signal
    // is sent.
    if (!Running())
        return;
    kill(mPid, signal);
    if (!WaitForExit(timeout)) {
        kill(mPid, SIGKILL);
        WaitForExit(std::chrono::milliseconds(5000));
    }
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        // The condition gets a last look after the deadline, so a zero timeout still tests it, and
        // it may be called twice in a row.
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReportFailedStart(const std::string& what, TestProcess* process, const std::string& workDir)
{
    std::ostringstream report;
    report << what << " in " << workDir << " did not come up: ";
    if (process == nullptr || !process->Started())
        report << "it could not be started";
    else if (!process->Running())
        report << "it ended with code " << process->ExitCode();
    else
        report << "it was still running but not ready";
    report << "\n";
    for (const char* file : {"stderr.txt", "000Debug.txt"}) {
        const std::string text = ReadTextFile(workDir + "/" + file);
        if (!text.empty())
            report << "--- " << file << ":\n" << text << (text.back() == '\n' ? "" : "\n");
    }
    std::cerr << report.str() << std::flush;
}

bool WaitForFileContaining(const std::string& path, const std::string& text, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return ReadTextFile(path).find(text) != std::string::npos; }, timeout);
}

int FindFreeUdpPort()
{
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back. Closing the
    // socket releases it, so another process can take the port before the caller binds it.
    addr.sin_port = 0;
    int port = -1;
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

bool IsUdpPortFree(int port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return free;
}

DefaultPortsTurn::DefaultPortsTurn()
{
    // A lock file in /tmp, shared by every user's runs; flock lets go when the holder dies.
    mFd = open("/tmp/tavvikard-tests-default-ports.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (mFd >= 0) {
        // The umask trims the mode given to open: with 022 the file would be 0644, and another
        // user's open for writing would fail.
        fchmod(mFd, 0666);
        // A signal can interrupt the blocking wait; the loop then asks again.
        while (flock(mFd, LOCK_EX) != 0 && errno == EINTR) {}
    }
}

DefaultPortsTurn::~DefaultPortsTurn()
{
    // Closing drops the lock because O_CLOEXEC kept programs started meanwhile from inheriting the
    // descriptor, and the lock with it.
    if (mFd >= 0)
        close(mFd);
}

pid_t EndedProcessId()
{
    const pid_t child = fork();
    // _exit skips the exit handlers and stream flushing that the child copied from the test
    // process.
    if (child == 0)
        _exit(0);
    // Until it is reaped, an ended child still occupies its id and would look present to a signal
    // check.
    waitpid(child, nullptr, 0);
    return child;
}
