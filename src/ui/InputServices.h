// What the key dispatch asks of the plug-in. Each is defined by its owner; until an owner is built
// its entry does the least that keeps the dispatch whole.
#pragma once

// ---- Plug-in ----

// The plug-in's back visibility setting (4: Shift switches the card drawing in the game view).
int GetPluginBackVisibility();
// The numbers of the plug-in's general and card functions; 0 without a plug-in.
int GetPluginNumGeneralFunctions();
int GetPluginNumCardFunctions();
// Runs the callback bound to the plug-in's general (or card) function i; nothing without a
// plug-in.
void RunBoundGeneralFunction(int i);
void RunBoundCardFunction(int i);
// The clearing of the table's marking lines.
void ClearArrowsFunction();
