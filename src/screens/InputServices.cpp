// What the input dispatch asks of the screens. The focus moves are whole; the rest waits for the
// card viewers, the seats, the stat boxes and the canned messages, and does nothing until they
// exist. The table tool labels are the panel refreshers'. The hosting and joining actions are in
// screens/GameHostingActions.cpp.
#include "ui/InputServices.h"

#include "core/CardChanges.h"
#include "core/State.h"
#include "screens/TableCallbacks.h"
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

void ClearRowPressOnRelease() {}  // Least form: arrives with the seats.

// Least form: no seats yet.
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

// IsGlobalStatFieldActive and IsPlayerStatFieldActive are in screens/TabOrder.cpp.

void CancelTableModes()
{
    if (gState == nullptr)
        return;
    gState->GetDragState().armedCardFunctionKind = kChangeNone;
    gState->SetIsTiledView(false);
    CancelTableActionFunction();
}
