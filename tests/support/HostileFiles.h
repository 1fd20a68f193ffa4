// Puts hostile things where a plug-in keeps a file: links out of the working folder, a link to
// /dev/zero, a FIFO, a folder, or a file past the reader's cap.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

enum class Hostility {
    kLinkOut,    // a link to a copy of the file in a folder outside
    kDevZero,    // a link to /dev/zero
    kFifo,       // a FIFO that nobody writes
    kFolder,     // a folder of that name
    kOversized,  // the file, grown to one byte past cap
};

inline const char* HostilityName(Hostility hostility)
{
    switch (hostility) {
    case Hostility::kLinkOut:
        return "link out";
    case Hostility::kDevZero:
        return "link to /dev/zero";
    case Hostility::kFifo:
        return "FIFO";
    case Hostility::kFolder:
        return "folder";
    case Hostility::kOversized:
        return "oversized";
    }
    return "";
}

// Replaces the file at path (which exists, or is made empty) by hostility; outside is a folder
// away from the working folder, cap the size the reader of the file takes. True when done.
inline bool MakeHostile(const std::string& path, Hostility hostility, const std::string& outside, int64_t cap)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (!fs::exists(path))
        std::ofstream(path, std::ios::binary).flush();
    if (hostility == Hostility::kOversized) {
        fs::resize_file(path, static_cast<uintmax_t>(cap) + 1, ec);
        return !ec;
    }
    // The linked copy keeps the name, so that what it would give is the real file's.
    const std::string copy = outside + "/" + fs::path(path).filename().string();
    if (hostility == Hostility::kLinkOut && !fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec))
        return false;
    fs::remove(path, ec);
    switch (hostility) {
    case Hostility::kLinkOut:
        fs::create_symlink(copy, path, ec);
        break;
    case Hostility::kDevZero:
        fs::create_symlink("/dev/zero", path, ec);
        break;
    case Hostility::kFifo:
        return mkfifo(path.c_str(), 0644) == 0;
    case Hostility::kFolder:
        fs::create_directories(path, ec);
        break;
    case Hostility::kOversized:
        break;
    }
    return !ec;
}
