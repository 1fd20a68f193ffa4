// The deck editor's selected list lines, as the widgets clear them.
#include "screens/deckeditor/DeckEditorSelections.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/deckeditor/TokenSpreadSheet.h"

// Each list is tested against keep on its own, so kKeepLibrarySelection still clears the deck-zone
// lists, the card pool and the tokens. kKeepNoSelection is -1 and matches none of the tests.
void ClearDeckEditorSelections(int keep)
{
    DeckEditorWidgets& editor = GetWidgets().deckEditor;
    if (keep != kKeepDeckSelection)
        for (DeckListSpreadSheetClass* list : editor.deckLists)
            if (list != nullptr)
                list->ClearListSelection();
    if (keep != kKeepLibrarySelection && editor.libraryList != nullptr)
        editor.libraryList->ClearListSelection();
    if (keep != kKeepCardPoolSelection && editor.cardPoolList != nullptr)
        editor.cardPoolList->ClearListSelection();
    // The tokens list's handle stands beside deckEditor in the shared widgets, not inside it, and
    // needs its own null test.
    TokenSpreadSheetClass* tokens = GetWidgets().tokenList;
    if (keep != kKeepTokenSelection && tokens != nullptr)
        tokens->ClearListSelection();
}

void ClearAllDeckEditorSelections()
{
    ClearDeckEditorSelections(kKeepNoSelection);
}
