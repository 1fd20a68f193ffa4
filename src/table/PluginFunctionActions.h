// The table actions that the plug-in's card and general functions run, found from the kind each
// function was bound as (plugin/Plugin.h); the buttons, the key bindings and the "/function"
// commands run a function through here.
#pragma once

class PluginClass;

// A plain action bound to a plug-in function (a button, a menu entry, a key).
using PluginCallback = void (*)();

// ---- The actions of a kind ----

// Apply action of card function kind 1..38; null for a kind without one (27..36 and others).
PluginCallback GetCardFunctionApplyAction(int kind);
// Mode action of card function kind 1..38 (arms the function as the table's click tool); null for a
// kind without one.
PluginCallback GetCardFunctionModeAction(int kind);
// Action of general function kind 1..21; null for others (22 binds by transfer slot).
PluginCallback GetGeneralFunctionAction(int kind);
// The transfer action of transfer slot 0..9; null beyond.
PluginCallback GetTransferAction(int slot);

// ---- The actions of a plug-in's functions ----

// Apply and mode action of card function i of plugin; null beyond the table or unbound.
PluginCallback GetCardFunctionCallback(const PluginClass& plugin, int i);
PluginCallback GetCardFunctionModeCallback(const PluginClass& plugin, int i);
// Action of general function i of plugin (a kind's, a transfer's or a built-in marking function's);
// null beyond the table or unbound.
PluginCallback GetGeneralFunctionCallback(const PluginClass& plugin, int i);
// Runs the apply action of card function i / the action of general function i of plugin; false
// when it ran, true when i is above 19 or nothing is bound.
bool RunCardFunction(const PluginClass& plugin, int i);
bool RunGeneralFunction(const PluginClass& plugin, int i);
// The same with the loaded plug-in, for the key dispatch; nothing without a plug-in.
void RunBoundGeneralFunction(int i);
void RunBoundCardFunction(int i);

// ---- Actions of table play that the functions bind ----

// EDITNOTE: opens or closes the Edit Notes window, whose field is the note the selection gets.
void EditNoteFunction();
// The general functions that turn all of the local player's cards to 0, 90, 180 or 270 degrees,
// here and on every other seat, each seat writing the line. Nothing for a spectator.
void RotateAllYourCardsTo0Function();
void RotateAllYourCardsTo90Function();
void RotateAllYourCardsTo180Function();
void RotateAllYourCardsTo270Function();
// Moves one card as transfer slot t (0..9) of the plug-in describes: from the top, the bottom or a
// random place of the performer's, a seated player's or a shared zone, to the top, the bottom or a
// random place of such a zone, or face up or down onto the table's centre; with its line here and
// the move to the other seats. Both ends are checked first: an empty seat, a zone that is not there
// or holds no card, or a spectator moves and writes nothing.
void RunPluginGeneralFunction(int t);
// The built-in marking functions: the table's marking mode on or off, and every marking cleared
// here and on the other seats (no line; nothing for a spectator).
void ToggleMarkingFunction();
void ClearArrowsFunction();
