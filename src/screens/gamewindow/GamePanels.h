// The game window's panels: the left column (card preview and stats area), the centre column
// (table area, zone tabs panel and chat panel) and the right area's three pages.
#pragma once

class ViewportClass;

// The card preview over the stats area, with a resize bar between them.
void BuildGameLeftColumn(ViewportClass* column);
// From the bottom up: chat panel, zone tabs panel and table area, with two resize bars.
void BuildGameMiddleColumn(ViewportClass* column);
// The tabs "Zones", "Tokens" and "SoundShare" over their three pages.
void BuildRightAreaTabs(ViewportClass* area);
// The log's header with the canned-message buttons, the game log and its input field.
void BuildChatPanel(ViewportClass* panel);
// The stats header with its switches, the global stat rows, the ten seat panels and the turn and
// phase controls.
void BuildGameStatsArea(ViewportClass* area);
// One button per phase of the plug-in (the previous ones are deleted first), the first at
// (5, y), stacked downward (ISPHASESVERTICAL) or in a row.
void BuildPhaseButtons(ViewportClass* parent, int y);

// The seat panels stand stacked as the builder put them; the turn and phase controls follow the
// last of the count panels in use.
void LayoutSeatPanels(int count);
// A seat panel's height for button height a, stat row height b and rows of zone tabs.
int GetSeatPanelHeight(int a, int b, int rows);
// The right edge of seat 0's zone tabs (0 without zones) and, in count, how many of them reached
// further right than every tab before.
int MeasureZoneTabRow(int& count);
// The rows of zone tabs a seat panel holds.
int GetSeatZoneTabRows();
// For a seat stats box (identifier 11 to 20) of a seat in the game, selects the stat name label
// of row and deselects the others (row -1 deselects all); other identifiers do nothing.
void SelectSeatZoneButton(int identifier, int row);
// A key pressed over a seat stats box (identifier 11 to 20): up arrow adds 1 to the stat of row,
// down arrow takes 1, Home resets it to the plug-in's start value. The seat panels give it to their
// boxes as the boxes' key function.
void StatFieldKeyFunction(int identifier, int row, int keySymbol);
