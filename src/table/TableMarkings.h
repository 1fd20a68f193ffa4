// The table view's lines, peek records and hover state as the game changes them; the game reaches
// them through its notice of what changed. Each does nothing while there is no table view.
#pragma once

// Records that playerId changed or peeked at the table card gameId at calendar second time.
void AddTablePeekRecord(int gameId, int playerId, int time);
// The table's hover state after its cards changed.
void UpdateTableHoverState();
// A line drawn on the table by playerId, then the erase button's state.
void AddTableLine(float x1, float y1, float x2, float y2, int playerId);
// Every line goes, except the one the local player is drawing right now; then the erase button's
// state.
void ClearTableLinesKeepingDrawn();
// The table's lines and peek records go; the hover state follows.
void ClearTableMarkings();
