// What the program's input dispatch does to the table and the zone views around the widgets' own
// handling: a button's follow-up, the mouse-over states, the arrow tool's target and the
// selections.
#pragma once

#include <SDL/SDL_events.h>

// The table's own follow-up of every mouse button event: a release ends the views' drags and lets
// go of cards still carried.
void TableButtonFollowUp(const SDL_MouseButtonEvent& event, int x, int y);
// Clears the hover-highlight flag of both zone views.
void ClearZoneViewHoverHighlights();
// True when either zone view has the mouse over it.
bool IsMouseOverZoneViews();
// Clears the mouse-over state of the table view and both zone views.
void ClearTableAndZoneMouseOver();
// True while the table view is in its tool-drag state (a press on it began a tool drag).
bool IsTableToolDragActive();
// Removes the arrow of the card the arrow tool targets and tells the other players.
void ClearArrowToolTarget();
// Deselects the cards of both zone views.
void DeselectZoneViewCards();
// Clears the card selection of the views.
void ClearSelectionInViews();
