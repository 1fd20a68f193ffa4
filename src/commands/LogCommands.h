// The "/" command language of the game log: a line entered in the log input, chains of commands
// joined by ";/", and the one ordered table of command words that picks the action a command runs.
#pragma once

#include <string>

// A line entered in the log input: a text that begins with "/" runs as a command chain, any other
// text is the local player's chat line; an empty text does nothing.
void RunGameLogInput(const std::string& text);

// Empties the game log but for the line that says so ("/clear" and the main menu's "Clear Log").
void ClearGameLog();

// Runs a text of commands joined by ";/": at most 10 splits, every command but the last with the
// command-chain mark set, so that they act on the same selection. Overrides without chains (the
// legacy program's) run the text as one command.
void RunLogCommandChain(const char* text);

// Runs one command: nothing at all for a spectator, unless the overrides let spectators run commands
// (the legacy program's do); the first row of the overrides' table with a matching word runs its
// action; no row writes "Error: Log function undefined." ("Log function undefined." in the legacy
// program).
void RunLogCommand(const char* command);

// Runs one line of the plug-in's start-up file as a log command with the plug-in's mark: while it
// runs, a command that IsLogCommandRefusedFromPlugin refuses is not run and the plug-in log says
// so.
void RunLogCommandFromPlugin(const std::string& line);

// The first word of the table's row that command runs ("/draw" for "/d3"); null when no row
// matches.
const char* FindLogCommandRow(const char* command);
