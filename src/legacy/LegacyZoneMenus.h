// The legacy program's zone menus and its random discard.
#pragma once

// Its four zone menus, which keep no menu context: kinds 3 and 4 act on the zone viewer's zone,
// 5 and 6 on the right-area viewer's.
void BuildLegacyZoneMenus();
// A right click on a zone viewer opens the menu of that viewer's zone or of its card.
void OpenLegacyZoneViewerMenu(bool horizontal, bool onCard);
// Discards count random cards of owner's zone onto your discard pile: its own line first, then
// one card at a time.
void DiscardAtRandomOneByOne(int owner, int zone, int count);
