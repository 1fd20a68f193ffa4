// The table view's zoom, card scale, tilt and pan as commands and tool buttons set them.
#include "table/TableViewControls.h"

#include "core/State.h"
#include "table/TableDispatch.h"
#include "table/TableHooks.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"

// Sets the table view's zoom, card scale, tilt, pan, side text and standing cards in the shared
// state, where the drawing reads them. A setter stores its value first, then has gTableHooks bring
// the label or button into line, and asks for a redraw. Only the tilt and the standing cards
// consult the table view, and both work without one. A percent out of range is not clamped: 701
// gives a zoom of 1.0, not 7.0.
void SetTableZoomPercent(int percent)
{
    if (percent < 50 || percent > 700)
        percent = 100;
    gState->GetTableSettings().zoomFactor = static_cast<float>(percent) / 100.0f;
    gTableHooks.ShowZoomLabelPercent(percent);
    gTableHooks.SavePreferences();
    SetNeedsRedraw();
}

void SetCardScalePercent(int percent)
{
    if (percent < 20 || percent > 300)
        percent = 100;
    gState->SetScaleFactor(static_cast<float>(percent) / 100.0f);
    gTableHooks.RefreshScaleLabel();
    gTableHooks.SavePreferences();
    SetNeedsRedraw();
}

void SetTableTilt(int degrees)
{
    float angle = degrees <= 80 ? static_cast<float>(degrees) : 0.0f;
    // A flat table goes back to its last tilt; a tilted one remembers its tilt.
    if (TableViewportClass* table = GetTableView()) {
        // Flat means an angle below 1. From 45, a call with 81 stores 0 and remembers 45; the next
        // call brings 45 back whatever degrees it carries.
        if (!table->GetIsTilted())
            angle = table->GetSavedTilt();
        else
            table->SetSavedTilt(table->GetAngle());
    }
    gState->GetTableSettings().angle = angle;
    gTableHooks.RefreshTiltLabel();
    gTableHooks.UntoggleToolButtons();
    gState->SetTableToolMode(TableViewportClass::kToolNone);
    gTableHooks.SavePreferences();
    SetNeedsRedraw();
}

void ResetTablePan()
{
    gState->GetTableSettings().panX = 0.0f;
    gState->GetTableSettings().panY = 0.0f;
    SetNeedsRedraw();
}

void ToggleSideTextFunction()
{
    gState->SetIsSideTextEnabled(!gState->GetIsSideTextEnabled());
    gTableHooks.RefreshSideTextSwitch();
    SetNeedsRedraw();
}

void ToggleCardsStanding()
{
    const bool standing = !gState->GetIsDrawCardsStanding();
    gState->SetIsDrawCardsStanding(standing);
    gTableHooks.RefreshStandButton();
    // Elevations are reset only on the way to standing; laying the cards flat leaves them alone.
    if (TableViewportClass* table = GetTableView(); standing && table != nullptr)
        table->ResetElevations();
    SetNeedsRedraw();
    gTableHooks.SavePreferences();
}
