// The Plugin page of the preferences: loading, finding, installing and updating plug-ins, with
// the plug-in log, and the Plugin Finder window inside it.
#include "screens/preferences/PluginPage.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextFolding.h"
#include "core/TextHelpers.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFinderRecord.h"
#include "plugin/PluginHooks.h"
#include "plugin/PluginInstall.h"
#include "plugin/PluginQueries.h"
#include "plugin/PluginVersion.h"
#include "prefs/Preferences.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/LogFields.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/input/TabOrder.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ScrollBar.h"
#include "screens/StateSelectors.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Size shared by the finder window and the explanation text, which occupy the same rectangle:
// hiding the window uncovers the text.
constexpr int kFinderWidth = 535;
constexpr int kFinderHeight = 110;
// The update address field takes at most this much of a recent address.
constexpr int kLongestRecentAddressTaken = 251;
// Quality positions run from 0 (low) to 3 (max) in the buttons and in an entry's updateURLs, while
// a plug-in's own quality counts from 1, so comparisons between them shift by one.
constexpr int kNumQualities = 4;
constexpr int kRow = kPluginPageRow;

const char* const kFinderExplanation =
    "The Plugin Finder is a tool to help you find, install, and update game plugins. To use the Plugin Finder, "
    "click the button above that says \"Find plugins with Plugin Finder\". Alternative to using the Plugin Finder, "
    "you can instead paste the autoupdate URL for a particular plugin in the field below and click the button that "
    "says \"Install or Update from URL\". If you aren't using the Plugin Finder, you will need to get an autoupdate "
    "URL from a website.";

PluginPageWidgets& PluginWidgets()
{
    return GetWidgets().preferences.plugin;
}

void SaveAndRedraw()
{
    SavePreferences();
    SetNeedsRedraw();
}

// Pages of the preferences window.
constexpr int kPluginPage = 0;
constexpr int kLongestClipboardAddress = 1024;
// Both placeholders take the same number, so the call that fills this in passes the count twice.
constexpr const char* kQualityChoiceMessage =
    "The plugin you have selected has %i versions of it. These %i different versions have different image sizes "
    "for the cards. In order to install this plugin, you must select one of these different versions to install. If "
    "you are updating a previously installed plugin, you should select the same version you originally installed. "
    "After you select a version, you will be able to install/update this plugin.";

// The finder entry the pull-down names; null when that name is not listed.
const PluginFinderEntry* ChosenFinderEntry()
{
    const PullDownSelectorClass* selector = PluginWidgets().finderSelector;
    if (selector == nullptr)
        return nullptr;
    // Looked up afresh at each call, so the result follows the pull-down and the list as last
    // read. An unknown name gives a negative index, which the list answers with null.
    PluginFinderRecordClass& list = gState->GetPluginFinder();
    return list.GetEntry(list.FindEntryByName(selector->GetEntryName(0)));
}

// The file is in place by now; reading it, filling the pull-down and choosing the loaded plug-in
// are left to ShowPluginFinderList.
void PluginFinderListDownloadedFunction(int)
{
    ShowPluginFinderList(true);
    SetNeedsRedraw();
}

// The failure goes to the plug-in log without a message box, and a finder list that is already
// showing stays.
void PluginFinderListFailedFunction(int)
{
    SetCanFetchMissingImages(false);
    WritePluginLog("Error: timed out while attempting to refresh the list of plugins.");
    SetNeedsRedraw();
}

void FindPluginsFunction()
{
    RefreshPluginFinderList(kPluginFinderListAddress);
}

void FindPluginsWithCustomFinderFunction()
{
    // Zeroed so that a paste which writes nothing leaves an empty text, not whatever was on the
    // stack.
    char pasted[kLongestClipboardAddress] = {};
    PasteClipboardText(pasted, sizeof(pasted));
    // The clipboard may hold anything, so its text is tested before it is used as an address; a
    // refusal is logged and the list stays as it is.
    if (!IsWebAddress(pasted)) {
        WritePluginLog(
            "Error: Unable to use custom Plugin Finder because no valid URL was pasted from your clipboard.");
        return;
    }
    WritePluginLogString(std::string("Attempting to update list from custom Plugin Finder using \"") + pasted +
                         "\"...");
    RefreshPluginFinderList(pasted);
}

void UpdateListDownloadedFunction(int)
{
    // Fetching images is blocked first and allowed again below only if the updated plug-in is the
    // loaded one.
    SetCanFetchMissingImages(false);
    std::string name;
    // Fills in the name of the plug-in that was updated. On failure none of the steps below run,
    // so a bad address does not enter the recent ones.
    if (AutoUpdatePlugin(name)) {
        StateWidgets& widgets = GetWidgets();
        if (widgets.updateURLField != nullptr && PluginWidgets().recentUpdateUrlsSelector != nullptr &&
            widgets.updateURLField->GetText()[0] != '\0') {
            // The pull-down is changed first and the state's list is then read back from it, so
            // the order shown and the order saved agree.
            PluginWidgets().recentUpdateUrlsSelector->SelectEntryByName(widgets.updateURLField->GetText());
            ReadRecentUpdateListsFromSelector(*gState);
        }
        if (widgets.pluginNameField != nullptr)
            widgets.pluginNameField->SetText(name);
        SavePreferences();
        // The update list has served its purpose. It is deleted on success alone; after a failed
        // update the file stays.
        DeleteFileAtPath(kUpdateListPath);
        // Missing images belong to the loaded plug-in, so updating a different one does not free
        // the button.
        if (IsEqualNoCase(name.c_str(), LoadedPluginName()))
            SetCanFetchMissingImages(true);
    }
    SetNeedsRedraw();
}

void UpdateListFailedFunction(int)
{
    SetCanFetchMissingImages(false);
    WritePluginLog("Error: timed out while updating the plugin.");
    SetNeedsRedraw();
}

}  // namespace

// Only queues the download of the update list and returns. The plug-in is updated later, in
// UpdateListDownloadedFunction, or the failure is logged.
void UpdatePluginFromURL(const char* url)
{
    QueueUpdateListDownload(url, UpdateListDownloadedFunction, UpdateListFailedFunction);
}

namespace {

void InstallOrUpdateFromUrlFunction()
{
    // Emptied first, so that an address from an earlier update is not used again when the field is
    // empty.
    gState->SetUpdateURL("");
    TextInputClass* field = GetWidgets().updateURLField;
    if (field != nullptr && field->GetText()[0] != '\0') {
        std::string url = field->GetText();
        // Spaces, tabs and line ends picked up while pasting are cut from the end. The shortened
        // text goes back into the field, so the user sees the address that is used.
        while (!url.empty() && (url.back() == '\r' || url.back() == '\n' || url.back() == '\t' || url.back() == ' '))
            url.pop_back();
        field->SetText(url);
        gState->SetUpdateURL(url.c_str());
    }
    // Tests the state's copy, which is empty if nothing was typed, so an empty field and a
    // malformed address both end in the explanation below.
    if (IsWebAddress(gState->GetUpdateURL())) {
        UpdatePluginFromURL(gState->GetUpdateURL());
        return;
    }
    // The override replaces both the log line and the message box.
    if (const auto explain = GetScreensLegacyOverrides().explainMissingUpdateUrl) {
        explain();
        return;
    }
    WritePluginLog("To install/update a plugin, you need a valid auto-update URL in the field next to the \"Update "
                   "from URL\" button.");
    ShowOkMessage("To install or update a plugin using an autoupdate URL, you need to paste an auto-update URL in the "
                  "field next to the \"Update from URL\" button. You can find an autoupdate URL usually on a plugin's "
                  "website. If you don't know the autoupdate URL, you can still install or update a plugin using the "
                  "Plugin Finder.");
}

// Whether the finder pull-down's current name is a listed plug-in.
bool IsListedPluginChosen()
{
    const PullDownSelectorClass* selector = PluginWidgets().finderSelector;
    return selector != nullptr && gState->GetPluginFinder().FindEntryByName(selector->GetEntryName(0)) >= 0;
}

// An entry with one address is installed at once, whatever the quality buttons say. Otherwise the
// selected button decides, and without a usable selection the user is asked to pick one.
void InstallOrUpdateFinderPluginFunction()
{
    const PluginFinderEntry* entry = ChosenFinderEntry();
    if (entry == nullptr)
        return;
    const int count = entry->CountUpdateURLs();
    if (count == 1) {
        UpdatePluginFromURL(entry->GetFirstUpdateURL().c_str());
        return;
    }
    // A selected button that is hidden is no choice.
    for (int i = 0; i < kNumQualities; ++i) {
        const ButtonClass* button = PluginWidgets().qualityButtons[i];
        // Button i belongs to updateURLs[i]. The address is tested too, because a button can be
        // selected for a quality this plug-in does not offer.
        if (button != nullptr && button->GetIsVisibleFlag() && button->GetIsSelected() &&
            !entry->updateURLs[i].empty()) {
            UpdatePluginFromURL(entry->updateURLs[i].c_str());
            return;
        }
    }
    // snprintf cuts the text at the buffer's size, so a longer message would lose its end but not
    // overrun.
    char text[1024];
    std::snprintf(text, sizeof(text), kQualityChoiceMessage, count, count);
    ShowOkMessage(text);
}

// Makes the four buttons act as one choice: all are cleared, then the one at this position, 0 to
// 3, is selected. If the pull-down names no listed plug-in, the window is hidden and nothing is
// selected.
void SelectFinderQuality(int quality)
{
    ClearFinderQualityButtons();
    if (!IsListedPluginChosen()) {
        HidePluginFinderWindow();
        return;
    }
    if (ButtonClass* button = PluginWidgets().qualityButtons[quality])
        button->SetIsSelected(true);
    const PluginFinderEntry* entry = ChosenFinderEntry();
    // Passes the chosen address on when an override asks for it; without one the address is read
    // from the entry at the moment of installing.
    const auto take = GetScreensLegacyOverrides().takeFinderQualityUrl;
    if (take != nullptr && entry != nullptr && !entry->updateURLs[quality].empty())
        take(entry->updateURLs[quality]);
}

// Flips a switch setting and shows it; the page is refreshed when it is switched on.
void FlipSwitch(ButtonClass* toggle, bool (StateClass::*get)() const, void (StateClass::*set)(bool))
{
    // The getter and setter come in as member pointers, so the two automatic-update switches share
    // this code.
    const bool on = !(gState->*get)();
    (gState->*set)(on);
    if (toggle != nullptr)
        toggle->SetToggleState(on);
    // Runs after the setting is stored, because the refresh reads it: switching the finder's
    // updates on can start a due list download right away.
    if (on)
        UpdatePluginFinderPanel();
    SaveAndRedraw();
}

// Passes the callback in both of AddButton's callback places, as most buttons of the page need.
ButtonClass* AddPageButton(ViewportClass* page, int x, int y, const char* text, ObjectCallback callback,
                           const char* tooltip = nullptr)
{
    return AddButton(page, x, y, -1, text, callback, callback, tooltip);
}

}  // namespace

// A press is ignored while the recent-address pull-down, which stands directly above this button,
// is open, or while the button is disabled.
void DownloadMissingCardImagesFunction()
{
    PluginPageWidgets& page = PluginWidgets();
    const PullDownSelectorClass* recent = page.recentUpdateUrlsSelector;
    if ((recent != nullptr && recent->GetIsOpen()) ||
        (page.downloadImagesButton != nullptr && !page.downloadImagesButton->GetIsEnabled()))
        return;
    // The pass itself refuses while downloads are queued, and lets the button go when it ends.
    if (gState->GetDownloadQueue()->GetNumEntries() == 0 && !gState->GetPlugin()->GetIsMissingImagePassRunning() &&
        page.installFromUrlButton != nullptr) {
        // Blocks installing from an address while the image pass runs. The flag is the lasting
        // record; RefreshPluginPageButtons turns it into the button's state.
        gState->GetProgramState().isUrlUpdateHeld = true;
        RefreshPluginPageButtons();
    }
    DownloadAllMissingImagesFunction();
}

// Shows the details of the plug-in just chosen, or hides the window if its name is not in the
// list, then saves.
void SelectFinderPluginFunction()
{
    RefreshPluginFinderEntry();
    SavePreferences();
}

void VisitPluginWebsiteFunction()
{
    // The website text comes from the downloaded list, so it goes through OpenWebPage, which opens
    // nothing but http and https addresses.
    if (const PluginFinderEntry* entry = ChosenFinderEntry())
        OpenWebPage(entry->website.c_str());
}

// True while a plug-in is loaded and the state's plug-in name still names it, ignoring case. Once
// that name points to another plug-in the answer is false, although one is loaded.
bool CanDownloadCardImages()
{
    const PluginClass* plugin = gState->GetPlugin();
    return gState->GetIsPluginLoaded() && plugin != nullptr &&
           IsEqualNoCase(plugin->GetName(), gState->GetPluginNameText());
}

// Builds the bottom part of the page: the Clear Log button, the log above it and the scroll bar
// beside it. The parameter top is the height the log must stay under.
void AddPluginLog(ViewportClass* page, int top)
{
    const int bar = PanelLineHeight() + 4;
    // The log begins above the button and ends 4 below top. With a line height of 12 the button
    // row is 16 high, the log starts at 25, and a top of 100 leaves it 71. A top too low for a log
    // gives height 0, not a negative one.
    const int logY = 5 + bar + 4;
    auto* log = new TextFieldClass();
    log->Setup(page, 5, logY, page->GetWidth() - 23 - 5, std::max(0, top - 4 - logY));
    log->SetFontKind(1);
    log->SetResizeMode(7);
    log->SetKeepsTopDistance(false);
    page->AddChild(log);
    GetWidgets().pluginLogField = log;
    // A reference to the widget field itself, so the assignment below also makes the bar known to
    // the rest of the page.
    ScrollBarClass*& scrollBar = PluginWidgets().logScrollBar;
    scrollBar = new ScrollBarClass();
    // Needs the finished log as its partner, so the log is built first.
    scrollBar->Setup(page, ScrollBarClass::kVertical, log);
    scrollBar->SetChangeFunction(ScrollPluginLogFunction);
    page->AddChild(scrollBar);
    AddPageButton(page, 5, 5, "Clear Log", ClearPluginLogFunction);
}

// Builds two rows, the update address and the recent addresses. On entry y is the height of the
// first row, on return that of the second, so the caller goes on from there.
void AddUpdateUrlRows(ViewportClass* page, int& y, int width, int minX, const char* buttonCaption,
                      const char* recentCaption)
{
    StateWidgets& state = GetWidgets();
    PluginPageWidgets& widgets = PluginWidgets();
    const int bar = PanelLineHeight() + 4;
    widgets.installFromUrlButton = AddButton(page, 10, y, -1, buttonCaption, InstallOrUpdateFromUrlFunction, nullptr);
    // Field and pull-down share this left edge, 5 past the button or at minX if that is further
    // right, and both end 7 before the page's edge. A button ending at 195 on a page 800 wide
    // gives a start of 200 and a width of 593.
    const int urlX = std::max(minX, widgets.installFromUrlButton->GetRight() + 5);
    state.updateURLField = AddTextInput(page, urlX, y, width - 7 - urlX, "", InstallOrUpdateFromUrlFunction);
    state.updateURLField->SetMaxTextLength(kLongestUpdateAddress);
    state.updateURLField->SetResizeMode(6);
    y -= bar + 4;
    AddLabel(page, 10, y + 2, recentCaption);
    widgets.recentUpdateUrlsSelector = AddPullDown(page, urlX, y, width - 7 - urlX, RecentUpdateUrlPullDownFunction);
    widgets.recentUpdateUrlsSelector->SetResizeMode(6);
    // Has to follow the creation of the pull-down it fills.
    FillRecentUpdateListsSelector(*gState);
}

// Copies the saved finder addresses into their pull-down, if the page has one. The old entries are
// cleared first, so repeated calls do not pile up.
void FillRecentFinderListsSelector()
{
    PullDownSelectorClass* selector = PluginWidgets().recentFinderListsSelector;
    if (selector == nullptr)
        return;
    selector->Clear();
    const RecentList& list = gState->GetRecentPluginLists();
    // The smaller of count and slots bounds the loop, so no slot outside the list is read. Empty
    // slots are skipped and a repeated address gives one entry.
    for (int i = 0; i < std::min(list.GetCount(), list.GetNumSlots()); ++i)
        if (list.Get(i)[0] != '\0')
            selector->FindOrAddEntry(list.Get(i));
}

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

// Runs when a recent plug-in is picked: its name goes into the name field, the new order is saved,
// and the plug-in is loaded unless it is the current one.
void RecentPluginPullDownFunction()
{
    StateWidgets& widgets = GetWidgets();
    PullDownSelectorClass* recent = widgets.recentPluginNamesSelector;
    if (recent == nullptr || recent->GetNumEntries() == 0)
        return;
    // Copied into a string of its own, because the calls below work on the pull-down it comes
    // from.
    const std::string name = recent->GetEntryName(0);
    // Filled before the load, which is given no name as an argument and is also this field's own
    // Enter callback.
    if (widgets.pluginNameField != nullptr)
        widgets.pluginNameField->SetText(name);
    ReadRecentPluginNamesFromSelector(*gState);
    SavePreferences();
    // Picking the plug-in that is already loaded does not load it a second time. The names are
    // compared without regard to case.
    if (gState->GetPlugin() != nullptr && !IsEqualNoCase(gState->GetPlugin()->GetName(), name.c_str()))
        LoadSelectedPluginFunction();
    SetNeedsRedraw();
}

// Puts the picked address into the field and saves the new order. No update starts; that takes the
// install button or Enter in the field.
void RecentUpdateUrlPullDownFunction()
{
    const PullDownSelectorClass* recent = PluginWidgets().recentUpdateUrlsSelector;
    TextInputClass* field = GetWidgets().updateURLField;
    if (recent != nullptr && field != nullptr) {
        // A shorter address is taken whole, since substr stops at the end of the text.
        field->SetText(std::string(recent->GetEntryName(0)).substr(0, kLongestRecentAddressTaken));
        ReadRecentUpdateListsFromSelector(*gState);
    }
    SaveAndRedraw();
}

void ToggleUpdatePluginVersionFunction()
{
    FlipSwitch(PluginWidgets().updatePluginVersionToggle, &StateClass::GetIsUpdatePluginVersion,
               &StateClass::SetIsUpdatePluginVersion);
}

void ToggleUpdatePluginFinderFunction()
{
    FlipSwitch(PluginWidgets().updatePluginFinderToggle, &StateClass::GetIsUpdatePluginFinder,
               &StateClass::SetIsUpdatePluginFinder);
}

// Tells the scroll bar the log's number of lines, its first visible line and its page size.
// Without a log all three are 0, and a negative first line is reported as 0.
void ScrollPluginLogFunction(int* total, int* position, int* visible)
{
    const TextFieldClass* log = GetWidgets().pluginLogField;
    *total = log != nullptr ? log->GetNumEntries() : 0;
    *position = log != nullptr ? std::max(0, log->GetFirstVisibleLine()) : 0;
    *visible = log != nullptr ? log->GetPageSize() : 0;
}

void BuildPluginPreferencesPage(ViewportClass* page)
{
    // An override builds the whole page in place of the code below, but the tab order is linked
    // either way.
    if (const auto build = GetScreensLegacyOverrides().buildPluginPage) {
        build(page);
        LinkPluginPageTabOrder();
        return;
    }
    StateWidgets& state = GetWidgets();
    PluginPageWidgets& widgets = PluginWidgets();
    const int t = page->GetHeight();
    const int width = page->GetWidth();
    const int bar = PanelLineHeight() + 4;
    const int gap = 5;

    AddLabel(page, 250, t - 14, "Disclaimer: Tavvikard is not responsible for content uploaded by its users.", 2);
    AddLabel(page, 250, t - 26, "By downloading plugins, you agree to use Tavvikard in a lawful manner.", 2);
    AddLabel(page, 5, t - 48, "Plugin Preferences", 3);
    widgets.currentPluginLabel = AddLabel(page, 10, t - 48 - kRow + 4, "");

    // From here y walks down the page, one row at a time, and ends as the upper limit of the log.
    int y = t - 48 - 2 * kRow;
    ButtonClass* load = AddPageButton(page, 10, y, "Load installed plugin:", LoadSelectedPluginFunction);
    // The load button and the name field are created but hidden. Other code still hands plug-in
    // names over through the field, and the browse button takes the hidden button's place at the
    // same position.
    load->SetIsVisible(false);
    state.pluginNameField = AddTextInput(page, load->GetRight() + gap, y, 100, "", LoadSelectedPluginFunction);
    state.pluginNameField->SetIsAlphanumeric(true);
    state.pluginNameField->SetIsVisible(false);
    ButtonClass* browse = AddPageButton(page, 10, y, "Browse installed plugins to load one...", BrowsePluginsFunction,
                                        "Left-click this button to browse a list of the currently installed plugins. "
                                        "Select one, and then click the \"Choose\" button to load it.");
    LabelClass* recentLabel = AddLabel(page, browse->GetRight() + 20, y + 2, "Load recent plugin:");
    // Placed after the drawn width of the caption, so that the gap between text and pull-down
    // stays at 5.
    state.recentPluginNamesSelector = AddPullDown(page, recentLabel->GetX() + recentLabel->GetTextPixelWidth() + gap, y,
                                                  100, RecentPluginPullDownFunction);
    FillRecentPluginNamesSelector(*gState);

    y -= kRow;
    LabelClass* versionLabel =
        AddLabel(page, 10, y + 2, "Automatically check for plugin updates (if the plugin supports it)?");
    widgets.updatePluginVersionToggle = AddToggle(page, versionLabel->GetX() + versionLabel->GetTextPixelWidth() + gap,
                                                  y, gState->GetIsUpdatePluginVersion(),
                                                  ToggleUpdatePluginVersionFunction, ToggleUpdatePluginVersionFunction);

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
    widgets.updatePluginFinderToggle = AddToggle(page, finderLabel->GetX() + finderLabel->GetTextPixelWidth() + gap, y,
                                                 gState->GetIsUpdatePluginFinder(), ToggleUpdatePluginFinderFunction,
                                                 ToggleUpdatePluginFinderFunction);

    // Room for the finder box: 110 plus a margin of 6.
    y -= kFinderHeight + 6;
    auto* explanation = new TextFieldClass();
    explanation->Setup(page, 10, y, kFinderWidth, kFinderHeight);
    page->AddChild(explanation);
    explanation->SetText(kFinderExplanation);
    // Laid over the explanation in the same rectangle, so one of them is seen at a time.
    widgets.finderWindow = AddPanel(page, 10, y, kFinderWidth, kFinderHeight, 0, true);
    BuildPluginFinderWindow(widgets.finderWindow);

    y -= kRow;
    AddLabel(page, 10, y + 2,
             "Alternative to using the Plugin Finder, you can install or update a plugin by pasting an autoupdate URL "
             "in the field below.",
             2);
    y -= kRow;
    // Takes y by reference and leaves it at the row of recent addresses.
    AddUpdateUrlRows(page, y, width, 0, "Install or Update from URL:", "Recent autoupdate URLs:");

    y -= kRow + 2;
    widgets.downloadImagesButton =
        AddPageButton(page, 10, y, "Download all missing card images", DownloadMissingCardImagesFunction);
    // Called once the button exists, so that its first state matches the loaded plug-in.
    SetCanFetchMissingImages(CanDownloadCardImages());
    AddLabel(page, widgets.downloadImagesButton->GetRight() + 20, y + 2,
             "Note: Card images will download as needed, so you don't need to download them ahead of time.");
    y -= bar;
    auto* progress = new BoxProgressClass();
    progress->Setup(page, 10, y, width - 10, bar - 4);
    page->AddChild(progress);
    widgets.downloadProgressBox = progress;

    // The log gets whatever height is left under the progress bar, so a row added above makes it
    // shorter.
    AddPluginLog(page, y);
    // Until a list has been read the explanation is shown in the finder's place.
    HidePluginFinderWindow();
    LinkPluginPageTabOrder();
}

// Turns the program's flags into button states. Code that changes one of these flags calls this
// afterwards; the flags hold even while the page is not built.
void RefreshPluginPageButtons()
{
    PluginPageWidgets& page = PluginWidgets();
    const ProgramState& program = gState->GetProgramState();
    if (page.downloadImagesButton != nullptr)
        page.downloadImagesButton->SetIsEnabled(program.canFetchMissingImages);
    if (page.installFromUrlButton != nullptr)
        page.installFromUrlButton->SetIsEnabled(!program.isUrlUpdateHeld);
    // The cast gives null both for a missing widget and for one of another type, so a single test
    // covers the two cases.
    auto* bar = dynamic_cast<BoxProgressClass*>(page.downloadProgressBox);
    if (bar != nullptr && GetScreensLegacyOverrides().fillsEndedPassBar && program.hasMissingImagePassEnded)
        bar->SetProgress(100);
}

// Brings the page in line with the state: the switches, the daily list download, the current
// plug-in, the address field, the recent lists and the image button.
void UpdatePluginFinderPanel()
{
    PluginPageWidgets& widgets = PluginWidgets();
    if (widgets.updatePluginFinderToggle != nullptr)
        widgets.updatePluginFinderToggle->SetToggleState(gState->GetIsUpdatePluginFinder());
    if (widgets.updatePluginVersionToggle != nullptr)
        widgets.updatePluginVersionToggle->SetToggleState(gState->GetIsUpdatePluginVersion());
    if (gState->GetIsUpdatePluginFinder() && GetScreensLegacyOverrides().fetchesPluginListDaily) {
        char today[16] = {};
        GetDateText(today);
        // Fresh means fetched today and still on disk, so a list file that has been deleted is
        // fetched again the same day.
        const bool fresh =
            std::string(gState->GetLastPluginFinderUpdate()) == today && FileExists(PluginFinderRecordClass::kListPath);
        // A list already waiting in the download queue counts as well; otherwise each refresh of
        // the page before its arrival would queue another.
        if (!fresh && gState->GetDownloadQueue()->FindByPath(PluginFinderRecordClass::kListPath) < 0) {
            WritePluginLog("Automatically updating Plugin Finder list of plugins...");
            RefreshPluginFinderList(kPluginFinderListAddress);
        }
    }
    StateWidgets& state = GetWidgets();
    const std::string loaded = LoadedPluginName();
    if (widgets.currentPluginLabel != nullptr)
        widgets.currentPluginLabel->SetText("Current plugin: " + loaded);
    if (state.updateURLField != nullptr)
        state.updateURLField->SetText(gState->GetUpdateURL());
    FillRecentPluginNamesSelector(*gState);
    // Done after the refill, which would otherwise replace the selection. With no plug-in loaded
    // the pull-down keeps its order.
    if (state.recentPluginNamesSelector != nullptr && !loaded.empty())
        state.recentPluginNamesSelector->SelectEntryByName(loaded.c_str());
    FillRecentUpdateListsSelector(*gState);
    FillRecentFinderListsSelector();
    if (state.pluginNameField != nullptr)
        state.pluginNameField->SetText(gState->GetIsPluginLoaded() ? loaded : "");
    SetCanFetchMissingImages(CanDownloadCardImages());
    // Reads the list on the first refresh that finds its file. As long as there is no file the
    // flag stays unset and the next refresh tries again.
    if (!gState->GetProgramState().isPluginFinderShown)
        ShowPluginFinderList(true);
}

// Queues the download of a plug-in list from this address. The built-in finder, the custom one and
// the daily check all come through here.
void RefreshPluginFinderList(const char* url)
{
    if (!GetScreensLegacyOverrides().fetchesPluginListDaily) {
        WritePluginLogString(std::string("Updating Plugin List from Plugin Finder URL: ") + url);
    } else {
        char today[16] = {};
        GetDateText(today);
        // The day is noted when the download is requested, not when it arrives. If it fails while
        // an older list is on disk, the daily check waits until the next day; the button still
        // fetches at once.
        gState->SetLastPluginFinderUpdate(today);
        WritePluginLogString(std::string("Updating Plugin List from ") + url + "...");
    }
    // Saved under one name whatever the address ends with, so that the list is always the one read.
    DownloadUrlToFile(url, PluginFinderRecordClass::kListPath, PluginFinderListDownloadedFunction,
                      PluginFinderListFailedFunction, 0);
    SetNeedsRedraw();
}

// Reads the list file and fills the finder window from it. With select set, the loaded plug-in
// becomes the chosen entry if it is listed. Without a readable file the window is left as it is.
void ShowPluginFinderList(bool select)
{
    PluginPageWidgets& widgets = PluginWidgets();
    if (CanOpenFile(PluginFinderRecordClass::kListPath)) {
        SavePreferences();
        PluginFinderRecordClass& list = gState->GetPluginFinder();
        const int count = list.ReadList();
        // A list with no entries leaves nothing to choose, so the window is hidden and the
        // explanation shows instead.
        if (count == 0) {
            HidePluginFinderWindow();
        } else {
            if (const auto show = GetScreensLegacyOverrides().showFinderListInfo)
                show(list);
            else if (widgets.finderCountLabel != nullptr)
                widgets.finderCountLabel->SetText("You found a listing of " + std::to_string(count) +
                                                  " plugins you can install or update.");
            if (PullDownSelectorClass* selector = widgets.finderSelector) {
                selector->Clear();
                for (int i = 0; i < count; ++i)
                    selector->FindOrAddEntry(list.GetEntry(i)->name.c_str());
                // Sorting comes before the selection below, because the position looked up there
                // would no longer fit after the entries have moved.
                selector->SortEntries();
                const std::string loaded = LoadedPluginName();
                if (select && !loaded.empty() && selector->FindEntryByName(loaded.c_str()) >= 0)
                    selector->SelectEntry(selector->FindEntryByName(loaded.c_str()));
            }
            RefreshPluginFinderEntry();
            ShowPluginFinderEntry();
        }
        // Set for an empty list too: the flag says that the file was read, not that the window is
        // visible.
        gState->GetProgramState().isPluginFinderShown = true;
    }
    SetNeedsRedraw();
    if (GetScreensLegacyOverrides().checksPluginVersion)
        CheckPluginVersion();
}

// Shows or hides the finder window, depending on whether the pull-down's current name is in the
// list.
void RefreshPluginFinderEntry()
{
    if (ChosenFinderEntry() == nullptr)
        HidePluginFinderWindow();
    else
        ShowPluginFinderEntry();
}

void ShowPluginFinderEntry()
{
    PluginPageWidgets& widgets = PluginWidgets();
    // Everything is made visible first and the parts that do not apply are hidden below. Without
    // this, a label hidden for the previous plug-in would stay hidden for the next.
    ObjectClass* const shown[] = {widgets.finderWindow,   widgets.finderCountLabel,  widgets.finderSelectLabel,
                                  widgets.finderSelector, widgets.finderPluginLabel, widgets.qualityLabel};
    for (ObjectClass* object : shown)
        if (object != nullptr)
            object->SetIsVisible(true);
    const PluginFinderEntry* entry = ChosenFinderEntry();
    if (entry == nullptr) {
        HidePluginFinderWindow();
        return;
    }
    const int count = entry->CountUpdateURLs();
    // 0 stands for no loaded plug-in. The comparison below uses i + 1, which is at least 1, so 0
    // marks no button.
    const int quality = gState->GetPlugin() != nullptr ? gState->GetPlugin()->GetQuality() : 0;
    if (widgets.finderPluginLabel != nullptr)
        widgets.finderPluginLabel->SetText(entry->GetTitle());
    if (widgets.finderEntryDateLabel != nullptr)
        widgets.finderEntryDateLabel->SetText("Last Update: " + entry->lastUpdate);
    // A single version leaves nothing to choose, so the label and the buttons disappear.
    if (count == 1) {
        if (widgets.qualityLabel != nullptr)
            widgets.qualityLabel->SetIsVisible(false);
        for (ButtonClass* button : widgets.qualityButtons)
            if (button != nullptr) {
                button->SetIsVisible(false);
                button->SetIsSelected(false);
            }
    } else {
        // The buttons of the listed qualities stand in one column under the label, without gaps.
        const auto place = GetScreensLegacyOverrides().placeFinderQualityButtons;
        int k = 0;
        for (int i = 0; i < kNumQualities; ++i) {
            ButtonClass* button = widgets.qualityButtons[i];
            if (button == nullptr)
                continue;
            const bool listed = !entry->updateURLs[i].empty();
            button->SetIsVisible(listed);
            if (!listed)
                continue;
            // Only shown buttons advance k. If just the low and the max version are listed and the
            // label stands at 72, their buttons go to 53 and 36.
            if (place == nullptr && widgets.qualityLabel != nullptr)
                button->SetY(widgets.qualityLabel->GetY() - 19 - 17 * k);
            ++k;
            if (quality == i + 1)
                button->SetIsSelected(true);
        }
        if (place != nullptr)
            place();
    }
    // Comes after the loop and settles the selection: it clears the buttons and sets the one to
    // start with.
    PresetPluginQuality();
    if (widgets.visitWebsiteButton != nullptr)
        widgets.visitWebsiteButton->SetIsVisible(!entry->website.empty());
    SetNeedsRedraw();
}

// Sets the choice a plug-in starts with: its one version if there is a single address, else the
// quality of the loaded plug-in.
void PresetPluginQuality()
{
    const PluginFinderEntry* entry = ChosenFinderEntry();
    if (entry == nullptr)
        return;
    if (entry->CountUpdateURLs() == 1) {
        // Finds which of the four positions holds the single address. Going through
        // SelectFinderQuality also hands that address to the override, if there is one.
        for (int i = 0; i < kNumQualities; ++i)
            if (!entry->updateURLs[i].empty())
                SelectFinderQuality(i);
        return;
    }
    // With several versions no address is settled yet, so one left in the field from an earlier
    // choice is removed.
    if (TextInputClass* field = GetWidgets().updateURLField)
        field->SetText("");
    if (LabelClass* label = PluginWidgets().qualityUrlLabel)
        label->SetText(kChooseQualityCaption);
    ClearFinderQualityButtons();
    const int quality = gState->GetPlugin() != nullptr ? gState->GetPlugin()->GetQuality() : 0;
    // The quality counts from 1 and the buttons from 0, so quality 2 selects button 1. A value
    // outside 1 to 4 selects none, and the install button then asks for a choice.
    if (quality >= 1 && quality <= kNumQualities && PluginWidgets().qualityButtons[quality - 1] != nullptr)
        PluginWidgets().qualityButtons[quality - 1]->SetIsSelected(true);
}

// Leads from the update message to the Plugin page and starts the update there, as if the address
// had been typed and the install button pressed.
void UpdatePluginNowFunction()
{
    HideMessageBox();
    SetMainWindowView(kPreferencesView);
    ShowPreferencesPage(kPluginPage);
    const PluginClass* plugin = gState->GetPlugin();
    // A plug-in without an update address leaves the field alone, and the install below works with
    // whatever it holds.
    if (plugin != nullptr && plugin->GetUpdateURL()[0] != '\0') {
        // Here the state's list is changed first and the pull-down refilled from it, the reverse
        // of a pick in the pull-down.
        gState->GetRecentUpdateLists().AddToFront(plugin->GetUpdateURL());
        FillRecentUpdateListsSelector(*gState);
        if (TextInputClass* field = GetWidgets().updateURLField)
            field->SetText(plugin->GetUpdateURL());
    }
    // Reads the address from the field, which is why the field is filled before this call.
    InstallOrUpdateFromUrlFunction();
}

// Creates the finder's widgets with placeholder texts; ShowPluginFinderEntry later fills them in.
// Positions are relative to the window, not to the page.
void BuildPluginFinderWindow(ViewportClass* window)
{
    PluginPageWidgets& widgets = PluginWidgets();
    const int t = window->GetHeight();
    widgets.finderCountLabel =
        AddLabel(window, 10, t - 18, "You found a listing of 0 plugins you can install or update");
    widgets.finderSelectLabel = AddLabel(window, 10, t - 38, "Select a plugin to install or update:");
    widgets.finderSelector =
        AddPullDown(window, 10 + 158, t - 40, 60, SelectFinderPluginFunction,
                    "Use this pulldown menu to select a plugin from the plugin finder list of plugins. Once selected, "
                    "you will see options for installing or updating the plugin appear to the right. Select the "
                    "quality/version of the plugin (if it has more than one version) and then left-click the "
                    "\"Install or Update this plugin\" button. When all files are done downloading, left-click the "
                    "\"Browse installed plugins to load one\" button above.");
    // The details of the chosen plug-in start here, right of the pull-down, and the quality column
    // stands further right still.
    const int labelX = widgets.finderSelector->GetRight() + 20;
    widgets.finderPluginLabel = AddLabel(window, labelX, t - 38, "plugin label");
    widgets.visitWebsiteButton = AddPageButton(window, labelX, t - 58, "Visit Plugin Website",
                                               VisitPluginWebsiteFunction, "Opens the plugin's website.");
    widgets.qualityLabel = AddLabel(window, labelX + 150, t - 38, "Select plugin quality/size:");
    // Captions and callbacks follow the order of an entry's updateURLs, from low to max. Changing
    // one order means changing the others.
    const char* const captions[kNumQualities] = {"Low version", "Medium version", "High version", "Max version"};
    const ObjectCallback callbacks[kNumQualities] = {SelectFinderQualityLowFunction, SelectFinderQualityMediumFunction,
                                                     SelectFinderQualityHighFunction, SelectFinderQualityMaxFunction};
    // These heights are provisional: for a plug-in with several versions ShowPluginFinderEntry
    // closes the gaps, unless an override places the buttons.
    for (int i = 0; i < kNumQualities; ++i)
        widgets.qualityButtons[i] = AddPageButton(window, labelX + 170, t - 38 - 17 - 15 * i, captions[i], callbacks[i],
                                                  "Chooses this image size of the plugin.");
    // Medium is the selection until a listed plug-in is shown. The button was created just above,
    // so it needs no null test.
    widgets.qualityButtons[1]->SetIsSelected(true);
    AddPageButton(window, labelX, 10, "Install or Update this plugin", InstallOrUpdateFinderPluginFunction,
                  "Installs or updates the chosen plugin.");
}

// Uncovers the explanation text that lies in the same place.
void HidePluginFinderWindow()
{
    if (ViewportClass* window = PluginWidgets().finderWindow)
        window->SetIsVisible(false);
}

void ClearFinderQualityButtons()
{
    for (ButtonClass* button : PluginWidgets().qualityButtons)
        if (button != nullptr)
            button->SetIsSelected(false);
}

// The callback does not say which quality was pressed, so each button has its own small function
// carrying a fixed position.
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
