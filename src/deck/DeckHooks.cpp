// The deck subsystem's hook table, every hook missing until the program's wiring or a test
// installs it.
#include "deck/DeckHooks.h"

DeckHooks gDeckHooks;
