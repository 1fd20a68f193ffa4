// The deck being edited and the deck editor's widgets: the deck-zone lists and the details fields,
// each filled from the other; and the file browser's preview of a deck.
#pragma once

class DeckClass;
class TextFieldClass;

// Rebuilds deck from the deck editor's deck-zone lists; the kept cards, which no list shows, stay
// with their deck zones. While the editor has not built every list the deck only matches its
// zones to the plug-in (it is then the only copy of what is edited).
void CopyDeckFromDeckLists(DeckClass& deck);
// Shows deck in the deck editor's deck-zone lists; lists of a deck not matched to the plug-in are
// emptied.
void FillDeckLists(const DeckClass& deck);
// Takes deck's meta values from the deck details fields; "game" is the plug-in's name.
void FillDeckMetaFromEditor(DeckClass& deck);
// Shows deck's meta values in the deck details fields, then the automatic values that are on.
void ShowDeckDetailsInEditor(const DeckClass& deck);
// Fills field with the file browser's preview of deck: headings, and "countx " entries that refer
// to the first printing of each name.
void WriteDeckPreviewText(const DeckClass& deck, TextFieldClass& field);
