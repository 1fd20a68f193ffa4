// The deck editor's filter panel.
#include "screens/DeckEditorPanels.h"

// Least form: the filter rows arrive with the filters.
void BuildFilterPanel(ViewportClass*) {}
void TurnFiltersOffFunction() {}
