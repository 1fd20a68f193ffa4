// Actions that change what the players may know about cards: shuffling a zone, a player's hidden
// play mode (ToggleHiddenPlayMode, declared with the main menu's table actions) and whether
// face-down cards are visible to their owners; and the lines and sounds of those changes, and of
// who may see a zone, that follow their notices (game/ZoneChanges.h) on every seat.
#pragma once

#include "game/ZoneChanges.h"

// Shuffles owner's zone (kSharedOwner: the shared zone of that index), with its line when announce is
// set. A zone already marked shuffled is refused; nothing is sent for a refused or empty zone.
void ShuffleZone(int owner, int zone, bool announce);
// The "Shuffle" button of the zone viewer panel: the zone the zone list has selected.
void ShuffleZoneFunction();
// "/showmyfacedowncards" (1) and "/hidemyfacedowncards" (0): the running game's setting, told to
// every seat.
void SetFaceDownCardsVisibleToOwner(bool visible);

// The line and sound of a shuffle (ZoneShuffled): shufflerId shuffles owner's zone, or a shared
// zone (kSharedOwner) named as wording says.
void FollowZoneShuffle(int shufflerId, int owner, int zone, ShuffleWording wording);
// The sentence and sound of a change of who may see a zone (ZoneViewersSet), made by actorId,
// given the list the zone had before (previousCount ids). Nothing unless the actor and the zone's
// owner (a player's zone) are listed, or the shared zone exists.
void AnnounceZoneVisibilityChange(int actorId, int owner, int zone, int previousCount, const int* previousIds);
// The line of a change of the face-down rule (kFaceDownVisibilitySet).
void FollowFaceDownVisibilityChange(int actorId, bool visible);
