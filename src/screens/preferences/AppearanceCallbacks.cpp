// The callbacks of the Appearance page of the preferences.
#include "screens/preferences/AppearanceCallbacks.h"

#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "plugin/StatePhaseImages.h"
#include "prefs/Preferences.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/ProgramActions.h"
#include "screens/ScreenWidgets.h"
#include "screens/Screens.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Color.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "screens/StateSelectors.h"
#include "ui/widgets/TextInput.h"
#include "ui/draw/Textures.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both preset limits lie within the 50 to 1000 that a typed limit is held to, so RunPreset can
// pass them on without a clamp. RefreshPerformancePresetButtons compares against them exactly.
constexpr int kLowImageLimit = 200;
constexpr int kHighImageLimit = 900;
constexpr int kMinImageLimit = 50;
constexpr int kMaxImageLimit = 1000;
constexpr int kUnreadableImageLimit = 300;
constexpr int kMinCounterSize = 5;
constexpr int kMaxCounterSize = 90;

// Returns a reference into the program state, so what the callbacks write through it is the
// setting itself, not a copy.
DisplaySettings& Display()
{
    return gState->GetDisplaySettings();
}

TableSettings& Table()
{
    return gState->GetTableSettings();
}

void ShowToggle(ButtonClass* toggle, bool on)
{
    // The handle is null while the page has no such control; the setting still changes then, only
    // the display is skipped.
    if (toggle != nullptr)
        toggle->SetToggleState(on);
}

// The switches of the page's conventions: flip, show, redraw, save.
void FlipAndSave(bool& setting, ButtonClass* toggle)
{
    // The flip comes first because the toggle and the saved preferences must both see the new
    // value.
    setting = !setting;
    ShowToggle(toggle, setting);
    SetNeedsRedraw();
    SavePreferences();
}

// The same for a setting stored as 0 or 1.
void FlipAndSave(int& setting, ButtonClass* toggle)
{
    // Any nonzero value counts as on, so a stored 5 goes to 0 and the next flip gives 1.
    setting = setting != 0 ? 0 : 1;
    ShowToggle(toggle, setting != 0);
    SetNeedsRedraw();
    SavePreferences();
}

// The performance switches: the same, with the preset buttons brought up to date.
void FlipPerformanceSetting(bool& setting, ButtonClass* toggle)
{
    setting = !setting;
    ShowToggle(toggle, setting);
    // Has to follow the flip, since it reads all six settings again to find the matching preset.
    RefreshPerformancePresetButtons();
    SetNeedsRedraw();
    SavePreferences();
}

int ImageLimit()
{
    // The limit is kept by the plug-in's card images, not in the display settings, so it is asked
    // for afresh each time. The plug-in pointer is not tested, so a plug-in must exist before this
    // is called.
    return gState->GetPlugin()->GetCardImages().GetMaxNumEntries();
}

// The six performance settings with their switches, in the order the presets run them.
struct PerformanceSwitch
{
    // A reference to the live setting: a list built before a switch is flipped shows the new value
    // afterwards.
    bool& setting;
    void (*toggle)();
};

std::vector<PerformanceSwitch> PerformanceSwitches()
{
    // Each row must pair a setting with the function that flips that same setting, because
    // RunPreset tests the one and calls the other. The texture switch stands last, so its rebuild
    // of the textures comes after the other five changes.
    return {{Display().isLoadImageOnMouseOver, ToggleLoadImageOnMouseOverFunction},
            {Display().isUsingNoImagesOnMotion, ToggleImagesDuringMotionFunction},
            {Table().isUsingTableImage, ToggleTableImageFunction},
            {Display().isUsingCursorImage, ToggleCursorImageFunction},
            {Display().isTransparent, ToggleTransparencyFunction},
            {Display().isSuperiorTexture, ToggleSuperiorTextureFunction}};
}

void ApplyImageLimit(int limit)
{
    // The limit is taken as it comes; callers pass a preset's constant or a number already
    // clamped.
    PluginClass& plugin = *gState->GetPlugin();
    plugin.GetCardImages().SetMaxNumEntries(limit);
    // Writing the number back shows what was really applied: after a typed 5000 the field reads
    // 1000.
    if (TextInputClass* field = GetWidgets().dialogFields.imageLimit)
        field->SetTextInt(limit);
    if (LabelClass* label = AppearanceWidgets().imageLimitLabel)
        label->SetText(ImageLimitCaption(limit));
    // Runs after the new limit is stored, so that the surplus images are judged by the new number.
    plugin.EnforceImageLimit();
    RefreshPerformancePresetButtons();
    std::printf("SetMaxNumSimultaneousCardImagesLoaded %d\n", limit);
    SavePreferences();
}

void RunPreset(bool on, int limit)
{
    // The functions flip rather than set, so only switches that differ from the wanted state may
    // be called; calling one that is already right would turn it the wrong way. Each one called
    // also redraws and saves by itself.
    for (const PerformanceSwitch& entry : PerformanceSwitches())
        if (entry.setting != on)
            entry.toggle();
    if (ImageLimit() != limit)
        ApplyImageLimit(limit);
    // Needed when nothing differed: then neither a switch nor ApplyImageLimit has run, and the
    // button selection would not have been brought up to date.
    RefreshPerformancePresetButtons();
}

// A font pull-down's choice: a listed name sets the font and saves, other text sets kind 1.
void TakeFontChoice(PullDownSelectorClass* selector, int& font)
{
    // Entry 0 is the chosen one. Without a pull-down the kind is 0, which goes through the same
    // validity test as a looked-up name.
    const int kind = selector != nullptr ? GetFontKindFromName(selector->GetEntryName(0)) : 0;
    if (IsValidFontKind(kind)) {
        font = kind;
        SavePreferences();
    } else {
        // Changes the setting in memory only; this branch does not write the preferences.
        font = 1;
    }
    SetNeedsRedraw();
}

int& CurrentCounterFont()
{
    // The reference belongs to the style current at the time of the call, so fetch it again after
    // a style change. Styles 1 and 2 share the text-over-image font; only style 0 has its own.
    CounterSettings& counters = gState->GetCounterSettings();
    return counters.style == 0 ? counters.fontTextOnly : counters.fontTextOverImage;
}

void ShowFontChoice(PullDownSelectorClass* selector, int kind)
{
    // A kind that is not valid leaves the pull-down on its present entry.
    if (selector != nullptr && IsValidFontKind(kind))
        selector->SelectEntryByName(GetFontName(kind));
}

void SetActive(ObjectClass* widget, bool active)
{
    if (widget != nullptr)
        widget->SetIsEnabled(active);
}

}  // namespace

// ---- Switches ----

void ToggleTimestampsFunction()
{
    FlipAndSave(Display().isShowingTimeStamps, AppearanceWidgets().timestampsToggle);
}

void ToggleInterfaceImagesFunction()
{
    FlipAndSave(Display().isUsingInterfaceImages, AppearanceWidgets().interfaceImagesToggle);
}

void ToggleWindowsLockedFunction()
{
    FlipAndSave(Display().isWindowsLocked, AppearanceWidgets().windowsLockedToggle);
}

void ToggleOpponentsCardsFaceYouFunction()
{
    FlipAndSave(Table().opponentsCardsFaceYou, AppearanceWidgets().opponentsCardsFaceYouToggle);
}

void ToggleTableCardCoveringFunction()
{
    FlipAndSave(Table().tableCardCovering, AppearanceWidgets().tableCardCoveringToggle);
}

void ToggleCardViewStretchFunction()
{
    FlipAndSave(Display().isCardViewStretch, AppearanceWidgets().cardViewStretchToggle);
}

void ToggleFlippedPlaymatFunction()
{
    FlipAndSave(Table().isFlippedPlaymat, AppearanceWidgets().flippedPlaymatToggle);
}

void TogglePhaseImagesFunction()
{
    // Does not go through FlipAndSave, because that would save, and this switch is not saved.
    bool& setting = Display().isPhaseImages;
    setting = !setting;
    ShowToggle(AppearanceWidgets().phaseImagesToggle, setting);
    // The images are loaded after the flip and before ShowPhaseImage, so the phase shown comes
    // from the newly loaded set.
    LoadPhaseImages(*gState);
    const int phase = gState->GetGame().GetPhase();
    std::printf("ToggleIsShowingPhaseImages SetPhaseImage %d\n", phase);
    ShowPhaseImage(*gState, phase);
    SetNeedsRedraw();
}

// ---- Performance ----

void ToggleTableImageFunction()
{
    FlipPerformanceSetting(Table().isUsingTableImage, AppearanceWidgets().tableImageToggle);
}

void ToggleCursorImageFunction()
{
    FlipPerformanceSetting(Display().isUsingCursorImage, AppearanceWidgets().cursorImageToggle);
}

void ToggleImagesDuringMotionFunction()
{
    FlipPerformanceSetting(Display().isUsingNoImagesOnMotion, AppearanceWidgets().imagesDuringMotionToggle);
}

void ToggleLoadImageOnMouseOverFunction()
{
    FlipPerformanceSetting(Display().isLoadImageOnMouseOver, AppearanceWidgets().loadImageOnMouseOverToggle);
}

void ToggleTransparencyFunction()
{
    FlipPerformanceSetting(Display().isTransparent, AppearanceWidgets().transparencyToggle);
}

void ToggleSuperiorTextureFunction()
{
    FlipPerformanceSetting(Display().isSuperiorTexture, AppearanceWidgets().superiorTextureToggle);
    // The flip above comes first so that the textures are made with the new quality; the old ones
    // are released before their replacements are generated.
    ReleaseTextures();
    RegenerateTextures();
}

void RefreshPerformancePresetButtons()
{
    const std::vector<PerformanceSwitch> switches = PerformanceSwitches();
    // A mixture of on and off makes both tests false, which leads to "Custom" whatever the limit
    // is.
    const bool allOn = std::all_of(switches.begin(), switches.end(), [](const auto& s) { return s.setting; });
    const bool allOff = std::none_of(switches.begin(), switches.end(), [](const auto& s) { return s.setting; });
    const int limit = ImageLimit();
    // Index 0 is "Custom", 1 "Low" and 2 "High". All six off with a limit of 200 gives 1; all six
    // off with a limit of 300 stays 0.
    int preset = 0;
    if (allOff && limit == kLowImageLimit)
        preset = 1;
    else if (allOn && limit == kHighImageLimit)
        preset = 2;
    // Sets all three buttons on every call, so a former selection is cleared along with the new
    // one being made.
    for (int i = 0; i < 3; ++i)
        if (ButtonClass* button = AppearanceWidgets().presetButtons[i])
            button->SetIsSelected(i == preset);
}

void PerformancePresetCustomFunction()
{
    // Pressing "Custom" while the settings still match "Low" or "High" puts the selection back on
    // that preset.
    RefreshPerformancePresetButtons();
}

void PerformancePresetLowFunction()
{
    RunPreset(false, kLowImageLimit);
}

void PerformancePresetHighFunction()
{
    RunPreset(true, kHighImageLimit);
}

std::string ImageLimitCaption(int limit)
{
    // The bounds are written out in the text, so a change to kMinImageLimit or kMaxImageLimit has
    // to be made here too.
    return "Number of simultaneous card images loaded at once (must be between 50 and 1000):" + std::to_string(limit);
}

void SetMaxSimultaneousImagesFunction()
{
    const TextInputClass* field = GetWidgets().dialogFields.imageLimit;
    // Stays in force when the field is missing or holds no number. Numbers are clamped instead: 20
    // becomes 50 and 5000 becomes 1000.
    int limit = kUnreadableImageLimit;
    if (field != nullptr && field->GetTextIsNumber())
        limit = std::clamp(field->GetTextAsInt(), kMinImageLimit, kMaxImageLimit);
    ApplyImageLimit(limit);
}

// ---- Fonts ----

void TextFieldFontPullDownFunction()
{
    TakeFontChoice(AppearanceWidgets().textFieldFontSelector, Display().textFieldFont);
}

void SpreadSheetFontPullDownFunction()
{
    TakeFontChoice(AppearanceWidgets().spreadSheetFontSelector, Display().spreadSheetFont);
}

void CardTextFontPullDownFunction()
{
    TakeFontChoice(AppearanceWidgets().cardTextFontSelector, Table().cardTextFont);
}

void CounterFontPullDownFunction()
{
    TakeFontChoice(AppearanceWidgets().counterFontSelector, CurrentCounterFont());
    // Showing the style again puts the pull-down on the font now stored, which matters when the
    // choice was unlisted text and kind 1 was set instead.
    SetCounterStyle(gState->GetCounterSettings().style);
}

// ---- Card counters ----

void SetCounterStyle(int style)
{
    CounterSettings& counters = gState->GetCounterSettings();
    // Must be stored before the controls are filled, since CurrentCounterFont picks the font by
    // this field. The function itself does not save.
    counters.style = style;
    AppearancePageWidgets& page = AppearanceWidgets();
    for (ButtonClass* button : page.counterStyleButtons)
        if (button != nullptr)
            button->SetIsSelected(false);
    // Guards the index into the style buttons. For a style outside 0 to 2 no button is selected,
    // and the font and size controls stay as they were.
    if (style < 0 || style > 2)
        return;
    if (ButtonClass* button = page.counterStyleButtons[style])
        button->SetIsSelected(true);
    // Style 0 has text only, 1 image only and 2 both, so each flag is false for just one style.
    const bool text = style != 1;
    const bool image = style != 0;
    SetActive(page.counterFontSelector, text);
    if (text)
        ShowFontChoice(page.counterFontSelector, CurrentCounterFont());
    TextInputClass* field = GetWidgets().dialogFields.counterImageSize;
    SetActive(page.counterSizeButton, image);
    SetActive(field, image);
    if (field == nullptr)
        return;
    // Styles 1 and 2 keep separate sizes, so switching between them changes the number shown;
    // style 0 has no image and empties the field.
    if (style == 0)
        field->SetText("");
    else
        field->SetTextInt(style == 1 ? counters.imageSizeImagesOnly : counters.imageSizeTextOverImage);
}

void SetCounterImageSizeFunction()
{
    const TextInputClass* field = GetWidgets().dialogFields.counterImageSize;
    // A missing field counts as 0, which is below the minimum and so ends in the message.
    const int size = field != nullptr ? field->GetTextAsInt() : 0;
    CounterSettings& counters = gState->GetCounterSettings();
    // Both ends are allowed: 5 and 90 are accepted, 4 and 91 are refused.
    if (size < kMinCounterSize || size > kMaxCounterSize) {
        const std::string text =
            "The card counter size is in terms of percentage of the card on which the counter is placed. If a "
            "card was 80 units tall, entering a value of 50% will make the counter 40 units tall, or half the size "
            "of the card. The size of the counter image must be between " +
            std::to_string(kMinCounterSize) + " and " + std::to_string(kMaxCounterSize) + " percent.";
        ShowOkMessage(text.c_str());
    } else if (counters.style == 1 || counters.style == 2) {
        (counters.style == 1 ? counters.imageSizeImagesOnly : counters.imageSizeTextOverImage) = size;
        SavePreferences();
    }
    // Refills the field from the settings, so a refused 95 is replaced by the size still stored.
    // In style 0 a number in range is not stored either, and the field is emptied.
    SetCounterStyle(counters.style);
}

// ---- Table ----

void SetTableQuickZoomFunction()
{
    const TextInputClass* field = GetWidgets().dialogFields.quickZoom;
    RefreshQuickZoomButton();
    if (field != nullptr && field->GetTextIsNumber()) {
        // The conversion to float comes before the division; in whole numbers 75 / 100 would give
        // 0 instead of 0.75.
        Table().quickZoom = static_cast<float>(field->GetTextAsInt()) / 100.0f;
        SetMainWindowView(kGameTableView);
    }
    SavePreferences();
}

void RefreshQuickZoomButton()
{
    const TextInputClass* field = GetWidgets().dialogFields.quickZoom;
    // Without the field there is nothing to judge by, and the button keeps its state.
    if (ButtonClass* button = AppearanceWidgets().quickZoomButton; button != nullptr && field != nullptr)
        button->SetIsEnabled(field->GetTextIsNumber());
}

void ToggleGridFunction()
{
    bool& visible = Table().isGridVisible;
    visible = !visible;
    ShowToggle(AppearanceWidgets().gridToggle, visible);
    ShowGridColorControls(visible);
    const TextInputClass* field = AppearanceWidgets().gridColorField;
    // Only switching the grid on takes the colour from the field. Text that is no colour leaves
    // the former grid colour in use.
    if (visible && field != nullptr && IsColorText(field->GetText()))
        gState->GetGridColor().SetFromHexString(field->GetText());
    SetNeedsRedraw();
    SavePreferences();
}

void SetGridColorFunction()
{
    const TextInputClass* field = AppearanceWidgets().gridColorField;
    // The text is checked before the conversion, so a half-typed colour changes nothing and asks
    // for no redraw.
    if (field == nullptr || !IsColorText(field->GetText()))
        return;
    gState->GetGridColor().SetFromHexString(field->GetText());
    SetNeedsRedraw();
}

void ShowGridColorControls(bool visible)
{
    if (ButtonClass* button = AppearanceWidgets().gridColorButton)
        button->SetIsVisible(visible);
    if (TextInputClass* field = AppearanceWidgets().gridColorField)
        field->SetIsVisible(visible);
}

void RecentTableBackgroundPullDownFunction()
{
    // Has to come first, because the entry read below is taken from the state's list and not from
    // the pull-down. With an empty list the playmat name stays and is applied again.
    ReadRecentTableBackgroundsFromSelector(*gState);
    // The chosen entry is the first; it becomes the playmat before the playmat is applied.
    if (gState->GetNumRecentTableBackgrounds() > 0)
        gState->SetPlaymatName(gState->GetRecentTableBackground(0));
    ApplyPlaymatImage();
}

void ApplyPlaymatImage()
{
    // Holds its own copy of the name, which stays good while the pull-down and the recent list are
    // changed below.
    const std::string name = gState->GetPlaymatName();
    LoadBackgroundImage(name.c_str());
    if (PullDownSelectorClass* selector = GetWidgets().tableBackgroundsSelector) {
        // Selecting comes before reading the list back, so that the stored recent list takes on
        // the order with this playmat in front.
        selector->SelectEntryByName(name.c_str());
        ReadRecentTableBackgroundsFromSelector(*gState);
    } else if (!name.empty()) {
        // The legacy program's page has no pull-down; its recent list is kept all the same.
        gState->GetRecentTableBackgrounds().AddToFront(name.c_str());
    }
    SavePreferences();
    DeactivateFocusedTextInput();
    SetNeedsRedraw();
}

void SavePreferencesAndShowTableFunction()
{
    SavePreferences();
    SetMainWindowView(kGameTableView);
}

// ---- The legacy program's own controls ----

namespace {

// The name typed in field when it is an image of folder; otherwise the log says so and it is empty.
std::string TypedImageName(const TextInputClass* field, const char* folder)
{
    const std::string name = field != nullptr ? field->GetText() : "";
    // An empty field is not an error: it returns without a line in the log.
    if (name.empty())
        return name;
    const std::string path = std::string(folder) + "/" + name;
    // The name is tested before the disk, so one that is not a bare file name is refused without a
    // lookup. Either refusal logs the path and returns an empty string, which the callers take as
    // nothing to do.
    if (!IsBareFileName(name) || !FileExistsAtPath(path)) {
        WriteGameLogString("Error: Unable to find image file at \"" + path + "\".");
        return "";
    }
    return name;
}

void StepFont(int& font, ButtonClass* button)
{
    // Kind 3 steps to 4, while 7 and any kind that is not valid go to 1.
    font = IsValidFontKind(font) && font < 7 ? font + 1 : 1;
    if (button != nullptr)
        button->SetText(GetFontName(font));
    SetNeedsRedraw();
    SavePreferences();
}

}  // namespace

void LoadTableImageFunction()
{
    const std::string name = TypedImageName(AppearanceWidgets().tableImageField, "images/backgrounds");
    if (name.empty())
        return;
    // ApplyPlaymatImage reads the name from the state, so it must be set before that call.
    gState->SetPlaymatName(name.c_str());
    ApplyPlaymatImage();
}

void LoadZoneImageFunction()
{
    const std::string name = TypedImageName(AppearanceWidgets().zoneImageField, "images/zonebackgrounds");
    if (name.empty())
        return;
    gState->SetZoneMatName(name.c_str());
    // The recent list is filled here only when there is no zone background pull-down.
    if (GetWidgets().zoneBackgroundsSelector == nullptr)
        gState->GetRecentZoneBackgrounds().AddToFront(name.c_str());
    ApplyZoneMatImage();
}

void SetPlaymatZoomFunction()
{
    const TextInputClass* field = AppearanceWidgets().playmatZoomField;
    // Text that is no number leaves the zoom as it is and saves nothing; 125 gives a zoom of 1.25.
    if (field == nullptr || !field->GetTextIsNumber())
        return;
    Table().playmatZoom = static_cast<float>(field->GetTextAsInt()) / 100.0f;
    SetNeedsRedraw();
    SavePreferences();
}

void ToggleRotatedPlaymatFunction()
{
    FlipAndSave(Table().isRotatedPlaymat, AppearanceWidgets().rotatedPlaymatToggle);
}

void ToggleMatZoomingFunction()
{
    FlipAndSave(Table().isMatZooming, AppearanceWidgets().matZoomingToggle);
}

void ToggleCounterNumbersFunction()
{
    FlipAndSave(gState->GetCounterSettings().cardCounterNumber, AppearanceWidgets().counterNumbersToggle);
}

void StepCounterFontFunction()
{
    // Steps the font of the current style only; in style 1 that is the font shared with text over
    // image.
    StepFont(CurrentCounterFont(), AppearanceWidgets().counterFontButton);
}

void StepCardTextFontFunction()
{
    StepFont(Table().cardTextFont, AppearanceWidgets().cardTextFontButton);
}

void SetTableCardLayerFunction(int layer)
{
    // Refused before anything is stored or saved. The layer doubles as the index of its button, so
    // the range must match the three buttons below.
    if (layer < 0 || layer > 2)
        return;
    Table().tableCardLayerPref = layer;
    for (int i = 0; i < 3; ++i)
        if (ButtonClass* button = AppearanceWidgets().layerButtons[i])
            button->SetIsSelected(i == layer);
    SavePreferences();
}
