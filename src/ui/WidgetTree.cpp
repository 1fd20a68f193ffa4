// Walks of the main window's widget tree: the keyboard focus and the open widgets.
#include "ui/WidgetTree.h"

#include "core/State.h"
#include "ui/Redraw.h"
#include "ui/Viewport.h"

void DeactivateFocusedTextInput()
{
    if (gState->GetWidgets().mainWindow != nullptr)
        gState->GetWidgets().mainWindow->ClearFocus();
}

void DeactivateFocusedTextInputAndRedraw()
{
    DeactivateFocusedTextInput();
    SetNeedsRedraw();
}

void CloseAllOpenWidgets()
{
    if (gState->GetWidgets().mainWindow != nullptr)
        gState->GetWidgets().mainWindow->ClearOpen();
}
