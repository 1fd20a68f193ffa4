// The deck editor window: two columns, the card preview over the filters on the left and the deck
// list panel over the library, card pool and deck details panels on the right.
#pragma once

class ViewportClass;

// Builds the whole window into the deck editor's view and fills the deck editor's handles.
void BuildDeckEditorWindow(ViewportClass* window);
// The left column: the card preview (CARDHEIGHT high) over the filter panel.
void BuildDeckEditorLeftColumn(ViewportClass* column);
// The right column: the deck list panel (DECKLISTHEIGHT high) over the lower stack.
void BuildDeckEditorRightColumn(ViewportClass* column);
// The three panels of the lower stack, one over the other; only the library is visible.
void BuildDeckEditorLowerStack(ViewportClass* stack);
