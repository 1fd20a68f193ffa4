// The deck editor's card pool panel and the card pool and packs mode.
#include "screens/DeckEditorPanels.h"

// Least form: the card pool list arrives with the card pool panel.
void BuildCardPoolPanel(ViewportClass*) {}
void ToggleCardPoolModeFunction() {}
void UpdateCardPoolCounts() {}
void SetVerifyButtonWarning() {}
