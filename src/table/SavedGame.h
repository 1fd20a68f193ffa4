// Saved games and autosaves: the game written to a tagged text file below the plug-in's folder
// and read back, the two rotating autosaves, and the plug-in's start position. Paths are relative
// to plugins/<plug-in>/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SavedDocument;

inline constexpr const char* kSavedGamePath = "saved/SavedGame.txt";
inline constexpr const char* kAutoSave1Path = "saved/AutoSave1.txt";
inline constexpr const char* kAutoSave2Path = "saved/AutoSave2.txt";
inline constexpr const char* kStartPositionPath = "saved/start.txt";

// The largest saved game the program writes, and so the largest it reads back: the biggest game
// it is made to keep, every name and note at its longest (about 23 MB; SavedGame.cpp derives it).
// A larger game is not saved, with a line that says so.
extern const int64_t kSavedGameCap;
// The cards in zones, shared zones and reveal slots that such a game holds besides a full table.
inline constexpr int kSavedGameCardBudget = 20000;

// plugins/<plug-in>/ followed by path.
std::string GetPluginFilePath(const char* path);

// The saved-game document of the running game (lines end in CR LF; names and notes escaped).
std::string ComposeSavedGame();

// The form of the saved-game files. Empty entries keep the tagged form above; the legacy program
// installs its own at start-up.
struct SavedGameForm
{
    // The file's text for the running game.
    std::string (*compose)() = nullptr;
    // Fills document from a whole file; false for one that is not a whole saved game of the form.
    bool (*parse)(std::string_view file, SavedDocument& document) = nullptr;
    // Written when a load finds no file, or one parse refuses.
    const char* loadMissingError = nullptr;
    const char* loadFormatError = nullptr;
    // Says the save announcement here and on the other seats; empty: a game-log line here and a
    // log line to the others.
    void (*announce)(const std::string& line) = nullptr;
};
extern SavedGameForm gSavedGameForm;

// Whether a saved game keeps a table card's counters of colour (0 to 9): the plug-in's colours.
bool IsSavedCounterEnabled(int colour);

// Writes the game to path, replacing the file only once the new one is complete. Nothing without
// a plug-in or for a spectator (false). With announce, success writes "<name> saves the game as
// <file>." here and on the other seats, and a failure writes the save error. True when saved.
bool SaveGame(const char* path, bool announce);
// SaveGame with the announcement.
void SaveGameToFile(const char* path);
// The main menu's "Save Game" and "/save" without a name.
void SaveGameFunction();

// Replaces the game with the file's contents. The whole file is read and checked first: a missing
// file, one without "<save>" or "</save>", an element without its closing tag, a number outside
// the int range, or more cards in a zone or on the table than they hold (game/CardLimits.h) leaves
// the game as it was and writes the load error (never for the start file).
// True when the game was loaded.
bool LoadSavedGame(const char* path);
// The main menu's "Load Saved Game" and "/load" without a name.
void LoadSavedGameFunction();
// A new game's start position: saved/start.txt when the plug-in has one, without a line.
void LoadStartPosition();

// The new first autosave is written whole beside the first, as saved/AutoSave1.txt.new, before the
// pair rotates.
inline constexpr const char* kNewAutoSaveSuffix = ".new";

// Rotates the autosaves of the plug-in folder pluginFolder ("plugins/<plug-in>/") once a new
// first autosave stands beside the first: saved/AutoSave2.txt becomes what saved/AutoSave1.txt
// holds (a second name of the same file), then the new one takes saved/AutoSave1.txt's place. At
// every moment each name holds a whole autosave, and a rotation a crash cut short ends the same
// when run again, as start-up does. False when there is no new autosave or it could not take its
// place; silent.
bool RotateAutoSaves(const std::string& pluginFolder);
// The autosave after a local turn or phase change: the new first autosave is written completely
// beside the first, then the autosaves rotate. True when written.
bool AutoSaveGame();
// RevertToAutoSave1Function and RevertToAutoSave2Function, the main menu's entries, are declared
// with table play's main-menu actions.

// True for a name "/save" and "/load" may use: not empty, no "/", "\\", "..", ":" or control
// character, not beginning with "." or a blank.
bool IsPlainSaveName(const std::string& name);
// "/save name" and "/load name": saved/<name>.txt; a name that is not plain writes the syntax
// line instead. True when saved / loaded.
bool SaveNamedGame(const std::string& name);
bool LoadNamedGame(const std::string& name);
