// A new game and the table reset: the model back to its start from the plug-in's definition,
// for every seat or for this one.
#pragma once

class GameClass;

// Shared zones, every player's empty zones, no seats, an empty table, statistics at their
// initial values, no deck names, turn and phase 0. No log line, no message.
void ResetGameToStart();
// Resets the game for every seat, seats the players again and loads the plug-in's start
// position when it has one. Nothing for a spectator.
void NewGame();
// Empties the table for every seat. Nothing for a spectator.
void ClearTable();
// Empties this side's table: every card, the marks and lines, the table tool.
void ClearTableContents();
// Empties every game zone of every listed player.
void ClearAllPlayerZones();
// Empties game's table and every zone of every deck, on this seat only.
void ClearTableAndEveryZone(GameClass& game);
// The saved game this seat loaded is shared: the players who left drop off the zones'
// visible-to lists, the notices tell the views, and the whole game goes to the other seats after
// the notice that a saved game arrives.
void ShareLoadedGame();
