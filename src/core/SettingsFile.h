// Key-and-value settings files: lines of a key, a colon and a value. The readers find the first
// line that carries a key (lines end at CR, LF or both); the writers append one CR LF line.
#pragma once

#include <istream>
#include <ostream>
#include <string>

// Size of a value buffer: a key piece or a value holds at most 499 characters.
inline constexpr int kPreferenceValueSize = 500;

// Copies the text value of key in the file at path into buffer (at least kPreferenceValueSize
// bytes). 1 when the key was found, else 0 (buffer unchanged).
int ReadPreferenceValue(const char* path, const char* key, char* buffer);
// The same into a string.
int ReadPreferenceString(const char* path, const char* key, std::string& value);
// ReadPreferenceString over a stream already open (the whole stream is searched from its start).
int ReadSettingString(std::istream& stream, const char* key, std::string& value);
// When key is found, stores its integer value (line ends before it are skipped); else leaves
// value unchanged.
void ReadPreferenceInt(const char* path, const char* key, int& value);

// Append "KEY:value" and CR LF to stream. Each returns 1 without writing when the stream has
// already failed, else 0.
int WritePreferenceString(std::ostream& stream, const char* key, const char* value);
int WritePreferenceInt(std::ostream& stream, const char* key, int value);
