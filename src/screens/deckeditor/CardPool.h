// The card pool beside the deck being edited: how many copies of a card the deck zones and the
// pool hold, the deck check against the pool, packs opened into the pool, and the pool files.
#pragma once

#include <vector>

class DeckListSpreadSheetClass;

// The deck editor's card pool list; null before the deck editor is built.
DeckListSpreadSheetClass* CardPoolList();

// ---- Counting ----

// The sum of the counts of every deck-zone list's rows whose card name is name, case aside.
int CountCardInDeck(const char* name);
// The same over the card pool's rows; 0 without a pool list.
int CountCardInCardPool(const char* name);
// True when the deck holds copies of name and the pool fewer.
bool IsCardShortInCardPool(const char* name);
// True while the card pool panel is shown and a card of some deck zone is short in the pool.
bool DeckHasCardsNotInPool();

// ---- The deck check ----

// Removes n copies of name from the deck-zone lists: each pass takes one copy from every zone
// that holds one, from the last zone to the first (a sideboard gives up its copies first), until
// n are gone or a pass finds none. The lists touched are re-sorted.
void RemoveCardCopiesByName(int n, const char* name);
// For each row of the first deck zone, last row first: the copies the deck holds beyond what the
// pool holds are removed (RemoveCardCopiesByName). Copies in the other zones count, but only the
// first zone's cards are checked.
void RemoveDeckCardsNotInPool();

// ---- Packs ----

// Opens n packs of the plug-in's pack definition pack and adds every generated card that is a
// valid card to the pool list, the last generated first. Returns those cards in the order they
// were generated; none for a pack index out of range, an empty definition, n below 1, room for
// the cards that cannot be had, or without a pool list.
std::vector<int> OpenPacksIntoCardPool(int pack, int n);

// ---- Files ----

// Reads the file at path into the pool list, as a plain list when name ends in ".txt" and as a
// deck file when it ends in ".dek" (case aside); the pool becomes the deck's first zone when the
// file holds a card. True when the file was read and held a card; false for another ending, a
// file the reader refused (it wrote its game-log line) or one without cards; the pool is then
// unchanged.
bool ReadCardPoolFile(const char* path, const char* name);
// Writes the pool's rows (every row, or the shown rows in their order) into the first zone of a
// new deck and saves it as a deck file (asList false) or a plain list in the plug-in's cardpools/
// folder under name. True when the file was written.
bool WriteCardPoolFile(const char* name, bool shownOnly, bool asList);
