// The small actions of the deck editor and the seats beside loading a deck into a game: opening
// the deck file into the editor, the most recent deck and the zone mat.
#pragma once

// Most entries the deck editor's recent-deck pull-down shows.
inline constexpr int kMaxRecentDeckEntries = 50;

// Puts name at the top of the recent decks, writes the plug-in's recent decks file and refills
// the seat menus' recent-deck lists and the deck editor's recent-deck pull-down.
void AddRecentDeck(const char* name);
// Refills the deck editor's recent-deck pull-down from the recent decks, most recent first;
// nothing before the deck editor is built.
void FillRecentDeckSelector();
// The deck name field shows the current deck name without ".txt" or ".dek"; nothing without the
// field.
void RefreshDeckNameField();
// Reads the deck the state names (the plug-in's decks/ folder) into the deck being edited and
// shows it in the editor; a deck that cannot be read returns to the game table with
// "Error: can't open deck:" and the name. False when it could not be read.
bool OpenDeckFile();
// The message box that says there is no recent deck yet and how to find or make one.
void ShowNoRecentDecksMessage();
// Opens the deck chosen in the deck editor's recent-deck pull-down (without the pull-down the most
// recent deck) and shows its name in the deck name field; with none a message box tells how to
// find or make one.
void LoadRecentDeck();
// Loads the state's zone mat as the zone background, selects it in the zone background pull-down,
// takes the recent zone backgrounds from it, writes the preferences and returns to the table.
void ApplyZoneMatImage();
// The zone background pull-down's callback: its list becomes the recent zone backgrounds and the
// chosen (first) entry the zone background, then ApplyZoneMatImage.
void ZoneMatSelectorFunction();
