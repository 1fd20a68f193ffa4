// Who may look into a whole zone: the zone a visible-to list belongs to, the names a list joins in
// a line, the two visibility buttons of the second zone viewer, and the test the zone views draw
// by. The change itself is game/ZoneChanges.h's ChangeZoneVisibility.
#pragma once

#include <string>

class ItemClass;

// The zone owner's zone (a player's game zone, or a shared zone for kSharedOwner); null when none.
ItemClass* FindVisibilityZone(int owner, int zone);

// "A.", "A and B.", "A, B, and C.": the names of the listed players ids as the log joins them.
std::string JoinPlayerNames(const int* ids, int count);
// The "Shown to others" and "Shown to owner" buttons of the second zone viewer.
void ToggleZoneShownToOthersFunction();
void ToggleZoneShownToOwnerFunction();
// The shown-to-owner value for the owner, else the shown-to-others value.
bool IsZoneShownToViewer(int viewerId, int ownerId, bool shownToOwner, bool shownToOthers);
