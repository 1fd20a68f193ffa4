// What the input dispatch asks of table play and the zone views. The table's press flags, the
// zone views, the tool buttons, the arrow tool and the Edit Notes window arrive with table play;
// until then these do nothing, and a table tool drag counts from any press while a mode is set.
#include "ui/InputServices.h"

#include "core/State.h"

// Least form: arrives with table play.
void TableButtonFollowUp(const SDL_MouseButtonEvent& /*event*/, int /*x*/, int /*y*/) {}

void ClearZoneViewHoverHighlights() {}  // Least form: arrives with the zone views.

// Least form: no zone views yet.
bool IsMouseOverZoneViews()
{
    return false;
}

void ClearTableAndZoneMouseOver() {}  // Least form: arrives with table play.

// Least form: any press counts until the table's press flags arrive.
bool IsTableToolDragActive()
{
    return gState != nullptr && gState->GetWidgets().tableView != nullptr;
}

void UntoggleToolButtonsExcept(int /*index*/) {}  // Least form: arrives with table play.

void UntoggleTableToolButtons() {}  // Least form: arrives with table play.

void ClearArrowToolTarget() {}  // Least form: arrives with table play.

void DeselectZoneViewCards() {}  // Least form: arrives with the zone views.

void ClearSelectionInViews() {}  // Least form: arrives with table play.

void ToggleEditNotesWindow() {}  // Least form: arrives with table play.
