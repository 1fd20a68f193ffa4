// The table actions of the main menu.
#pragma once

// The turn and phase actions are table/TurnAndPhase.h's.
#include "table/TurnAndPhase.h"

// The main menu's revert and hidden-play functions; its save and load functions are
// table/SavedGame.h's SaveGameFunction and LoadSavedGameFunction.
void RevertToAutoSave1Function();
void RevertToAutoSave2Function();
void ToggleHiddenPlayMode();

// No table tool, no armed card function, every tool and function button deselected.
void ResetTableMouseMode();

// Asks the next frame for a screenshot (main-menu function 16).
void RequestScreenshot();

// ResetGameToStart, which puts the game model back to its start, is the game's (game/NewGame.h).

// Sets every player statistic of the listed player playerId to the plug-in's initial value.
void ResetPlayerStats(int playerId);

// Puts the plug-in's card named name (case ignored) on the table in front of the local player,
// with its log line, its message to the others and the spawn sound; a name the card list does not
// hold writes the not-found line, a full table its line. Nothing for a spectator.
void SpawnCardByName(const char* name);
