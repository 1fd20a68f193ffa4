// The Plugin page of the preferences: loading, finding, installing and updating plug-ins, with
// the plug-in log, and the Plugin Finder window inside it.
#include "screens/PluginPage.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "core/TextHelpers.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFinderRecord.h"
#include "prefs/Preferences.h"
#include "screens/FileBrowserWindow.h"
#include "screens/LogFields.h"
#include "screens/PanelWidgets.h"
#include "screens/PreferencesPages.h"
#include "screens/ProgramActions.h"
#include "screens/TabOrder.h"
#include "ui/Redraw.h"
#include "ui/ScrollBar.h"
#include "ui/TextField.h"

#include <algorithm>
#include <string>

namespace {

// Lays out the plug-in page from its top edge downwards and handles the clicks and choices made on
// it. The build functions create the widgets and store pointers to them in the widget records held
// by the global state; the callbacks take no widget argument and look them up there again, so
// those records are the link between building and handling. Handlers that change a setting store
// it first and save the preferences afterwards. The finder window is built inside the page on top
// of an explanation text and starts hidden.
constexpr int kFinderWidth = 535;
constexpr int kFinderHeight = 110;
constexpr int kLongestUpdateAddress = 500;
// The update address field takes at most this much of a recent address.
constexpr int kLongestRecentAddressTaken = 251;
// The caption and callback arrays in BuildPluginFinderWindow have this length, and the four
// quality callbacks pass the indexes 0 to 3 that go with it. A change here has to be made in all
// of these places.
constexpr int kNumQualities = 4;
// The row step from the top of the page downwards.
constexpr int kRow = 24;

const char* const kFinderExplanation =
    "The Plugin Finder is a tool to help you find, install, and update game plugins. To use the Plugin Finder, "
    "click the button above that says \"Find plugins with Plugin Finder\". Alternative to using the Plugin Finder, "
    "you can instead paste the autoupdate URL for a particular plugin in the field below and click the button that "
    "says \"Install or Update from URL\". If you aren't using the Plugin Finder, you will need to get an autoupdate "
    "URL from a website.";

// Returns a reference into the shared state, not a copy, so a pointer stored through it while the
// page is built is the one later callbacks find.
PluginPageWidgets& Page()
{
    return gState->GetWidgets().preferences.plugin;
}

// Call this last in a handler: the save is given no value, so a setting must already be stored in
// the state to be written.
void SaveAndRedraw()
{
    SavePreferences();
    SetNeedsRedraw();
}

// The actions of the plug-in layer that are not built yet say so when pressed.
void FindPluginsFunction()
{
    ReportNotAvailableYet("Plugin Finder");
}

void FindPluginsWithCustomFinderFunction()
{
    ReportNotAvailableYet("Custom plugin finder");
}

void InstallOrUpdateFromUrlFunction()
{
    ReportNotAvailableYet("Install or Update from URL");
}

void DownloadMissingCardImagesFunction()
{
    PluginPageWidgets& page = Page();
    // A click is ignored while the recent address list is open or while the download button is
    // disabled. A missing pull-down counts as closed and a missing button as enabled.
    const PullDownSelectorClass* recent = page.recentUpdateUrlsSelector;
    if ((recent != nullptr && recent->GetIsOpen()) ||
        (page.downloadImagesButton != nullptr && !page.downloadImagesButton->GetIsEnabled()))
        return;
    // The pass itself refuses while downloads are queued, and lets the button go when it ends.
    if (gState->GetDownloadQueue()->GetNumEntries() == 0 && !gState->GetPlugin()->GetIsMissingImagePassRunning() &&
        page.installFromUrlButton != nullptr)
        page.installFromUrlButton->SetIsEnabled(false);
    // Comes after the install button is disabled, so that a pass which ends at once can still
    // enable it again. In the opposite order the button could stay disabled with nothing left to
    // release it.
    DownloadAllMissingImagesFunction();
}

// Whether the finder pull-down's current name is a listed plug-in.
bool IsListedPluginChosen()
{
    // Entry 0 stands for the pull-down's current choice. The name is looked up in the finder list,
    // where a negative index means not listed; before the window is built there is no selector and
    // the answer is false.
    const PullDownSelectorClass* selector = Page().finderSelector;
    return selector != nullptr && gState->GetPluginFinder().FindEntryByName(selector->GetEntryName(0)) >= 0;
}

// Acts only on a name that is not in the finder list, by hiding the window. A listed choice leaves
// everything as it is.
void SelectFinderPluginFunction()
{
    if (!IsListedPluginChosen())
        HidePluginFinderWindow();
}

void InstallOrUpdateFinderPluginFunction()
{
    ReportNotAvailableYet("Install or Update this plugin");
}

void VisitPluginWebsiteFunction()
{
    ReportNotAvailableYet("Visit Plugin Website");
}

// Keeps the quality buttons exclusive by clearing all of them before selecting one. With no listed
// plug-in chosen, the clearing still happens, so the window is hidden with no quality selected.
// The index is not checked; callers pass 0 to 3.
void SelectFinderQuality(int quality)
{
    ClearFinderQualityButtons();
    if (!IsListedPluginChosen()) {
        HidePluginFinderWindow();
        return;
    }
    if (ButtonClass* button = Page().qualityButtons[quality])
        button->SetIsSelected(true);
}

// Flips a switch setting and shows it; the page is refreshed when it is switched on.
void FlipSwitch(ButtonClass* toggle, bool (StateClass::*get)() const, void (StateClass::*set)(bool))
{
    // The getter and setter come in as member pointers, so both switches share this path. If the
    // setting is off, on becomes true, is stored and shown, the page is refreshed and the
    // preferences are saved; switching off skips only the refresh.
    const bool on = !(gState->*get)();
    (gState->*set)(on);
    if (toggle != nullptr)
        toggle->SetToggleState(on);
    if (on)
        UpdatePluginFinderPanel();
    SaveAndRedraw();
}

// The "Download all missing card images" button works only for the plug-in that is loaded under
// the state's plug-in name.
bool CanDownloadCardImages()
{
    // The loaded flag alone is not enough: the state's plug-in name can already differ from the
    // plug-in object's own. Names are compared without regard to case, so "Cards" matches "cards".
    // The null test must stay ahead of GetName.
    const PluginClass* plugin = gState->GetPlugin();
    return gState->GetIsPluginLoaded() && plugin != nullptr &&
           IsEqualNoCase(plugin->GetName(), gState->GetPluginNameText());
}

// Puts the same callback in both of AddButton's callback slots. The button that installs from an
// address calls AddButton directly because it leaves the second slot null.
ButtonClass* AddPageButton(ViewportClass* page, int x, int y, const char* text, ObjectCallback callback,
                           const char* tooltip = nullptr)
{
    return AddButton(page, x, y, -1, text, callback, callback, tooltip);
}

}  // namespace

// Filters what reaches OpenFileOrUrl by its prefix. The comparison is case-sensitive, so only the
// lower-case schemes pass. A null address is treated as empty text, and is therefore refused and
// logged like any other.
void OpenWebPage(const char* address)
{
    const std::string text = address != nullptr ? address : "";
    if (!text.starts_with("http://") && !text.starts_with("https://")) {
        WritePluginLogString("Refused to open \"" + text + "\": only web pages (http or https) are opened.");
        return;
    }
    OpenFileOrUrl(text.c_str());
}

void OpenPluginTutorialFunction()
{
    OpenWebPage(kPluginTutorialAddress);
}

// The name field is the channel to LoadSelectedPluginFunction, which takes no argument and reads
// the name from there; it must be filled before that call. Picking the plug-in that is already
// loaded still stores and saves the recent list, but starts no load.
void RecentPluginPullDownFunction()
{
    StateWidgets& widgets = gState->GetWidgets();
    PullDownSelectorClass* recent = widgets.recentPluginNamesSelector;
    if (recent == nullptr || recent->GetNumEntries() == 0)
        return;
    const std::string name = recent->GetEntryName(0);
    if (widgets.pluginNameField != nullptr)
        widgets.pluginNameField->SetText(name);
    gState->ReadRecentPluginNamesFromSelector();
    SavePreferences();
    if (gState->GetPlugin() != nullptr && !IsEqualNoCase(gState->GetPlugin()->GetName(), name.c_str()))
        LoadSelectedPluginFunction();
    SetNeedsRedraw();
}

// With the pull-down or the field missing, the copy and the list update are skipped, while the
// save and the redraw still take place.
void RecentUpdateUrlPullDownFunction()
{
    const PullDownSelectorClass* recent = Page().recentUpdateUrlsSelector;
    TextInputClass* field = gState->GetWidgets().updateURLField;
    if (recent != nullptr && field != nullptr) {
        field->SetText(std::string(recent->GetEntryName(0)).substr(0, kLongestRecentAddressTaken));
        gState->ReadRecentUpdateListsFromSelector();
    }
    SaveAndRedraw();
}

void ToggleUpdatePluginVersionFunction()
{
    FlipSwitch(Page().updatePluginVersionToggle, &StateClass::GetIsUpdatePluginVersion,
               &StateClass::SetIsUpdatePluginVersion);
}

void ToggleUpdatePluginFinderFunction()
{
    FlipSwitch(Page().updatePluginFinderToggle, &StateClass::GetIsUpdatePluginFinder,
               &StateClass::SetIsUpdatePluginFinder);
}

// Supplies the scroll bar with the log's line count, first visible line and page size. Without a
// log all three are 0, and a negative first line is reported as 0. The three pointers must not be
// null.
void ScrollPluginLogFunction(int* total, int* position, int* visible)
{
    const TextFieldClass* log = gState->GetWidgets().pluginLogField;
    *total = log != nullptr ? log->GetNumEntries() : 0;
    *position = log != nullptr ? std::max(0, log->GetFirstVisibleLine()) : 0;
    *visible = log != nullptr ? log->GetPageSize() : 0;
}

void BuildPluginPreferencesPage(ViewportClass* page)
{
    StateWidgets& state = gState->GetWidgets();
    PluginPageWidgets& widgets = Page();
    // Heights count upwards from the page's bottom edge, so t is the top and each row is reached
    // by subtracting from y. On a page 600 high the heading sits at 552 and the first row of
    // buttons at 600 - 48 - 48 = 504.
    const int t = page->GetHeight();
    const int width = page->GetWidth();
    const int bar = PanelLineHeight() + 4;
    const int gap = 5;

    AddLabel(page, 250, t - 14, "Disclaimer: Tavvikard is not responsible for content uploaded by its users.", 2);
    AddLabel(page, 250, t - 26, "By downloading plugins, you agree to use Tavvikard in a lawful manner.", 2);
    AddLabel(page, 5, t - 48, "Plugin Preferences", 3);
    widgets.currentPluginLabel = AddLabel(page, 10, t - 48 - kRow + 4, "");

    int y = t - 48 - 2 * kRow;
    ButtonClass* load = AddPageButton(page, 10, y, "Load installed plugin:", LoadSelectedPluginFunction);
    // This button and the name field are hidden and share their row with the browse button. The
    // field is still needed: the recent plug-in pull-down writes the chosen name into it and
    // LoadSelectedPluginFunction reads it back.
    load->SetIsVisible(false);
    state.pluginNameField = AddTextInput(page, load->GetRight() + gap, y, 100, "", LoadSelectedPluginFunction);
    state.pluginNameField->SetIsAlphanumeric(true);
    state.pluginNameField->SetIsVisible(false);
    ButtonClass* browse = AddPageButton(page, 10, y, "Browse installed plugins to load one...", BrowsePluginsFunction,
                                        "Left-click this button to browse a list of the currently installed plugins. "
                                        "Select one, and then click the \"Choose\" button to load it.");
    LabelClass* recentLabel = AddLabel(page, browse->GetRight() + 20, y + 2, "Load recent plugin:");
    // The position follows the measured caption, so rewording the label moves the pull-down along.
    // A label at 300 with text 120 pixels wide puts it at 300 + 120 + 5 = 425.
    state.recentPluginNamesSelector = AddPullDown(page, recentLabel->GetX() + recentLabel->GetTextPixelWidth() + gap,
                                                  y, 100, RecentPluginPullDownFunction);
    // Must follow the creation of the selector just above, since this is what fills it from the
    // state's recent names.
    gState->FillRecentPluginNamesSelector();

    y -= kRow;
    LabelClass* versionLabel =
        AddLabel(page, 10, y + 2, "Automatically check for plugin updates (if the plugin supports it)?");
    widgets.updatePluginVersionToggle =
        AddToggle(page, versionLabel->GetX() + versionLabel->GetTextPixelWidth() + gap, y,
                  gState->GetIsUpdatePluginVersion(), ToggleUpdatePluginVersionFunction,
                  ToggleUpdatePluginVersionFunction);

    y -= kRow + 4;
    AddLabel(page, 5, y + 2, "Plugin Finder", 3);
    LabelClass* newcomer = AddLabel(page, 600, y + 2, "New to Tavvikard?");
    newcomer->SetColorFromPalette(7);
    AddPageButton(page, 703, y, "Learn how to load a plugin...", OpenPluginTutorialFunction);

    y -= kRow;
    ButtonClass* find = AddPageButton(page, 10, y, "Find plugins with Plugin Finder", FindPluginsFunction);
    AddLabel(page, find->GetRight() + 20, y + 2, "or", 2);
    AddPageButton(page, find->GetRight() + 50, y, "Find plugins with custom plugin finder (not recommended)",
                  FindPluginsWithCustomFinderFunction,
                  "This is button is only for advanced users and not recommended. If you are using an alternate "
                  "plugin finder list, copy that plugin finder's URL to your clipboard and then left-click this "
                  "button.");

    y -= kRow;
    LabelClass* finderLabel = AddLabel(page, 10, y + 2, "Update Plugin Finder list automatically?");
    widgets.updatePluginFinderToggle =
        AddToggle(page, finderLabel->GetX() + finderLabel->GetTextPixelWidth() + gap, y,
                  gState->GetIsUpdatePluginFinder(), ToggleUpdatePluginFinderFunction,
                  ToggleUpdatePluginFinderFunction);

    y -= kFinderHeight + 6;
    // The explanation and the finder window take the same rectangle. The window is hidden at the
    // end of the build, which leaves this text readable in its place.
    auto* explanation = new TextFieldClass();
    explanation->Setup(page, 10, y, kFinderWidth, kFinderHeight);
    page->AddChild(explanation);
    explanation->SetText(kFinderExplanation);
    widgets.finderWindow = AddPanel(page, 10, y, kFinderWidth, kFinderHeight, 0, true);
    BuildPluginFinderWindow(widgets.finderWindow);

    y -= kRow;
    AddLabel(page, 10, y + 2,
             "Alternative to using the Plugin Finder, you can install or update a plugin by pasting an autoupdate URL "
             "in the field below.",
             2);
    y -= kRow;
    widgets.installFromUrlButton = AddButton(page, 10, y, -1, "Install or Update from URL:",
                                             InstallOrUpdateFromUrlFunction, nullptr);
    // The address field and the pull-down below both start here and end 7 short of the page's
    // right edge. On a page 800 wide with urlX at 200, each is 593 wide and ends at 793.
    const int urlX = widgets.installFromUrlButton->GetRight() + gap;
    state.updateURLField = AddTextInput(page, urlX, y, width - 7 - urlX, "", InstallOrUpdateFromUrlFunction);
    state.updateURLField->SetMaxTextLength(kLongestUpdateAddress);
    state.updateURLField->SetResizeMode(6);
    y -= bar + 4;
    AddLabel(page, 10, y + 2, "Recent autoupdate URLs:");
    widgets.recentUpdateUrlsSelector =
        AddPullDown(page, urlX, y, width - 7 - urlX, RecentUpdateUrlPullDownFunction);
    widgets.recentUpdateUrlsSelector->SetResizeMode(6);
    gState->FillRecentUpdateListsSelector();

    y -= kRow + 2;
    widgets.downloadImagesButton =
        AddPageButton(page, 10, y, "Download all missing card images", DownloadMissingCardImagesFunction);
    // This is only the state at build time; UpdatePluginFinderPanel evaluates the same condition
    // again when the page is refreshed.
    widgets.downloadImagesButton->SetIsEnabled(CanDownloadCardImages());
    AddLabel(page, widgets.downloadImagesButton->GetRight() + 20, y + 2,
             "Note: Card images will download as needed, so you don't need to download them ahead of time.");
    y -= bar;
    auto* progress = new BoxProgressClass();
    progress->Setup(page, 10, y, width - 10, bar - 4);
    page->AddChild(progress);
    widgets.downloadProgressBox = progress;

    // The log fills what is left between the progress box and the "Clear Log" button.
    const int logY = 5 + bar + 4;
    auto* log = new TextFieldClass();
    // The height is whatever remains, never below 0 on a low page. With bar at 20, logY is 29, and
    // a y of 200 gives 200 - 4 - 29 = 167. The right edge stays 23 short of the page's edge.
    log->Setup(page, 5, logY, width - 23 - 5, std::max(0, y - 4 - logY));
    log->SetFontKind(1);
    log->SetResizeMode(7);
    log->SetKeepsTopDistance(false);
    page->AddChild(log);
    // Stored before the scroll bar gets its change function, because ScrollPluginLogFunction finds
    // the log through this pointer and reports zeros without it.
    state.pluginLogField = log;
    widgets.logScrollBar = new ScrollBarClass();
    widgets.logScrollBar->Setup(page, ScrollBarClass::kVertical, log);
    widgets.logScrollBar->SetChangeFunction(ScrollPluginLogFunction);
    page->AddChild(widgets.logScrollBar);
    AddPageButton(page, 5, 5, "Clear Log", ClearPluginLogFunction);

    // These two steps close the build: hiding needs the finder window pointer, and the tab order
    // can link only widgets that exist by now.
    HidePluginFinderWindow();
    LinkPluginPageTabOrder();
}

// Refreshes the current plug-in line and the image download button, not the finder window. The
// builder creates that line empty, so its text first appears when this runs. Without a plug-in
// only the prefix is shown.
void UpdatePluginFinderPanel()
{
    PluginPageWidgets& widgets = Page();
    if (widgets.currentPluginLabel != nullptr)
        widgets.currentPluginLabel->SetText(std::string("Current plugin: ") +
                                            (gState->GetPlugin() != nullptr ? gState->GetPlugin()->GetName() : ""));
    if (widgets.downloadImagesButton != nullptr)
        widgets.downloadImagesButton->SetIsEnabled(CanDownloadCardImages());
}

// Positions here are relative to the finder window, not to the page. The caller must have stored
// the window pointer for HidePluginFinderWindow to reach it.
void BuildPluginFinderWindow(ViewportClass* window)
{
    PluginPageWidgets& widgets = Page();
    const int t = window->GetHeight();
    widgets.finderCountLabel = AddLabel(window, 10, t - 18, "You found a listing of 0 plugins you can install or update");
    widgets.finderSelectLabel = AddLabel(window, 10, t - 38, "Select a plugin to install or update:");
    widgets.finderSelector =
        AddPullDown(window, 10 + 158, t - 40, 60, SelectFinderPluginFunction,
                    "Use this pulldown menu to select a plugin from the plugin finder list of plugins. Once selected, "
                    "you will see options for installing or updating the plugin appear to the right. Select the "
                    "quality/version of the plugin (if it has more than one version) and then left-click the "
                    "\"Install or Update this plugin\" button. When all files are done downloading, left-click the "
                    "\"Browse installed plugins to load one\" button above.");
    // The columns to the right hang on the selector's right edge. With that edge at 10 + 158 + 60
    // = 228, labelX is 248 and the quality buttons start at 418.
    const int labelX = widgets.finderSelector->GetRight() + 20;
    widgets.finderPluginLabel = AddLabel(window, labelX, t - 38, "plugin label");
    widgets.visitWebsiteButton = AddPageButton(window, labelX, t - 58, "Visit Plugin Website",
                                               VisitPluginWebsiteFunction, "Opens the plugin's website.");
    widgets.qualityLabel = AddLabel(window, labelX + 150, t - 38, "Select plugin quality/size:");
    const char* const captions[kNumQualities] = {"Low version", "Medium version", "High version", "Max version"};
    const ObjectCallback callbacks[kNumQualities] = {SelectFinderQualityLowFunction, SelectFinderQualityMediumFunction,
                                                     SelectFinderQualityHighFunction, SelectFinderQualityMaxFunction};
    // Index i ties together the caption, the callback and the stored button, so both arrays must
    // keep the same order. In a window 110 high the buttons land at 55, 40, 25 and 10.
    for (int i = 0; i < kNumQualities; ++i)
        widgets.qualityButtons[i] = AddPageButton(window, labelX + 170, t - 38 - 17 - 15 * i, captions[i],
                                                  callbacks[i], "Chooses this image size of the plugin.");
    // Index 1, the medium version, is selected from the start, so a quality is marked before the
    // user clicks one.
    widgets.qualityButtons[1]->SetIsSelected(true);
    AddPageButton(window, labelX, 10, "Install or Update this plugin", InstallOrUpdateFinderPluginFunction,
                  "Installs or updates the chosen plugin.");
}

// Changes only the visibility; the widgets inside keep their contents and selection. Does nothing
// if the window has not been built.
void HidePluginFinderWindow()
{
    if (ViewportClass* window = Page().finderWindow)
        window->SetIsVisible(false);
}

// Leaves no quality selected, so a caller that wants one has to mark it afterwards.
void ClearFinderQualityButtons()
{
    for (ButtonClass* button : Page().qualityButtons)
        if (button != nullptr)
            button->SetIsSelected(false);
}

// Button callbacks take no argument, so each quality has its own function that supplies its index
// to SelectFinderQuality.
void SelectFinderQualityLowFunction()
{
    SelectFinderQuality(0);
}

void SelectFinderQualityMediumFunction()
{
    SelectFinderQuality(1);
}

void SelectFinderQualityHighFunction()
{
    SelectFinderQuality(2);
}

void SelectFinderQualityMaxFunction()
{
    SelectFinderQuality(3);
}
