// The selected lines of the deck editor's lists.
#include "deck/DeckEditorSelections.h"

void ClearDeckEditorSelections(int which)
{
    // Least form: the deck editor's lists arrive with the deck editor.
}
