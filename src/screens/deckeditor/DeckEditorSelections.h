// The deck editor's selected list lines, as the editor's lists and the text inputs clear them (the
// inputs through the focus function their builders give them).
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
// Drops the selected line of every deck editor list: the text inputs' focus function, so that
// typing never acts on a list line selected before.
void ClearAllDeckEditorSelections();
