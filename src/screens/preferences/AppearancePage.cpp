// The Appearance page of the preferences: how the program draws the logs, the table, the cards
// and their counters, and the performance settings.
#include "core/FontKinds.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/preferences/AppearanceCallbacks.h"
#include "screens/preferences/AppearanceRows.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/ScreenWidgets.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/input/TabOrder.h"
#include "screens/tableview/TableCallbacks.h"
#include "ui/draw/Color.h"
#include "ui/images/ImageRecord.h"
#include "screens/StateSelectors.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr int kLeft = RowLayout::kLeft;
// Left edge of the two counter rows that depend on the counter style chosen above them, so that
// they read as its sub-options.
constexpr int kIndented = 40;
constexpr int kGap = RowLayout::kGap;
constexpr int kAppearanceRowStep = RowLayout::kRowStep;
// Step below a row that needs more room than the usual 18, such as the playmat row and the
// performance presets.
constexpr int kWideRowStep = 23;
constexpr int kFontSelectorWidth = 100;
constexpr int kRecentSelectorWidth = 90;

// The seven font names in kind order, the setting's font chosen when it is a font kind.
PullDownSelectorClass* AddFontSelector(RowLayout& rows, int x, int kind, ObjectCallback change)
{
    // The pull-down goes on the current row and the row is not advanced, so the caller has to call
    // rows.Next() afterwards.
    PullDownSelectorClass* selector = rows.PullDown(x, kFontSelectorWidth, change);
    // Font kinds count from 1, not 0, and the entries are added in that order.
    for (int k = 1; k <= 7; ++k)
        selector->FindOrAddEntry(GetFontName(k));
    // A stored kind that is not a font kind selects nothing here, so GetFontName is not asked for
    // the name of an invalid choice.
    if (IsValidFontKind(kind))
        selector->SelectEntryByName(GetFontName(kind));
    return selector;
}

// A recent background pull-down: its list, or "default" stored as the list when it is empty.
void FillBackgroundSelector(PullDownSelectorClass* selector, void (*fill)(StateClass&), void (*read)(StateClass&))
{
    // The fill and read functions are given the state and not the pull-down. The callers therefore
    // store the new pull-down in the shared widgets before they call this function, and that order
    // has to stay.
    fill(*gState);
    if (selector->GetNumEntries() == 0) {
        selector->FindOrAddEntry("default");
        // Runs only for the empty list, after "default" was added, so that the state's list and
        // the pull-down agree. A list that already has entries is left as the state holds it.
        read(*gState);
    }
}

// "Change ... image: Select recent" [pull-down] "or" [browse button].
PullDownSelectorClass* AddBackgroundRow(RowLayout& rows, const char* caption, ObjectCallback change,
                                        const char* browseCaption, ObjectCallback browse)
{
    // Caption returns the x just right of its text, so the pull-down moves along with the length
    // of the caption. The "or" and the browse button then stand at fixed distances from the
    // pull-down's right edge. Nothing here advances the row; the caller does, with the step it
    // wants.
    const int x = rows.Caption(caption);
    PullDownSelectorClass* selector = rows.PullDown(x, kRecentSelectorWidth, change);
    rows.Label(selector->GetRight() + 12, "or");
    // The final true hands the browse callback over for both mouse buttons.
    rows.Button(selector->GetRight() + 40, browseCaption, browse, true);
    return selector;
}

// The quick zoom as the field shows it: times 100, rounded.
int QuickZoomPercent()
{
    // Rounding matters because the cast alone would cut the fraction off: a stored 1.256 becomes
    // 125.6 and shows as 126, not 125.
    return static_cast<int>(std::lround(gState->GetTableSettings().quickZoom * 100.0f));
}

// The grid color as the hex text of its field. Building and refreshing both use it, so the field
// has the same format in either case.
std::string GridColorText()
{
    std::string text;
    gState->GetGridColor().GetHexString(text);
    return text;
}

// Builds the first block of rows from the current settings and keeps the widgets in the shared
// structures, where the refresh functions find them again. ToggleRow moves to the next row by
// itself; rows put together from a caption and a pull-down need their own rows.Next().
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
    // The nested Caption call draws the label and yields the x for the selector. Both land on one
    // row because neither call changes the layout's position.
    page.textFieldFontSelector = AddFontSelector(rows, rows.Caption("Log text font size:"), display.textFieldFont,
                                                 TextFieldFontPullDownFunction);
    rows.Next();
    page.spreadSheetFontSelector = AddFontSelector(rows, rows.Caption("Spreadsheet text font size:"),
                                                   display.spreadSheetFont, SpreadSheetFontPullDownFunction);
    rows.Next();
    widgets.zoneBackgroundsSelector =
        AddBackgroundRow(rows, "Change zone background image: Select recent", ZoneMatSelectorFunction,
                         "Browse game zone background images...", BrowseZoneBackgroundsFunction);
    FillBackgroundSelector(widgets.zoneBackgroundsSelector, FillRecentZoneBackgroundsSelector,
                           ReadRecentZoneBackgroundsFromSelector);
    rows.Next();
    // The row step of 18 was already taken by Next(), so this adds only the remaining 6 of the 24
    // between sections.
    rows.SectionGap();
}

// Builds the playmat, quick zoom and grid rows. It continues from wherever the previous section
// left the shared layout, so its place on the page follows from the order of the calls.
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
    rows.Next(kWideRowStep);

    // The button and the field beside it share one callback, so pressing the button and entering
    // the field apply the zoom in the same way.
    page.quickZoomButton = rows.Button(kLeft, "Set table quick zoom:", SetTableQuickZoomFunction);
    TextInputClass* zoom = rows.Field(page.quickZoomButton->GetRight() + kGap, 30, "", SetTableQuickZoomFunction);
    zoom->SetTextInt(QuickZoomPercent());
    zoom->SetSuffixLabel("%");
    zoom->SetIsAlphanumeric(true);
    // Typing in the field calls the same function that RefreshAppearanceTogglesAfterBuild ends
    // with, which keeps the button in step with the text.
    zoom->SetKeyFunction(RefreshQuickZoomButton);
    // Kept with the dialog fields rather than the page's widgets;
    // RefreshAppearanceTogglesAfterBuild looks it up there to write the percentage again.
    widgets.dialogFields.quickZoom = zoom;
    rows.Next();

    rows.Caption("Show table grid?");
    // The switch stands at a fixed x of 95, so the caption's returned position is not used. A
    // longer caption would need a larger offset here.
    page.gridToggle = rows.Toggle(kLeft + 85, table.isGridVisible, ToggleGridFunction);
    page.gridColorButton = rows.Button(page.gridToggle->GetRight() + 20, "Set grid color:", SetGridColorFunction);
    page.gridColorField =
        rows.Field(page.gridColorButton->GetRight() + kGap, 45, GridColorText().c_str(), SetGridColorFunction);
    page.gridColorField->SetSuffixLabel("(in hexidecimal)");
    page.gridColorField->SetIsAlphanumeric(true);
    // Has to follow the creation of the color button and field: it is passed only the visibility
    // flag and so depends on both being stored already. It makes the controls match the grid
    // setting from the start.
    ShowGridColorControls(table.isGridVisible);
    rows.Next();

    page.flippedPlaymatToggle = rows.ToggleRow("Flip table playmat image when sitting opposite seat 1?",
                                               table.isFlippedPlaymat, ToggleFlippedPlaymatFunction);
    rows.SectionGap();
}

// Builds the card rows and then the counter rows. The style buttons come first because the font
// and size rows under them refine the chosen style.
void BuildCardSection(RowLayout& rows)
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const TableSettings& table = gState->GetTableSettings();
    const CounterSettings& counters = gState->GetCounterSettings();
    rows.Heading("Card appearance preferences:");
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
    // A callback takes no argument that could carry the style, so each button gets its own
    // captureless lambda with the number fixed in it. The position in this array has to match the
    // caption in styles: index 2 is "Text over image" and sets style 2.
    static constexpr ObjectCallback kStyleCallbacks[3] = {[] { SetCounterStyle(0); }, [] { SetCounterStyle(1); },
                                                          [] { SetCounterStyle(2); }};
    for (int i = 0; i < 3; ++i) {
        page.counterStyleButtons[i] = rows.Button(x, styles[i], kStyleCallbacks[i]);
        // Each button starts 10 right of the one before it, so the captions can change length
        // without overlapping.
        x = page.counterStyleButtons[i]->GetRight() + kGap;
    }
    rows.Next();

    // Two fonts are stored, and the selector shows the one that belongs to the current style.
    // Style 0 uses the text-only font; styles 1 and 2 both show the text-over-image font.
    const int font = counters.style == 0 ? counters.fontTextOnly : counters.fontTextOverImage;
    page.counterFontSelector = AddFontSelector(rows, rows.Caption("Counter text font size:", kIndented), font,
                                               CounterFontPullDownFunction);
    rows.Next();

    x = rows.Caption("Counter text image size (as percent of the card it's on)", kIndented);
    page.counterSizeButton = rows.Button(x, "Set to:", SetCounterImageSizeFunction);
    TextInputClass* size = rows.Field(page.counterSizeButton->GetRight() + kGap, 30, "999", SetCounterImageSizeFunction);
    size->SetSuffixLabel("%");
    size->SetIsNumeric(true);
    GetWidgets().dialogFields.counterImageSize = size;
    rows.Next();
    rows.SectionGap();
}

}  // namespace

// Adds the performance rows at the layout's current position. It is outside the unnamed namespace
// because a page that is built by an override can end with it too, under a heading of its own. The
// image limit row reads the plug-in's card images, so the state must have a plug-in by then.
void BuildPerformanceSection(RowLayout& rows, const char* heading)
{
    AppearancePageWidgets& page = AppearanceWidgets();
    const DisplaySettings& display = gState->GetDisplaySettings();
    rows.Heading(heading);
    int x = rows.Caption("Performance presets:");
    const char* const presets[3] = {"Custom", "Low", "High"};
    const ObjectCallback callbacks[3] = {PerformancePresetCustomFunction, PerformancePresetLowFunction,
                                         PerformancePresetHighFunction};
    // Same chaining as the counter styles, but with the callback given for both mouse buttons.
    // captions and callbacks are paired by index.
    for (int i = 0; i < 3; ++i) {
        page.presetButtons[i] = rows.Button(x, presets[i], callbacks[i], true);
        x = page.presetButtons[i]->GetRight() + kGap;
    }
    rows.Next(kWideRowStep);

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
    // The last ToggleRow has already moved down by 18; this adds the missing 5 to make it a wide
    // step of 23.
    rows.Next(kWideRowStep - kAppearanceRowStep);

    // The caption is as wide as it gets with a four-digit limit, so the button never moves.
    page.imageLimitLabel = rows.Label(15, ImageLimitCaption(1000).c_str());
    page.imageLimitLabel->SetText(ImageLimitCaption(gState->GetPlugin()->GetCardImages().GetMaxNumEntries()));
    ButtonClass* set = rows.Button(page.imageLimitLabel->GetRight() + kGap, "Set to:", SetMaxSimultaneousImagesFunction);
    // The starting text is replaced by the real limit when RefreshAppearancePage runs.
    TextInputClass* limit = rows.Field(set->GetRight() + kGap, 40, "99999", SetMaxSimultaneousImagesFunction);
    limit->SetIsNumeric(true);
    GetWidgets().dialogFields.imageLimit = limit;
    // The zero is a starting value. RefreshAppearancePage writes the number of images in use,
    // which changes while the program runs.
    page.imageUsageLabel = rows.Label(limit->GetRight() + kGap, "(# currently used:0)");
    // Two row steps, 36 in all, leave an empty row above the save button.
    rows.Next(2 * kAppearanceRowStep);

    rows.Button(5, "Save Preferences", SavePreferencesAndShowTableFunction);
}

// Builds the whole page with a single RowLayout, which each section moves further down, so the
// order of the calls is the order on the page. The layout object is needed only while building;
// the widgets outlive it through the shared structures. A null page is ignored.
void BuildAppearancePreferencesPage(ViewportClass* page)
{
    if (page == nullptr)
        return;
    RowLayout rows(page);
    // An override takes the place of all four sections, not just one. Such a page may lack some of
    // the widgets made here, which is why the refresh functions test their pointers.
    if (const auto build = GetScreensLegacyOverrides().buildAppearancePage) {
        build(rows);
    } else {
        BuildGeneralSection(rows);
        BuildTableSection(rows);
        BuildCardSection(rows);
        BuildPerformanceSection(rows, "Performance related appearance preferences:");
    }
    // Comes after either way of building, because the fields have to exist before they can be
    // linked.
    LinkAppearancePageTabOrder();
}

// Writes the current state into a page that is already built, without creating anything. It can be
// called for a page with only some of the widgets, but it needs a plug-in in the state for the
// image counts.
void RefreshAppearancePage()
{
    AppearancePageWidgets& page = AppearanceWidgets();
    // Passes the stored style through the function that the style buttons call, so that clicking
    // and refreshing take one path.
    SetCounterStyle(gState->GetCounterSettings().style);

    ImageRecordClass& images = gState->GetPlugin()->GetCardImages();
    // Read once, so that the field and the caption cannot show different limits.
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
    // Pairs each switch with the setting it shows. The rotated playmat, mat zooming and counter
    // number switches are not made by the sections above, so with the standard page their entries
    // are skipped unless something else has set them. A new switch that must follow outside
    // changes needs an entry here.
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
    for (const auto& [toggle, on] : toggles)
        if (toggle != nullptr)
            toggle->SetToggleState(on);
    if (page.gridColorField != nullptr)
        page.gridColorField->SetText(GridColorText());
    RefreshPerformancePresetButtons();
}

// A smaller refresh than RefreshAppearancePage, and not a subset of it: the facing of opponents'
// cards, the transparency switch and the quick zoom are written only here, while timestamps and
// interface images are in both.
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
    // Follows the change of the field's text, so that the button is refreshed against the new
    // percentage and not the old one.
    RefreshQuickZoomButton();
}
