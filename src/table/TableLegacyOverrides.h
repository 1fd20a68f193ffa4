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

    // ---- Reveal slots ----
    // The log line of a reveal slot that actor filled or changed. Null: the program's.
    std::string (*revealLine)(int actorId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                              int count) = nullptr;

    // ---- The turn ----
    // The turn one on (step 1), one back (-1) or back to 0 (step 0), logged, sent and autosaved.
    // Null: the turn set as SetTurn sets it.
    void (*stepTurn)(int step) = nullptr;

    // ---- Switches of the table and zone viewers ----
    // Some table and deck actions write a trace line to standard output.
    bool printsActionTraces = false;
    // A zone card's step along the viewer is its slot's size, not the card back's shape.
    bool zoneStepFromSlot = false;
    // A wide face on a narrow back is drawn on the table a quarter turn back.
    bool turnsWideFaces = false;
    // Cards snap to the grid's lines whatever the plug-in asks, not to its cells' centres.
    bool snapsToGridLines = false;
    // Shift pressed over the table switches the table's draw flag.
    bool shiftTogglesTableDrawFlag = true;
    // The playmat keeps its own size and zoom switch and turns by its own setting, not the table's flip;
    // the seats' avatars stand at its edge.
    bool playmatHasOwnZoom = false;
    // Every table card framed, black while unmarked, at the card's own depth.
    bool outlinesEveryCard = false;
    // One zone zoom for both zone viewers.
    bool oneZoneZoom = false;
    // Marks on the table labelled with their length in grid steps when asked.
    bool measuresMarks = true;
    // Resetting the table's elevations reorders the cards by the layer preference instead.
    bool layerPrefReordersCards = false;
    // Cards stay selected between the steps of a command chain.
    bool keepsSelectionThroughCommandChain = true;
    // A table angle out of its range read as a flat table, not as the nearest end of the range.
    bool flattensOutOfRangeAngle = false;
    // The table's grid drawn over it.
    bool drawsTableGrid = true;
    // The "controlled" label in the controller's colour at the bottom left, on either side.
    bool colorsControlledLabel = false;
    // A card with a second image previews it whatever the plug-in's back visibility, and in a zone
    // viewer whether or not it is turned over.
    bool previewsSecondImage = false;
    // A player's own move from his hand to his discard pile is logged as a discard, random or not.
    bool wordsOwnDiscards = true;
    // The wheel tilts the table with Shift held (down steeper), not with Alt.
    bool tiltsWithShift = false;
    // A card you drop on the table plays its own sound there too.
    bool soundsOwnDrops = true;
    // A plug-in's rule that all players sit on one side.
    bool honoursSitOnSameSide = true;
    // Carried cards framed as selected ones are.
    bool marksCarriedCards = true;
    // Dragging a zone viewer's spacing measures from the press, not from the last motion.
    bool zoneSpacingFromPress = false;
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
