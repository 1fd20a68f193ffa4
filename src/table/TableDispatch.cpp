// What the program's input dispatch does to the table and the zone views.
#include "table/TableDispatch.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/PlayerRights.h"
#include "game/StateCarriedCards.h"
#include "game/TableCardChanges.h"
#include "table/RevealedView.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

// Resets the pointer, drag and selection state that the table and the zone views hold, as input
// requires. The release of any mouse button ends a drag through this function, while the others
// clear hover marks, selections or the arrow tool's target, or report the current state. Zone
// viewers and the table may be absent, and the functions that fetch them one by one skip a null
// pointer.
void TableButtonFollowUp(const SDL_MouseButtonEvent& event, int /*x*/, int /*y*/)
{
    if (event.type != SDL_MOUSEBUTTONUP)
        return;
    // A release ends every drag; cards still carried were let go where nothing takes them.
    const bool carrying = GetNumSelectedItems(*gState) > 0;
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()}) {
        if (viewer == nullptr)
            continue;
        // Arming ends on every release, but marks and selection go only if cards were carried, so
        // a plain click keeps its selection.
        viewer->ClearDragArmed();
        if (carrying) {
            viewer->ClearCarriedMarks();
            viewer->DeselectCards();
        }
    }
    TableViewportClass* table = GetTableView();
    if (table != nullptr) {
        table->SetIsButtonHeld(false);
        if (carrying)
            table->GetCards().SetAllCarried(false);
    }
    if (carrying)
        gState->GetSelectedItems().Clear();
}

void ClearZoneViewHoverHighlights()
{
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr) {
            // Card marks and the view's highlight are cleared; the view's own mouse-over flag is
            // not touched here.
            viewer->GetZone().ClearMouseOver();
            viewer->SetIsHoverHighlighted(false);
        }
}

bool IsMouseOverZoneViews()
{
    for (const ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr && viewer->GetIsMouseOver())
            return true;
    return false;
}

void ClearTableAndZoneMouseOver()
{
    if (TableViewportClass* table = GetTableView()) {
        table->SetIsMouseOver(false);
        table->GetCards().ClearAllMouseOver();
    }
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr)
            viewer->ClearMouseOver();
}

bool IsTableToolDragActive()
{
    const TableViewportClass* table = GetTableView();
    // The held flag falls on a button release, in TableButtonFollowUp; without a table the answer
    // is false.
    return table != nullptr && table->GetIsButtonHeld();
}

void ClearArrowToolTarget()
{
    TableViewportClass* table = GetTableView();
    // The stored target is a game id, not a table index, so it must be looked up; -1 means no
    // table.
    const int index = table != nullptr ? table->FindItemByGameId(gState->GetTableTargetIndex()) : -1;
    if (index >= 0) {
        // The arrow is removed by handing over a copy with length zero, leaving the table's own
        // card to SetTableCardArrow.
        ItemClass cleared = table->GetCards().At(index);
        cleared.SetArrowLength(0.0f);
        SetTableCardArrow(gState->GetGame(), cleared);
    }
    // The target is forgotten even if its card has left the table.
    gState->SetTableTargetIndex(-1);
}

void DeselectZoneViewCards()
{
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr)
            viewer->DeselectCards();
}

void ClearSelectionInViews()
{
    if (TableViewportClass* table = GetTableView())
        table->DeselectAll();
    // This walks the list from GetAllZoneViews, not just the two viewers used above.
    for (ZoneViewportClass* view : GetAllZoneViews())
        view->DeselectCards();
}
