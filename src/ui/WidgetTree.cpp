// Walks of the main window's widget tree: the keyboard focus and the open widgets.
#include "ui/WidgetTree.h"

#include "core/State.h"
#include "ui/Redraw.h"
#include "ui/TextInput.h"
#include "ui/ToolkitWindows.h"
#include "ui/Viewport.h"

namespace {

// A shown text input below widget (itself included) that has the focus.
bool HasFocusedTextInput(const ObjectClass& widget)
{
    if (!widget.IsVisible())
        return false;
    if (dynamic_cast<const TextInputClass*>(&widget) != nullptr)
        return widget.GetHasFocus();
    if (const auto* viewport = dynamic_cast<const ViewportClass*>(&widget))
        for (int i = 0; i < viewport->GetNumChildren(); ++i)
            if (const ObjectClass* child = viewport->GetChild(i); child != nullptr && HasFocusedTextInput(*child))
                return true;
    return false;
}

}  // namespace

void DeactivateFocusedTextInput()
{
    if (GetToolkitWindows().mainWindow != nullptr)
        GetToolkitWindows().mainWindow->ClearFocus();
}

bool IsTypingInTextInput()
{
    const ViewportClass* root = GetToolkitWindows().mainWindow;
    return root != nullptr && HasFocusedTextInput(*root);
}

void DeactivateFocusedTextInputAndRedraw()
{
    DeactivateFocusedTextInput();
    SetNeedsRedraw();
}

void CloseAllOpenWidgets()
{
    if (GetToolkitWindows().mainWindow != nullptr)
        GetToolkitWindows().mainWindow->ClearOpen();
}
