// Key-and-value settings files: lines of a key, a colon and a value.
#include "core/SettingsFile.h"

#include "core/Files.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr int kMaxPieceLength = kPreferenceValueSize - 1;

// Reads up to the next colon, CR, LF or the end, at most 499 characters; the character that ends
// the piece is consumed. False at the end of the file with nothing read.
bool ReadPiece(std::istream& stream, std::string& piece)
{
    piece.clear();
    int c = 0;
    while (static_cast<int>(piece.size()) < kMaxPieceLength && (c = stream.get()) != EOF)
    {
        if (c == ':' || c == '\r' || c == '\n')
            return true;
        piece += static_cast<char>(c);
    }
    return !piece.empty() || c != EOF;
}

// Leaves stream just after "key:" of the first piece equal to key.
bool FindKeyInStream(std::istream& stream, const char* key)
{
    if (key == nullptr)
        return false;
    std::string piece;
    while (ReadPiece(stream, piece))
        if (piece == key)
            return true;
    return false;
}

// Opens path and leaves stream just after "key:" of the first piece equal to key.
bool FindKey(std::ifstream& stream, const char* path, const char* key)
{
    return key != nullptr && OpenInputFile(stream, path, std::ios::in | std::ios::binary) &&
           FindKeyInStream(stream, key);
}

// The rest of the line, at most 499 characters.
std::string ReadRestOfLine(std::istream& stream)
{
    std::string value;
    int c = 0;
    while (static_cast<int>(value.size()) < kMaxPieceLength && (c = stream.peek()) != EOF && c != '\r' && c != '\n')
        value += static_cast<char>(stream.get());
    return value;
}

}  // namespace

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
    std::ifstream stream;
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

void ReadPreferenceInt(const char* path, const char* key, int& value)
{
    std::ifstream stream;
    if (!FindKey(stream, path, key))
        return;
    while (stream.peek() == '\r' || stream.peek() == '\n')
        stream.get();
    value = atoi(ReadRestOfLine(stream).c_str());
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
