// Drawing one card item on the table: its rectangle for the colour pick, and the picture with its
// outline, name, marks and counters. Which image a card shows and its size are game/CardSizing.h's.
#pragma once

#include "core/EditionTraits.h"
#include "game/CardSizing.h"

class ItemClass;

// A new card of the plug-in's card index cardIndex, owned and controlled by the local player, with
// a new game id of his.
ItemClass MakeOwnNewCard(int cardIndex);

// Places, draws or picks one table card (modes of the table view: 0 draw, 2 pick colour, 4 hit
// test at window point (x, y)); hoveringPass is the second pass that puts hovering cards on top.
// A card of a hidden controller is left out; one whose controller has left the game is given
// back to its owner first. Returns 1 when a hit test hits, else -1.
int DrawCardPulse(ItemClass& card, int mode, int x, int y, bool hoveringPass);
// Draws the card at that rectangle and depth (view units of the table).
void DrawCardAt(ItemClass& card, float left, float bottom, float depth, float width, float height, bool hoveringPass);

// The plug-in seats everybody on one side of the table; the legacy program has no such setting.
bool GetIsSittingOnSameSide();
// The steepest table angle in degrees.
inline float MaxTableAngle()
{
    return GetEditionTraits().maxTableAngle;
}
