// The deck editor's selected list lines, as the widgets clear them through their hook table
// (ui/UiHooks.h).
#pragma once

// Drops the selected line of the deck editor's list which (a deck-zone list); -1 of every list:
// the deck-zone lists, the library, the card pool and the third list. Nothing before the deck
// editor's lists are built.
void ClearDeckEditorSelections(int which);
