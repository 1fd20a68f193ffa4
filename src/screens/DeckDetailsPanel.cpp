// The deck editor's deck details panel, saving and the deck's recent list.
#include "screens/DeckEditorPanels.h"

// Least form: the details fields and the save arrive with the details panel.
void BuildDeckDetailsPanel(ViewportClass*) {}
void ToggleDeckDetailsFunction() {}
void SaveDeckFunction() {}
void ExportDeckAsTextFunction() {}
void CopyDeckToClipboardFunction() {}
void OpenRecentDeckTiledFunction() {}
void LoadDeckFromUrlFunction() {}
