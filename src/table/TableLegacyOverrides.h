// Where the legacy program's table behaves otherwise: hooks that default to the program's own
// ways, replaced by the legacy program's parts (legacy/LegacyTable.cpp).
#pragma once

#include "core/LegacyOverrideSlot.h"

#include <string>

class ItemClass;

struct TableLegacyOverrides
{
    // ---- Drawing cards ----
    // Draws a visible card's counters over the card's rectangle at depth, at the table's zoom,
    // from the far side when opposite. Null: the program's own counters.
    void (*drawCounters)(const ItemClass& card, float left, float bottom, float depth, float width, float height,
                         float zoom, bool opposite) = nullptr;

    // ---- Zone menus ----
    // Builds the zone menus in place of the player zone menu and the zone viewers' card menu.
    // Null: those two.
    void (*buildZoneMenus)() = nullptr;
    // Opens the menu of a right click on a zone viewer, horizontal or not, over a card or not.
    // Null: the zone's or the card's menu, on the zone that the viewer shows.
    void (*openZoneViewerMenu)(bool horizontal, bool onCard) = nullptr;
    // "Discard X at Random" of count cards from owner's zone (the clicked one) onto your discard
    // pile. Null: one move of that many random cards.
    void (*discardAtRandom)(int owner, int zone, int count) = nullptr;
    // The log line refusing to shuffle owner's zone again, already shuffled. Null: the program's.
    std::string (*alreadyShuffledLine)(int owner, int zone) = nullptr;

    // ---- The turn ----
    // The turn one on (step 1), one back (-1) or back to 0 (step 0), logged, sent and autosaved.
    // Null: the turn set as SetTurn sets it.
    void (*stepTurn)(int step) = nullptr;
};

// The legacy overrides the table follows from now on.
inline void SetTableLegacyOverrides(const TableLegacyOverrides& overrides)
{
    LegacyOverrideSlot<TableLegacyOverrides>() = overrides;
}

inline const TableLegacyOverrides& GetTableLegacyOverrides()
{
    return LegacyOverrideSlot<TableLegacyOverrides>();
}
