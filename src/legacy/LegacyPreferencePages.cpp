// The legacy program's parts of the preference pages.
#include "legacy/LegacyPreferencePages.h"

#include "core/FontKinds.h"
#include "core/State.h"
#include "prefs/Preferences.h"
#include "screens/preferences/AppearanceCallbacks.h"
#include "screens/preferences/AppearanceRows.h"
#include "screens/gamewindow/CannedMessages.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TableCallbacks.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

// The reference points into the display settings themselves, so flipping it changes the live value
// before SavePreferences runs. The button is optional: without one the setting still flips and is
// still saved.
void ToggleAutoSetPluginChatFunction()
{
    bool& setting = gState->GetDisplaySettings().isAutoSettingPluginChat;
    setting = !setting;
    if (ButtonClass* toggle = GetWidgets().preferences.chat.autoSetPluginChatToggle)
        toggle->SetToggleState(setting);
    SetNeedsRedraw();
    SavePreferences();
}

}  // namespace

// Places its rows at fixed distances from top, 20 apart: with top at 500 the buttons sit at 430
// and 410 and the toggle at 390, which is also the result. Labels sit 2 above their row's y to
// line up with the button text. The notes and the toggle are kept in the shared chat widgets,
// where ToggleAutoSetPluginChatFunction finds its button.
int AddCannedDefaultsRows(ViewportClass* page, int top)
{
    ChatAndMacrosPageWidgets& widgets = GetWidgets().preferences.chat;
    ButtonClass* program = AddButton(page, 18, top - 70, -1, "Set to Tavvikard's default canned messages.",
                                     ReadProgramDefaultChatFile, ReadProgramDefaultChatFile);
    widgets.programDefaultsNote =
        AddLabel(page, program->GetRight() + 10, top - 68, "(no \"defaultchat.txt\" found in Tavvik's folder)");
    ButtonClass* plugin = AddButton(page, 18, top - 90, -1, "Set to current plugin's default canned messages.",
                                    ReadDefaultChatFile, ReadDefaultChatFile);
    widgets.pluginDefaultsNote =
        AddLabel(page, plugin->GetRight() + 10, top - 88, "(no \"defaultchat.txt\" found in your plugin's folder)");
    LabelClass* caption =
        AddLabel(page, 18, top - 108, "Automatically set to plugin's default canned messages when you switch plugins:");
    widgets.autoSetPluginChatToggle =
        AddToggle(page, caption->GetRight() + 10, top - 110, gState->GetDisplaySettings().isAutoSettingPluginChat,
                  ToggleAutoSetPluginChatFunction, nullptr);
    // Both notes are built in either case and then hidden if their file exists. The files are
    // looked for once, while the page is built.
    widgets.programDefaultsNote->SetIsVisible(!HasProgramDefaultChatFile());
    widgets.pluginDefaultsNote->SetIsVisible(!HasPluginDefaultChatFile());
    // The list's type is spelled out because buttons and labels have different pointer types, from
    // which a plain braced list could not deduce a common one. A widget added to these rows
    // belongs in this list too, or it keeps its default resize mode.
    for (ObjectClass* widget :
         std::initializer_list<ObjectClass*>{program, widgets.programDefaultsNote, plugin, widgets.pluginDefaultsNote,
                                             caption, widgets.autoSetPluginChatToggle})
        widget->SetResizeMode(2);
    return top - 110;
}

namespace {

// "Load ... Image:" rows: the caption, "Browse...", then the button that loads
// the name typed in the field after it.
TextInputClass* AddImageNameRow(RowLayout& rows, const char* caption, ObjectCallback browse, const char* loadCaption,
                                ObjectCallback load, const std::string& name)
{
    // Each widget starts from the right edge of the one before it, so a longer caption pushes the
    // rest of the row along. The load callback is given to both the button and the field, so
    // either can start the load.
    ButtonClass* browseButton = rows.Button(rows.Caption(caption), "Browse...", browse, true);
    ButtonClass* loadButton = rows.Button(browseButton->GetRight() + 20, loadCaption, load);
    TextInputClass* field = rows.Field(loadButton->GetRight() + RowLayout::kGap, 200, name.c_str(), load);
    field->SetIsAlphanumeric(true);
    rows.Next();
    return field;
}

// A "Set ...:" button with its percent field.
TextInputClass* AddPercentRow(RowLayout& rows, const char* caption, ObjectCallback set, float value,
                              ButtonClass** button = nullptr)
{
    ButtonClass* setButton = rows.Button(RowLayout::kLeft, caption, set);
    // The button is handed back just to callers that pass a place for it; the playmat zoom row
    // leaves it out.
    if (button != nullptr)
        *button = setButton;
    TextInputClass* field = rows.Field(setButton->GetRight() + RowLayout::kGap, 30, "100", set);
    // Replaces the "100" the field was created with. Settings hold a factor and the field shows
    // whole percents, rounded rather than cut off: 1.256 shows as 126, where a bare cast would
    // give 125.
    field->SetTextInt(static_cast<int>(std::lround(value * 100.0f)));
    field->SetSuffixLabel("%");
    field->SetIsNumeric(true);
    rows.Next();
    return field;
}

// A captioned button that shows a font's name.
ButtonClass* AddFontStepRow(RowLayout& rows, const char* caption, int kind, ObjectCallback step)
{
    // A font kind out of range is shown as kind 1, so the name lookup gets a valid kind. The
    // stored setting is left as it is.
    ButtonClass* button = rows.Button(rows.Caption(caption), GetFontName(IsValidFontKind(kind) ? kind : 1), step, true);
    rows.Next();
    return button;
}

}  // namespace

// Lays out the page from top to bottom in the order of the calls, so moving a call moves its row.
// The initial values are read from the settings here, once, and the widgets that callbacks must
// reach later are stored in the shared page record. The helpers above end their own rows with
// Next; a row put together by hand has to do so itself.
void BuildLegacyAppearancePage(RowLayout& rows)
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const DisplaySettings& display = gState->GetDisplaySettings();
    const TableSettings& table = gState->GetTableSettings();
    StateWidgets& widgets = GetWidgets();
    rows.Heading("Appearance Preferences");
    page.tableImageField = AddImageNameRow(rows, "Select table image:", BrowseTableBackgroundsFunction,
                                           "Load Table Image:", LoadTableImageFunction, gState->GetPlaymatName());
    page.zoneImageField =
        AddImageNameRow(rows, "Select card picture list image:", BrowseZoneBackgroundsFunction,
                        "Load Card Picture List Image:", LoadZoneImageFunction, gState->GetZoneMatName());
    page.playmatZoomField = AddPercentRow(rows, "Set playmat zoom:", SetPlaymatZoomFunction, table.playmatZoom);
    TextInputClass* zoom =
        AddPercentRow(rows, "Set table quick zoom:", SetTableQuickZoomFunction, table.quickZoom, &page.quickZoomButton);
    // This field differs from the playmat zoom's: it has a key function that refreshes its button
    // while the player types, which is why the button was asked for, and it is kept with the
    // dialog fields instead of the page's widgets.
    zoom->SetKeyFunction(RefreshQuickZoomButton);
    widgets.dialogFields.quickZoom = zoom;

    page.rotatedPlaymatToggle =
        rows.ToggleRow("Rotate table image 180 degrees?", table.isRotatedPlaymat, ToggleRotatedPlaymatFunction);
    page.flippedPlaymatToggle =
        rows.ToggleRow("Flip table image when in seat 2?", table.isFlippedPlaymat, ToggleFlippedPlaymatFunction);
    page.cardNamesToggle =
        rows.ToggleRow("Show card name labels?", table.isCardNamesAlwaysDisplayed, ToggleCardNamesFunction);
    page.phaseImagesToggle =
        rows.ToggleRow("Show turn phase images (if defined)?", display.isPhaseImages, TogglePhaseImagesFunction);
    // This setting is a number, not a bool, so anything but 0 shows the switch as on. The card
    // counter switch below is read the same way.
    page.opponentsCardsFaceYouToggle = rows.ToggleRow("Opponent's cards face you?", table.opponentsCardsFaceYou != 0,
                                                      ToggleOpponentsCardsFaceYouFunction);
    page.timestampsToggle =
        rows.ToggleRow("Show time stamps in log?", display.isShowingTimeStamps, ToggleTimestampsFunction);
    page.windowsLockedToggle =
        rows.ToggleRow("Lock window resizing bars?", display.isWindowsLocked, ToggleWindowsLockedFunction);
    page.counterNumbersToggle =
        rows.ToggleRow("Show card counters as numbers?", gState->GetCounterSettings().cardCounterNumber != 0,
                       ToggleCounterNumbersFunction);
    page.tableCardCoveringToggle = rows.ToggleRow("Allow cards on table to completely cover other cards?",
                                                  table.tableCardCovering, ToggleTableCardCoveringFunction);
    page.matZoomingToggle =
        rows.ToggleRow("Zoom playmat with table zooming?", table.isMatZooming, ToggleMatZoomingFunction);
    page.cardViewStretchToggle = rows.ToggleRow("Make card viewer stretch to allotted space?",
                                                display.isCardViewStretch, ToggleCardViewStretchFunction);

    const CounterSettings& counters = gState->GetCounterSettings();
    // Counters have two font settings, and the style decides which one the button names: style 0
    // shows fontTextOnly, any other style fontTextOverImage.
    page.counterFontButton = AddFontStepRow(
        rows, "Card counter size:", counters.style == 0 ? counters.fontTextOnly : counters.fontTextOverImage,
        StepCounterFontFunction);
    page.cardTextFontButton = AddFontStepRow(rows, "Card text size:", table.cardTextFont, StepCardTextFontFunction);

    int x = rows.Caption("Table card auto layer preference:");
    const char* const layers[3] = {"None", "Lower cards on Top", "Lower cards on Bottom"};
    // The callbacks take no argument, so each lambda carries its layer number itself. The position
    // in this array, in layers and in layerButtons is the same number, and all three must stay in
    // step with the setting's values 0 to 2.
    static constexpr ObjectCallback kLayerCallbacks[3] = {[] { SetTableCardLayerFunction(0); },
                                                          [] { SetTableCardLayerFunction(1); },
                                                          [] { SetTableCardLayerFunction(2); }};
    for (int i = 0; i < 3; ++i) {
        page.layerButtons[i] = rows.Button(x, layers[i], kLayerCallbacks[i]);
        // At most one button is selected; a stored preference outside 0 to 2 selects none.
        page.layerButtons[i]->SetIsSelected(i == table.tableCardLayerPref);
        // The next button starts after this one's right edge, so the captions may change length
        // freely.
        x = page.layerButtons[i]->GetRight() + RowLayout::kGap;
    }
    // Tighter than the program's page: this one has more rows and must fit an 800 x 600 window.
    rows.Next();
    // Takes the same RowLayout, so the section starts at the row the Next call above moved to;
    // without that call it would share the layer buttons' row.
    BuildPerformanceSection(rows, "Performance Related Preferences:");
}
