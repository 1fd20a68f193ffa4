// Drawing one card item on the table: which image a viewer sees, the card's size on the table,
// its rectangle for the colour pick, and the picture with its outline, name, marks and counters.
#pragma once

#include "core/EditionTraits.h"

class ItemClass;

// The image a viewer sees: a card index (image face of that card, 0 its face, 1 its second
// image), -2 the current card back, or -3 the placeholder (the card's image is not loaded).
int GetImageToShow(const ItemClass& card, int& face);
// The image a card shows is a loaded face wider than high while the current back is not.
bool IsWideFaceOnNarrowBack(const ItemClass& card);
// The rotation to show: the next allowed one while the card is carried with Alt held.
int GetShownRotation(const ItemClass& card);
// The card's width and height on the table in table units.
float ComputeWidthOnTable(const ItemClass& card);
float ComputeHeightOnTable(const ItemClass& card);
// Stores both sizes and sets the elevation of a placed card (0.005).
void PrepareCardForTable(ItemClass& card);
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

// While on, the cards being drawn are the previews of carried cards (Ctrl shows the back, Alt
// the next rotation).
void SetIsDrawingCarriedCards(bool on);
bool GetIsDrawingCarriedCards();

// The plug-in seats everybody on one side of the table; the earlier program has no such setting.
bool GetIsSittingOnSameSide();
// The steepest table angle in degrees.
inline float MaxTableAngle()
{
    return GetEditionTraits().maxTableAngle;
}

// The next rotation after rotation (0 to 3) for which the plug-in has a make-right card
// function; rotation itself when there is none.
int GetNextAllowedRotation(int rotation);
