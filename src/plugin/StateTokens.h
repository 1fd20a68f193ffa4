// The state object's token selector, filled from the plug-in's recent tokens and read back into
// them; each does nothing when the selector does not exist.
#pragma once

class StateClass;

// Clears the selector and adds each non-empty token name of the plug-in not yet in it.
void FillTokenSelector(StateClass& state);
// The plug-in's token list emptied, then every selector label appended.
void ReadTokenSelectorIntoPlugin(StateClass& state);
