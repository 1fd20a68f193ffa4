// Starting xdg-open, programs of the working folder and the program itself with posix_spawn.
#include "platform/Launch.h"

#include "platform/FileSystem.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

PlatformLaunchHook gHook = nullptr;
std::vector<pid_t> gLaunched;  // started and not yet reaped, the relaunched program aside
pid_t gRelaunched = -1;

// Starts arguments[0] (searched on PATH when searchPath) with the argument vector, detached.
// The process id, or -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& arguments, bool searchPath)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Our sockets and files are no business of the new process; an inherited listening socket
    // would even outlive us there.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A session of its own: a terminal's hang-up or Ctrl+C aimed at us does not reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    int result = searchPath ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ)
                            : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

// Starts a program that we do not watch; it is reaped once it ends.
bool Launch(const std::vector<std::string>& arguments, bool searchPath)
{
    PlatformReapLaunchedPrograms();
    if (gHook) {
        gHook(arguments);
        return true;
    }
    pid_t pid = Spawn(arguments, searchPath);
    if (pid <= 0)
        return false;
    gLaunched.push_back(pid);
    return true;
}

// The path's target with every link followed, absolute; "" when it does not exist.
std::string RealPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return "";
    std::string result = resolved;
    free(resolved);
    return result;
}

bool HasPrefix(const std::string& text, const char* prefix)
{
    return text.compare(0, strlen(prefix), prefix) == 0;
}

// The web addresses the desktop may open: the program's own rule for web addresses (exact case),
// and nothing that could be taken apart as several words or lines on the way.
bool IsOpenableWebAddress(const std::string& text)
{
    bool web =
        (HasPrefix(text, "http://") && text.size() >= 11) || HasPrefix(text, "https://") || HasPrefix(text, "ftp://");
    if (!web)
        return false;
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

}  // namespace

bool OpenFileOrUrl(const char* path)
{
    if (!path || !*path)
        return false;
    std::string text = path;
    if (IsOpenableWebAddress(text))
        return Launch({"xdg-open", text}, true);
    // A local file goes by its absolute path, so that neither a leading "-" nor a name that looks
    // like an address can change what xdg-open does with it.
    std::string target = RealPath(PlatformResolvePath(text));
    struct stat info;
    if (target.empty() || stat(target.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
        return false;
    return Launch({"xdg-open", target}, true);
}

std::string MakeMailToLink(const char* address)
{
    if (!address)
        return "";
    const std::string text = address;
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == text.size() || text.find('@', at + 1) != std::string::npos)
        return "";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string link = "mailto:";
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7f)
            return "";
        const bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letterOrDigit || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
            link += static_cast<char>(c);
        } else {
            link += '%';
            link += kHex[c >> 4];
            link += kHex[c & 15];
        }
    }
    return link;
}

bool OpenMailToAddress(const char* address)
{
    const std::string link = MakeMailToLink(address);
    if (link.empty())
        return false;
    return Launch({"xdg-open", link}, true);
}

bool PlatformStartProgramInWorkFolder(const char* path)
{
    if (!path || !*path)
        return false;
    std::string folder = RealPath(".");
    std::string target = RealPath(PlatformResolvePath(path));
    if (folder.empty() || target.empty() || target.compare(0, folder.size() + 1, folder + "/") != 0)
        return false;
    struct stat info;
    if (stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(target.c_str(), X_OK) != 0)
        return false;
    return Launch({target}, false);
}

bool PlatformRelaunchProgram()
{
    PlatformReapLaunchedPrograms();
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return false;
    std::string executable(buffer, static_cast<size_t>(length));
    // After an update replaced the file, start the new one found under the same name.
    const std::string deleted = " (deleted)";
    if (executable.size() > deleted.size() &&
        executable.compare(executable.size() - deleted.size(), deleted.size(), deleted) == 0)
        executable.erase(executable.size() - deleted.size());
    if (gHook) {
        gHook({executable});
        return true;
    }
    pid_t pid = Spawn({executable}, false);
    if (pid <= 0)
        return false;
    // An earlier relaunched process still running is reaped with the others when it ends.
    if (gRelaunched > 0)
        gLaunched.push_back(gRelaunched);
    gRelaunched = pid;
    return true;
}

bool PlatformIsRelaunchedProgramAlive()
{
    if (gRelaunched <= 0)
        return false;
    int status;
    pid_t result = waitpid(gRelaunched, &status, WNOHANG);
    if (result == 0 || (result < 0 && errno == EINTR))
        return true;
    gRelaunched = -1;
    return false;
}

int PlatformReapLaunchedPrograms()
{
    std::vector<pid_t> running;
    for (pid_t pid : gLaunched) {
        int status;
        pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == 0 || (result < 0 && errno == EINTR))
            running.push_back(pid);
    }
    gLaunched.swap(running);
    return static_cast<int>(gLaunched.size());
}

void PlatformSetLaunchHook(PlatformLaunchHook hook)
{
    gHook = hook;
}
