// Walks of the main window's widget tree: the keyboard focus and the open widgets.
#include "ui/WidgetTree.h"

#include "core/State.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

namespace {

// The shown text input below widget (itself included) that has the focus; null when none has.
TextInputClass* FindFocusedTextInputBelow(ObjectClass& widget)
{
    if (!widget.IsVisible())
        return nullptr;
    if (auto* field = dynamic_cast<TextInputClass*>(&widget))
        return field->GetHasFocus() ? field : nullptr;
    if (auto* viewport = dynamic_cast<ViewportClass*>(&widget))
        for (int i = 0; i < viewport->GetNumChildren(); ++i)
            if (ObjectClass* child = viewport->GetChild(i))
                if (TextInputClass* field = FindFocusedTextInputBelow(*child))
                    return field;
    return nullptr;
}

}  // namespace

void DeactivateFocusedTextInput()
{
    if (GetToolkitWindows().mainWindow != nullptr)
        GetToolkitWindows().mainWindow->ClearFocus();
}

TextInputClass* FindFocusedTextInput()
{
    ViewportClass* root = GetToolkitWindows().mainWindow;
    return root != nullptr ? FindFocusedTextInputBelow(*root) : nullptr;
}

bool IsTypingInTextInput()
{
    return FindFocusedTextInput() != nullptr;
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
