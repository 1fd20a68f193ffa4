// Key-and-value settings files: lines of a key, a colon and a value. The readers find the first
// line that carries a key (lines end at CR, LF or both); the writers append one CR LF line.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

// Size of a value buffer: a key piece or a value holds at most 499 characters.
inline constexpr int kPreferenceValueSize = 500;

// Only a regular file of at most kTextFileCap bytes that lies inside its folder (core/Files.h) is
// read; any other is read as missing, with one line about it.

// A key is found only at the start of a line, as the text before the line's first colon, and
// compared whole and with case; so a value that holds ":KEY:" never stands for another key. The
// first line that carries the key decides. A missing or unreadable file has no key.

// While it lives, the readers below that are given path on this thread take the file from one
// read made when it was made, and find a key through an index of its lines, rather than reading
// and searching the file once per key: a load of a hundred keys reads its file once. The keys
// found and the values read are the same; the file is not to be written meanwhile.
class SettingsFileHold
{
public:
    explicit SettingsFileHold(const char* path);
    ~SettingsFileHold();
    SettingsFileHold(const SettingsFileHold&) = delete;
    SettingsFileHold& operator=(const SettingsFileHold&) = delete;

    // Leaves stream just after "key:" in the held file; false when the file was not read or has no
    // such key.
    bool FindKey(std::istringstream& stream, const char* key) const;
    const std::string& Path() const { return mPath; }
    // The hold that was current on this thread when this one was made.
    const SettingsFileHold* Outer() const { return mOuter; }

private:
    std::string mPath;
    bool mIsRead = false;
    std::string mText;
    // Each key with the offset just after its colon, for the first line that carries it.
    std::map<std::string, size_t, std::less<>> mKeyEnds;
    const SettingsFileHold* mOuter = nullptr;
};

// Copies the text value of key in the file at path into buffer (at least kPreferenceValueSize
// bytes). 1 when the key was found, else 0 (buffer unchanged).
int ReadPreferenceValue(const char* path, const char* key, char* buffer);
// The same into a string.
int ReadPreferenceString(const char* path, const char* key, std::string& value);
// ReadPreferenceString over a stream already open (the whole stream is searched from its start).
int ReadSettingString(std::istream& stream, const char* key, std::string& value);
// Every key of the stream with its text value, as ReadSettingString would find it: the first line
// that carries a key decides.
std::map<std::string, std::string> ReadSettingLines(std::istream& stream);
// When key is found, stores its integer value (line ends before it are skipped, so an empty value
// takes the next line's text); else leaves value unchanged.
void ReadPreferenceInt(const char* path, const char* key, int& value);
// The same for a decimal number (a text that scans as none gives 0).
void ReadPreferenceFloat(const char* path, const char* key, float& value);
// Reads up to count integer words after key (blanks, tabs and line ends between them) into
// values. Returns how many were stored before the first word that is no integer text; count when
// all were read, except 0 when the file ended while reading them; 0 for a missing key.
int ReadPreferenceIntList(const char* path, const char* key, int* values, int count);
// The same with decimal words (IsDecimalNumberText) into floats.
int ReadPreferenceFloats(const char* path, const char* key, float* values, int count);

// Append "KEY:value" and CR LF to stream. Each returns 1 without writing when the stream has
// already failed, else 0.
int WritePreferenceString(std::ostream& stream, const char* key, const char* value);
int WritePreferenceInt(std::ostream& stream, const char* key, int value);
// The key, ":", a tab before each of the count values, CR LF.
int WritePreferenceIntList(std::ostream& stream, const char* key, const int* values, int count);
// The number in the standard stream form: at most six significant digits, no trailing zeros.
int WritePreferenceFloat(std::ostream& stream, const char* key, float value);

// ---- Refused values ----

// Reports a refused value of a settings file: one line in the plug-in log and in the debug file,
// since settings are read at start-up, before any log is shown.
void LogRefusedSetting(const std::string& line);

// True when name, a file name read from the settings file at settingsPath, names something inside
// folder once links are followed (platform/FileSystem.h); otherwise reports
// 'The name "<name>" in <settingsPath> leads outside <folder>/; it is left out.' and gives false.
bool IsSettingNameInFolder(const char* settingsPath, const std::string& folder, const std::string& name);
