// The key bindings page of the preferences.
#pragma once

#include <SDL/SDL_events.h>

class TextInputClass;

// Rewrites the page's labels and key texts from the state object's bindings. Nothing before the
// page is built.
void RefreshKeyBindingsPage();

// The page's key-capture fields' capture function (TextInputClass::SetKeyCaptureFunction): the
// key becomes binding index of the field's capture mode (1 main menu, 2 general function, 3 card
// function, 4 canned message). A key without a modifier is refused once a run with a warning; a
// keystroke bound elsewhere is taken from there with a warning that names the binding. The page
// is refreshed. False when the key was not taken.
bool CaptureKeyBinding(TextInputClass& field, const SDL_KeyboardEvent& event);
