// The deck editor's selected list lines, as the widgets clear them.
#include "deck/DeckEditorSelections.h"

void ClearDeckEditorSelections(int which)
{
    // Least form: the deck editor's lists arrive with the deck editor.
}
