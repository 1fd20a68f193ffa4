// The Edit Notes window and its buttons.
#include "screens/tableview/EditNotesWindow.h"

#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/Item.h"
#include "game/PlayerRights.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "table/SelectionFunctions.h"
#include "table/TableDispatch.h"
#include "ui/Input.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/WidgetTree.h"

#include <string>

namespace {

// Builds a small window with a text field and a row of buttons for putting notes on the selected
// table cards, and handles those buttons. The builder stores the field in the shared widget
// record, through which the other functions reach it, so each checks for null in case it isn't
// built yet. Copying and erasing both pass through SetNotesFromWindow, which checks rights and
// selection before handing over to the selection code. Someone who may not change the game can't
// toggle, clear, copy, erase or drag here.
constexpr const char* kNotesCloseTooltip =
    "Left-click the ex button or \"Close\" button to close the Edit Notes window.";
constexpr const char* kNotesFieldTooltip =
    "Enter text into this field and then click the \"Copy to selected cards\" button (or hit the return key) to "
    "set the note on the selected cards.";
constexpr const char* kNotesClearTooltip = "Left-click this button to clear the text input field above.";
constexpr const char* kCopyTooltip =
    "Left-click this button to set the contents of the text field above to be the note on the selected cards.";
constexpr const char* kEraseTooltip = "Left-click this button to erase the notes on all selected cards.";

bool IsSpectating()
{
    return !YouMayChangeGame();
}

// The buttons act on the selected cards; with none selected the log says what to do instead of
// nothing happening. button: the caption of the button pressed.
void SetNotesFromWindow(bool erase, const char* button)
{
    // Comes before the selection check, so a spectator gets no log line about selecting cards
    // either.
    if (IsSpectating())
        return;
    if (CountSelectedCards() == 0) {
        WriteGameLogString(std::string("No card is selected. Click a card on the table or in a zone, then \"") +
                           button + "\".");
        SetNeedsRedraw();
        return;
    }
    SetNotesOnSelectionFunction(erase);
}

}  // namespace

void BuildEditNotesWindow(ViewportClass* window)
{
    const int line = PanelLineHeight();
    // The title bar is 4 pixels taller than a text line. With a line of 16 and a window 200 high,
    // the bar covers 180 to 200 and the input field 158 to 178, leaving 2 pixels between them.
    const int bar = line + 4;
    const int width = window->GetWidth();
    const int height = window->GetHeight();

    BoxClass* title = AddBox(window, 0, height - bar, width, bar);
    title->SetResizeMode(2);
    title->SetResizeMode(6);
    title->SetPressFunction(DragEditNotesWindowFunction);
    AddLabel(window, 3, height - bar + 5, "Edit Notes")->SetResizeMode(2);
    AddButton(window, width - line, height - line, line, line, "x", ToggleEditNotesWindow, nullptr,
              HelpText(kNotesCloseTooltip));

    auto* field = new TextInputClass();
    field->SetFocusFunction(ClearAllDeckEditorSelections);
    window->AddChild(field);
    // The field is given the same callback as the "Copy to selected cards" button, so the return
    // key and the button go through the same checks.
    field->Setup(window, 2, height - line - bar - 6, width - 4, bar, "", CopyNoteToSelectionFunction, 0, nullptr,
                 nullptr);
    field->SetResizeMode(6);
    // A note is at most kMaxNoteLength characters; the field cuts one short of its maximum.
    field->SetMaxTextLength(static_cast<int>(ItemClass::kMaxNoteLength) + 1);
    // HelpText can return null, in which case the field's name is left as it is.
    if (const char* tooltip = HelpText(kNotesFieldTooltip))
        field->SetName(tooltip);
    GetWidgets().editNotesInput = field;

    struct Entry
    {
        const char* text;
        ObjectCallback action;
        const char* tooltip;
    };
    const Entry buttons[] = {
        {"Clear field", ClearEditNotesFieldFunction, kNotesClearTooltip},
        {"Copy to selected cards", CopyNoteToSelectionFunction, kCopyTooltip},
        {"Erase notes on selected cards", EraseNotesOnSelectionFunction, kEraseTooltip},
        {"Close", ToggleEditNotesWindow, kNotesCloseTooltip},
    };
    // Each button starts 5 pixels after the right edge of the one before, so the row adapts to the
    // caption widths: a button ending at 80 puts the next at 85.
    int x = 5;
    for (const Entry& entry : buttons) {
        ButtonClass* button = AddButton(window, x, 5, -1, entry.text, entry.action, nullptr, HelpText(entry.tooltip));
        x = button->GetRight() + 5;
    }

    auto* grip = new ButtonResizeClass();
    window->AddChild(grip);
    grip->Setup(window, width - 15, 0, 15, 15);
    grip->SetResizeMode(1);
}

// Gives an empty string, not null, before the window is built, so callers can use the result
// directly.
const char* EditNotesText()
{
    const TextInputClass* field = GetWidgets().editNotesInput;
    return field != nullptr ? field->GetText() : "";
}

void ToggleEditNotesWindow()
{
    StateWidgets& widgets = GetWidgets();
    if (!YouMayChangeGame() || widgets.editNotesWindow == nullptr)
        return;
    // Read before the change, since the same callback both opens and closes the window.
    const bool show = !widgets.editNotesWindow->GetIsVisibleFlag();
    widgets.editNotesWindow->SetIsVisible(show);
    // Typing goes to the note once the window shows.
    if (show && widgets.editNotesInput != nullptr) {
        // The previously focused input gives up the focus before this field takes it, so that two
        // fields don't hold it at once.
        DeactivateFocusedTextInput();
        widgets.editNotesInput->SetHasFocus(true);
    }
    SetNeedsRedraw();
}

void ClearEditNotesFieldFunction()
{
    TextInputClass* field = GetWidgets().editNotesInput;
    if (IsSpectating() || field == nullptr)
        return;
    field->SetText("");
    // Position 0 is the only valid caret position in an empty text.
    field->SetCaret(0);
    DeactivateFocusedTextInput();
    field->SetHasFocus(true);
    SetNeedsRedraw();
}

void CopyNoteToSelectionFunction()
{
    // The caption must match the button's text in BuildEditNotesWindow, because the log line
    // quotes it to tell the user what to click.
    SetNotesFromWindow(false, "Copy to selected cards");
}

void EraseNotesOnSelectionFunction()
{
    SetNotesFromWindow(true, "Erase notes on selected cards");
}

void DragEditNotesWindowFunction()
{
    if (!IsSpectating())
        ToggleEditNotesMove();
}
