// The deck list panel's callbacks: the deck's +/- buttons, the deck-zone lists' pointer events,
// the tabs' drop, pasting, a new deck and loading the deck being edited into the game.
#pragma once

#include <cstdint>

// The deck's +/- buttons on the selected card of the current deck zone's list.
void DeckListPlusOneFunction();
void DeckListPlusThreeFunction();
void DeckListPlusTenFunction();
void DeckListMinusOneFunction();
void DeckListMinusAllFunction();

// The deck-zone lists' events: the pointer over another row, a row pressed, the button let go
// over the list (drops the carried cards there), a press that cleared the selection.
void DeckListHoverFunction();
void DeckListClickFunction();
void DeckListReleaseFunction();
void DeckListDeselectFunction();

// A deck zone tab: pressing it selects its zone; letting cards go over it drops them there.
void DeckZoneTabPressFunction(int32_t zone);
uint8_t DeckZoneTabDropFunction(int32_t zone);

// "Paste": the clipboard's card lines into the current deck zone.
void PasteDeckListFunction();

// "Load entire deck to you" (the legacy program's "Load to you").
void LoadEntireDeckToYouFunction();
// "Load to zone:": the current deck zone into the game zone the pull-down names.
void LoadDeckZoneToZoneFunction();
// "Load to shared:", left and right click: the current deck zone into the shared zone the
// pull-down names, the left click then showing the table.
void LoadToSharedAndShowTableFunction();
void LoadToSharedFunction();
void LoadDeckZoneToSharedZone(bool showTable);
// The legacy program's "Load as communal deck": the current deck zone into the first shared zone.
void LoadAsCommunalDeckFunction();

// The scroll extent of the current deck zone's list.
void ScrollDeckZoneListFunction(int* total, int* position, int* visible);
