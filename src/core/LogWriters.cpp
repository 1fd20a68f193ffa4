// The writers that add lines to the program's logs.
#include "core/LogWriters.h"

#include <cstring>

namespace {

// Longest game-log line; longer texts keep their first characters.
constexpr size_t kLongestGameLogLine = 250;

}  // namespace

void WriteGameLogLine(const char* text, int playerId, int cardId, int cardNamePos)
{
    std::string line(text ? text : "", text ? strnlen(text, kLongestGameLogLine) : 0);
    // The game-log field is attached here when the screens exist.
    (void)line;
}

void WriteGameLog(const char* text)
{
    WriteGameLogLine(text, -1, -1, -1);
}

void WriteGameLogString(const std::string& text)
{
    WriteGameLogLine(text.c_str(), -1, -1, -1);
}

void WriteServerLog(const char* text)
{
    // The server log panel and the server chat log file are attached here when they exist.
    (void)text;
}

void WriteServerLogString(const std::string& text)
{
    WriteServerLog(text.c_str());
}

void WritePluginLog(const char* text)
{
    // The plug-in log field is attached here when the screens exist.
    (void)text;
}

void WritePluginLogString(const std::string& text)
{
    WritePluginLog(text.c_str());
}
