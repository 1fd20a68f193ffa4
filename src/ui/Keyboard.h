// Keyboard dispatch: the user's key bindings, the program-wide shortcuts and the Shift table that
// the text inputs type with. The key handlers themselves are declared with the mouse ones in
// ui/Input.h.
#pragma once

#include "ui/Object.h"

#include <SDL/SDL_events.h>

#include <vector>

// The bindings a key press matches, group by group, in the order they run.
struct KeyBindingMatches
{
    std::vector<int> mainMenu;  // every matching main-menu binding
    int generalFunction = -1;   // the first matching general function; -1 none
    std::vector<int> cardFunctions;
    std::vector<int> cannedMessages;
};

// The bindings that event (a press) matches: same key code (not 0) and the same Ctrl, Shift, Alt
// and Meta flags, left and right keys alike. Main-menu bindings up to the menu's entries, general
// and card functions up to the plug-in's counts, canned messages 0 to 19.
KeyBindingMatches FindKeyBindingMatches(const SDL_KeyboardEvent& event);

// Runs what a key press is bound to: main-menu binding 0 shows and starts game hosting, 1 shows
// and starts the join by address, any other binding i runs main-menu entry i + 1; then the first
// matching general function, every matching card function and every matching canned message.
// Nothing while the preferences view (which captures keys for its binding page) shows.
void RunKeyBindings(const SDL_KeyboardEvent& event);

// What the developer's Tab key runs; the screens install starting the lobby server. Nothing while
// none is installed.
void SetDeveloperHostKeyFunction(ObjectCallback function);

// The character Shift gives for c on a US keyboard; bits above the low byte pass unchanged, and
// codes without a shifted form come back as they are.
int ShiftedCharacter(int c);
