// Opening, testing, creating, moving, deleting and listing files and folders; line readers,
// the update-list file checksum and the debug file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>

class PlatformConfinedFolder;
struct PlatformFileBytes;
class PlatformFileReader;
class PlatformStagedFile;
enum class PlatformConfined;
enum class PlatformKeeper;

// Every path is relative to the working folder and uses "/" (a stored "\" reads as "/"). A name
// that does not exist as given is found without regard to case, as on Windows.

// ---- Opening and testing ----

// Opens stream for reading the file at path; true when the stream is usable.
bool OpenInputFile(std::ifstream& stream, const char* path);
// The same with the caller's open mode.
bool OpenInputFile(std::ifstream& stream, const char* path, std::ios::openmode mode);
// OpenInputFile for a string path.
bool OpenInputFileAtPath(std::ifstream& stream, const std::string& path);

// Opens stream for writing the file at path, replacing its content; true when usable. The stream
// writes in place: a file that must never be left half written is composed in memory and saved
// with WriteBufferToFile.
bool OpenOutputFile(std::ofstream& stream, const char* path);
// OpenOutputFile for a string path.
bool OpenOutputFileAtPath(std::ofstream& stream, const std::string& path);

// Opens a C file with a fopen mode ("rb", "wb", "ab"); the handle or null. A file it makes below
// secure/ is readable and writable by its owner only; a mode that writes gives null where the path
// leads outside its home folder (LeadsOutsideItsHomeFolder).
FILE* OpenCFile(const char* path, const char* mode);

// True when the file at path opens for reading (it is closed again at once).
bool CanOpenFile(const char* path);

// True when the path names a file or a folder.
bool PathExists(const char* path);
// The same test.
bool FileExists(const char* path);
bool FileExistsAtPath(const std::string& path);

// Size of the file in bytes; 0 when it cannot be opened.
int64_t GetFileSize(const char* path);

// Reads the whole file at path in binary mode: sets length to its size and buffer to a new
// buffer (release with delete[]) of length + 1 bytes holding the file and a closing NUL. When the
// file cannot be read both outputs keep their values and the result is false.
bool ReadWholeFile(const char* path, int64_t& length, char*& buffer);

// ---- Files read for a plug-in or another player ----
// Such a file is read only when it lies below its home folder once links are followed, is a
// regular file and holds no more than the cap of its kind; any other file is skipped with one line
// in the plug-in log and the debug file that names it and says why (once for each file until the
// refusals are forgotten, however often it is asked for). A missing file is skipped silently. The home
// folder of a path inside plugins/<plug-in>/ is that plug-in's folder, of any other path the
// working folder.

// Caps by kind of file, in bytes.
inline constexpr int64_t kTextFileCap = 4 << 20;       // text and settings files
inline constexpr int64_t kCardDataFileCap = 64 << 20;  // card data files
inline constexpr int64_t kImageFileCap = 32 << 20;     // images
inline constexpr int64_t kSoundFileCap = 16 << 20;     // sounds

// The home folder of path, without a trailing "/" ("" for the working folder).
std::string GetHomeFolder(const std::string& path);

// Reads the file at path into data (at most its first limit bytes); false (data untouched) when
// it is missing or refused.
bool ReadConfinedFile(const std::string& path, int64_t cap, std::string& data, size_t limit = SIZE_MAX);

// ReadConfinedFile without its log line, for a caller that says itself why a file was not read:
// what the read found (PlatformConfined, platform/FileSystem.h).
PlatformConfined ReadConfinedFileFor(const std::string& path, int64_t cap, std::string& data,
                                     size_t limit = SIZE_MAX);

// ReadConfinedFileFor of a file that holds a secret of this program's user, read whole up to cap:
// when the result is kRead, keeper says whose the file is, and data gets it only when it is this
// user's alone (PlatformReadConfinedOwnFile, platform/FileSystem.h).
PlatformConfined ReadConfinedOwnFileFor(const std::string& path, int64_t cap, std::string& data,
                                        PlatformKeeper& keeper);

// True when path leads outside its home folder once the links on the part of it that exists are
// followed (a folder on its way kept elsewhere): a confined read refuses what lies there, and the
// program writes nothing there. An absolute path is never outside.
bool LeadsOutsideItsHomeFolder(const std::string& path);

// Why a file was refused, as the skipped-file line gives it ("it leads outside its folder"); ""
// for a file that was read or is missing.
std::string ConfinedRefusalReason(PlatformConfined result, int64_t cap);

// Opens the file at path for reading in pieces after ReadConfinedFile's checks; false (logged as
// ReadConfinedFile logs it) when it is missing or refused.
bool OpenConfinedReader(PlatformFileReader& reader, const std::string& path, int64_t cap);

// Reads name below folder (held open for several reads) into data as ReadConfinedFile does,
// confined to folder itself rather than to the home folder of the path; false when missing or
// refused. A name that leads out of folder sets outside and is not logged, so that the caller can
// say why it was skipped.
bool ReadConfinedFileBelow(const PlatformConfinedFolder& folder, const std::string& name, int64_t cap,
                           std::string& data, bool& outside, size_t limit = SIZE_MAX);
// The same read into bytes that are not cleared first, for the largest files read whole.
bool ReadConfinedFileBelow(const PlatformConfinedFolder& folder, const std::string& name, int64_t cap,
                           PlatformFileBytes& data, bool& outside, size_t limit = SIZE_MAX);

// ReadConfinedFile into a string stream that the line and tag readers can read; false (stream
// empty) when the file is missing or refused.
bool OpenConfinedStream(std::istringstream& stream, const std::string& path, int64_t cap);

// True when ReadConfinedFile would read the file at path; a refusal is logged the same way.
bool IsConfinedFileReadable(const std::string& path, int64_t cap);

// Writes "Skipped the file "<path>": <reason>." to the plug-in log and the debug file, once for
// each file until the refusals are forgotten; the line of every file this program refuses to read.
void LogSkippedFile(const std::string& path, const std::string& reason);

// Forgets which refused files were logged, so that each is logged again on its next refusal; a
// plug-in load starts so.
void ForgetLoggedFileRefusals();

// ---- Creating, moving and deleting ----
// What follows writes no file and makes no folder where a relative path leads outside its home
// folder (LeadsOutsideItsHomeFolder): it fails as it fails where the file cannot be made.

// Creates one folder; false when it was created, true when it was not (for instance it exists).
bool MakeDirectory(const char* path);

// Creates the folder named by the text up to and including every "/" of path, left to right;
// a last name without a "/" after it (a file name) is not created. secure/ and the folders made
// below it are reachable by their owner only; a folder that exists keeps its mode.
void MakeDirectoriesForPath(const char* path);

// Removes a file; false when it was removed, true when it was not.
bool DeleteFileAtPath(const char* path);

// Moves the file at from to to, creating the destination's folders; a file already at to is
// replaced in one step, so it stays intact when the move fails. True when the file was moved.
bool MoveFileToPath(const char* from, const char* to);

// Gives the file at from a second name, to (a copy where the file system has no links), creating
// the destination's folders; a file already at to is replaced in one step. from stays. True when
// done.
bool LinkFileToPath(const char* from, const char* to);

// Saves length bytes of data as the file at path, creating its folders. The old file is replaced
// only once the new content is completely written. True on success; on failure the old file is
// left as it was and the game log gets "Unable to save to file.  Maybe the file is open?" and the
// path.
bool WriteBufferToFile(const char* path, int64_t length, const void* data);
// The same without the game-log lines. A file made below secure/ is readable by its owner only; an
// old file keeps its mode.
bool WriteBufferToFileQuietly(const char* path, int64_t length, const void* data);

// Opens file (platform/FileSystem.h) to replace the file at path once complete, creating the
// folders of path; a file below secure/ is made as the saving form makes it. False when it cannot.
bool OpenStagedFile(PlatformStagedFile& file, const char* path);

// Appends length bytes of data to the file at path, creating it and its folders (as the saving form
// makes them below secure/); true on success, else the same two game-log lines as the saving form.
bool WriteBufferToFile(const char* path, int64_t length, const void* data, bool append);

// Deletes folder (a path ending with "/") with everything below it; links are removed, never
// followed. Nothing happens for paths longer than 257 characters. False when the folder cannot
// be listed, else true.
bool DeleteFolderTree(const char* folder);

// ---- Listing ----

// Stores in names the names (without folder) of the entries of folder other than "." and "..",
// files and folders alike, sorted by name the same way on every machine, at most capacity of
// them; returns how many were stored (0 when the folder cannot be listed).
int ListFolder(int capacity, std::string* names, const char* folder);

// ---- Line readers ----
// A line end is CR or LF; CR LF counts as one line end, as a stream in text mode reads it.
// The buffers hold at least n + 1 characters; the stored text is always terminated.

// Stores characters until delimiter, a line end or the end of the stream, at most n; the
// delimiter or line end is consumed and not stored. True when a line end or the end of the stream
// came first, false when the delimiter was met or n characters were stored.
bool ReadStreamUntilCharacter(std::istream& stream, char* buffer, int n, char delimiter);

// When skipLineEnds is set, first passes over every CR and LF (so empty lines are skipped); then
// stores the characters up to the next line end or the end of the stream, at most n. The line end
// is consumed.
void ReadStreamLine(std::istream& stream, char* buffer, int n, bool skipLineEnds);
// ReadStreamLine that always skips line ends.
void ReadStreamLine(std::ifstream& stream, char* buffer, int n);

// ReadStreamLine into a string, which is cleared first.
void ReadStreamLineToString(std::istream& stream, std::string& text, int n, bool skipLineEnds);

// ---- File names ----

// out is the part of path after its last "/" (the whole path when it has none).
void GetFileNameFromPath(const std::string& path, std::string& out);

// The part of the last name in path after its last ".", without the dot; "" when it has none.
std::string GetFileExtension(const std::string& path);

// True when name ends in .jpg, .jpeg, .png, .gif, .tif, .bmp or .tga, ignoring case.
bool IsImageFileName(const std::string& name);
// True when name ends in .wav or .ogg, ignoring case.
bool IsSoundFileName(const std::string& name);
// True when name ends in .gif or .png, ignoring case.
bool IsGifOrPngFileName(const std::string& name);

// ---- Checksum and debug file ----

// Checksum that plug-in update lists carry and peers compare: every byte except CR and LF
// counts as a signed 8-bit value, the end of the file once as -1, the sum kept by its remainder
// of 100000000 (keeping its sign) after each step. 0 when the file cannot be opened.
int32_t GetFileChecksum(const char* path);
// The same checksum of a file's bytes already read.
int32_t GetTextChecksum(const std::string& bytes);

// Appends text and a line end to the file at path, which never grows past maxBytes: when the
// line would take it over, the file is first renamed to path + ".old" (replacing the one there),
// so the newest lines are kept and at most twice maxBytes lie on disk. Nothing happens when the
// file cannot be opened or the path leads outside its home folder.
void AppendLineToBoundedFile(const char* path, const char* text, int64_t maxBytes);

// Largest size of "000Debug.txt" before it is moved aside.
inline constexpr int64_t kMaxDebugFileBytes = 4 * 1024 * 1024;

// Appends text and a line end to "000Debug.txt" (bounded as above); nothing happens when it
// cannot be opened.
void DebugLog(const char* text);
