// Key-and-value settings files: lines of a key, a colon and a value.
#include "core/SettingsFile.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "platform/FileSystem.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

namespace {

constexpr int kMaxPieceLength = kPreferenceValueSize - 1;

bool IsLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

// Skips the rest of the current line and the line ends after it.
void SkipLine(std::istream& stream)
{
    int c = 0;
    while ((c = stream.peek()) != EOF && !IsLineEnd(c))
        stream.get();
    while (IsLineEnd(stream.peek()))
        stream.get();
}

// Reads the text of a line from its start up to its first colon into piece, at most limit + 1
// characters of it; true when the colon came within them, and the stream is left just after it.
// Otherwise the stream is left inside the line.
bool ReadLineKey(std::istream& stream, std::string& piece, size_t limit)
{
    piece.clear();
    int c = 0;
    while ((c = stream.peek()) != EOF && c != ':' && !IsLineEnd(c) && piece.size() <= limit)
        piece += static_cast<char>(stream.get());
    if (c != ':' || piece.size() > limit)
        return false;
    stream.get();
    return true;
}

// Leaves stream just after "key:" of the first line whose text before its first colon is key.
// Only line starts are looked at, so no value can stand in for a key.
bool FindKeyInStream(std::istream& stream, const char* key)
{
    if (key == nullptr)
        return false;
    const size_t keyLength = strlen(key);
    if (keyLength > static_cast<size_t>(kMaxPieceLength))
        return false;
    std::string piece;
    while (stream.peek() != EOF) {
        if (ReadLineKey(stream, piece, keyLength) && piece == key)
            return true;
        SkipLine(stream);
    }
    return false;
}

// The hold this thread reads its settings file through, if any.
thread_local const SettingsFileHold* tHold = nullptr;

// Reads the file at path and leaves stream just after "key:" of the line that carries key. Only a
// regular file of at most kTextFileCap bytes inside its folder is read, so no FIFO, device or
// huge file can stall the reader.
bool FindKey(std::istringstream& stream, const char* path, const char* key)
{
    if (key == nullptr || path == nullptr)
        return false;
    for (const SettingsFileHold* hold = tHold; hold != nullptr; hold = hold->Outer())
        if (hold->Path() == path)
            return hold->FindKey(stream, key);
    return OpenConfinedStream(stream, path, kTextFileCap) && FindKeyInStream(stream, key);
}

// The rest of the line, at most 499 characters. A NUL byte ends the value, as it ends the text a
// buffer or the state keeps of it, so the value read is the one written back; the characters
// after it are still read past.
std::string ReadRestOfLine(std::istream& stream)
{
    std::string value;
    int read = 0;
    bool ended = false;
    int c = 0;
    while (read < kMaxPieceLength && (c = stream.peek()) != EOF && !IsLineEnd(c)) {
        stream.get();
        ++read;
        ended = ended || c == '\0';
        if (!ended)
            value += static_cast<char>(c);
    }
    return value;
}

// The number's text: line ends first skipped, then the rest of that line.
std::string ReadNumberText(std::istream& stream)
{
    while (IsLineEnd(stream.peek()))
        stream.get();
    return ReadRestOfLine(stream);
}

// Reads up to count words after key; each word must pass isValid and is stored by store.
template <typename Store>
int ReadWords(const char* path, const char* key, int count, bool (*isValid)(const char*), Store store)
{
    std::istringstream stream;
    if (!FindKey(stream, path, key))
        return 0;
    for (int i = 0; i < count; ++i) {
        std::string word;
        if (!(stream >> word))
            return 0;
        if (word.size() > static_cast<size_t>(kMaxPieceLength) || !isValid(word.c_str()))
            return i;
        store(i, word);
    }
    return count;
}

}  // namespace

SettingsFileHold::SettingsFileHold(const char* path) : mPath(path != nullptr ? path : ""), mOuter(tHold)
{
    mIsRead = path != nullptr && ReadConfinedFile(mPath, kTextFileCap, mText);
    if (mIsRead) {
        std::istringstream stream(mText);
        std::string piece;
        while (stream.peek() != EOF) {
            if (ReadLineKey(stream, piece, kMaxPieceLength))
                mKeyEnds.emplace(piece, static_cast<size_t>(stream.tellg()));
            SkipLine(stream);
        }
    }
    tHold = this;
}

SettingsFileHold::~SettingsFileHold()
{
    tHold = mOuter;
}

bool SettingsFileHold::FindKey(std::istringstream& stream, const char* key) const
{
    const auto found = mKeyEnds.find(std::string_view(key));
    if (!mIsRead || found == mKeyEnds.end())
        return false;
    stream.str(mText);
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(found->second));
    return true;
}

int ReadPreferenceValue(const char* path, const char* key, char* buffer)
{
    std::string value;
    if (!ReadPreferenceString(path, key, value))
        return 0;
    memcpy(buffer, value.c_str(), value.size() + 1);
    return 1;
}

int ReadPreferenceString(const char* path, const char* key, std::string& value)
{
    std::istringstream stream;
    if (!FindKey(stream, path, key))
        return 0;
    value = ReadRestOfLine(stream);
    return 1;
}

int ReadSettingString(std::istream& stream, const char* key, std::string& value)
{
    stream.clear();
    stream.seekg(0);
    if (!FindKeyInStream(stream, key))
        return 0;
    value = ReadRestOfLine(stream);
    return 1;
}

std::map<std::string, std::string> ReadSettingLines(std::istream& stream)
{
    std::map<std::string, std::string> lines;
    std::string key;
    while (stream.peek() != EOF) {
        key.clear();
        int c = 0;
        while ((c = stream.peek()) != EOF && c != ':' && !IsLineEnd(c) && key.size() < kMaxPieceLength)
            key += static_cast<char>(stream.get());
        if (c == ':') {
            stream.get();
            std::string value = ReadRestOfLine(stream);
            lines.emplace(key, std::move(value));
        }
        SkipLine(stream);
    }
    return lines;
}

void ReadPreferenceInt(const char* path, const char* key, int& value)
{
    std::istringstream stream;
    if (FindKey(stream, path, key))
        value = StringToInt(ReadNumberText(stream));
}

void ReadPreferenceFloat(const char* path, const char* key, float& value)
{
    std::istringstream stream;
    if (FindKey(stream, path, key))
        value = TextToFloat(ReadNumberText(stream).c_str());
}

int ReadPreferenceIntList(const char* path, const char* key, int* values, int count)
{
    return ReadWords(path, key, count, IsIntegerText,
                     [values](int i, const std::string& word) { values[i] = StringToInt(word); });
}

int ReadPreferenceFloats(const char* path, const char* key, float* values, int count)
{
    return ReadWords(path, key, count, IsDecimalNumberText,
                     [values](int i, const std::string& word) { values[i] = TextToFloat(word.c_str()); });
}

int WritePreferenceString(std::ostream& stream, const char* key, const char* value)
{
    if (!stream)
        return 1;
    stream << key << ':' << (value != nullptr ? value : "") << "\r\n";
    return 0;
}

int WritePreferenceInt(std::ostream& stream, const char* key, int value)
{
    if (!stream)
        return 1;
    stream << key << ':' << value << "\r\n";
    return 0;
}

int WritePreferenceIntList(std::ostream& stream, const char* key, const int* values, int count)
{
    if (!stream)
        return 1;
    stream << key << ':';
    for (int i = 0; i < count; ++i)
        stream << '\t' << values[i];
    stream << "\r\n";
    return 0;
}

int WritePreferenceFloat(std::ostream& stream, const char* key, float value)
{
    if (!stream)
        return 1;
    std::ostringstream number;
    number.imbue(std::locale::classic());
    number << value;
    stream << key << ':' << number.str() << "\r\n";
    return 0;
}

void LogRefusedSetting(const std::string& line)
{
    WritePluginLogString(line);
    DebugLog(line.c_str());
}

bool IsSettingNameInFolder(const char* settingsPath, const std::string& folder, const std::string& name)
{
    if (PlatformIsSafeRelativePath(folder, name))
        return true;
    LogRefusedSetting(std::string("The name \"") + name + "\" in " + (settingsPath != nullptr ? settingsPath : "") +
                      " leads outside " + folder + "/; it is left out.");
    return false;
}
