// The Appearance page of the preferences: how the program draws the logs, the table, the cards
// and their counters, and the performance settings.
#include "core/Edition.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/AppearanceCallbacks.h"
#include "screens/DeckScreenActions.h"
#include "screens/FileBrowserWindow.h"
#include "screens/PanelWidgets.h"
#include "screens/PreferencesPages.h"
#include "screens/ScreenWidgets.h"
#include "screens/TabOrder.h"
#include "screens/TableCallbacks.h"
#include "ui/Color.h"
#include "ui/ImageRecord.h"
#include "screens/StateSelectors.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// Distances in pixels shared by the rows of both page variants. Left positions count from the
// page's left edge; the steps are how far the layout moves down after a row or heading.
constexpr int kLeft = 10;
constexpr int kIndented = 40;
constexpr int kGap = 10;
constexpr int kRowStep = 18;
constexpr int kWideRowStep = 23;
constexpr int kHeadingStep = 18;
// Measured from the top of a section's last row to the next heading, not from that row's end;
// SectionGap subtracts the ordinary row step for this reason.
constexpr int kSectionGap = 24;
constexpr int kFontSelectorWidth = 100;
constexpr int kRecentSelectorWidth = 90;

// Lays the page out from its top downwards: each row is a label at the left followed by its
// controls; rows are kept top-anchored so that they stay in place when the window is resized.
class RowLayout
{
public:
    // Keeps a plain pointer and does not own the page, which must outlive the layout. The layout
    // itself is needed only while the page is being built.
    explicit RowLayout(ViewportClass* page) : mPage(page) {}

    // The bottom y of a control L + 4 high on the current row.
    int ControlY() const { return mPage->GetHeight() - mTop - PanelLineHeight() - 4; }

    // Writes the text in font kind 3 and moves down itself, unlike Caption, Label and the
    // single-control methods, which leave the row to the caller.
    void Heading(const char* text)
    {
        Anchor(AddLabel(mPage, kLeft, ControlY() + 1, text, 3));
        mTop += kHeadingStep;
    }

    // The row's caption at x; the x at which its control starts.
    int Caption(const char* text, int x = kLeft)
    {
        LabelClass* label = Anchor(AddLabel(mPage, x, ControlY() + 2, text));
        // The control starts 10 pixels after the caption's measured right edge: a caption ending
        // at x 150 gives 160. The row is not advanced, so the control lands beside the caption.
        return label->GetRight() + kGap;
    }

    // With bothButtons the same callback also goes into the second callback slot of the widget;
    // otherwise that slot stays null. Button below works the same way.
    ButtonClass* Toggle(int x, bool on, ObjectCallback left, bool bothButtons = false)
    {
        return Anchor(AddToggle(mPage, x, ControlY(), on, left, bothButtons ? left : nullptr));
    }

    // The width of -1 gives no fixed size, so callers place whatever follows from the finished
    // button's GetRight instead of a constant.
    ButtonClass* Button(int x, const char* text, ObjectCallback left, bool bothButtons = false)
    {
        return Anchor(AddButton(mPage, x, ControlY(), -1, text, left, bothButtons ? left : nullptr));
    }

    PullDownSelectorClass* PullDown(int x, int width, ObjectCallback change)
    {
        return Anchor(AddPullDown(mPage, x, ControlY(), width, change));
    }

    // The callback handed in is usually the one of the "Set" button beside the field, so that
    // confirming the text and pressing the button do the same thing.
    TextInputClass* Field(int x, int width, const char* text, ObjectCallback enter)
    {
        return Anchor(AddTextInput(mPage, x, ControlY(), width, text, enter));
    }

    LabelClass* Label(int x, const char* text) { return Anchor(AddLabel(mPage, x, ControlY() + 2, text)); }

    // A captioned switch on a row of its own.
    ButtonClass* ToggleRow(const char* caption, bool on, ObjectCallback left, bool bothButtons = false)
    {
        // Caption runs first and supplies the toggle's x. Neither call changes mTop, so both land
        // on the same row, and Next then moves to the following one.
        ButtonClass* toggle = Toggle(Caption(caption), on, left, bothButtons);
        Next();
        return toggle;
    }

    void Next(int step = kRowStep) { mTop += step; }
    // Call it after a Next with the ordinary step. That call has already added 18, so this adds
    // the remaining 6 to make up the 24 of kSectionGap.
    void SectionGap() { mTop += kSectionGap - kRowStep; }

private:
    template <typename Widget>
    Widget* Anchor(Widget* widget)
    {
        // Every widget made through this class passes here, which keeps the rows attached to the
        // page's top edge. A control added to the page directly would need the same mode to stay
        // in line with its row.
        widget->SetResizeMode(2);
        return widget;
    }

    ViewportClass* mPage;
    // Distance from the page's top to the current row, growing downwards while y grows upwards. On
    // a page 600 high with a line height of 12, the first control has its bottom at 600 - 8 - 12 -
    // 4 = 576 and its top at 592; after one Next its bottom is at 558.
    int mTop = 8;
};

// The seven font names in kind order, the setting's font chosen when it is a font kind.
PullDownSelectorClass* AddFontSelector(RowLayout& rows, int x, int kind, ObjectCallback change)
{
    // Only places the pull-down. The caller supplies x, usually from Caption, and must call Next
    // afterwards.
    PullDownSelectorClass* selector = rows.PullDown(x, kFontSelectorWidth, change);
    for (int k = 1; k <= 7; ++k)
        selector->FindOrAddEntry(GetFontName(k));
    // A stored kind outside the valid range selects nothing here, so a bad setting does not pass
    // an invalid name to the selector.
    if (IsValidFontKind(kind))
        selector->SelectEntryByName(GetFontName(kind));
    return selector;
}

// A recent background pull-down: its list, or "default" stored as the list when it is empty.
void FillBackgroundSelector(PullDownSelectorClass* selector, void (*fill)(StateClass&), void (*read)(StateClass&))
{
    // fill and read receive only the state object, not the selector, so the caller must have
    // stored the selector in the state widgets before calling this.
    fill(*gState);
    if (selector->GetNumEntries() == 0) {
        selector->FindOrAddEntry("default");
        // Copies the one-entry list back into the state, so that the stored recent list and the
        // pull-down agree on "default" instead of the stored one staying empty.
        read(*gState);
    }
}

// "Change ... image: Select recent" [pull-down] "or" [browse button].
PullDownSelectorClass* AddBackgroundRow(RowLayout& rows, const char* caption, ObjectCallback change,
                                        const char* browseCaption, ObjectCallback browse)
{
    // Everything after the caption is placed from the pull-down's right edge: "or" 12 pixels on
    // and the browse button 40 pixels on. The row is left open because the two callers follow it
    // with different steps.
    const int x = rows.Caption(caption);
    PullDownSelectorClass* selector = rows.PullDown(x, kRecentSelectorWidth, change);
    rows.Label(selector->GetRight() + 12, "or");
    rows.Button(selector->GetRight() + 40, browseCaption, browse, true);
    return selector;
}

// The quick zoom as the field shows it: times 100, rounded.
int QuickZoomPercent()
{
    // Rounding instead of truncating keeps the percentage nearest to the stored factor: 1.256
    // shows as 126, where a bare cast would give 125.
    return static_cast<int>(std::lround(gState->GetTableSettings().quickZoom * 100.0f));
}

std::string GridColorText()
{
    // GetHexString writes into the string passed to it. The result is returned by value, so a
    // caller using c_str() may rely on the pointer only until the end of that full expression.
    std::string text;
    gState->GetGridColor().GetHexString(text);
    return text;
}

// Builds the first section of the later page. Widgets are stored in the shared page record as they
// are made, because the callbacks take no arguments and the refresh functions need to find them
// again.
void BuildGeneralSection(RowLayout& rows)
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const DisplaySettings& display = gState->GetDisplaySettings();
    StateWidgets& widgets = GetWidgets();
    rows.Heading("General appearance preferences:");
    page.timestampsToggle =
        rows.ToggleRow("Show timestamps in logs?", display.isShowingTimeStamps, ToggleTimestampsFunction);
    page.interfaceImagesToggle = rows.ToggleRow("Use images for drawing table markings?",
                                                display.isUsingInterfaceImages, ToggleInterfaceImagesFunction);
    page.phaseImagesToggle = rows.ToggleRow("Show turn phase images (if defined your plugin allows it)?",
                                            display.isPhaseImages, TogglePhaseImagesFunction);
    page.windowsLockedToggle =
        rows.ToggleRow("Lock window resizing bars?", display.isWindowsLocked, ToggleWindowsLockedFunction);
    // Caption is evaluated as an argument and gives the selector its x, so caption and selector
    // share the row that the Next below closes.
    page.textFieldFontSelector = AddFontSelector(rows, rows.Caption("Log text font size:"), display.textFieldFont,
                                                 TextFieldFontPullDownFunction);
    rows.Next();
    page.spreadSheetFontSelector = AddFontSelector(rows, rows.Caption("Spreadsheet text font size:"),
                                                   display.spreadSheetFont, SpreadSheetFontPullDownFunction);
    rows.Next();
    // Stored before FillBackgroundSelector is called, since the fill and read functions reach the
    // pull-down through the state's widgets. Swapping the two statements would leave them without
    // the new selector.
    widgets.zoneBackgroundsSelector =
        AddBackgroundRow(rows, "Change zone background image: Select recent", ZoneMatSelectorFunction,
                         "Browse game zone background images...", BrowseZoneBackgroundsFunction);
    FillBackgroundSelector(widgets.zoneBackgroundsSelector, FillRecentZoneBackgroundsSelector,
                           ReadRecentZoneBackgroundsFromSelector);
    rows.Next();
    rows.SectionGap();
}

// Builds the playmat, quick zoom and grid rows. It continues from wherever the previous section
// left the row cursor, so its place on the page depends on the order of the section calls.
void BuildTableSection(RowLayout& rows)
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const TableSettings& table = gState->GetTableSettings();
    StateWidgets& widgets = GetWidgets();
    rows.Heading("Table viewing and playmat preferences:");
    widgets.tableBackgroundsSelector =
        AddBackgroundRow(rows, "Change table playmat image: Select recent", RecentTableBackgroundPullDownFunction,
                         "Browse table playmat images...", BrowseTableBackgroundsFunction);
    FillBackgroundSelector(widgets.tableBackgroundsSelector, FillRecentTableBackgroundsSelector,
                           ReadRecentTableBackgroundsFromSelector);
    // The wider step of 23 puts 5 extra pixels between the playmat row and the quick zoom row.
    rows.Next(kWideRowStep);

    page.quickZoomButton = rows.Button(kLeft, "Set table quick zoom:", SetTableQuickZoomFunction);
    TextInputClass* zoom = rows.Field(page.quickZoomButton->GetRight() + kGap, 30, "", SetTableQuickZoomFunction);
    // The field is created empty and then given the rounded percentage, for example 150 for a
    // factor of 1.5. The percent sign is a separate suffix label and not part of the text.
    zoom->SetTextInt(QuickZoomPercent());
    zoom->SetSuffixLabel("%");
    zoom->SetIsAlphanumeric(true);
    // Typing in the field updates the button beside it. Setting the text from code is handled
    // separately: RefreshAppearanceTogglesAfterBuild calls the same function itself.
    zoom->SetKeyFunction(RefreshQuickZoomButton);
    // Kept with the dialog fields, as are the counter size and image limit fields, so that code
    // without a pointer to this page can reach the input.
    widgets.dialogFields.quickZoom = zoom;
    rows.Next();

    rows.Caption("Show table grid?");
    // Placed at a fixed x of 95, not after the caption, whose returned position is ignored. A
    // longer caption could run under the toggle, so check this offset when changing the text.
    page.gridToggle = rows.Toggle(kLeft + 85, table.isGridVisible, ToggleGridFunction);
    page.gridColorButton = rows.Button(page.gridToggle->GetRight() + 20, "Set grid color:", SetGridColorFunction);
    // The temporary string returned by GridColorText lives until the whole Field call has
    // finished, so the pointer is valid while the input is being built.
    page.gridColorField =
        rows.Field(page.gridColorButton->GetRight() + kGap, 45, GridColorText().c_str(), SetGridColorFunction);
    page.gridColorField->SetSuffixLabel("(in hexidecimal)");
    page.gridColorField->SetIsAlphanumeric(true);
    // Takes just the visibility flag, so the colour button and field must already be in the page
    // record. It brings them in line with the stored grid setting from the start.
    ShowGridColorControls(table.isGridVisible);
    rows.Next();

    page.flippedPlaymatToggle = rows.ToggleRow("Flip table playmat image when sitting opposite seat 1?",
                                               table.isFlippedPlaymat, ToggleFlippedPlaymatFunction);
    rows.SectionGap();
}

// Builds the card rows and the counter rows. The two counter details below the style buttons are
// indented to 40 to show that they belong to the style choice.
void BuildCardSection(RowLayout& rows)
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const TableSettings& table = gState->GetTableSettings();
    const CounterSettings& counters = gState->GetCounterSettings();
    rows.Heading("Card appearance preferences:");
    // The setting is a number and the toggle needs a truth value, so any non-zero value shows as
    // on.
    page.opponentsCardsFaceYouToggle =
        rows.ToggleRow("Opponent's cards on the table always face you?", table.opponentsCardsFaceYou != 0,
                       ToggleOpponentsCardsFaceYouFunction);
    page.cardNamesToggle =
        rows.ToggleRow("Show card name labels?", table.isCardNamesAlwaysDisplayed, ToggleCardNamesFunction);
    page.tableCardCoveringToggle = rows.ToggleRow("Allow cards on table to completely cover other cards?",
                                                  table.tableCardCovering, ToggleTableCardCoveringFunction);
    page.cardTextFontSelector = AddFontSelector(rows, rows.Caption("Card name text size:"), table.cardTextFont,
                                                CardTextFontPullDownFunction);
    rows.Next();
    page.cardViewStretchToggle =
        rows.ToggleRow("Make card viewer image stretch to allotted space?",
                       gState->GetDisplaySettings().isCardViewStretch, ToggleCardViewStretchFunction);

    int x = rows.Caption("Select card counter style:");
    const char* const styles[3] = {"Text only", "Images only", "Text over image"};
    // The lambdas capture nothing, so they convert to plain callbacks; each therefore has its
    // style number written into it. Their order must match the captions above: index 2 is "Text
    // over image" and sets style 2.
    static constexpr ObjectCallback kStyleCallbacks[3] = {[] { SetCounterStyle(0); }, [] { SetCounterStyle(1); },
                                                          [] { SetCounterStyle(2); }};
    for (int i = 0; i < 3; ++i) {
        page.counterStyleButtons[i] = rows.Button(x, styles[i], kStyleCallbacks[i]);
        // Each button starts 10 pixels after the one before it, so the row adapts to the widths of
        // the captions.
        x = page.counterStyleButtons[i]->GetRight() + kGap;
    }
    rows.Next();

    // Two fonts are stored, one for style 0 and one for text over an image. Style 1, which draws
    // images only, also shows the second font here.
    const int font = counters.style == 0 ? counters.fontTextOnly : counters.fontTextOverImage;
    page.counterFontSelector = AddFontSelector(rows, rows.Caption("Counter text font size:", kIndented), font,
                                               CounterFontPullDownFunction);
    rows.Next();

    x = rows.Caption("Counter text image size (as percent of the card it's on)", kIndented);
    // The button and the field after it share one callback, which can read the number from the
    // field stored in dialogFields below.
    page.counterSizeButton = rows.Button(x, "Set to:", SetCounterImageSizeFunction);
    TextInputClass* size = rows.Field(page.counterSizeButton->GetRight() + kGap, 30, "999", SetCounterImageSizeFunction);
    size->SetSuffixLabel("%");
    size->SetIsNumeric(true);
    GetWidgets().dialogFields.counterImageSize = size;
    rows.Next();
    rows.SectionGap();
}

// Used by both page variants, with just the heading differing. A change to these rows therefore
// also affects the earlier page, which has less room to spare.
void BuildPerformanceSection(RowLayout& rows, const char* heading)
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const DisplaySettings& display = gState->GetDisplaySettings();
    rows.Heading(heading);
    int x = rows.Caption("Performance presets:");
    const char* const presets[3] = {"Custom", "Low", "High"};
    // Matched to the captions by index: 0 custom, 1 low, 2 high. The highlighting of the current
    // preset is left to RefreshPerformancePresetButtons.
    const ObjectCallback callbacks[3] = {PerformancePresetCustomFunction, PerformancePresetLowFunction,
                                         PerformancePresetHighFunction};
    for (int i = 0; i < 3; ++i) {
        page.presetButtons[i] = rows.Button(x, presets[i], callbacks[i], true);
        x = page.presetButtons[i]->GetRight() + kGap;
    }
    rows.Next(kWideRowStep);

    // Passing true gives this toggle its callback for both mouse buttons. The transparency toggle
    // below leaves that out and keeps a null second callback.
    page.tableImageToggle = rows.ToggleRow("Use table background image:",
                                           gState->GetTableSettings().isUsingTableImage, ToggleTableImageFunction, true);
    page.transparencyToggle =
        rows.ToggleRow("Use transparency effects?", display.isTransparent, ToggleTransparencyFunction);
    page.superiorTextureToggle = rows.ToggleRow("Superior image quality:", display.isSuperiorTexture,
                                                ToggleSuperiorTextureFunction, true);
    page.cursorImageToggle =
        rows.ToggleRow("Use cursor image:", display.isUsingCursorImage, ToggleCursorImageFunction, true);
    page.imagesDuringMotionToggle = rows.ToggleRow("Use images during motion:", display.isUsingNoImagesOnMotion,
                                                   ToggleImagesDuringMotionFunction, true);
    page.loadImageOnMouseOverToggle =
        rows.ToggleRow("Load card images on mouse-over in Deck Editor:", display.isLoadImageOnMouseOver,
                       ToggleLoadImageOnMouseOverFunction, true);
    // The toggle row before it has already moved down by 18; these 5 more make it a wide step of
    // 23 without a second full row.
    rows.Next(kWideRowStep - kRowStep);

    // The caption is as wide as it gets with a four-digit limit, so the button never moves.
    page.imageLimitLabel = rows.Label(15, ImageLimitCaption(1000).c_str());
    page.imageLimitLabel->SetText(ImageLimitCaption(gState->GetPlugin()->GetCardImages().GetMaxNumEntries()));
    ButtonClass* set = rows.Button(page.imageLimitLabel->GetRight() + kGap, "Set to:", SetMaxSimultaneousImagesFunction);
    // The text given here is a placeholder until RefreshAppearancePage writes the real limit into
    // the field through dialogFields.
    TextInputClass* limit = rows.Field(set->GetRight() + kGap, 40, "99999", SetMaxSimultaneousImagesFunction);
    limit->SetIsNumeric(true);
    GetWidgets().dialogFields.imageLimit = limit;
    // Starts with a count of 0; RefreshAppearancePage replaces the text with the number of images
    // currently held.
    page.imageUsageLabel = rows.Label(limit->GetRight() + kGap, "(# currently used:0)");
    // Two steps, 36 pixels, leave an empty row between the image limit and the save button.
    rows.Next(2 * kRowStep);

    // The last control on either page, so no Next follows. It starts at x 5, slightly left of the
    // other rows.
    rows.Button(5, "Save Preferences", SavePreferencesAndShowTableFunction);
}

// "Load ... Image:" rows of the earlier page: the caption, "Browse...", then the button that loads
// the name typed in the field after it.
TextInputClass* AddImageNameRow(RowLayout& rows, const char* caption, ObjectCallback browse, const char* loadCaption,
                                ObjectCallback load, const std::string& name)
{
    // The row grows from left to right, each widget placed from the right edge of the one before.
    // Browsing and loading have separate callbacks, while the load button and the name field share
    // theirs.
    ButtonClass* browseButton = rows.Button(rows.Caption(caption), "Browse...", browse, true);
    ButtonClass* loadButton = rows.Button(browseButton->GetRight() + 20, loadCaption, load);
    TextInputClass* field = rows.Field(loadButton->GetRight() + kGap, 200, name.c_str(), load);
    field->SetIsAlphanumeric(true);
    rows.Next();
    // Returns the field so that the caller can store it; the two buttons are not handed back, so
    // nothing on this page can change them later.
    return field;
}

// A "Set ...:" button with its percent field.
TextInputClass* AddPercentRow(RowLayout& rows, const char* caption, ObjectCallback set, float value,
                              ButtonClass** button = nullptr)
{
    ButtonClass* setButton = rows.Button(kLeft, caption, set);
    // The button is handed out only on request. The quick zoom row asks for it, because that
    // button is refreshed while the user types; the playmat zoom row does not.
    if (button != nullptr)
        *button = setButton;
    TextInputClass* field = rows.Field(setButton->GetRight() + kGap, 30, "100", set);
    // Replaces the initial "100" at once with the stored factor as a rounded percentage, so 0.75
    // becomes 75.
    field->SetTextInt(static_cast<int>(std::lround(value * 100.0f)));
    field->SetSuffixLabel("%");
    field->SetIsNumeric(true);
    rows.Next();
    return field;
}

// A captioned button that shows a font's name.
ButtonClass* AddFontStepRow(RowLayout& rows, const char* caption, int kind, ObjectCallback step)
{
    // An invalid kind falls back to the name of kind 1, so the button has a caption to show. This
    // differs from AddFontSelector, which leaves its list without a choice in that case.
    ButtonClass* button = rows.Button(rows.Caption(caption), GetFontName(IsValidFontKind(kind) ? kind : 1), step, true);
    rows.Next();
    return button;
}

// The earlier program's page: one heading, the images typed or browsed, the zooms, its switches,
// the fonts stepped by buttons and the table card layer; then the same performance section.
void BuildEarlierAppearancePage(RowLayout& rows)
{
    // Fills the same page record as the later page but a different subset of it. Widgets built for
    // one variant alone are missing in the other, which is why the refresh functions test their
    // pointers.
    AppearancePageWidgets& page = AppearanceWidgets();
    const DisplaySettings& display = gState->GetDisplaySettings();
    const TableSettings& table = gState->GetTableSettings();
    StateWidgets& widgets = GetWidgets();
    rows.Heading("Appearance Preferences");
    // Shows the name of the playmat in use as the field's starting text, so loading without
    // editing it asks for the same image again.
    page.tableImageField = AddImageNameRow(rows, "Select table image:", BrowseTableBackgroundsFunction,
                                           "Load Table Image:", LoadTableImageFunction, gState->GetPlaymatName());
    page.zoneImageField =
        AddImageNameRow(rows, "Select card picture list image:", BrowseZoneBackgroundsFunction,
                        "Load Card Picture List Image:", LoadZoneImageFunction, gState->GetZoneMatName());
    page.playmatZoomField = AddPercentRow(rows, "Set playmat zoom:", SetPlaymatZoomFunction, table.playmatZoom);
    // Passes the address of quickZoomButton so that the button is in the page record before
    // RefreshQuickZoomButton is attached to the field's keys.
    TextInputClass* zoom =
        AddPercentRow(rows, "Set table quick zoom:", SetTableQuickZoomFunction, table.quickZoom, &page.quickZoomButton);
    zoom->SetKeyFunction(RefreshQuickZoomButton);
    widgets.dialogFields.quickZoom = zoom;

    // This toggle, the mat zooming one and the counter numbers one are created on this page only;
    // the later page has no rows for them.
    page.rotatedPlaymatToggle =
        rows.ToggleRow("Rotate table image 180 degrees?", table.isRotatedPlaymat, ToggleRotatedPlaymatFunction);
    page.flippedPlaymatToggle =
        rows.ToggleRow("Flip table image when in seat 2?", table.isFlippedPlaymat, ToggleFlippedPlaymatFunction);
    page.cardNamesToggle =
        rows.ToggleRow("Show card name labels?", table.isCardNamesAlwaysDisplayed, ToggleCardNamesFunction);
    page.phaseImagesToggle =
        rows.ToggleRow("Show turn phase images (if defined)?", display.isPhaseImages, TogglePhaseImagesFunction);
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
    // Uses the same choice of font as the later page's counter selector: style 0 takes the
    // text-only font, other styles the text-over-image font.
    page.counterFontButton = AddFontStepRow(
        rows, "Card counter size:", counters.style == 0 ? counters.fontTextOnly : counters.fontTextOverImage,
        StepCounterFontFunction);
    page.cardTextFontButton = AddFontStepRow(rows, "Card text size:", table.cardTextFont, StepCardTextFontFunction);

    int x = rows.Caption("Table card auto layer preference:");
    const char* const layers[3] = {"None", "Lower cards on Top", "Lower cards on Bottom"};
    // The layer number is written into each lambda because the callback has no argument to carry
    // it. Keep the order equal to the captions, since the loop also compares the index with the
    // stored preference.
    static constexpr ObjectCallback kLayerCallbacks[3] = {[] { SetTableCardLayerFunction(0); },
                                                          [] { SetTableCardLayerFunction(1); },
                                                          [] { SetTableCardLayerFunction(2); }};
    for (int i = 0; i < 3; ++i) {
        page.layerButtons[i] = rows.Button(x, layers[i], kLayerCallbacks[i]);
        // At most one button is selected: a preference of 1 marks "Lower cards on Top", and a
        // value outside 0 to 2 marks none.
        page.layerButtons[i]->SetIsSelected(i == table.tableCardLayerPref);
        x = page.layerButtons[i]->GetRight() + kGap;
    }
    // Tighter than the later page: the earlier one has more rows and must fit an 800 x 600 window.
    rows.Next();
    BuildPerformanceSection(rows, "Performance Related Preferences:");
}

}  // namespace

// Builds one of two page variants through a single RowLayout. The sections share its row cursor,
// so the order of the calls below is their order from top to bottom, and moving one call moves the
// whole section.
void BuildAppearancePreferencesPage(ViewportClass* page)
{
    if (page == nullptr)
        return;
    RowLayout rows(page);
    if (IsEarlierBuild()) {
        BuildEarlierAppearancePage(rows);
    } else {
        BuildGeneralSection(rows);
        BuildTableSection(rows);
        BuildCardSection(rows);
        BuildPerformanceSection(rows, "Performance related appearance preferences:");
    }
    // Comes last because it takes no arguments and works from the stored widgets; linking before
    // the sections are built would miss their controls.
    LinkAppearancePageTabOrder();
}

// Writes the current settings into widgets that already exist and creates none. It serves both
// page variants, so every widget it touches directly is tested for null first.
void RefreshAppearancePage()
{
    AppearancePageWidgets& page = AppearanceWidgets();
    // Passes the stored style through the same function the style buttons call, so that a refresh
    // and a click take one path.
    SetCounterStyle(gState->GetCounterSettings().style);

    ImageRecordClass& images = gState->GetPlugin()->GetCardImages();
    // Read once so that the input field and the caption show the same number even though they are
    // updated separately.
    const int limit = images.GetMaxNumEntries();
    if (TextInputClass* field = GetWidgets().dialogFields.imageLimit)
        field->SetTextInt(limit);
    if (page.imageLimitLabel != nullptr)
        page.imageLimitLabel->SetText(ImageLimitCaption(limit));
    if (page.imageUsageLabel != nullptr)
        page.imageUsageLabel->SetText(
            "(# currently used:" + std::to_string(images.GetNumEntries()) + ")");

    const DisplaySettings& display = gState->GetDisplaySettings();
    const TableSettings& table = gState->GetTableSettings();
    // Pairs each toggle with the setting it shows. A toggle missing from this list is not updated
    // by the loop below, so a new switch needs an entry if it must follow changes made elsewhere.
    const std::pair<ButtonClass*, bool> toggles[] = {
        {page.tableImageToggle, table.isUsingTableImage},
        {page.cursorImageToggle, display.isUsingCursorImage},
        {page.imagesDuringMotionToggle, display.isUsingNoImagesOnMotion},
        {page.loadImageOnMouseOverToggle, display.isLoadImageOnMouseOver},
        {page.timestampsToggle, display.isShowingTimeStamps},
        {page.interfaceImagesToggle, display.isUsingInterfaceImages},
        {page.windowsLockedToggle, display.isWindowsLocked},
        {page.flippedPlaymatToggle, table.isFlippedPlaymat},
        {page.gridToggle, table.isGridVisible},
        {page.rotatedPlaymatToggle, table.isRotatedPlaymat},
        {page.matZoomingToggle, table.isMatZooming},
        {page.counterNumbersToggle, gState->GetCounterSettings().cardCounterNumber != 0},
    };
    // Toggles that the current variant did not build are null and skipped, which lets one list
    // serve both pages.
    for (const auto& [toggle, on] : toggles)
        if (toggle != nullptr)
            toggle->SetToggleState(on);
    // Overwrites whatever is in the field with the stored colour, so text typed but not yet set is
    // lost on a refresh.
    if (page.gridColorField != nullptr)
        page.gridColorField->SetText(GridColorText());
    // The preset buttons are refreshed after the individual switches, as the closing step of the
    // page's update.
    RefreshPerformancePresetButtons();
}

// A shorter refresh than RefreshAppearancePage. It covers the opponents' cards and transparency
// toggles, which the longer list leaves out, and repeats the timestamp and interface image
// toggles.
void RefreshAppearanceTogglesAfterBuild()
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const DisplaySettings& display = gState->GetDisplaySettings();
    const std::pair<ButtonClass*, bool> toggles[] = {
        {page.opponentsCardsFaceYouToggle, gState->GetTableSettings().opponentsCardsFaceYou != 0},
        {page.timestampsToggle, display.isShowingTimeStamps},
        {page.interfaceImagesToggle, display.isUsingInterfaceImages},
        {page.transparencyToggle, display.isTransparent},
    };
    for (const auto& [toggle, on] : toggles)
        if (toggle != nullptr)
            toggle->SetToggleState(on);
    if (TextInputClass* zoom = GetWidgets().dialogFields.quickZoom)
        zoom->SetTextInt(QuickZoomPercent());
    // Runs after the zoom text has been rewritten, because text set from code needs this call to
    // bring the button into line with the field.
    RefreshQuickZoomButton();
}
