// The deck editor's list options: the display mode of the deck lists (the legacy program's
// auto-sort), the combining of reprints, the lists' sort keys and the wheel lock of the lists.
#pragma once

class DeckListSpreadSheetClass;
class SpreadSheetClass;

// Inverts the deck lists' display mode and applies it to every deck-zone list and to its toggle;
// nothing before the deck editor is built. In the legacy program the mode is the auto-sort
// (DECKLISTISAUTOSORT): off keeps a list's rows in the order they were added.
void ToggleDeckListMode();
// Whether the deck-zone lists sort their rows: always in the later program, with the auto-sort in
// the legacy one.
bool AreDeckListsSorted();
// Gives list its comparator (CompareDeckListRows of its deck zone) when sorted, none otherwise.
void SetDeckListSorting(DeckListSpreadSheetClass& list, bool sorted);

// Inverts DECKLISTCOMBINEREPRINTS and shows it on the "Combine reprints" toggle; when it becomes
// on, every deck-zone list merges its rows of one card name.
void ToggleCombineReprints();

// qsort's order of rows a and b of a deck editor list: its columns in rank order, each in its own
// direction, counts compared as numbers and other text without regard to case.
int CompareSortedRows(SpreadSheetClass& list, int rowA, int rowB);

// Orders list by four saved sort keys: k above 0 sorts column k - 1 ascending, below 0 column
// -k - 1 descending, 0 names no column. The first key ends as the primary one.
void ApplySortKeys(SpreadSheetClass& list, const int keys[4]);

// True while the deck editor shows and its wheel lock is on: then no list scrolls by the wheel
// (the spreadsheets' wheel lock, SpreadSheetClass::SetWheelLockFunction).
bool IsDeckEditorWheelLocked();
