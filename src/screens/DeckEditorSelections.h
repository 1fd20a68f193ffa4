// The deck editor's selected list lines, as the editor's lists and the widgets clear them (the
// widgets through their hook table, ui/UiHooks.h).
#pragma once

// Which list's selection ClearDeckEditorSelections keeps.
enum DeckEditorSelectionKeep {
    kKeepNoSelection = -1,
    kKeepDeckSelection = 0,
    kKeepLibrarySelection = 1,
    kKeepCardPoolSelection = 2,
    kKeepTokenSelection = 3,
};

// Drops the selected line of every deck editor list but the one keep names: the deck-zone lists,
// the library, the card pool and the tokens list; -1 drops them all. Lists not built are skipped.
void ClearDeckEditorSelections(int keep);
