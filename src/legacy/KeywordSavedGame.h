// The legacy program's saved games: one "KEY:value" line per value, players named by their seats,
// cards by their index in the card database (reveal slots by their names). The file is read into
// the same document the tagged form reads into, so restoring, autosaves, "/save" and "/load" are
// table/SavedGame's.
#pragma once

#include <string>
#include <string_view>

struct SavedDocument;

inline constexpr const char* kKeywordLoadError =
    "Error loading saved game.  Make sure your \"saved\" directory is present.";

// The keyword file of the running game.
std::string SaveGameAsKeywords();
// Reads a whole keyword file into document, seats resolved against the players seated now. False
// for a damaged file: a line that is no "KEY:value", a number that does not read as one, a count
// out of range, or a card or count key missing below the count that promises it (a cut file).
bool LoadGameFromKeywords(std::string_view file, SavedDocument& document);

// Makes saves, autosaves and loads use the keyword form (the legacy program's start-up).
void InstallKeywordSavedGames();
