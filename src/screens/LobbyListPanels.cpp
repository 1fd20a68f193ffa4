#include "screens/LobbyListPanels.h"

// The lobby columns are filled by their own builders; until then they stay empty.
void BuildPlayerInfoPanel(ViewportClass*) {}
void BuildPlayerListPanel(ViewportClass*) {}
void BuildGameListPanel(ViewportClass*) {}
void FitPlayerInfoColumn() {}
void FitPlayerListColumn() {}
void FitGameListColumn() {}
