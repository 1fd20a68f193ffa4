// The legacy program's Plugin page, whose finder stands on the page itself: the finder list's
// address with its recent lists, the list's name, count and date, the chosen plug-in's versions in
// one row with the chosen one's address, and "Update from URL:" that only explains in the log.
#include "legacy/LegacyPluginPage.h"

#include "core/LogWriters.h"
#include "core/RecentList.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/PluginFinderRecord.h"
#include "plugin/PluginHooks.h"
#include "prefs/Preferences.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PluginPage.h"
#include "screens/ProgramActions.h"
#include "screens/StateSelectors.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace {

// Taken from the widget array's own type, so the loops and tables below follow its size. Were it
// to grow to five, the caption and callback tables would need a fifth value, as a missing one is
// null.
constexpr int kNumQualities = std::extent_v<decltype(PluginPageWidgets::qualityButtons)>;
// The quality buttons' row starts here.
constexpr int kQualityX = 10;

PluginPageWidgets& Widgets()
{
    return GetWidgets().preferences.plugin;
}

// The same callback is passed for both of AddButton's callback arguments, and the width of -1 fits
// the button to its text.
ButtonClass* PageButton(ViewportClass* page, int x, int y, const char* text, ObjectCallback callback)
{
    return AddButton(page, x, y, -1, text, callback, callback);
}

// "Update Plugin List from URL:": the typed list, or the default one for an empty field or the
// retired list's address.
void UpdatePluginListFromUrlFunction()
{
    // Without a field the address is empty, and so becomes the default one below.
    TextInputClass* field = Widgets().finderListUrlField;
    std::string url = field != nullptr ? field->GetText() : "";
    // Trimming comes before the test for an empty address, so a field that holds only blanks also
    // gets the default list.
    TrimTrailingWhitespace(url);
    if (url.empty() || IsEqualNoCase(url.c_str(), kRetiredPluginFinderListAddress))
        url = kPluginFinderListAddress;
    // The field is written back so that it shows the address really used, trimmed or replaced.
    if (field != nullptr)
        field->SetText(url);
    // The address enters the recent list before the pull-down is refilled, so that the new entry
    // is among those shown. It is added whether or not the refresh then succeeds.
    gState->GetRecentPluginLists().AddToFront(url.c_str());
    FillRecentFinderListsSelector();
    RefreshPluginFinderList(url.c_str());
}

// "Recent:": the chosen list's address goes into the field; the list keeps the pull-down's order.
void RecentFinderListPullDownFunction()
{
    // Entry 0 is the chosen one, so an empty pull-down has nothing to take and leaves the field
    // and the list alone.
    const PullDownSelectorClass* recent = Widgets().recentFinderListsSelector;
    if (recent == nullptr || recent->GetNumEntries() == 0)
        return;
    if (TextInputClass* field = Widgets().finderListUrlField)
        field->SetText(recent->GetEntryName(0));
    RecentList& list = gState->GetRecentPluginLists();
    // The smaller of the two counts keeps the copy inside both lists: 12 entries and 10 slots copy
    // 10, while 3 entries and 10 slots copy 3.
    const int count = std::min(recent->GetNumEntries(), list.GetNumSlots());
    for (int i = 0; i < count; ++i)
        list.Set(i, recent->GetEntryName(i));
    // The count is set to what was copied, so older addresses in the slots behind it no longer
    // count. The save comes after that, to keep the new order.
    list.SetCount(count);
    SavePreferences();
    SetNeedsRedraw();
}

void VisitPluginFinderWebsiteFunction()
{
    OpenWebPage(gState->GetPluginFinder().GetWebsite().c_str());
}

}  // namespace

// Builds the page from the top down, with y falling row by row and x often taken from the right
// edge of the control just made, so a control cannot be moved ahead of the one it is measured
// from. The widgets stored here are what the callbacks above and the functions below work on.
void BuildLegacyPluginPage(ViewportClass* page)
{
    StateWidgets& state = GetWidgets();
    PluginPageWidgets& widgets = Widgets();
    const int t = page->GetHeight();
    const int width = page->GetWidth();
    const int bar = PanelLineHeight() + 4;
    const int gap = 5;
    // Measures from the label's text, not from its box, so the next control stands 5 behind the
    // last letter.
    auto rightOf = [](const LabelClass* label) { return label->GetX() + label->GetTextPixelWidth() + gap; };

    int y = t - 30;
    ButtonClass* load = PageButton(page, 10, y, "Load plugin:", LoadSelectedPluginFunction);
    state.pluginNameField = AddTextInput(page, load->GetRight() + gap, y, 100, "", LoadSelectedPluginFunction);
    state.pluginNameField->SetIsAlphanumeric(true);
    ButtonClass* browse =
        PageButton(page, state.pluginNameField->GetRight() + gap, y, "Browse...", BrowsePluginsFunction);
    LabelClass* recentLabel = AddLabel(page, browse->GetRight() + 20, y + 2, "Recent plugins:");
    state.recentPluginNamesSelector = AddPullDown(page, rightOf(recentLabel), y, 100, RecentPluginPullDownFunction);
    // Filled only after the selector is stored, as the call is given the state and not the
    // selector.
    FillRecentPluginNamesSelector(*gState);
    // The tutorial link stands at the row's right end.
    LabelClass* newcomer = AddLabel(page, 0, y + 2, "New to Tavvikard?");
    newcomer->SetColorFromPalette(7);
    ButtonClass* tutorial = PageButton(page, 0, y, "View the tutorial", OpenPluginTutorialFunction);
    // Both were built at x 0 because their widths are known only once they exist. On a page 700
    // wide, a button of 110 goes to 583, and a text of 100 before it to 583 - 5 - 100 = 478.
    tutorial->SetX(width - 7 - tutorial->GetWidth());
    newcomer->SetX(tutorial->GetX() - gap - newcomer->GetTextPixelWidth());

    y -= kPluginPageRow + 4;
    ButtonClass* finder = PageButton(page, 10, y, "Update Plugin List from URL:", UpdatePluginListFromUrlFunction);
    // This x is the left edge of the address column: the recent lists below use it, and the update
    // rows further down are given it too.
    const int finderX = finder->GetRight() + gap;
    // The width ends the field 7 short of the page's right edge, wherever the button before it
    // ends.
    widgets.finderListUrlField =
        AddTextInput(page, finderX, y, width - 7 - finderX, kPluginFinderListAddress, UpdatePluginListFromUrlFunction);
    widgets.finderListUrlField->SetMaxTextLength(kLongestUpdateAddress);
    widgets.finderListUrlField->SetResizeMode(6);
    y -= bar + 4;
    AddLabel(page, finderX - 50, y + 2, "Recent:");
    widgets.recentFinderListsSelector =
        AddPullDown(page, finderX, y, width - 7 - finderX, RecentFinderListPullDownFunction);
    widgets.recentFinderListsSelector->SetResizeMode(6);
    FillRecentFinderListsSelector();

    y -= kPluginPageRow;
    AddLabel(page, 10, y + 2, "Plugin Finder List Info------------------------------");
    y -= kPluginPageRow;
    // The name, count and date are placeholders that ShowFinderListInfo replaces.
    widgets.finderListNameLabel = AddLabel(page, 20, y + 2, "Plugin Finder Name: Test");
    widgets.finderCountLabel = AddLabel(page, 300, y + 2, "# Plugins: 0");
    ButtonClass* finderSite = PageButton(page, 400, y, "Visit Plugin Finder Website", VisitPluginFinderWebsiteFunction);
    widgets.finderListDateLabel = AddLabel(page, finderSite->GetRight() + 20, y + 2, "Last Update: 01-01-01");

    y -= kPluginPageRow + 4;
    widgets.finderSelectLabel = AddLabel(page, 10, y + 2, "Plugin Info---- Select Plugin:");
    widgets.finderSelector = AddPullDown(page, rightOf(widgets.finderSelectLabel), y, 100, SelectFinderPluginFunction);
    widgets.finderPluginLabel = AddLabel(page, widgets.finderSelector->GetRight() + 20, y + 2, "plugin label");
    widgets.visitWebsiteButton = PageButton(page, widgets.finderSelector->GetRight() + 200, y, "Visit Plugin Website",
                                            VisitPluginWebsiteFunction);
    widgets.finderEntryDateLabel = AddLabel(page, widgets.visitWebsiteButton->GetRight() + 20, y + 2, "Last Update:");

    y -= kPluginPageRow;
    // Captions and callbacks are matched by index with the button array, so a change of order has
    // to be made in both tables.
    const char* const captions[kNumQualities] = {"Low", "Medium", "High", "Max"};
    const ObjectCallback callbacks[kNumQualities] = {SelectFinderQualityLowFunction, SelectFinderQualityMediumFunction,
                                                     SelectFinderQualityHighFunction, SelectFinderQualityMaxFunction};
    int x = kQualityX;
    for (int i = 0; i < kNumQualities; ++i) {
        widgets.qualityButtons[i] = PageButton(page, x, y, captions[i], callbacks[i]);
        // The gap of 2 here and of 3 before the label are repeated in PlaceFinderQualityButtons;
        // if they differed, the row would shift when it is placed again.
        x = widgets.qualityButtons[i]->GetRight() + 2;
    }
    // Index 1 is "Medium", which the page therefore shows as selected at first.
    widgets.qualityButtons[1]->SetIsSelected(true);
    widgets.qualityLabel = AddLabel(page, x + 3, y + 2, "<- Select version to install/update");
    y -= kPluginPageRow;
    widgets.qualityUrlLabel = AddLabel(page, 10, y + 2, kChooseQualityCaption);

    y -= kPluginPageRow + 4;
    AddLabel(page, 5, y + 2, "AutoUpdate", 3);
    y -= kPluginPageRow;
    AddUpdateUrlRows(page, y, width, finderX, "Update from URL:", "Recent update URLs:");

    y -= kPluginPageRow + 2;
    widgets.downloadImagesButton =
        PageButton(page, 10, y, "Download all missing card images:", DownloadMissingCardImagesFunction);
    // Comes after the button has been stored, so that the setting can reach it.
    SetCanFetchMissingImages(CanDownloadCardImages());
    // The progress box takes what the button leaves of the row, up to 7 from the right edge.
    const int progressX = widgets.downloadImagesButton->GetRight() + gap;
    auto* progress = new BoxProgressClass();
    progress->Setup(page, progressX, y + 2, width - 7 - progressX, bar - 4);
    page->AddChild(progress);
    widgets.downloadProgressBox = progress;

    AddPluginLog(page, y);
}

// Writes the list's name, count and date into the page's labels. Each label is tested by itself,
// so the call does nothing when the page has not been built.
void ShowFinderListInfo(const PluginFinderRecordClass& list)
{
    PluginPageWidgets& widgets = Widgets();
    if (widgets.finderListNameLabel != nullptr)
        widgets.finderListNameLabel->SetText("Plugin Finder Name: " + std::string(list.GetName()));
    if (widgets.finderCountLabel != nullptr)
        widgets.finderCountLabel->SetText("# Plugins: " + std::to_string(list.GetNumEntries()));
    if (widgets.finderListDateLabel != nullptr) {
        widgets.finderListDateLabel->SetText("Last Update: " + list.GetLastUpdate());
        // A list without a date hides the whole label instead of showing a bare caption, and a
        // later list with a date brings it back.
        widgets.finderListDateLabel->SetIsVisible(!list.GetLastUpdate().empty());
    }
}

// The first line is written in each case; the advice to select a version follows only when the
// finder list has entries to select from.
void ExplainMissingUpdateUrl()
{
    WritePluginLog("To install/update a plugin, you need an auto-update URL in the field next to the \"Update from "
                   "URL\" button.");
    // With a list at hand it points to it.
    if (gState->GetPluginFinder().GetNumEntries() > 0)
        WritePluginLog("Select a plugin, and then select the version of that plugin you want to install, such as "
                       "the \"Medium\" version.");
}

// Shows the address of the chosen version and also puts it into the update field. Only the label
// gets the "URL: " prefix, since the field must hold the bare address.
void TakeFinderQualityUrl(const std::string& url)
{
    if (LabelClass* label = Widgets().qualityUrlLabel)
        label->SetText("URL: " + url);
    if (TextInputClass* field = GetWidgets().updateURLField)
        field->SetText(url);
}

// Closes the gaps that hidden quality buttons leave. With four buttons 40 wide and "Medium"
// hidden, "Low" stands at 10, "High" at 52 and "Max" at 94, and the label follows at 139. With
// none visible, the label goes to 13.
void PlaceFinderQualityButtons()
{
    int x = kQualityX;
    for (ButtonClass* button : Widgets().qualityButtons)
        if (button != nullptr && button->GetIsVisibleFlag()) {
            // The button is moved before its right edge is read, because the next x depends on its
            // new place.
            button->SetX(x);
            x = button->GetRight() + 2;
        }
    if (LabelClass* label = Widgets().qualityLabel)
        label->SetX(x + 3);
}
