// What a card shows (which image, which rotation) and its size on the table: one rule that the
// acting seat, the receiving seat and the table's drawing all use.
#pragma once

#include "core/LegacyOverrideSlot.h"

class ItemClass;

// The table view's card size in table units: the table view keeps it up to date; the defaults
// stand while there is no table view.
struct TableCardUnits
{
    float width = 0.23f;
    float height = 0.32f;
};
// The card units sizes follow from now on.
void SetTableCardUnits(const TableCardUnits& units);
const TableCardUnits& GetTableCardUnits();

// While on, the cards being drawn are the previews of carried cards (Ctrl shows the back, Alt
// the next rotation).
void SetIsDrawingCarriedCards(bool on);
bool GetIsDrawingCarriedCards();
// The card is a carried card's preview being drawn.
bool IsCarriedPreview(const ItemClass& card);

// The image a viewer sees: a card index (image face of that card, 0 its face, 1 its second
// image), -2 the current card back, or -3 the placeholder (the card's image is not loaded).
int GetImageToShow(const ItemClass& card, int& face);
// The image a card shows is a loaded face wider than high while the current back is not.
bool IsWideFaceOnNarrowBack(const ItemClass& card);
// The next rotation after rotation (0 to 3) for which the plug-in has a make-right card
// function; rotation itself when there is none.
int GetNextAllowedRotation(int rotation);
// The rotation to show: the next allowed one while the card is carried with Alt held.
int GetShownRotation(const ItemClass& card);

// The card's width and height on the table in table units.
float ComputeWidthOnTable(const ItemClass& card);
float ComputeHeightOnTable(const ItemClass& card);
// Stores both sizes and sets the elevation of a placed card (0.005).
void PrepareCardForTable(ItemClass& card);

// Where the legacy program's cards look otherwise: hooks that default to the program's own
// rules, replaced by the legacy program's parts (legacy/LegacyTable.cpp).
struct CardSizingLegacyOverrides
{
    // The image a card shows, given whether its back side is up and whether it is the carried
    // copy with Ctrl held: returns the card index whose image shows, -2 for the current back or
    // -3 for the placeholder, and sets face (0 the face, 1 the second image). Called with a
    // loaded plug-in. Null: the program's own choice.
    int (*imageToShow)(const ItemClass& card, bool backSide, bool ctrlPreview, int& face) = nullptr;
    // A card's size on the table (table units) along the width axis or the height one. Null: the
    // stored size, scaled by the card's image against the plug-in's reference back.
    float (*sizeOnTable)(const ItemClass& card, bool widthAxis) = nullptr;
};

// The legacy overrides card sizing follows from now on.
inline void SetCardSizingLegacyOverrides(const CardSizingLegacyOverrides& overrides)
{
    LegacyOverrideSlot<CardSizingLegacyOverrides>() = overrides;
}

inline const CardSizingLegacyOverrides& GetCardSizingLegacyOverrides()
{
    return LegacyOverrideSlot<CardSizingLegacyOverrides>();
}
