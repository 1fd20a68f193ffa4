// Files and folders of the working folder, over the platform's file system.
#include "core/Files.h"

#include "core/LogWriters.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int32_t kChecksumModulus = 100000000;

// Longest folder path that DeleteFolderTree accepts; longer ones were never listable on Windows.
constexpr size_t kLongestTreePath = 257;

// The folder of private settings and server files.
constexpr const char* kPrivateFolder = "secure/";

std::string TextOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

// True for a path below the private folder, where what the program makes is its owner's alone.
bool IsPrivatePath(const std::string& path)
{
    return PlatformNormalizeSeparators(path).rfind(kPrivateFolder, 0) == 0;
}

// True when the program may write at path: never where it leads outside its home folder, so that
// nothing goes through a link that a read refuses.
bool MayWriteAt(const char* path)
{
    return path != nullptr && !LeadsOutsideItsHomeFolder(path);
}

// One step of the checksum: the value joins the sum unless it is LF or CR, and the sum keeps
// its remainder of the modulus with its own sign.
int32_t AddChecksumValue(int32_t sum, int32_t value)
{
    if (value != 10 && value != 13)
        sum += value;
    return sum % kChecksumModulus;
}

#if defined(__x86_64__)
// SumChecksumBytes' way on 32 bytes at a time, for processors with AVX2: the sum of the whole
// 32-byte blocks, the count of bytes they hold going to done.
__attribute__((target("avx2"))) int64_t SumChecksumBlocksAvx2(const unsigned char* bytes, size_t count, size_t& done)
{
    const __m256i lineFeed = _mm256_set1_epi8(10);
    const __m256i carriageReturn = _mm256_set1_epi8(13);
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
        __m256i lineEnds =
            _mm256_or_si256(_mm256_cmpeq_epi8(block, lineFeed), _mm256_cmpeq_epi8(block, carriageReturn));
        __m256i biased = _mm256_xor_si256(_mm256_andnot_si256(lineEnds, block), bias);
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(biased, zero));
    }
    done = i;
    alignas(32) int64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3] - 128 * static_cast<int64_t>(i);
}
#endif

// Plain sum of bytes as signed values, leaving out LF and CR; |result| <= 128 * count.
int32_t SumChecksumBytes(const unsigned char* bytes, size_t count)
{
    int64_t total = 0;
    size_t i = 0;
#if defined(__x86_64__)
    // The processor is asked once.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2) {
        total = SumChecksumBlocksAvx2(bytes, count, i);
        bytes += i;
        count -= i;
        i = 0;
    }
#endif
    [[maybe_unused]] const int64_t blocks = total;
#if defined(__SSE2__)
    // Sixteen bytes at a time: line ends are zeroed, then every byte is biased by 0x80 so that
    // the unsigned sum of absolute differences against zero adds signed value + 128 per byte.
    const __m128i lineFeed = _mm_set1_epi8(10);
    const __m128i carriageReturn = _mm_set1_epi8(13);
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi8(block, lineFeed), _mm_cmpeq_epi8(block, carriageReturn));
        __m128i biased = _mm_xor_si128(_mm_andnot_si128(lineEnds, block), bias);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(biased, zero));
    }
    total = blocks + _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)) -
            128 * static_cast<int64_t>(i);
#endif
    for (; i < count; ++i) {
        int32_t value = static_cast<int8_t>(bytes[i]);
        total += (value == 10 || value == 13) ? 0 : value;
    }
    return static_cast<int32_t>(total);
}

// Adds a block of bytes exactly as byte-by-byte steps would. The remainder only changes a sum
// that reaches the modulus, and one byte moves the sum by at most 128, so while the sum is far
// enough from the modulus a whole run can be added at once.
int32_t AddChecksumBlock(int32_t sum, const unsigned char* bytes, size_t count)
{
    size_t i = 0;
    while (i < count) {
        size_t room = static_cast<size_t>(kChecksumModulus - 1 - std::abs(sum));
        size_t run = std::min(room / 128, count - i);
        if (run >= 64) {
            sum += SumChecksumBytes(bytes + i, run);
            i += run;
        } else {
            sum = AddChecksumValue(sum, static_cast<int8_t>(bytes[i]));
            ++i;
        }
    }
    return sum;
}

// Consumes the LF of a CR LF pair after a CR was read.
void ConsumeLineFeedAfter(std::istream& stream, int c)
{
    if (c == '\r' && stream.peek() == '\n')
        stream.get();
}

bool IsLineEndChar(int c)
{
    return c == '\r' || c == '\n';
}

constexpr const char* kPluginsFolder = "plugins/";

// Splits path into its home folder and the name below it.
void SplitAtHomeFolder(const std::string& path, std::string& home, std::string& name)
{
    home = GetHomeFolder(path);
    name = home.empty() ? path : path.substr(home.size() + 1);
}

// The refused files already logged; a file is read several times over while a plug-in loads.
std::mutex gLoggedRefusalsMutex;
std::set<std::string> gLoggedRefusals;

// The plug-in log line of a refused file; none for a missing one.
void LogRefusedFile(const std::string& path, PlatformConfined result, int64_t cap)
{
    const std::string reason = ConfinedRefusalReason(result, cap);
    if (!reason.empty())
        LogSkippedFile(path, reason);
}

}  // namespace

std::string ConfinedRefusalReason(PlatformConfined result, int64_t cap)
{
    switch (result) {
    case PlatformConfined::kRead:
    case PlatformConfined::kMissing:
        return std::string();
    case PlatformConfined::kOutside:
        return "it leads outside its folder";
    case PlatformConfined::kNotAFile:
        return "it is not a regular file";
    case PlatformConfined::kTooLarge:
        return "it is larger than " + std::to_string(cap) + " bytes";
    case PlatformConfined::kUnreadable:
        return "it cannot be read";
    }
    return std::string();
}

void LogSkippedFile(const std::string& path, const std::string& reason)
{
    {
        std::lock_guard<std::mutex> lock(gLoggedRefusalsMutex);
        if (!gLoggedRefusals.insert(path).second)
            return;
    }
    const std::string line = "Skipped the file \"" + path + "\": " + reason + ".";
    WritePluginLogString(line);
    // Settings files are read at start-up, before any log is shown: the debug file keeps the line.
    DebugLog(line.c_str());
}

// ---- Opening and testing ----

bool OpenInputFile(std::ifstream& stream, const char* path)
{
    return OpenInputFile(stream, path, std::ios::in);
}

bool OpenInputFile(std::ifstream& stream, const char* path, std::ios::openmode mode)
{
    return PlatformOpenInputStream(stream, TextOf(path), mode);
}

bool OpenInputFileAtPath(std::ifstream& stream, const std::string& path)
{
    return PlatformOpenInputStream(stream, path, std::ios::in);
}

bool OpenOutputFile(std::ofstream& stream, const char* path)
{
    return OpenOutputFileAtPath(stream, TextOf(path));
}

bool OpenOutputFileAtPath(std::ofstream& stream, const std::string& path)
{
    return PlatformOpenOutputStream(stream, path, std::ios::out | std::ios::trunc);
}

FILE* OpenCFile(const char* path, const char* mode)
{
    if (!mode)
        return nullptr;
    const bool writes = mode[0] != 'r' || std::strchr(mode, '+') != nullptr;
    if (writes && !MayWriteAt(path))
        return nullptr;
    const std::string text = TextOf(path);
    return PlatformOpenFile(text, mode, IsPrivatePath(text));
}

bool CanOpenFile(const char* path)
{
    FILE* file = PlatformOpenFile(TextOf(path), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool PathExists(const char* path)
{
    return PlatformPathExists(TextOf(path));
}

bool FileExists(const char* path)
{
    return PlatformPathExists(TextOf(path));
}

bool FileExistsAtPath(const std::string& path)
{
    return PlatformPathExists(path);
}

int64_t GetFileSize(const char* path)
{
    return std::max<int64_t>(PlatformGetFileSize(TextOf(path)), 0);
}

bool ReadWholeFile(const char* path, int64_t& length, char*& buffer)
{
    std::string content;
    if (!PlatformReadFile(TextOf(path), content))
        return false;
    buffer = new char[content.size() + 1];
    std::memcpy(buffer, content.data(), content.size());
    buffer[content.size()] = '\0';
    length = static_cast<int64_t>(content.size());
    return true;
}

// ---- Files read for a plug-in or another player ----

std::string GetHomeFolder(const std::string& path)
{
    const std::string normal = PlatformNormalizeSeparators(path);
    if (!StartsWithNoCase(normal, kPluginsFolder))
        return "";
    const size_t start = std::strlen(kPluginsFolder);
    const size_t end = normal.find('/', start);
    if (end == std::string::npos)
        return "";
    // "plugins/../x" has no plug-in to call home; its name is then judged below the working folder.
    const std::string plugin = normal.substr(start, end - start);
    if (plugin.empty() || plugin == "." || plugin == "..")
        return "";
    return normal.substr(0, end);
}

bool ReadConfinedFile(const std::string& path, int64_t cap, std::string& data, size_t limit)
{
    const PlatformConfined result = ReadConfinedFileFor(path, cap, data, limit);
    LogRefusedFile(path, result, cap);
    return result == PlatformConfined::kRead;
}

PlatformConfined ReadConfinedFileFor(const std::string& path, int64_t cap, std::string& data, size_t limit)
{
    std::string home;
    std::string name;
    SplitAtHomeFolder(path, home, name);
    return PlatformReadConfinedFile(home, name, cap, data, limit);
}

PlatformConfined ReadConfinedOwnFileFor(const std::string& path, int64_t cap, std::string& data,
                                        PlatformKeeper& keeper)
{
    std::string home;
    std::string name;
    SplitAtHomeFolder(path, home, name);
    return PlatformReadConfinedOwnFile(home, name, cap, data, keeper);
}

bool LeadsOutsideItsHomeFolder(const std::string& path)
{
    const std::string normal = PlatformNormalizeSeparators(path);
    if (!normal.empty() && normal[0] == '/')
        return false;
    std::string home;
    std::string name;
    SplitAtHomeFolder(normal, home, name);
    return PlatformLeadsOutside(home, name);
}

bool OpenConfinedReader(PlatformFileReader& reader, const std::string& path, int64_t cap)
{
    std::string home;
    std::string name;
    SplitAtHomeFolder(path, home, name);
    const PlatformConfined result = reader.OpenConfined(home, name, cap);
    LogRefusedFile(path, result, cap);
    return result == PlatformConfined::kRead;
}

namespace {

template <typename Data>
bool ReadConfinedBelow(const PlatformConfinedFolder& folder, const std::string& name, int64_t cap, Data& data,
                       bool& outside, size_t limit)
{
    const PlatformConfined result = folder.Read(name, cap, data, limit);
    outside = result == PlatformConfined::kOutside;
    if (!outside)
        LogRefusedFile(folder.Path() + "/" + name, result, cap);
    return result == PlatformConfined::kRead;
}

}  // namespace

bool ReadConfinedFileBelow(const PlatformConfinedFolder& folder, const std::string& name, int64_t cap,
                           std::string& data, bool& outside, size_t limit)
{
    return ReadConfinedBelow(folder, name, cap, data, outside, limit);
}

bool ReadConfinedFileBelow(const PlatformConfinedFolder& folder, const std::string& name, int64_t cap,
                           PlatformFileBytes& data, bool& outside, size_t limit)
{
    return ReadConfinedBelow(folder, name, cap, data, outside, limit);
}

bool OpenConfinedStream(std::istringstream& stream, const std::string& path, int64_t cap)
{
    std::string data;
    const bool read = ReadConfinedFile(path, cap, data);
    stream.str(data);
    stream.clear();
    return read;
}

bool IsConfinedFileReadable(const std::string& path, int64_t cap)
{
    std::string home;
    std::string name;
    SplitAtHomeFolder(path, home, name);
    const PlatformConfined result = PlatformCheckConfinedFile(home, name, cap);
    LogRefusedFile(path, result, cap);
    return result == PlatformConfined::kRead;
}

void ForgetLoggedFileRefusals()
{
    std::lock_guard<std::mutex> lock(gLoggedRefusalsMutex);
    gLoggedRefusals.clear();
}

// ---- Creating, moving and deleting ----

bool MakeDirectory(const char* path)
{
    return !PlatformMakeFolder(TextOf(path));
}

namespace {

// Makes the folders of path as MakeDirectoriesForPath does, for a write to path; false, with
// nothing made, where path is null or leads outside its home folder. The one look at where a
// written path leads.
bool MakeFoldersForWrite(const char* path)
{
    if (!MayWriteAt(path))
        return false;
    std::string normal = PlatformNormalizeSeparators(path);
    for (size_t slash = normal.find('/'); slash != std::string::npos; slash = normal.find('/', slash + 1)) {
        const std::string folder = normal.substr(0, slash + 1);
        PlatformMakeFolder(folder, IsPrivatePath(folder));
    }
    return true;
}

}  // namespace

void MakeDirectoriesForPath(const char* path)
{
    MakeFoldersForWrite(path);
}

bool DeleteFileAtPath(const char* path)
{
    return !PlatformDeleteFile(TextOf(path));
}

bool MoveFileToPath(const char* from, const char* to)
{
    if (!from || !MakeFoldersForWrite(to))
        return false;
    return PlatformMoveFile(from, to);
}

bool LinkFileToPath(const char* from, const char* to)
{
    if (!from || !MakeFoldersForWrite(to))
        return false;
    return PlatformLinkFile(from, to);
}

bool OpenStagedFile(PlatformStagedFile& file, const char* path)
{
    if (!MakeFoldersForWrite(path))
        return false;
    return file.Open(path, IsPrivatePath(path));
}

bool WriteBufferToFileQuietly(const char* path, int64_t length, const void* data)
{
    if (!path || length < 0 || (!data && length != 0))
        return false;
    PlatformStagedFile file;
    return OpenStagedFile(file, path) && file.Write(data, static_cast<size_t>(length)) && file.Commit();
}

bool WriteBufferToFile(const char* path, int64_t length, const void* data)
{
    const bool saved = WriteBufferToFileQuietly(path, length, data);
    if (!saved) {
        WriteGameLog("Unable to save to file.  Maybe the file is open?");
        WriteGameLog(path ? path : "");
    }
    return saved;
}

bool WriteBufferToFile(const char* path, int64_t length, const void* data, bool append)
{
    if (!append)
        return WriteBufferToFile(path, length, data);
    bool saved = false;
    if (path && length >= 0 && (data || length == 0) && MakeFoldersForWrite(path)) {
        if (FILE* file = PlatformOpenFile(path, "ab", IsPrivatePath(path))) {
            size_t size = static_cast<size_t>(length);
            saved = std::fwrite(data, 1, size, file) == size;
            saved = (std::fclose(file) == 0) && saved;
        }
    }
    if (!saved) {
        WriteGameLog("Unable to save to file.  Maybe the file is open?");
        WriteGameLog(path ? path : "");
    }
    return saved;
}

bool DeleteFolderTree(const char* folder)
{
    std::string path = TextOf(folder);
    if (path.size() > kLongestTreePath)
        return true;
    // Never the working folder itself or anything outside it: an empty or rooted name would
    // otherwise take every file of the user with it.
    std::string bare = path;
    while (!bare.empty() && (bare.back() == '/' || bare.back() == '\\'))
        bare.pop_back();
    if (bare.empty() || bare == "." || path[0] == '/' || path[0] == '\\')
        return true;
    return PlatformDeleteFolderTree(path);
}

// ---- Listing ----

int ListFolder(int capacity, std::string* names, const char* folder)
{
    std::vector<std::string> entries;
    if (capacity <= 0 || !names || !PlatformListFolder(TextOf(folder), entries))
        return 0;
    int count = std::min(capacity, static_cast<int>(entries.size()));
    for (int i = 0; i < count; ++i)
        names[i] = entries[i];
    return count;
}

// ---- Line readers ----

bool ReadStreamUntilCharacter(std::istream& stream, char* buffer, int n, char delimiter)
{
    int stored = 0;
    bool lineEnded = false;
    for (;;) {
        if (stored >= n)
            break;
        int c = stream.get();
        if (c == std::char_traits<char>::eof()) {
            lineEnded = true;
            break;
        }
        if (static_cast<char>(c) == delimiter)
            break;
        if (IsLineEndChar(c)) {
            ConsumeLineFeedAfter(stream, c);
            lineEnded = true;
            break;
        }
        buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = '\0';
    return lineEnded;
}

void ReadStreamLineToString(std::istream& stream, std::string& text, int n, bool skipLineEnds)
{
    text.clear();
    if (skipLineEnds) {
        while (IsLineEndChar(stream.peek()))
            stream.get();
    }
    // The rest of a line longer than n is passed over, so it never reads as the next line.
    for (;;) {
        int c = stream.get();
        if (c == std::char_traits<char>::eof())
            break;
        if (IsLineEndChar(c)) {
            ConsumeLineFeedAfter(stream, c);
            break;
        }
        if (static_cast<int>(text.size()) < n)
            text += static_cast<char>(c);
    }
}

void ReadStreamLine(std::istream& stream, char* buffer, int n, bool skipLineEnds)
{
    std::string line;
    ReadStreamLineToString(stream, line, n, skipLineEnds);
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\0';
}

void ReadStreamLine(std::ifstream& stream, char* buffer, int n)
{
    ReadStreamLine(stream, buffer, n, true);
}

// ---- File names ----

void GetFileNameFromPath(const std::string& path, std::string& out)
{
    size_t slash = path.find_last_of('/');
    out = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetFileExtension(const std::string& path)
{
    const size_t dot = path.find_last_of("./");
    return dot != std::string::npos && path[dot] == '.' ? path.substr(dot + 1) : std::string();
}

bool IsImageFileName(const std::string& name)
{
    for (const char* ending : {".jpg", ".jpeg", ".png", ".gif", ".tif", ".bmp", ".tga"}) {
        if (EndsWithNoCase(name, ending))
            return true;
    }
    return false;
}

bool IsSoundFileName(const std::string& name)
{
    return EndsWithNoCase(name, ".wav") || EndsWithNoCase(name, ".ogg");
}

bool IsGifOrPngFileName(const std::string& name)
{
    return EndsWithNoCase(name, ".gif") || EndsWithNoCase(name, ".png");
}

// ---- Checksum and debug file ----

int32_t GetFileChecksum(const char* path)
{
    FILE* file = PlatformOpenFile(TextOf(path), "rb");
    if (!file)
        return 0;
    std::vector<unsigned char> chunk(1 << 17);
    int32_t sum = 0;
    size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0)
        sum = AddChecksumBlock(sum, chunk.data(), got);
    std::fclose(file);
    // The end of the file (or a read that fails) counts once as -1.
    return AddChecksumValue(sum, -1);
}

int32_t GetTextChecksum(const std::string& bytes)
{
    const int32_t sum = AddChecksumBlock(0, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return AddChecksumValue(sum, -1);
}

void AppendLineToBoundedFile(const char* path, const char* text, int64_t maxBytes)
{
    if (!MayWriteAt(path))
        return;
    const std::string line = std::string(text != nullptr ? text : "") + '\n';
    const int64_t size = GetFileSize(path);
    if (size > 0 && size + static_cast<int64_t>(line.size()) > maxBytes)
        PlatformMoveFile(path, std::string(path) + ".old");
    FILE* file = PlatformOpenFile(path, "ab", IsPrivatePath(path));
    if (!file)
        return;
    std::fputs(line.c_str(), file);
    std::fflush(file);
    std::fclose(file);
}

void DebugLog(const char* text)
{
    AppendLineToBoundedFile("000Debug.txt", text, kMaxDebugFileBytes);
}
