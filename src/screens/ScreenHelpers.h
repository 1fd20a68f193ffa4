// Small operations that the screens, the loaders and the game share: the plug-in's set list, a
// field reader for tab-separated card data, a search in a list of numbers and the main menu's
// deck reload. (The clipboard is platform/Clipboard.h, the version text core/DateText.h.)
#pragma once

#include <istream>
#include <string>

// The most names ReadSetList takes from one set list.
inline constexpr int kMaxSetListNames = 100;

// Reads plugins/<plugin>/setlist.txt: a count n, then n names (runs of characters without
// blanks). list becomes the names, each followed by a tab. The list may come from a peer, so
// the count is capped at kMaxSetListNames, a name longer than 511 characters or the end of the
// file ends the list, and the file is read within the text file size cap. Returns -1 (list
// empty) when the file cannot be opened or has no count, otherwise the number of names in list.
int ReadSetList(std::string& list);

// Empties text, then reads characters from stream, skipping CR and LF before the first kept one,
// until the delimiter (consumed), a CR or LF, or the end of the stream.
void ReadLineUntilBreak(std::istream& stream, std::string& text, char delimiter);

// The index of the first of the count values equal to value; -1 when there is none.
int FindValueIndex(const int* values, int count, int value);

// The main menu's "Reload recent deck": loads the most recent deck into the local player's seat
// (LoadRecentDeckForSeatFunction).
void LoadMostRecentDeckFunction();
