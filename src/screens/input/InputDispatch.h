// The program's input dispatch: the entry points through which the event pump hands every mouse
// and key event on. x and y are SDL's window coordinates (y counted from the top); each handler
// turns y into a distance from the bottom and stores the position as the state's mouse position,
// hands the event to the widgets (ui/Input.h) and does the program-wide work no single widget owns
// (window moves, table tools, tiled zoom, tooltips, the cursor, the card viewers), the user's key
// bindings and the program-wide shortcuts.
#pragma once

#include "ui/widgets/Object.h"

#include <SDL/SDL_events.h>

#include <vector>

// Buttons 1 to 3 pressed or released.
void HandleMouseButton(const SDL_MouseButtonEvent& event, int x, int y);
// The wheel: button 5 pressed (down) or button 4 released (up).
void HandleMouseWheel(const SDL_MouseButtonEvent& event, int x, int y);
// Motion with no button held.
void HandleMouseHover(int x, int y);
// Motion with a button held.
void HandleMouseDrag(int x, int y);

// A key pressed or released (and the key repeat of the main loop).
void HandleKeyDown(const SDL_KeyboardEvent& event, int x, int y);
// A key pressed while one of F1 to F8 is held.
void HandleFunctionKey(const SDL_KeyboardEvent& event, int x, int y);

// ---- Key bindings ----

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

// ---- Developer keys ----

// The developer keys of a press (the developer switch is on): every line of the key runs, in
// order: '1' the plug-in version message and the decks' visibility, Escape the proxy relay switch,
// 'c' the proxy-need test, 'k' the lobby connection from the server view's fields, 'g' and 'u' the
// lobby's game list, '2' and '3' the game client's and host's connection, '4' the zone list's
// selection, '5' and 'p' the decks in play, '6' the listener's connections and the shared zones,
// '7' the plug-in's cards, '8' the listener's addresses, '9' the lobby's clients, '0' its members,
// Tab the lobby server. The legacy program has only Escape, '4', Tab and its own digits.
void RunDeveloperKey(const SDL_KeyboardEvent& event);
// What the developer's Tab key runs; the screens install starting the lobby server. Nothing while
// none is installed.
void SetDeveloperHostKeyFunction(ObjectCallback function);
// What a developer's digit key (0 to 9) runs in place of the program's own lines for it: the
// legacy program's network tests. Null puts the program's own back.
void SetDeveloperDigitKeyFunction(int digit, ObjectCallback function);
// The developer's '$': five test rows (the database's first cards, one to five copies) in the
// selected deck zone's list.
void FillSelectedDeckListWithTestRows();

// ---- Carried cards ----

// Makes count (at least one) the number of carried cards: copies of the first carried card, each a
// new card id of the local player, are added at the end, or the last ones are put down.
void SetCarriedCardCount(int count);
