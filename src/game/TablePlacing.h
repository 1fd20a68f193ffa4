// Where a card put on the table lands: the table's grid and the nudge off the cards already
// there, the same on the seat that puts it down and on every seat that receives it.
#pragma once

class GameClass;
class ItemClass;

// The plug-in's grid step; 0.03 without a plug-in or a step of its own.
float PluginGridSize();
// The step of the grid cards land on: the edition's fixed one, else the plug-in's.
float TableGridSize();

// True when no card of game's table lies within a grid step of (x + dx, y + dy), which x and y
// then become; false leaves them.
bool TryTableGridSpot(GameClass& game, float dx, float dy, float& x, float& y);
// Moves (x, y) to the nearest free grid spot, ring by ring around it ((0, 0) when 30 rings are
// full), unless the game's legacy overrides move it their own way.
void NudgeToFreeTableSpot(GameClass& game, float& x, float& y);
// Lays card on game's table where it says, nudged off the other cards unless cards may cover each
// other, with the table's next list id; it is in no other place.
void LayCardOnTable(GameClass& game, ItemClass card);
