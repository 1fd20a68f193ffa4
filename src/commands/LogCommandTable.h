// The command language's table: rows of command words in their order, each with the action its
// command runs, and the overrides that pick the table and say how a line is read. The program's
// own hold unless the legacy program's parts install their own (legacy/LegacyCommands.cpp).
#pragma once

#include <span>

enum class Match {
    kWhole,   // the command is the word, case ignored
    kPrefix,  // the command begins with the word, case ignored (a word's final blank included)
    kExact,   // the command is the word, letter for letter
};

using CommandAction = void (*)(const char* command);

struct CommandRow
{
    static constexpr int kMaxWords = 8;
    const char* words[kMaxWords];
    Match match;
    CommandAction action;
};

struct LogCommandLegacyOverrides
{
    // Matching stops at the first row that matches.
    std::span<const CommandRow> rows;
    // A text of commands joined by ";/" runs them one by one; without chains it is one command.
    bool chains = true;
    // Whether a spectator's commands run.
    bool spectatorsRunCommands = false;
    // Whether the start-up files of commands (the program's and the plug-in's) are run.
    bool runsStartUpFiles = true;
};

// The legacy overrides RunLogCommand and RunLogCommandChain read from now on.
void SetLogCommandLegacyOverrides(const LogCommandLegacyOverrides& overrides);
const LogCommandLegacyOverrides& GetLogCommandLegacyOverrides();

// The switches of the state object that rows of both tables run.
void ToggleDeveloper(const char*);
void ToggleDisconnectMonitor(const char*);
void ToggleDisconnectAlarm(const char*);
