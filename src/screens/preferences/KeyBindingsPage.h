// The key bindings page of the preferences.
#pragma once

#include <SDL/SDL_events.h>

class TextInputClass;

// Hands the page's rows out to the bindable functions, one column per group (the main menu's
// entries after its head, the plug-in's general and card functions, the 20 canned messages): each
// row's label names the function, its field edits and shows that binding; a group without
// functions takes no column and its heading is hidden, and the rows left over are hidden. Nothing
// before the page is built.
void RefreshKeyBindingsPage();
// True while the page is built and shows.
bool IsKeyBindingsPageShown();

// The page's key-capture fields' capture function (TextInputClass::SetKeyCaptureFunction): the
// key becomes binding index of the field's capture mode (1 main menu, 2 general function, 3 card
// function, 4 canned message). A key without a modifier is refused once a run with a warning; a
// keystroke bound elsewhere is taken from there with a warning that names the binding. The page
// is refreshed. False when the key was not taken.
bool CaptureKeyBinding(TextInputClass& field, const SDL_KeyboardEvent& event);
