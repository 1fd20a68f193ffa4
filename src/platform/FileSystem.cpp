// The Linux stand-in for the Windows file system, over std::filesystem and POSIX calls.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Windows folds names through upper case; only A-Z and a-z take part.
unsigned char FoldForName(char c)
{
    return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c);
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

// Creates a new empty temporary file in folder (which ends with "/" or is ""); -1 on failure.
int CreateTemporaryFile(const std::string& folder, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + ".tavvikard-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1)) + ".tmp";
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// Gives the temporary file the permissions of the file it replaces.
void KeepMode(int fd, const std::string& target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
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

}  // namespace

std::string PlatformNormalizeSeparators(const std::string& path)
{
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string PlatformResolvePath(const std::string& path)
{
    std::string given = PlatformNormalizeSeparators(path);
    if (given.empty() || HasNul(given) || Exists(given))
        return given;

    std::string out = given[0] == '/' ? "/" : "";
    bool resolving = true;
    for (const std::string& part : SplitComponents(given)) {
        std::string next = JoinPath(out, part);
        if (resolving && part != "." && part != ".." && !Exists(next)) {
            std::string found = FindNameIgnoringCase(out, part);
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

FILE* PlatformOpenFile(const std::string& path, const char* mode)
{
    if (HasNul(path))
        return nullptr;
    std::string resolved = PlatformResolvePath(path);
    if (resolved.empty() || IsFolder(resolved))
        return nullptr;
    return std::fopen(resolved.c_str(), mode);
}

bool PlatformOpenInputStream(std::ifstream& stream, const std::string& path, std::ios::openmode mode)
{
    if (HasNul(path))
        return false;
    std::string resolved = PlatformResolvePath(path);
    if (resolved.empty() || IsFolder(resolved))
        return false;
    stream.open(resolved, mode | std::ios::in);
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

bool PlatformWriteFile(const std::string& path, const void* data, size_t length)
{
    if (path.empty() || HasNul(path))
        return false;
    std::string target = PlatformResolvePath(path);
    if (target.back() == '/' || IsFolder(target))
        return false;
    std::string folder, name;
    SplitFolderAndName(target, folder, name);

    std::string temp;
    int fd = CreateTemporaryFile(folder, temp);
    if (fd < 0)
        return false;
    KeepMode(fd, target);
    bool ok = WriteAll(fd, data, length);
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

bool PlatformMakeFolder(const std::string& path)
{
    if (path.empty() || HasNul(path))
        return false;
    return ::mkdir(PlatformResolvePath(path).c_str(), 0777) == 0;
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
    if (ec || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    ::unlink(source.c_str());
    return true;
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

bool PlatformIsSafeRelativePath(const std::string& base, const std::string& path)
{
    if (path.empty() || HasNul(path) || HasNul(base))
        return false;
    std::string relative = PlatformNormalizeSeparators(path);
    if (relative[0] == '/' || relative.find(':') != std::string::npos)
        return false;
    bool namesSomething = false;
    for (const std::string& part : SplitComponents(relative)) {
        if (part == "..")
            return false;
        if (part != ".")
            namesSomething = true;
    }
    if (!namesSomething)
        return false;

    // A link on the way may still lead out of base: compare the real locations.
    std::string folder = base.empty() ? "." : PlatformNormalizeSeparators(base);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::string joined = JoinPath(folder, relative);
    while (joined.size() > 1 && joined.back() == '/')
        joined.pop_back();
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(PlatformResolvePath(folder), ec), ec);
    if (ec)
        return false;
    fs::path target = fs::weakly_canonical(fs::absolute(PlatformResolvePath(joined), ec), ec);
    if (ec)
        return false;
    auto [rootEnd, targetEnd] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end() && targetEnd != target.end();
}
