// What the input dispatch asks of table play and the zone views. The table's press flags, the
// zone views, the tool buttons, the arrow tool and the Edit Notes window arrive with table play;
// until then these do nothing, and a table tool drag counts from any press while a mode is set.
#include "ui/InputServices.h"

#include "core/State.h"

void TableButtonFollowUp(const SDL_MouseButtonEvent& /*event*/, int /*x*/, int /*y*/) {}

void ClearZoneViewHoverHighlights() {}

bool IsMouseOverZoneViews()
{
    return false;
}

void ClearTableAndZoneMouseOver() {}

bool IsTableToolDragActive()
{
    return gState != nullptr && gState->GetWidgets().tableView != nullptr;
}

void UntoggleToolButtonsExcept(int /*index*/) {}

void UntoggleTableToolButtons() {}

void ClearArrowToolTarget() {}

void DeselectZoneViewCards() {}

void ClearSelectionInViews() {}

void ToggleEditNotesWindow() {}
