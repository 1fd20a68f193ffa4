// The deck editor's deck details panel, saving and the deck's recent list.
#include "screens/deckeditor/DeckEditorPanels.h"

#include "core/DateText.h"
#include "core/Edition.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "prefs/PlayerProfile.h"
#include "screens/deckeditor/DeckSaveActions.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "screens/input/TabOrder.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kDeckInfoTooltip =
    "Left-click this button to view or edit a deck's information, such as creator name and other notes. Only .dek "
    "files will preserve this sort of deck information. When you are done viewing/editing the deck information, "
    "left-click this button again to hide the deck information window.";

// Field indices of DeckEditorWidgets::detailsFields.
enum DetailsField { kTitleField, kAuthorField, kEmailField, kDateField, kFormatField, kNotesField, kNumFields };
// Indexed by DetailsField, so the order here must follow that enum; BuildDeckDetailsPanel draws
// one row per entry.
constexpr const char* kFieldLabels[kNumFields] = {"Title:", "Author:", "Email:", "Date:", "Format:", "Notes:"};
constexpr int kMaxNotesLength = 500;

constexpr int kLabelX = 5;
// Comes to 42, the label margin plus 37 for the captions. The notes field starts here too and
// leaves the same 42 free on its right.
constexpr int kFieldX = kLabelX + 37;
constexpr int kFieldWidth = 200;
constexpr int kRowStep = 22;

// Returns a copy of the text, so the result outlives the local 16 character buffer.
std::string BuildDateText()
{
    char text[16];
    GetBuildDateText(text);
    return text;
}

// Writes text into one details field. A field that has not been built is skipped, which makes this
// callable before BuildDeckDetailsPanel has run.
void SetField(int field, const std::string& text)
{
    if (TextInputClass* input = EditorWidgets().detailsFields[field])
        input->SetText(text);
    SetNeedsRedraw();
}

// Flips one auto setting and shows it on its toggle; true when it is now on.
bool FlipAutoSetting(int& setting, int toggle)
{
    // Any value other than 1 counts as off and becomes 1. The reference leads straight into the
    // state's deck list settings, so the change holds even when the toggle button does not exist.
    setting = setting == 1 ? 0 : 1;
    if (ButtonClass* button = EditorWidgets().autoValueToggles[toggle])
        button->SetToggleState(setting == 1);
    SetNeedsRedraw();
    return setting == 1;
}

// Ignores the result of the flip: switching this setting on writes nothing into the title field
// here, unlike the author, email and date settings below.
void AutoTitleFunction()
{
    FlipAutoSetting(gState->GetDeckListSettings().autoTitle, kTitleField);
}

// Switching the setting on fills the field at once; switching it off leaves the text that is
// there. The email and date versions work the same way.
void AutoAuthorFunction()
{
    if (FlipAutoSetting(gState->GetDeckListSettings().autoAuthor, kAuthorField))
        SetDeckAuthorFunction();
}

void AutoEmailFunction()
{
    if (FlipAutoSetting(gState->GetDeckListSettings().autoEmail, kEmailField))
        SetDeckEmailFunction();
}

void AutoDateFunction()
{
    if (FlipAutoSetting(gState->GetDeckListSettings().autoDate, kDateField))
        SetDeckDateFunction();
}

}  // namespace

// Lays the panel out from its top row downwards, with y falling by kRowStep per row, and stores
// the widgets that the other functions here look up later. The panel's size is read once, at this
// call.
void BuildDeckDetailsPanel(ViewportClass* panel)
{
    if (panel == nullptr)
        return;
    DeckEditorWidgets& editor = EditorWidgets();
    DeckDetailsPanelWidgets& details = editor.details;
    const int line = PanelLineHeight();
    const int top = panel->GetHeight() - line - 8;
    auto anchor = [](ObjectClass* widget) {
        widget->SetResizeMode(2);
        return widget;
    };

    anchor(AddLabel(panel, kLabelX, top + 2, "Deck Details"));
    details.hideButton = AddButton(panel, kLabelX + 300, top, -1, "Hide deck info", ToggleDeckDetailsFunction,
                                   ToggleDeckDetailsFunction, HelpText(kDeckInfoTooltip));

    // Both arrays of four run in the order title, author, email, date, because the field loop
    // indexes them with the first four DetailsField values.
    const ObjectCallback autoFunctions[4] = {AutoTitleFunction, AutoAuthorFunction, AutoEmailFunction,
                                             AutoDateFunction};
    const DeckListSettings& settings = gState->GetDeckListSettings();
    const int autoSettings[4] = {settings.autoTitle, settings.autoAuthor, settings.autoEmail, settings.autoDate};
    const int buttonX = kFieldX + kFieldWidth + kGroupGap;
    ButtonClass* rowButtons[4] = {
        AddButton(panel, buttonX, top - kRowStep, -1, "Create file name from this", nullptr, nullptr),
        AddButton(panel, buttonX, top - 2 * kRowStep, -1, "Set to your name", SetDeckAuthorFunction,
                  SetDeckAuthorFunction),
        AddButton(panel, buttonX, top - 3 * kRowStep, -1, "Set to your email", SetDeckEmailFunction,
                  SetDeckEmailFunction),
        AddButton(panel, buttonX, top - 4 * kRowStep, -1, "Set to 05-05-08", SetDeckDateFunction, SetDeckDateFunction),
    };
    // Kept so that ToggleDeckDetailsFunction can rewrite the email and date captions each time the
    // panel opens.
    details.setAuthorButton = rowButtons[1];
    details.setEmailButton = rowButtons[2];
    details.setDateButton = rowButtons[3];
    // The "Auto set?" column stands after the widest of the row buttons.
    int autoX = buttonX;
    // Takes the largest right edge. With buttonX at 250, a gap of 6 and widths of 90 and 120, the
    // column would start at 376.
    for (ButtonClass* button : rowButtons)
        autoX = std::max(autoX, buttonX + button->GetWidth() + kGroupGap);
    // Measures the same caption the loop draws, so each toggle stands 4 to the right of its label.
    // A changed caption must be changed in both places.
    const int toggleX = autoX + FontClass().GetTextWidth(1, "Auto set?:") + 4;

    for (int field = 0; field < kNumFields; ++field) {
        // Row 0 is one step below the heading: with top at 300 the title row is at 278 and the
        // notes row, field 5, at 168.
        const int y = top - (field + 1) * kRowStep;
        anchor(AddLabel(panel, kLabelX, y + 2, kFieldLabels[field]));
        // The notes field takes the panel's remaining width: a panel 600 wide gives 516. Below 84
        // the difference would turn negative, so it is held at 0.
        const int width = field == kNotesField ? std::max(0, panel->GetWidth() - kFieldX - 42) : kFieldWidth;
        TextInputClass* input = AddTextInput(panel, kFieldX, y, width, "", nullptr);
        anchor(input);
        if (field == kNotesField) {
            input->SetResizeMode(6);
            // The field keeps one character short of its maximum.
            input->SetMaxTextLength(kMaxNotesLength + 1);
        }
        editor.detailsFields[field] = input;
        // Format and notes have no auto setting, so their toggle slots are not touched.
        if (field < 4) {
            anchor(AddLabel(panel, autoX, y + 2, "Auto set?:"));
            editor.autoValueToggles[field] =
                AddToggle(panel, toggleX, y, autoSettings[field] == 1, autoFunctions[field], nullptr);
        }
    }
    // Needs every entry of detailsFields filled, so it has to follow the loop.
    LinkFieldRing(editor.detailsFields, kNumFields);
}

// Swaps the details panel with the library panel: one is shown exactly when the other is hidden.
// The new state comes from the details panel's own visibility flag, so no separate mode is kept.
void ToggleDeckDetailsFunction()
{
    DeckEditorWidgets& editor = EditorWidgets();
    DeckEditorFrameWidgets& frame = editor.frame;
    if (frame.detailsPanel == nullptr)
        return;
    const bool show = !frame.detailsPanel->GetIsVisibleFlag();
    if (show) {
        // Captions are rewritten at each opening, so an email address changed in the profile since
        // the last one is picked up.
        if (ButtonClass* button = editor.details.setDateButton)
            button->SetText("Set to " + BuildDateText());
        if (ButtonClass* button = editor.details.setEmailButton)
            button->SetText(std::string("Set to ") + GetProfileEmailAddress());
    }
    frame.detailsPanel->SetIsVisible(show);
    if (frame.libraryPanel != nullptr)
        frame.libraryPanel->SetIsVisible(!show);
    // Card pool and packs mode ends either way.
    if (frame.cardPoolPanel != nullptr)
        frame.cardPoolPanel->SetIsVisible(false);
    SetNeedsRedraw();
}

void SetDeckAuthorFunction()
{
    GameClass& game = gState->GetGame();
    // Offline the local player is taken from entry 0 of the player list. If the entry does not
    // exist, the author field keeps its text.
    const int index = game.GetIsOffline() ? 0 : game.GetYourPlayerIndex();
    if (const PlayerClass* player = game.GetPlayerList().GetEntry(index))
        SetField(kAuthorField, player->GetName());
}

void SetDeckEmailFunction()
{
    SetField(kEmailField, GetProfileEmailAddress());
}

void SetDeckDateFunction()
{
    SetField(kDateField, BuildDateText());
}

void SaveDeckFunction()
{
    SaveDeck();
}

void ExportDeckAsTextFunction()
{
    ExportDeckAsText();
}

void CopyDeckToClipboardFunction()
{
    CopyDeckToClipboard();
}

void OpenRecentDeckTiledFunction()
{
    // The deck has to be loaded before the tiling, which lays out what the current deck zone holds
    // at that moment.
    LoadRecentDeck();
    TileDeckListFunction();
    SetNeedsRedraw();
}

void LoadDeckFromUrlFunction()
{
    LoadDeckFromClipboardUrl();
}

void OpenNamedDeck(const char* name)
{
    // OpenDeckFile takes no argument and is told the deck through this name, so the name must be
    // set first.
    gState->SetDeckFileName(name);
    OpenDeckFile();
}
