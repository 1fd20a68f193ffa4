// The deck editor's list options: the display mode of the deck lists, the combining of reprints
// and the wheel lock of the lists.
#pragma once

// Inverts the deck lists' display mode and applies it to every deck-zone list; nothing before the
// deck editor is built.
void ToggleDeckListMode();

// Inverts DECKLISTCOMBINEREPRINTS; the deck lists that would merge their reprint rows and the
// toggle that shows it arrive with the deck editor.
void ToggleCombineReprints();

// True while the deck editor shows and its wheel lock is on: then no list scrolls by the wheel
// (the spreadsheets' wheel lock, SpreadSheetClass::SetWheelLockFunction).
bool IsDeckEditorWheelLocked();
