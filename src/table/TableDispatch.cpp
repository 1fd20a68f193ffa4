// What the program's input dispatch does to the table and the zone views, and the Edit Notes
// window's showing.
#include "table/TableDispatch.h"

#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Game.h"
#include "game/PlayerRights.h"
#include "game/StateCarriedCards.h"
#include "table/RevealedView.h"
#include "table/TableView.h"
#include "ui/Button.h"
#include "ui/Redraw.h"
#include "ui/TextInput.h"
#include "ui/Viewport.h"
#include "ui/WidgetTree.h"

void TableButtonFollowUp(const SDL_MouseButtonEvent& event, int /*x*/, int /*y*/)
{
    if (event.type != SDL_MOUSEBUTTONUP)
        return;
    // A release ends every drag; cards still carried were let go where nothing takes them.
    const bool carrying = GetNumSelectedItems(*gState) > 0;
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()}) {
        if (viewer == nullptr)
            continue;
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
    return table != nullptr && table->GetIsButtonHeld();
}

int ToolButtonUnderMouse()
{
    const TableAreaWidgets& area = gState->GetWidgets().tableArea;
    for (int i = 0; i < area.numCardFunctionButtons; ++i)
        if (area.cardFunctionButtons[i] != nullptr && area.cardFunctionButtons[i]->GetIsMouseOver())
            return i;
    return -1;
}

ButtonClass* CardFunctionButton(int index)
{
    const TableAreaWidgets& area = gState->GetWidgets().tableArea;
    return index >= 0 && index < area.numCardFunctionButtons ? area.cardFunctionButtons[index] : nullptr;
}

void UntoggleToolButtonsExcept(int index)
{
    TableAreaWidgets& area = gState->GetWidgets().tableArea;
    const ButtonClass* kept = CardFunctionButton(index);
    for (int i = 0; i < area.numFunctionButtons; ++i)
        if (area.functionButtons[i] != kept)
            area.functionButtons[i]->SetIsSelected(false);
    UntoggleTableToolButtons();
}

void UntoggleTableToolButtons()
{
    TableAreaWidgets& area = gState->GetWidgets().tableArea;
    for (ButtonClass* button : {area.markButton, area.zoomButton, area.scaleButton, area.panButton, area.tiltButton})
        if (button != nullptr)
            button->SetIsSelected(false);
}

void ClearArrowToolTarget()
{
    TableViewportClass* table = GetTableView();
    const int index = table != nullptr ? table->FindItemByGameId(gState->GetTableTargetIndex()) : -1;
    if (index >= 0) {
        table->GetCards().At(index).SetArrowLength(0.0f);
        table->SendCardAlone(index);
    }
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
    for (ZoneViewportClass* view : GetAllZoneViews())
        view->DeselectCards();
}

void ToggleEditNotesWindow()
{
    StateWidgets& widgets = gState->GetWidgets();
    if (!YouMayChangeGame() || widgets.editNotesWindow == nullptr)
        return;
    const bool show = !widgets.editNotesWindow->GetIsVisibleFlag();
    widgets.editNotesWindow->SetIsVisible(show);
    // Typing goes to the note once the window shows.
    if (show && widgets.editNotesInput != nullptr) {
        DeactivateFocusedTextInput();
        widgets.editNotesInput->SetHasFocus(true);
    }
    SetNeedsRedraw();
}
