// What the table view does when the game's markings or table cards changed (game/TableMarkingData.h):
// the game reaches them through its notice of what changed. Each does nothing while there is no
// table view.
#pragma once

// The table's hover state after its cards changed.
void UpdateTableHoverState();
// The table's lines changed: the erase button's state, and the table is drawn again.
void FollowTableLinesChange();
