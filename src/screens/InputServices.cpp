// What the input dispatch asks of the screens. The focus moves are whole; the rest waits for the
// card viewers, the cursors, the seats, the stat boxes, the canned messages, the table tool labels
// and the hosting and join windows, and does nothing until they exist.
#include "ui/InputServices.h"

#include "core/State.h"
#include "screens/Screens.h"
#include "ui/Redraw.h"
#include "ui/TextInput.h"
#include "ui/WidgetTree.h"

namespace {

// Takes the focus from every text input and gives it to field, caret at the end.
void FocusTextInput(TextInputClass* field)
{
    if (field == nullptr)
        return;
    DeactivateFocusedTextInput();
    field->SetHasFocus(true);
    field->MoveCaretToEnd();
    SetNeedsRedraw();
}

}  // namespace

void ClearRowPressOnRelease() {}

void UpdateCardViewerVisibility() {}

void SetCustomCursor(int /*cursor*/) {}

void UntoggleSeatZoneButtons() {}

bool ZoneButtonUnderMouse()
{
    return false;
}

void FocusGameLogInput()
{
    if (gState != nullptr)
        FocusTextInput(gState->GetWidgets().logInputField);
}

void FocusServerChatInput()
{
    if (gState != nullptr)
        FocusTextInput(gState->GetWidgets().serverChatInput);
}

bool IsGlobalStatFieldActive()
{
    return false;
}

bool IsPlayerStatFieldActive()
{
    return false;
}

void HostGameFunction() {}

void JoinGameByIPFunction() {}

void CancelTableModes()
{
    if (gState == nullptr)
        return;
    DragState& drag = gState->GetDragState();
    drag.tableToolMode = 0;
    drag.armedCardFunctionKind = 0;
    gState->SetIsTiledView(false);
}

void ClickStatAtPoint(int /*x*/, int /*y*/, int /*button*/) {}

void CannedMessageFunction(int /*i*/) {}

void ShowZoomLabelPercent(int /*percent*/) {}

void RefreshScaleLabel() {}

void RefreshTiltLabel() {}
