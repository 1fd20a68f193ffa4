// The lobby's list text form shared by the client and game lists: a count line, then each entry's
// lines followed by one empty line.
#pragma once

#include <functional>
#include <string>

// Reads the count line of text, then hands each entry's text (its linesPerEntry lines, without
// the empty line after them) to parse in order. Returns true when the count line is missing or an
// entry is cut short (the entries before it were handed on), false when every entry was read.
bool ReadLobbyListText(const std::string& text, int linesPerEntry, const std::function<void(const std::string&)>& parse);

// Appends the count line to out.
void AppendLobbyListCount(std::string& out, int count);
// Appends one entry's text and the empty line after it to out.
void AppendLobbyListEntry(std::string& out, const std::string& entry);

// text with every control character (a CR, LF or tab among them) written as a blank, so that a
// field written into a line-based file can never split its line or shift the fields after it.
std::string CleanRecordField(const std::string& text);

// Removes a CR at the end of line, as a file written on Windows leaves it.
void StripTrailingReturn(std::string& line);
