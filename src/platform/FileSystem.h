// The Linux stand-in for the Windows file system: case-blind names, sorted listings, atomic writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Paths are relative to the working folder (absolute paths work too). Backslashes in a path read
// as "/". A name that does not exist as given is looked up without regard to the case of A-Z in
// each component, as on Windows. All results are true for success unless noted.

// The path with every backslash turned into "/".
std::string PlatformNormalizeSeparators(const std::string& path);

// The path as it stands on disk: the exact name when it exists, else each component matched
// without regard to case (the first match in listing order when several differ only in case).
// The components from the first one that matches nothing on are kept as given, so a new file
// gets its resolved folder plus its own last name. A trailing "/" is kept.
std::string PlatformResolvePath(const std::string& path);

// Opens a C file with a fopen mode ("rb", "wb", "ab"); null on failure and for folders. A mode
// that only reads opens regular files alone, without ever waiting: a FIFO, a device or a folder
// gives null at once. A private file that a mode which writes makes is readable and writable by
// its owner only (0600); an old file keeps its mode.
FILE* PlatformOpenFile(const std::string& path, const char* mode, bool isPrivate = false);

// Opens an input stream on the path with the given mode; false on failure and for anything but a
// regular file (a FIFO or a device gives false at once, without waiting).
bool PlatformOpenInputStream(std::ifstream& stream, const std::string& path, std::ios::openmode mode);

// Opens an output stream on the path with the given mode; false on failure and for folders.
// The stream writes in place: files that must never be left half written go through
// PlatformWriteFile.
bool PlatformOpenOutputStream(std::ofstream& stream, const std::string& path, std::ios::openmode mode);

// True when the path names anything: a file, a folder or a link.
bool PlatformPathExists(const std::string& path);

// The permission bits (07777) of the file or folder at path, links followed; -1 when it is missing.
int PlatformGetMode(const std::string& path);

// Size of a file in bytes; -1 when it is missing or not a file.
int64_t PlatformGetFileSize(const std::string& path);

// Reads a whole file into data; false (data untouched) when it cannot be read.
bool PlatformReadFile(const std::string& path, std::string& data);

// Replaces the file at path with length bytes of data: writes a temporary file in the same folder,
// checks that writing, flushing to the disk and closing it succeeded, then renames it over the
// target. On any failure the temporary file is removed, the old file stays as it was and the
// result is false. The folder must exist. An old file's mode is kept; a new private file is
// readable and writable by its owner only (0600).
bool PlatformWriteFile(const std::string& path, const void* data, size_t length, bool isPrivate = false);

// A file written in pieces that replaces the file at its path only once it is complete: the pieces
// go to a temporary file in the same folder (which must exist), Commit flushes it to the disk and
// renames it over the target, and anything else (Discard, a failed write, the destructor) removes
// it, so the old file stays as it was. A private file is made as PlatformWriteFile makes one.
// Writeback of the pieces starts as they come, so that Commit's flush has little left to do.
class PlatformStagedFile
{
public:
    PlatformStagedFile() = default;
    ~PlatformStagedFile();
    PlatformStagedFile(const PlatformStagedFile&) = delete;
    PlatformStagedFile& operator=(const PlatformStagedFile&) = delete;

    // Makes the temporary file for path; false when it cannot be made or path is a folder.
    bool Open(const std::string& path, bool isPrivate = false);
    // Appends length bytes; false, with the temporary file removed, when they cannot be written.
    bool Write(const void* data, size_t length);
    // Flushes, closes and renames the file over the target; false (the target untouched, the
    // temporary file removed) on failure.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();
    bool IsOpen() const { return mFd >= 0; }

private:
    int mFd = -1;
    std::string mTarget;
    std::string mTemp;
    // Bytes whose writeback has been started, and those written after them.
    uint64_t mStarted = 0;
    uint64_t mUnstarted = 0;
};

// How PlatformReplaceKeptFile ended.
enum class PlatformKeptReplace {
    kReplaced,     // the file now holds the data
    kNotWritable,  // nothing written: the file or its folder is not meant to be written by this process
    kFailed,       // nothing written: the file is gone or no regular file, or writing failed
};

// Replaces the regular file at path with length bytes of data as its owner keeps it: a symbolic
// link (the file's or a folder's on the way) is followed and stays, the file it names is replaced
// by one made beside it and renamed over it, with the old file's mode and group. It is written
// only when its modes let this process write it without a privilege: the process owns the file,
// whose owner may write it, and the folder holding it grants the process writing and searching by
// its owner, group or other bits, as they apply; a privileged process that could write anyway
// writes nothing else. target gets the file's real path ("" when it has none).
PlatformKeptReplace PlatformReplaceKeptFile(const std::string& path, const void* data, size_t length,
                                            std::string& target);

// Removes the temporary files that PlatformWriteFile, PlatformMoveFile and PlatformLinkFile left in
// folder when their process ended before the rename: only regular files of their own naming whose
// process is gone. Only the folder itself is looked at, not the folders below it. Returns how many
// were removed.
int PlatformRemoveStaleTemporaryFiles(const std::string& folder);

// Creates one folder, a private one reachable by its owner only (0700); true only when it was
// created now.
bool PlatformMakeFolder(const std::string& path, bool isPrivate = false);

// Removes a file or a link (never a folder); true when it was removed.
bool PlatformDeleteFile(const std::string& path);

// Moves a file to another path, replacing any file there in one step (rename), or by copying
// through a temporary file when the two lie on different devices. The source stays where it was
// when the move fails. The destination's folder must exist.
bool PlatformMoveFile(const std::string& from, const std::string& to);

// Gives the regular file at from a second name, to, replacing any file there in one step: a hard
// link made under a temporary name and renamed over to, or, where the file system has no links, a
// copy written beside to and renamed over it. from stays. The destination's folder must exist.
// True when done.
bool PlatformLinkFile(const std::string& from, const std::string& to);

// Fills names with the entries of a folder other than "." and "..", files and folders alike,
// sorted as Windows lists them (A-Z compared without case, ties by bytes), so every machine gets
// the same order. False (names empty) when the folder cannot be listed.
bool PlatformListFolder(const std::string& path, std::vector<std::string>& names);

// Deletes a folder and everything below it without following links: a link, at the top or inside,
// is removed as a link and what it points to is left alone. Entries that cannot be removed are
// skipped. False only when the folder cannot be listed.
bool PlatformDeleteFolderTree(const std::string& path);

// True when path, taken from outside input, stays inside whatever folder it is taken below by its
// text alone: it is not empty, relative (no leading "/" or "\", no drive and no ":" anywhere),
// holds no ".." component and no NUL, and names something other than "." . Links are not looked at.
bool PlatformIsRelativeName(const std::string& path);

// True when path, taken from outside input (a peer, a download list, a plug-in file, a typed
// command), may be used below base: it is not empty, relative (no leading "/" or "\", no drive
// and no ":" anywhere), holds no ".." component and no NUL, names something inside base rather
// than base itself, and still lies inside base once links on the way are followed. An empty base
// is the working folder.
bool PlatformIsSafeRelativePath(const std::string& base, const std::string& path);

// True when path, relative to base (an empty base is the working folder), leads outside base once
// the links on the part of it that exists are followed: a folder on its way, or the file itself, is
// a link to somewhere else. What a confined read refuses to read there, nothing is to write there.
// base itself is not outside; what does not exist yet follows where its folder leads.
bool PlatformLeadsOutside(const std::string& base, const std::string& path);

// Many paths checked below one base, each answered as PlatformIsSafeRelativePath(base, path)
// answers it while the folders on the way do not change: base's real location is found once, and
// each folder is listed once for all the names looked up in it without regard to case. For a run
// of checks that ends before the disk may change, such as one list's paths.
class PlatformPathChecker
{
public:
    explicit PlatformPathChecker(const std::string& base);
    // True when path may be used below the base, as for PlatformIsSafeRelativePath.
    bool IsSafeRelativePath(const std::string& path);
    // IsSafeRelativePath, and knownMissing set to IsKnownMissing, in one look at the listings.
    bool IsSafeRelativePath(const std::string& path, bool& knownMissing);

    // True when, by the listings, nothing stands at path below the base: a name on the way is
    // missing and no link comes before it. False when something may stand there, or path is not
    // safe. Folders made since their listing hold no files, so a missing name stays missing.
    bool IsKnownMissing(const std::string& path);

private:
    // Looked up by a view of a name's or a path's text.
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <typename Value>
    using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
    // A folder's one listing: each entry's name with its kind, and each folded name with the entry
    // it finds.
    struct Listing
    {
        TextMap<unsigned char> kinds;  // DT_DIR, DT_LNK, DT_REG, ...
        TextMap<std::string> folded;
    };
    // How path lies below the base by the listings alone.
    enum class Walked { kFound, kMissing, kLink };

    const Listing& ListingOf(const std::string& folder);
    // The entry of folder that name matches without regard to case, from the folder's one listing.
    std::string FindListed(const std::string& folder, const std::string& name);
    Walked Walk(const std::string& path);
    // Walks the names of path (separated by "/") on from folder, which becomes where they lead.
    Walked WalkFrom(std::string& folder, std::string_view path);
    // Walks one name on from folder, whose listing is given; next, when given, becomes where it
    // leads when it is found.
    Walked WalkName(const Listing& listing, const std::string& folder, std::string_view name, std::string* next);

    // Where the walk of a folder part of a path ended, and how; the listing of that folder when it
    // was found (the listings stay where they are).
    struct FolderWalk
    {
        Walked result;
        std::string folder;
        const Listing* listing;
    };

    std::string mFolder;
    std::string mRoot;  // the base's real location; empty when it has none (every path refused)
    std::unordered_map<std::string, Listing> mListings;
    TextMap<FolderWalk> mWalkedFolders;
    std::string mFolding;  // a name folded for its look-up, kept for its room
};

// What a confined read or check found.
enum class PlatformConfined {
    kRead,        // read (or, for a check, readable)
    kMissing,     // nothing there, or a link that leads nowhere
    kOutside,     // the name, or a link on the way, leads out of the folder
    kNotAFile,    // a folder, a device, a FIFO or a socket
    kTooLarge,    // more than the cap
    kUnreadable,  // there, but it cannot be opened or read
};

// Reads the file name (taken from outside input, as for PlatformIsSafeRelativePath) below folder
// into data: it must lie inside folder once every link is followed, be a regular file and hold at
// most cap bytes. Only the first limit bytes are read when the file is longer. The file is opened
// without waiting (a FIFO never blocks), and where it really lies is checked again on the open
// file, so a link swapped in between leads nowhere. data is untouched unless the result is kRead.
PlatformConfined PlatformReadConfinedFile(const std::string& folder, const std::string& name, int64_t cap,
                                          std::string& data, size_t limit = SIZE_MAX);

// Whose a file is, for the process that opened it.
enum class PlatformKeeper {
    kOwnAlone,        // this process's user owns it, and neither its group nor others may write it
    kAnotherUser,     // another user owns it
    kOthersMayWrite,  // this process's user owns it, but its group or others may write it
};

// PlatformReadConfinedFile (every byte, up to cap) for a file that holds a secret of this process's
// user: when the result is kRead, keeper says whose the very file opened is, and data gets it only
// when it is kOwnAlone.
PlatformConfined PlatformReadConfinedOwnFile(const std::string& folder, const std::string& name, int64_t cap,
                                             std::string& data, PlatformKeeper& keeper);

// The same checks as PlatformReadConfinedFile without reading: kRead when the file would be read.
PlatformConfined PlatformCheckConfinedFile(const std::string& folder, const std::string& name, int64_t cap);

// A whole file's bytes, in storage that the read fills without clearing it first.
struct PlatformFileBytes
{
    std::unique_ptr<char[]> bytes;
    size_t size = 0;

    std::string_view View() const { return {bytes.get(), size}; }
};

// A folder held open for several confined reads below it, such as a plug-in's card data files: a
// name that leads to a regular file inside it as it stands costs an ordinary open, and any other
// is looked at as PlatformReadConfinedFile looks, so the results are the same as reading below
// the folder's path. Where the folder cannot be opened, every read goes by the path.
class PlatformConfinedFolder
{
public:
    PlatformConfinedFolder() = default;
    explicit PlatformConfinedFolder(const std::string& folder) { Open(folder); }
    ~PlatformConfinedFolder();
    PlatformConfinedFolder(const PlatformConfinedFolder&) = delete;
    PlatformConfinedFolder& operator=(const PlatformConfinedFolder&) = delete;

    // Holds folder open (links followed, as a read finds it); false when it is no folder that
    // can be opened, and reads then go by the path alone.
    bool Open(const std::string& folder);
    void Close();
    bool IsOpen() const { return mFd >= 0; }
    // The folder as given to Open.
    const std::string& Path() const { return mPath; }
    // PlatformReadConfinedFile(Path(), name, cap, data, limit), through the open folder.
    PlatformConfined Read(const std::string& name, int64_t cap, std::string& data, size_t limit = SIZE_MAX) const;
    // The same read into data's storage, which a text would first fill with zeros.
    PlatformConfined Read(const std::string& name, int64_t cap, PlatformFileBytes& data, size_t limit = SIZE_MAX) const;

private:
    std::string mPath;
    int mFd = -1;
};

// A file read in pieces, for one too large to hold whole (a file sent as it is read).
class PlatformFileReader
{
public:
    PlatformFileReader() = default;
    ~PlatformFileReader();
    PlatformFileReader(const PlatformFileReader&) = delete;
    PlatformFileReader& operator=(const PlatformFileReader&) = delete;

    // Opens the regular file at path as it is; false when it cannot.
    bool Open(const std::string& path);
    // Opens name below folder after PlatformReadConfinedFile's checks; kRead when it is open.
    PlatformConfined OpenConfined(const std::string& folder, const std::string& name, int64_t cap);
    // The open file's size when it was opened.
    int64_t Size() const { return mSize; }
    // Reads up to length bytes into out; the count read, 0 at the end or on an error.
    size_t Read(void* out, size_t length);
    void Close();

private:
    int mFd = -1;
    int64_t mSize = 0;
};

// True when the file at path (links followed) has an execute bit for anyone.
bool PlatformIsExecutableFile(const std::string& path);
