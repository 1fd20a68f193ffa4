// The deck editor's list options: the display mode of the deck lists, the combining of reprints
// and the wheel lock of the lists.
#include "deck/DeckEditorOptions.h"

#include "core/MainViews.h"
#include "core/State.h"

void ToggleDeckListMode()
{
    if (gState->GetWidgets().deckEditor.deckLists[0] == nullptr)
        return;
    DeckListSettings& settings = gState->GetDeckListSettings();
    settings.displayMode = settings.displayMode != 0 ? 0 : 1;
}

void ToggleCombineReprints()
{
    DeckListSettings& settings = gState->GetDeckListSettings();
    settings.combineReprints = settings.combineReprints != 0 ? 0 : 1;
}

bool IsDeckEditorWheelLocked()
{
    return gState->GetCurrentScreen() == kDeckEditorView &&
           gState->GetProgramState().isDeckEditorWheelLocked;
}
