// The deck editor's deck list panel: the deck-zone lists, their tabs and the deck's buttons.
#include "screens/DeckEditorPanels.h"

// Least form: the deck-zone lists and their buttons arrive with the deck list panel.
void BuildDeckListPanel(ViewportClass*) {}
void ShowDeckZoneList() {}
void UpdateDeckEditorButtons() {}
void RefreshDeckEditorState() {}
void UpdateDeckZoneTabCaptions() {}
void AddCardToCurrentDeckZone(int) {}
void RemoveCardFromCurrentDeckZone(int) {}
void AddCardUpToCount(int, int) {}
void PasteCardList(bool) {}
void RefreshDeckLoadSelectors() {}
void RefreshRecentDeckSelector() {}
void RefreshDeckNameField() {}
