// The actions that the plug-in's card and general functions bind. They are table play's game
// actions; the plug-in calls them only through the callbacks it stores.
#pragma once

#include "plugin/Plugin.h"
#include "ui/InputServices.h"

#include <string>

// ---- Actions of table play bound by the functions ----

// EDITNOTE: edits the note of the selected card.
void EditNoteFunction();
// TURNOVER, TOGGLETURNALLIMMUNITY, CHANGEOWNER and HOVER on the selected cards.
void TurnOverSelectionFunction();
void ToggleTurnAllImmunitySelectionFunction();
void ChangeOwnerSelectionFunction();
void HoverSelectionFunction();
// CLEARCARD: clears counters, notes and marks of the selected cards.
void ClearSelectedCardsFunction();
// MAKERIGHT kinds 5..8: rotates the selected cards to 0, 90, 180 or 270 degrees.
void RotateSelectionFunction(int kind);
// Counter kinds 9..26 on the selected cards.
void ApplyCardFunctionToSelection(int kind);
// Arms card function kind as the table's click tool.
void ArmCardFunctionTool(int kind);
// General function actions.
void DrawOneCardFunction();
void DrawCardToTableFunction();
void FlipCoinFunction();
void RollDieOfSidesFunction(int sides);
void SpawnCardFunction();
void RotateAllYourCardsTo0Function();
void RotateAllYourCardsTo90Function();
void RotateAllYourCardsTo180Function();
void RotateAllYourCardsTo270Function();
void PreviousPhase();
void NextPhase();
void PreviousTurn();
void NextTurn();
// Moves cards as transfer slot t of the plug-in describes.
void RunPluginGeneralFunction(int t);
// Switches the table's marking mode on or off.
void ToggleMarkingFunction();
// ClearArrowsFunction, which clears the table's marking lines, is declared with the input
// dispatch's services.

// ---- The callbacks a function kind binds ----

// Apply action of card function kind 1..38; null for a kind without one (27..36 and others).
PluginCallback GetCardFunctionApplyAction(int kind);
// Mode action of card function kind 1..38; null for a kind without one.
PluginCallback GetCardFunctionModeAction(int kind);
// Action of general function kind 1..21; null for others (22 binds by transfer slot).
PluginCallback GetGeneralFunctionAction(int kind);
// The transfer action of transfer slot 0..9; null beyond.
PluginCallback GetTransferAction(int slot);

// The card function kinds that carry two position numbers: EDITNOTE places the note, and the
// add-counter kinds place the counter of colour 1..9 that they add.
// Counter colour 1..9 of an add-counter kind; 0 for every other kind.
int GetAddCounterColour(int kind);
bool HasCardFunctionPosition(int kind);

// Card function kind (1..37) of a keyword-form card function keyword, compared exactly; 0 for
// any other keyword.
int GetCardFunctionKindOfKeyword(const std::string& keyword);
// General function kind (1..21) of a keyword-form general function keyword other than a transfer,
// compared exactly; 0 for any other keyword.
int GetGeneralFunctionKindOfKeyword(const std::string& keyword);
