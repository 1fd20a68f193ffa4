// Actions that change what the players may know about cards: shuffling a zone, a player's hidden
// play mode (ToggleHiddenPlayMode, declared with the main menu's table actions) and whether
// face-down cards are visible to their owners.
#pragma once

// Shuffles owner's zone (kSharedOwner: the shared zone of that index), with its line when announce is
// set. A zone already marked shuffled is refused; nothing is sent for a refused or empty zone.
void ShuffleZone(int owner, int zone, bool announce);
// The "Shuffle" button of the zone viewer panel: the zone the zone list has selected.
void ShuffleZoneFunction();
// "/showmyfacedowncards" (1) and "/hidemyfacedowncards" (0): the running game's setting, told to
// every seat.
void SetFaceDownCardsVisibleToOwner(bool visible);
