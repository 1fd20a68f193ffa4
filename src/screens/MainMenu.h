// The main menu bar: the main menu pull-down, the view tabs and the right-area toggle. The
// main-menu function table itself (GetMainMenuFunction) is declared in core/MainMenuServices.h.
#pragma once

#include "core/MainMenuServices.h"

#include <string>

class ViewportClass;

// Rows 0 to 22 of the main-menu function table.
inline constexpr int kNumMainMenuEntries = 23;

// Builds the main menu bar's widgets into the main menu layer (a viewport over the whole window):
// the bar, the pull-down, the five view tabs with their marks, the download stop button and the
// right-area toggle; the layer is made visible without a background.
void BuildMainMenu(ViewportClass* layer);

// The earlier program's pull-down entries (19 of them), as GetMainMenuFunction: sets label and
// returns the action; any other index gives an empty label and no action.
MainMenuFunction GetEarlierMainMenuFunction(int index, std::string& label);
