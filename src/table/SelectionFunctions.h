// The card functions on the selected cards of the table and of both zone viewers, which the
// plug-in's card functions, the key bindings and the menus run. Nothing for a spectator.
#pragma once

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
// The Edit Notes field's text becomes the note of the selected cards (erase: they lose their
// notes); the table's changes are logged and sent, the mouse mode ends, and the "cardedit" sound
// plays when any card changed.
void SetNotesOnSelectionFunction(bool erase);
// How many cards are selected on the table and in both zone viewers.
int CountSelectedCards();
// The right click on a card-function button: the table's tool modes end and the button under
// the mouse toggles; switched on, it arms kind as the table's click tool. Switched off, the kind
// stays armed until Escape or the space bar.
void ArmCardFunctionTool(int kind);
// SPAWNCARD: puts a blank card on the table in front of the local player.
void SpawnCardFunction();
