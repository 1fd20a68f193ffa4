// Who may look into a whole zone: the common path of every change of a zone's visible-to list
// (set it, send it, clear the shuffled mark, refresh), the sentence and sound that announce it,
// the two visibility buttons of the second zone viewer, and the test the zone views draw by.
#pragma once

#include <string>

class ItemClass;

// The zone owner's zone (a player's game zone, or a shared zone for kSharedOwner); null when none.
ItemClass* FindVisibilityZone(int owner, int zone);

// Applies and sends a new visible-to list of n ids for owner's zone (kSharedOwner: a shared zone).
// Nothing for a spectator or a zone that does not exist.
void SendZoneVisibilityChange(int owner, int zone, int count, const int* ids);
// Writes the sentence and plays the sound of the change just made by actorId, given the list
// the zone had before (previousCount ids). Nothing unless the actor and the zone's owner (a
// player's zone) are listed, or the shared zone exists.
void AnnounceZoneVisibilityChange(int actorId, int owner, int zone, int previousCount, const int* previousIds);
// "A.", "A and B.", "A, B, and C.": the names of the listed players ids as the log joins them.
std::string JoinPlayerNames(const int* ids, int count);
// The "Shown to others" and "Shown to owner" buttons of the second zone viewer.
void ToggleZoneShownToOthersFunction();
void ToggleZoneShownToOwnerFunction();
// The shown-to-owner value for the owner, else the shown-to-others value.
bool IsZoneShownToViewer(int viewerId, int ownerId, bool shownToOwner, bool shownToOthers);
