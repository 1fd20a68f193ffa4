// The Linux stand-in for the Windows file system, over std::filesystem and POSIX calls.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Windows folds names through upper case; only A-Z and a-z take part.
unsigned char FoldForName(char c)
{
    return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c);
}

// The name with A-Z and a-z folded: two names are the same without regard to case when these are equal.
std::string FoldedName(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(FoldForName(c));
    return name;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldForName(a[i]) != FoldForName(b[i]))
            return false;
    }
    return true;
}

// Listing order: names compared without case first, then by bytes so the order is total.
bool ListsBefore(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = FoldForName(a[i]);
        unsigned char cb = FoldForName(b[i]);
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

bool HasNul(const std::string& text)
{
    return text.find('\0') != std::string::npos;
}

// True when anything (a dangling link included) stands at the path.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The entry of folder whose name equals name without regard to case; "" when there is none.
std::string FindNameIgnoringCase(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    std::string best;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameNameIgnoringCase(entry, name) && (best.empty() || ListsBefore(entry, best)))
            best = entry;
    }
    return best;
}

// Folder part of a resolved file path ("" for a bare name) and its last name.
void SplitFolderAndName(const std::string& path, std::string& folder, std::string& name)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        folder = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

// Temporary files are named <prefix><process id>-<counter><suffix>.
constexpr const char* kTemporaryPrefix = ".tavvikard-";
constexpr const char* kTemporarySuffix = ".tmp";

// The process id in a temporary file's name; -1 when the name is not of that form.
long TemporaryFileProcess(const std::string& name)
{
    const std::string prefix = kTemporaryPrefix;
    const std::string suffix = kTemporarySuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dash = middle.find('-');
    auto allDigits = [](const std::string& text) {
        return !text.empty() && text.size() < 10 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !allDigits(middle.substr(0, dash)) || !allDigits(middle.substr(dash + 1)))
        return -1;
    return std::stol(middle.substr(0, dash));
}

// A temporary file's name in folder (which ends with "/" or is ""), new in this process.
std::string TemporaryName(const std::string& folder)
{
    static std::atomic<unsigned> counter{0};
    return folder + kTemporaryPrefix + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) +
           kTemporarySuffix;
}

// Creates a new empty temporary file in folder (which ends with "/" or is ""); -1 on failure.
int CreateTemporaryFile(const std::string& folder, std::string& tempPath, mode_t mode = 0666)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryName(folder);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool WriteAll(int fd, const void* data, size_t length)
{
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t done = ::write(fd, bytes, length);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += done;
        length -= static_cast<size_t>(done);
    }
    return true;
}

// Flushes a written file to the disk, so that a rename never makes a file whose data was lost.
bool SyncToDisk(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Bytes a staged file takes before their writeback is started, so that the flush at Commit finds
// little left to write.
constexpr uint64_t kWritebackStep = 256 * 1024;

// Starts writing length bytes of fd from offset to the disk without waiting for them. Only a head
// start: durability still comes from SyncToDisk, so a failure here is ignored.
void StartWriteback(int fd, uint64_t offset, uint64_t length)
{
#ifdef __linux__
    ::sync_file_range(fd, static_cast<off64_t>(offset), static_cast<off64_t>(length), SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)offset;
    (void)length;
#endif
}

// True when st's mode grants this process what the bits name: the owner's when it owns the file,
// else the group's when it belongs to the group, else the other bits; a privilege does not count.
bool IsWritableByMode(const struct stat& st, mode_t ownerBits, mode_t groupBits, mode_t otherBits)
{
    if (st.st_uid == ::geteuid())
        return (st.st_mode & ownerBits) == ownerBits;
    bool member = st.st_gid == ::getegid();
    const int count = member ? 0 : ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
    const int got = groups.empty() ? 0 : ::getgroups(count, groups.data());
    for (int i = 0; i < got && !member; ++i)
        member = groups[static_cast<size_t>(i)] == st.st_gid;
    return (st.st_mode & (member ? groupBits : otherBits)) == (member ? groupBits : otherBits);
}

// Gives the temporary file the permissions of the file it replaces.
void KeepMode(int fd, const std::string& target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
}

// Puts a copy of the regular file source in target's place: written beside it, flushed and renamed
// over it, so that target is whole at every moment. True when done.
bool ReplaceWithCopy(const std::string& source, const std::string& target)
{
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || IsFolder(target))
        return false;
    std::string folder, name, temp;
    SplitFolderAndName(target, folder, name);
    int fd = CreateTemporaryFile(folder, temp);
    if (fd < 0)
        return false;
    ::close(fd);
    std::error_code ec;
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    bool synced = false;
    if (!ec) {
        int copied = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        synced = copied >= 0 && SyncToDisk(copied);
        if (copied >= 0)
            ::close(copied);
    }
    if (!synced || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Deletes everything in the open folder dirFd without following links; closes dirFd.
void DeleteFolderContents(int dirFd)
{
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    int fd = ::dirfd(dir);
    for (const std::string& name : names) {
        struct stat st;
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                DeleteFolderContents(child);
                ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
                continue;
            }
        }
        ::unlinkat(fd, name.c_str(), 0);
    }
    ::closedir(dir);
}

// PlatformResolvePath with findName(folder, name) finding the entry of folder that name matches
// without regard to case ("" none).
template <typename FindName>
std::string ResolvePathWith(const std::string& path, FindName findName)
{
    std::string given = PlatformNormalizeSeparators(path);
    if (given.empty() || HasNul(given) || Exists(given))
        return given;

    std::string out = given[0] == '/' ? "/" : "";
    bool resolving = true;
    for (const std::string& part : SplitComponents(given)) {
        std::string next = JoinPath(out, part);
        if (resolving && part != "." && part != ".." && !Exists(next)) {
            std::string found = findName(out, part);
            if (found.empty())
                resolving = false;  // nothing below a missing name can exist
            else
                next = JoinPath(out, found);
        }
        out = next;
    }
    if (given.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

// True when target lies below root (and is not root itself); both are absolute and canonical.
bool LiesBelow(const fs::path& root, const fs::path& target)
{
    auto [rootEnd, targetEnd] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end() && targetEnd != target.end();
}

// The real location of path, links followed, as weakly_canonical gives it; a path that exists
// costs one realpath rather than a look at each of its parts first.
fs::path RealLocation(const std::string& path, std::error_code& ec)
{
    const fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return fs::path();
    // A new name in a folder that exists, as a path about to be written mostly is: the folder's
    // real location and the name, where weakly_canonical would look at every part first.
    struct stat st;
    const fs::path name = absolute.filename();
    if (::stat(absolute.c_str(), &st) != 0 && errno == ENOENT && !name.empty() && name != "." && name != "..") {
        const fs::path folder = fs::canonical(absolute.parent_path(), ec);
        if (!ec)
            return (folder / name).lexically_normal();
        ec.clear();
    }
    fs::path real = fs::canonical(absolute, ec);
    if (ec) {
        ec.clear();
        real = fs::weakly_canonical(absolute, ec);
    }
    return real;
}

// The folder that paths below base are joined to ("." for the working folder).
std::string BaseFolderName(const std::string& base)
{
    std::string folder = base.empty() ? "." : PlatformNormalizeSeparators(base);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The folder that paths below base are joined to ("." for the working folder); root is its real
// location, or empty when it has none.
std::string BaseFolder(const std::string& base, fs::path& root)
{
    const std::string folder = BaseFolderName(base);
    std::error_code ec;
    root = RealLocation(PlatformResolvePath(folder), ec);
    if (ec)
        root.clear();
    return folder;
}

// base + "/" + relative with "/" separators; root is base's real location, or empty when it has none.
std::string JoinedBelow(const std::string& base, const std::string& relative, fs::path& root)
{
    return JoinPath(BaseFolder(base, root), PlatformNormalizeSeparators(relative));
}

// Where resolved (a path as PlatformResolvePath gives it) really lies, links followed; ec is set
// when that cannot be told.
fs::path RealLocationOfResolved(std::string resolved, std::error_code& ec)
{
    while (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    return RealLocation(resolved, ec);
}

// True when the names of resolved from start on hold no ".." and none of them that exists is a
// link: the path then lies where its names say, below what comes before start. A look at each name
// rather than at real locations, for the paths of every write.
bool LiesWhereItsNamesSay(const std::string& resolved, size_t start)
{
    for (size_t at = start; at < resolved.size();) {
        const size_t end = std::min(resolved.find('/', at), resolved.size());
        const std::string_view part = std::string_view(resolved).substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".")
            continue;
        struct stat st;
        if (part == ".." || ::lstat(resolved.substr(0, end).c_str(), &st) != 0)
            return part != ".." && errno == ENOENT;  // below a missing name nothing exists yet
        if (S_ISLNK(st.st_mode))
            return false;
    }
    return true;
}

// True when resolved is root or lies below it once the links of the part of it that exists are
// followed; false when root is empty or that cannot be told.
bool IsOrLiesBelow(const fs::path& root, const std::string& resolved)
{
    std::error_code ec;
    const fs::path target = RealLocationOfResolved(resolved, ec);
    return !root.empty() && !ec && (target == root || LiesBelow(root, target));
}

// True when joined, a path that JoinedBelow gave with root, still lies below root once the links
// on its way are followed.
template <typename FindName>
bool ResolvesBelowWith(const fs::path& root, std::string joined, FindName findName)
{
    if (root.empty())
        return false;
    while (joined.size() > 1 && joined.back() == '/')
        joined.pop_back();
    std::error_code ec;
    const fs::path target = RealLocationOfResolved(ResolvePathWith(joined, findName), ec);
    return !ec && LiesBelow(root, target);
}

bool ResolvesBelow(const fs::path& root, const std::string& joined)
{
    return ResolvesBelowWith(root, joined, FindNameIgnoringCase);
}

// Where the open file fd really lies, as the kernel names it; empty when that cannot be told.
fs::path OpenedFileLocation(int fd)
{
    char link[PATH_MAX + 1];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    ssize_t length = ::readlink(self.c_str(), link, PATH_MAX);
    if (length <= 0 || link[0] != '/')
        return fs::path();
    return fs::path(std::string(link, static_cast<size_t>(length)));
}

// Flags of every confined open: nothing waits (a FIFO without a writer would block an ordinary
// open forever) and no terminal is taken.
constexpr int kConfinedOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Opens relative (with "/" separators and no ".." component) below the open folder dirFd when it
// leads to a regular file inside it without ever leaving it: openat2 refuses absolute links and
// every step out; where the kernel has no openat2, only a plain name that is no link is opened.
// -1 otherwise, links that come back in and names that differ in case among them: the search by
// path then gives the answer. st describes the open file.
int OpenRegularFileBeneath(int dirFd, const std::string& relative, struct stat& st)
{
    static std::atomic<bool> hasOpenat2{true};
    int fd = -1;
    if (hasOpenat2.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = kConfinedOpenFlags;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        fd = static_cast<int>(::syscall(SYS_openat2, dirFd, relative.c_str(), &how, sizeof how));
        // An older kernel, or a sandbox that forbids the call.
        if (fd < 0 && (errno == ENOSYS || errno == EPERM))
            hasOpenat2.store(false, std::memory_order_relaxed);
    }
    if (fd < 0 && !hasOpenat2.load(std::memory_order_relaxed) && relative.find('/') == std::string::npos)
        fd = ::openat(dirFd, relative.c_str(), kConfinedOpenFlags | O_NOFOLLOW);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Opens name below folder for reading after every check of PlatformReadConfinedFile but the
// final length; dirFd is folder held open, or -1. st describes the open file. -1 with result set
// when the file is refused.
int OpenConfined(int dirFd, const std::string& folder, const std::string& name, int64_t cap, struct stat& st,
                 PlatformConfined& result)
{
    result = PlatformConfined::kOutside;
    if (!PlatformIsRelativeName(name) || HasNul(folder))
        return -1;
    if (dirFd >= 0) {
        const int fd = OpenRegularFileBeneath(dirFd, PlatformNormalizeSeparators(name), st);
        if (fd >= 0) {
            result = st.st_size > cap ? PlatformConfined::kTooLarge : PlatformConfined::kRead;
            if (result == PlatformConfined::kRead)
                return fd;
            ::close(fd);
            return -1;
        }
    }
    fs::path root;
    const std::string joined = JoinedBelow(folder, name, root);
    const std::string path = PlatformResolvePath(joined);
    if (!Exists(path)) {
        // A name that is missing below a link leading out of the folder (a folder on its way kept
        // elsewhere) is outside all the same: what a caller would make there is not the folder's.
        if (root.empty() || LiesWhereItsNamesSay(path, BaseFolderName(folder).size() + 1) ||
            IsOrLiesBelow(root, path))
            result = PlatformConfined::kMissing;
        return -1;
    }
    // Looked at before opening, so nothing outside (a device, say) is ever opened: the check of
    // PlatformIsSafeRelativePath, against the folder's real location found above.
    if (!ResolvesBelow(root, joined))
        return -1;
    int fd = ::open(path.c_str(), kConfinedOpenFlags);
    if (fd < 0) {
        result = errno == ENOENT ? PlatformConfined::kMissing : PlatformConfined::kUnreadable;
        return -1;
    }
    // A link may have been swapped in since the look: where the open file lies decides.
    const fs::path opened = OpenedFileLocation(fd);
    if (!opened.empty() && !LiesBelow(root, opened))
        result = PlatformConfined::kOutside;
    else if (::fstat(fd, &st) != 0)
        result = PlatformConfined::kUnreadable;
    else if (!S_ISREG(st.st_mode))
        result = PlatformConfined::kNotAFile;
    else if (st.st_size > cap)
        result = PlatformConfined::kTooLarge;
    else {
        result = PlatformConfined::kRead;
        return fd;
    }
    ::close(fd);
    return -1;
}

// Holds folder open to find names below it, links followed; -1 when it is no folder that opens.
int OpenFolder(const std::string& folder)
{
    if (HasNul(folder))
        return -1;
    const std::string path = folder.empty() ? "." : PlatformNormalizeSeparators(folder);
    return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// OpenConfined for a folder opened only for this one file.
int OpenConfinedBelow(const std::string& folder, const std::string& name, int64_t cap, struct stat& st,
                      PlatformConfined& result)
{
    const int dirFd = OpenFolder(folder);
    const int fd = OpenConfined(dirFd, folder, name, cap, st, result);
    if (dirFd >= 0)
        ::close(dirFd);
    return fd;
}

// Opens the resolved path for reading without waiting (a FIFO with no writer would block an
// ordinary open forever); -1 unless it is a regular file. The descriptor is left blocking.
int OpenRegularFile(const std::string& resolved)
{
    int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True for a fopen mode that only reads.
bool IsReadOnlyMode(const char* mode)
{
    return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
}

// A C file over the descriptor fd with the fopen mode, which owns it from then on; null (fd closed)
// when fd is no descriptor or the file cannot be made.
FILE* FileOfDescriptor(int fd, const char* mode)
{
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, mode);
    if (file == nullptr)
        ::close(fd);
    return file;
}

// Opens resolved for writing as the fopen mode that writes says ("w", "a" or "r+", with "b" or "+"
// after), a file it makes readable and writable by its owner only; null on failure.
FILE* OpenPrivateForWriting(const std::string& resolved, const char* mode)
{
    int flags = std::strchr(mode, '+') != nullptr ? O_RDWR : O_WRONLY;
    if (mode[0] == 'w')
        flags |= O_CREAT | O_TRUNC;
    else if (mode[0] == 'a')
        flags |= O_CREAT | O_APPEND;
    else if (mode[0] != 'r')
        return nullptr;
    return FileOfDescriptor(::open(resolved.c_str(), flags | O_NOCTTY | O_CLOEXEC, 0600), mode);
}

}  // namespace

std::string PlatformNormalizeSeparators(const std::string& path)
{
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string PlatformResolvePath(const std::string& path)
{
    return ResolvePathWith(path, FindNameIgnoringCase);
}

FILE* PlatformOpenFile(const std::string& path, const char* mode, bool isPrivate)
{
    if (HasNul(path))
        return nullptr;
    std::string resolved = PlatformResolvePath(path);
    if (resolved.empty() || IsFolder(resolved))
        return nullptr;
    if (!IsReadOnlyMode(mode))
        return isPrivate ? OpenPrivateForWriting(resolved, mode) : std::fopen(resolved.c_str(), mode);
    return FileOfDescriptor(OpenRegularFile(resolved), mode);
}

bool PlatformOpenInputStream(std::ifstream& stream, const std::string& path, std::ios::openmode mode)
{
    if (HasNul(path))
        return false;
    std::string resolved = PlatformResolvePath(path);
    if (resolved.empty() || IsFolder(resolved))
        return false;
    const int fd = OpenRegularFile(resolved);
    if (fd < 0)
        return false;
    // The stream opens the very file checked, through its descriptor's name, so nothing swapped
    // in meanwhile is read; without /proc the path itself is opened.
    stream.open("/proc/self/fd/" + std::to_string(fd), mode | std::ios::in);
    if (!stream.is_open())
        stream.open(resolved, mode | std::ios::in);
    ::close(fd);
    return stream.is_open() && stream.good();
}

bool PlatformOpenOutputStream(std::ofstream& stream, const std::string& path, std::ios::openmode mode)
{
    if (HasNul(path))
        return false;
    std::string resolved = PlatformResolvePath(path);
    if (resolved.empty() || IsFolder(resolved))
        return false;
    stream.open(resolved, mode | std::ios::out);
    return stream.is_open() && stream.good();
}

bool PlatformPathExists(const std::string& path)
{
    if (path.empty() || HasNul(path))
        return false;
    return Exists(PlatformResolvePath(path));
}

int PlatformGetMode(const std::string& path)
{
    if (path.empty() || HasNul(path))
        return -1;
    struct stat st;
    return ::stat(PlatformResolvePath(path).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

int64_t PlatformGetFileSize(const std::string& path)
{
    if (HasNul(path))
        return -1;
    struct stat st;
    std::string resolved = PlatformResolvePath(path);
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

bool PlatformReadFile(const std::string& path, std::string& data)
{
    FILE* file = PlatformOpenFile(path, "rb");
    if (!file)
        return false;
    std::string content;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        content.append(chunk, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (ok)
        data.swap(content);
    return ok;
}

PlatformStagedFile::~PlatformStagedFile()
{
    Discard();
}

bool PlatformStagedFile::Open(const std::string& path, bool isPrivate)
{
    Discard();
    if (path.empty() || HasNul(path))
        return false;
    std::string target = PlatformResolvePath(path);
    if (target.back() == '/' || IsFolder(target))
        return false;
    std::string folder, name;
    SplitFolderAndName(target, folder, name);
    mFd = CreateTemporaryFile(folder, mTemp, isPrivate ? 0600 : 0666);
    if (mFd < 0)
        return false;
    // A new private file is its owner's alone; an old file keeps the mode it has either way.
    if (isPrivate)
        ::fchmod(mFd, 0600);
    KeepMode(mFd, target);
    mTarget = target;
    return true;
}

bool PlatformStagedFile::Write(const void* data, size_t length)
{
    if (mFd < 0)
        return false;
    if (!WriteAll(mFd, data, length)) {
        Discard();
        return false;
    }
    mUnstarted += length;
    if (mUnstarted >= kWritebackStep) {
        StartWriteback(mFd, mStarted, mUnstarted);
        mStarted += mUnstarted;
        mUnstarted = 0;
    }
    return true;
}

bool PlatformStagedFile::Commit()
{
    if (mFd < 0)
        return false;
    bool ok = SyncToDisk(mFd);
    ok = (::close(mFd) == 0) && ok;
    mFd = -1;
    if (ok && std::rename(mTemp.c_str(), mTarget.c_str()) == 0) {
        mTemp.clear();
        return true;
    }
    Discard();
    return false;
}

void PlatformStagedFile::Discard()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    if (!mTemp.empty())
        ::unlink(mTemp.c_str());
    mTemp.clear();
    mStarted = 0;
    mUnstarted = 0;
}

bool PlatformWriteFile(const std::string& path, const void* data, size_t length, bool isPrivate)
{
    PlatformStagedFile file;
    return file.Open(path, isPrivate) && file.Write(data, length) && file.Commit();
}

bool PlatformMakeFolder(const std::string& path, bool isPrivate)
{
    if (path.empty() || HasNul(path))
        return false;
    return ::mkdir(PlatformResolvePath(path).c_str(), isPrivate ? 0700 : 0777) == 0;
}

PlatformKeptReplace PlatformReplaceKeptFile(const std::string& path, const void* data, size_t length,
                                            std::string& target)
{
    target.clear();
    if (path.empty() || HasNul(path))
        return PlatformKeptReplace::kFailed;
    char real[PATH_MAX];
    if (::realpath(PlatformResolvePath(path).c_str(), real) == nullptr)
        return PlatformKeptReplace::kFailed;
    target = real;
    std::string folder, name;
    SplitFolderAndName(target, folder, name);
    struct stat file, place;
    if (::stat(target.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
        ::stat(folder.empty() ? "." : folder.c_str(), &place) != 0)
        return PlatformKeptReplace::kFailed;
    if (!IsWritableByMode(file, S_IWUSR, S_IWGRP, S_IWOTH) || file.st_uid != ::geteuid() ||
        !IsWritableByMode(place, S_IWUSR | S_IXUSR, S_IWGRP | S_IXGRP, S_IWOTH | S_IXOTH) ||
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 ||
        ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return PlatformKeptReplace::kNotWritable;
    std::string temp;
    const int fd = CreateTemporaryFile(folder, temp, 0600);
    if (fd < 0)
        return PlatformKeptReplace::kFailed;
    // The group the operator gave it, which a member of that group (or a privilege) may keep.
    struct stat made;
    bool kept = ::fstat(fd, &made) == 0 &&
                (made.st_gid == file.st_gid || ::fchown(fd, static_cast<uid_t>(-1), file.st_gid) == 0) &&
                ::fchmod(fd, file.st_mode & 07777) == 0;
    const bool written = kept && WriteAll(fd, data, length) && SyncToDisk(fd);
    const bool closed = ::close(fd) == 0;
    if (!kept || !written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return kept ? PlatformKeptReplace::kFailed : PlatformKeptReplace::kNotWritable;
    }
    return PlatformKeptReplace::kReplaced;
}

bool PlatformDeleteFile(const std::string& path)
{
    if (path.empty() || HasNul(path))
        return false;
    std::string resolved = PlatformResolvePath(path);
    struct stat st;
    if (::lstat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(resolved.c_str()) == 0;
}

bool PlatformMoveFile(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty() || HasNul(from) || HasNul(to))
        return false;
    std::string source = PlatformResolvePath(from);
    std::string target = PlatformResolvePath(to);
    if (!Exists(source))
        return false;
    if (std::rename(source.c_str(), target.c_str()) == 0)
        return true;
    if (errno != EXDEV)
        return false;

    // Another device: copy beside the target, swap it in, and only then drop the source.
    if (!ReplaceWithCopy(source, target))
        return false;
    ::unlink(source.c_str());
    return true;
}

bool PlatformLinkFile(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty() || HasNul(from) || HasNul(to))
        return false;
    const std::string source = PlatformResolvePath(from);
    const std::string target = PlatformResolvePath(to);
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || IsFolder(target))
        return false;
    std::string folder, name;
    SplitFolderAndName(target, folder, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = TemporaryName(folder);
        if (::link(source.c_str(), temp.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            // A file system without links (or a full link count) gets a copy.
            return ReplaceWithCopy(source, target);
        }
        const bool renamed = std::rename(temp.c_str(), target.c_str()) == 0;
        // A rename between two names of one file leaves both: the spare one goes.
        ::unlink(temp.c_str());
        return renamed;
    }
    return false;
}

bool PlatformListFolder(const std::string& path, std::vector<std::string>& names)
{
    names.clear();
    if (HasNul(path))
        return false;
    std::string resolved = PlatformResolvePath(path);
    std::error_code ec;
    fs::directory_iterator it(resolved.empty() ? "." : resolved, ec);
    if (ec)
        return false;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end(), ListsBefore);
    return true;
}

bool PlatformDeleteFolderTree(const std::string& path)
{
    if (HasNul(path))
        return false;
    std::string folder = PlatformResolvePath(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty())
        folder = ".";

    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        // A link to a folder is removed as a link; its target belongs to someone else.
        ::unlink(folder.c_str());
        return true;
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DeleteFolderContents(fd);
    ::rmdir(folder.c_str());
    return true;
}

int PlatformRemoveStaleTemporaryFiles(const std::string& folder)
{
    if (HasNul(folder))
        return 0;
    const std::string resolved = PlatformResolvePath(folder);
    // Read straight from the folder, unsorted: a folder of many card images costs one pass over
    // its names and a look only at those of our naming.
    DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (dir == nullptr)
        return 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        const long owner = TemporaryFileProcess(entry->d_name);
        if (owner <= 0 || owner == ::getpid())
            continue;
        // A living process (another copy of the program in the same folder) may still rename it.
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH)
            continue;
        struct stat st;
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool PlatformIsRelativeName(const std::string& path)
{
    if (path.empty() || HasNul(path))
        return false;
    // Read in place, a backslash counting as the separator it stands for: a long download list
    // asks this of every path.
    const bool backslashes = path.find('\\') != std::string::npos;
    if (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    const std::string_view text = path;
    bool namesSomething = false;
    for (size_t start = 0; start < text.size();) {
        const size_t end =
            std::min(backslashes ? text.find_first_of("/\\", start) : text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            namesSomething = true;
        start = end + 1;
    }
    return namesSomething;
}

bool PlatformIsSafeRelativePath(const std::string& base, const std::string& path)
{
    return PlatformPathChecker(base).IsSafeRelativePath(path);
}

bool PlatformLeadsOutside(const std::string& base, const std::string& path)
{
    if (HasNul(base) || HasNul(path))
        return true;
    const std::string folder = BaseFolderName(base);
    const std::string resolved = PlatformResolvePath(JoinPath(folder, PlatformNormalizeSeparators(path)));
    if (LiesWhereItsNamesSay(resolved, folder.size() + 1))
        return false;
    // A link or a ".." on the way: where the path really leads decides.
    fs::path root;
    BaseFolder(base, root);
    return !IsOrLiesBelow(root, resolved);
}

PlatformPathChecker::PlatformPathChecker(const std::string& base)
{
    if (HasNul(base))
        return;
    fs::path root;
    mFolder = BaseFolder(base, root);
    mRoot = root.string();
}

bool PlatformPathChecker::IsSafeRelativePath(const std::string& path)
{
    bool knownMissing = false;
    return IsSafeRelativePath(path, knownMissing);
}

bool PlatformPathChecker::IsSafeRelativePath(const std::string& path, bool& knownMissing)
{
    knownMissing = false;
    if (!PlatformIsRelativeName(path) || mRoot.empty())
        return false;
    const Walked walked = Walk(path);
    knownMissing = walked == Walked::kMissing;
    // Without a link on the way the path's real location is the base's and its names: below it,
    // for a relative name holds no "..".
    if (walked != Walked::kLink)
        return true;
    // A link on the way may still lead out of base: compare the real locations.
    const std::string joined = JoinPath(mFolder, PlatformNormalizeSeparators(path));
    return ResolvesBelowWith(fs::path(mRoot), joined, [this](const std::string& folder, const std::string& name) {
        return FindListed(folder, name);
    });
}

bool PlatformPathChecker::IsKnownMissing(const std::string& path)
{
    return PlatformIsRelativeName(path) && !mRoot.empty() && Walk(path) == Walked::kMissing;
}

const PlatformPathChecker::Listing& PlatformPathChecker::ListingOf(const std::string& folder)
{
    auto listing = mListings.find(folder);
    if (listing != mListings.end())
        return listing->second;
    Listing& made = mListings[folder];
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return made;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        unsigned char kind = entry->d_type;
        struct stat st;
        if (kind == DT_UNKNOWN && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            kind = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        made.kinds.emplace(name, kind);
        std::string& best = made.folded[FoldedName(name)];
        if (best.empty() || ListsBefore(name, best))
            best = std::move(name);
    }
    ::closedir(dir);
    return made;
}

std::string PlatformPathChecker::FindListed(const std::string& folder, const std::string& name)
{
    const Listing& listing = ListingOf(folder);
    const auto found = listing.folded.find(FoldedName(name));
    return found != listing.folded.end() ? found->second : std::string();
}

PlatformPathChecker::Walked PlatformPathChecker::WalkName(const Listing& listing, const std::string& folder,
                                                          std::string_view part, std::string* next)
{
    // The name as PlatformResolvePath finds it: the entry of that exact name, else the first that
    // matches without regard to case.
    auto kind = listing.kinds.find(part);
    std::string_view name = part;
    if (kind == listing.kinds.end()) {
        mFolding.assign(part);
        for (char& c : mFolding)
            c = static_cast<char>(FoldForName(c));
        const auto folded = listing.folded.find(mFolding);
        if (folded == listing.folded.end())
            return Walked::kMissing;
        name = folded->second;
        kind = listing.kinds.find(name);
    }
    // A kind the listing could not tell is looked at the slow way, as a link is.
    if (kind == listing.kinds.end() || kind->second == DT_LNK || kind->second == DT_UNKNOWN)
        return Walked::kLink;
    if (next != nullptr)
        *next = JoinPath(folder, std::string(name));
    return Walked::kFound;
}

PlatformPathChecker::Walked PlatformPathChecker::WalkFrom(std::string& folder, std::string_view path)
{
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (const Walked walked = WalkName(ListingOf(folder), folder, part, &folder); walked != Walked::kFound)
            return walked;
    }
    return Walked::kFound;
}

PlatformPathChecker::Walked PlatformPathChecker::Walk(const std::string& path)
{
    // The folders a path runs through are walked once for every path that runs through them: the
    // listings do not change, so neither does where a folder's walk ends. Only the last name is
    // walked for each path.
    std::string separated;
    std::string_view normal = path;
    if (path.find('\\') != std::string::npos) {
        separated = PlatformNormalizeSeparators(path);
        normal = separated;
    }
    const size_t slash = normal.rfind('/');
    if (slash == std::string_view::npos) {
        std::string folder = mFolder;
        return WalkFrom(folder, normal);
    }
    const std::string_view folderPart = normal.substr(0, slash);
    auto walked = mWalkedFolders.find(folderPart);
    if (walked == mWalkedFolders.end()) {
        FolderWalk made{Walked::kFound, mFolder, nullptr};
        made.result = WalkFrom(made.folder, folderPart);
        if (made.result == Walked::kFound)
            made.listing = &ListingOf(made.folder);
        walked = mWalkedFolders.emplace(std::string(folderPart), std::move(made)).first;
    }
    if (walked->second.result != Walked::kFound)
        return walked->second.result;
    const std::string_view last = normal.substr(slash + 1);
    if (last.empty() || last == ".")
        return Walked::kFound;
    // Where the last name leads is not needed.
    return WalkName(*walked->second.listing, walked->second.folder, last, nullptr);
}

PlatformConfined PlatformReadConfinedFile(const std::string& folder, const std::string& name, int64_t cap,
                                          std::string& data, size_t limit)
{
    return PlatformConfinedFolder(folder).Read(name, cap, data, limit);
}

PlatformConfinedFolder::~PlatformConfinedFolder()
{
    Close();
}

bool PlatformConfinedFolder::Open(const std::string& folder)
{
    Close();
    mPath = folder;
    mFd = OpenFolder(folder);
    return mFd >= 0;
}

void PlatformConfinedFolder::Close()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

namespace {

// Whose the file that st describes is, for this process.
PlatformKeeper KeeperOf(const struct stat& st)
{
    if (st.st_uid != ::geteuid())
        return PlatformKeeper::kAnotherUser;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ? PlatformKeeper::kOthersMayWrite : PlatformKeeper::kOwnAlone;
}

// Reads name below the folder held as folderFd into storage that grow(n, have) makes n bytes long,
// keeping the have bytes read so far, and returns where it starts; the count read goes to have.
// keeper, when given, gets whose the file opened is, and only a file of this user's alone is read.
template <typename Grow>
PlatformConfined ReadConfinedInto(int folderFd, const std::string& folder, const std::string& name, int64_t cap,
                                  size_t limit, size_t& have, Grow grow, PlatformKeeper* keeper = nullptr)
{
    struct stat st;
    PlatformConfined result = PlatformConfined::kRead;
    const int fd = OpenConfined(folderFd, folder, name, cap, st, result);
    if (fd < 0)
        return result;
    if (keeper != nullptr && (*keeper = KeeperOf(st)) != PlatformKeeper::kOwnAlone) {
        ::close(fd);
        return result;
    }
    // One byte past the cap shows a file that grew after it was looked at; the file is read
    // straight into the storage, with room for one byte more than it had.
    const uint64_t wanted = std::min<uint64_t>(limit, static_cast<uint64_t>(cap) + 1);
    size_t room = static_cast<size_t>(std::min<uint64_t>(wanted, static_cast<uint64_t>(st.st_size) + 1));
    have = 0;
    char* storage = grow(room, have);
    while (have < wanted) {
        if (have == room) {
            room = static_cast<size_t>(std::min<uint64_t>(wanted, have + 65536));
            storage = grow(room, have);
        }
        // The descriptor was opened without waiting, which a regular file's reads ignore.
        const ssize_t got = ::read(fd, storage + have, room - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            result = PlatformConfined::kUnreadable;
        if (got <= 0)
            break;
        have += static_cast<size_t>(got);
    }
    ::close(fd);
    if (result == PlatformConfined::kRead && static_cast<int64_t>(have) > cap)
        result = PlatformConfined::kTooLarge;
    return result;
}

// ReadConfinedInto a text: data is untouched unless the file was read.
PlatformConfined ReadConfinedText(int folderFd, const std::string& folder, const std::string& name, int64_t cap,
                                  std::string& data, size_t limit, PlatformKeeper* keeper = nullptr)
{
    std::string content;
    size_t have = 0;
    const PlatformConfined result = ReadConfinedInto(
        folderFd, folder, name, cap, limit, have,
        [&content](size_t size, size_t) {
            content.resize(size);
            return content.data();
        },
        keeper);
    content.resize(have);
    if (result == PlatformConfined::kRead && (keeper == nullptr || *keeper == PlatformKeeper::kOwnAlone))
        data.swap(content);
    return result;
}

}  // namespace

PlatformConfined PlatformConfinedFolder::Read(const std::string& name, int64_t cap, std::string& data,
                                              size_t limit) const
{
    return ReadConfinedText(mFd, mPath, name, cap, data, limit);
}

PlatformConfined PlatformConfinedFolder::Read(const std::string& name, int64_t cap, PlatformFileBytes& data,
                                              size_t limit) const
{
    std::unique_ptr<char[]> content;
    size_t have = 0;
    const PlatformConfined result =
        ReadConfinedInto(mFd, mPath, name, cap, limit, have, [&content](size_t size, size_t kept) {
            // new char[] leaves the bytes as they are: the read overwrites them.
            std::unique_ptr<char[]> grown(new char[size]);
            if (kept > 0)
                std::memcpy(grown.get(), content.get(), kept);
            content = std::move(grown);
            return content.get();
        });
    if (result == PlatformConfined::kRead) {
        data.bytes = std::move(content);
        data.size = have;
    }
    return result;
}

PlatformConfined PlatformReadConfinedOwnFile(const std::string& folder, const std::string& name, int64_t cap,
                                             std::string& data, PlatformKeeper& keeper)
{
    keeper = PlatformKeeper::kOwnAlone;
    const int dirFd = OpenFolder(folder);
    const PlatformConfined result = ReadConfinedText(dirFd, folder, name, cap, data, SIZE_MAX, &keeper);
    if (dirFd >= 0)
        ::close(dirFd);
    return result;
}

PlatformFileReader::~PlatformFileReader()
{
    Close();
}

bool PlatformFileReader::Open(const std::string& path)
{
    Close();
    if (path.empty() || HasNul(path))
        return false;
    mFd = OpenRegularFile(PlatformResolvePath(path));
    struct stat st;
    if (mFd >= 0 && ::fstat(mFd, &st) == 0) {
        mSize = st.st_size;
        return true;
    }
    Close();
    return false;
}

PlatformConfined PlatformFileReader::OpenConfined(const std::string& folder, const std::string& name, int64_t cap)
{
    Close();
    struct stat st;
    PlatformConfined result = PlatformConfined::kRead;
    mFd = OpenConfinedBelow(folder, name, cap, st, result);
    if (mFd >= 0) {
        mSize = st.st_size;
        // Opened without waiting; reads wait as usual.
        const int flags = ::fcntl(mFd, F_GETFL);
        if (flags >= 0)
            ::fcntl(mFd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return result;
}

size_t PlatformFileReader::Read(void* out, size_t length)
{
    if (mFd < 0)
        return 0;
    for (;;) {
        const ssize_t got = ::read(mFd, out, length);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            return 0;
    }
}

void PlatformFileReader::Close()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
    mSize = 0;
}

PlatformConfined PlatformCheckConfinedFile(const std::string& folder, const std::string& name, int64_t cap)
{
    struct stat st;
    PlatformConfined result = PlatformConfined::kRead;
    const int fd = OpenConfinedBelow(folder, name, cap, st, result);
    if (fd >= 0)
        ::close(fd);
    return result;
}

bool PlatformIsExecutableFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}
