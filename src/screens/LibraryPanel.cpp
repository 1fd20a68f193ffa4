// The deck editor's library panel: quick search, format, the library list and its buttons.
#include "screens/DeckEditorPanels.h"

// Least form: the library list arrives with the library panel.
void BuildLibraryPanel(ViewportClass*) {}
void UpdateLibraryCounts() {}
void UpdateLibraryButtons() {}
