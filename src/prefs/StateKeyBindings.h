// The state object's key-binding tables: the built-in and the plug-in's default bindings, and the
// search for a keystroke bound twice.
#pragma once

#include <SDL/SDL_events.h>

class StateClass;

// The plug-in's defaultbindings.xml when it exists and yields a binding, else the built-in
// bindings.
void SetDefaultKeyBindings(StateClass& state);
void SetBuiltInKeyBindings(StateClass& state);
// Reads plugins/<plugin>/defaultbindings.xml into the tables (ReadKeyBindings); returns how many
// bindings it stored.
int LoadPluginDefaultBindings(StateClass& state);
// Which table (1 main menu, 2 general, 3 card, 4 canned) holds another slot with the same
// keystroke as record, searched in that order, skipping (ownTable, ownIndex); index gets the slot.
// 0 and index -1 when none.
int FindKeyBindingConflict(StateClass& state, int& index, const SDL_KeyboardEvent& record, int ownTable, int ownIndex);
