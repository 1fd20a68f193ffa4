/*
 * Builds a set of panels that share one rectangle, puts a strip of tabs above them and switches
 * between them by visibility. One index ties the parts together: it picks the entry in kPages, the
 * refresh in kRefreshers and the panel and tab in the widgets, and the program state holds the
 * current one as preferencesPage. Building creates every page up front and then the tabs. A tab
 * press reaches ShowPreferencesPage, which stores the index, refreshes that page and then makes it
 * visible.
 */
#include "screens/preferences/PreferencesWindow.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "screens/preferences/KeyBindingsPage.h"
#include "screens/preferences/MiscPage.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/Screens.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <cstdio>

namespace {

// A lower limit: a caption whose text needs more room gets a wider tab.
constexpr int kTabWidth = 76;

struct PageEntry
{
    // Null: the edition's caption of the Chat page.
    const char* caption;
    void (*build)(ViewportClass*);
    const char* tooltip;
};

// The order here is the page numbering, so it must match kRefreshers and kGameplayPageIndex.
// Moving an entry in this table alone would pair a page with another page's refresh.
const PageEntry kPages[PreferencesWidgets::kNumPages] = {
    {"Plugin", BuildPluginPreferencesPage,
     "Left-click this tab to view the Plugin related preferences. These include options for loading, finding, "
     "installing and updating game plugins."},
    {"Player Profile", BuildPlayerProfilePage,
     "Left-click this tab to view your Player Profile. This includes your name, avatar, color, e-mail and notes."},
    {"Appearance", BuildAppearancePreferencesPage,
     "Left-click this tab to view the Appearance related preferences. These include options for the table, the "
     "cards, counters and the images Tavvikard loads."},
    {"Key Bindings", BuildKeyBindingsPreferencesPage,
     "Left-click this tab to view the Key Bindings. These let you bind keys to the main menu, the plugin's "
     "functions and your canned messages."},
    {nullptr, BuildChatAndMacrosPreferencesPage,
     "Left-click this tab to view the Chat & Macros related preferences. These include your canned messages."},
    {"Skins", BuildSkinEditorPage,
     "Left-click this tab to view the Skin related preferences. These include options for creating or editing how "
     "Tavvikard displays interface elements, especially how they are colored."},
    {"Sound", BuildSoundPreferencesPage,
     "Left-click this tab to view the Sound related preferences. These include which sounds play and when."},
    {"Miscellaneous", BuildMiscPreferencesPage,
     "Left-click this tab to view the Miscellaneous preferences."},
};

// A Gameplay page stands in the Key Bindings page's place.
constexpr int kGameplayPageIndex = 3;

// Returns a copy because the replacement entry is put together on the spot. The page loop and the
// tab loop both ask here, so a panel and its caption agree.
PageEntry PageAt(int i)
{
    if (const auto build = GetScreensLegacyOverrides().buildGameplayPage; build != nullptr && i == kGameplayPageIndex)
        return {"Gameplay", build, nullptr};
    return kPages[i];
}

void NoRefresh() {}

// Indexed like kPages. NoRefresh fills the last slot so that RefreshPreferencesPage can call any
// entry in range without a null test.
void (*const kRefreshers[PreferencesWidgets::kNumPages])() = {
    UpdatePluginFinderPanel, RefreshPlayerProfilePage, RefreshAppearancePage, RefreshKeyBindingsPage,
    RefreshChatAndMacrosPage, RefreshSkinEditorPage, RefreshSoundPage, NoRefresh};

}  // namespace

void BuildPreferencesWindow(ViewportClass* window)
{
    if (window == nullptr)
        return;
    PreferencesWidgets& widgets = GetWidgets().preferences;
    const int line = PanelLineHeight();
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    // From the bottom up: a margin of 5, the page, then tabs of line + 4, which leaves 4 pixels on
    // top. With a height of 600 and a line of 20 the page is 567 high, the strip starts at 572 and
    // the tabs end at 596.
    const int pageHeight = height - line - 13;

    for (int i = 0; i < PreferencesWidgets::kNumPages; ++i) {
        ViewportClass* page = AddPanel(window, 5, 5, width - 10, pageHeight, 7);
        widgets.pages[i] = page;
        PageAt(i).build(page);
        page->SetIsVisible(i == 0);
    }

    // The top strip: the heading, then the tab row, their bottom edges one pixel apart.
    const int stripBottom = pageHeight + 5;
    LabelClass* heading = AddLabel(window, 7, stripBottom + 1, "Preferences:");
    heading->SetFontKind(3);
    heading->SetResizeMode(2);

    // A reference into the program state, not a copy, because its address goes to the tabs and
    // ShowPreferencesPage writes the same number.
    int& current = gState->GetProgramState().preferencesPage;
    int x = 118;
    for (int i = 0; i < PreferencesWidgets::kNumPages; ++i) {
        auto* tab = new TabClass();
        window->AddChild(tab);
        const PageEntry& entry = PageAt(i);
        const char* caption = entry.caption != nullptr ? entry.caption : GetEditionTraits().chatTabCaption;
        tab->Setup(window, x, stripBottom, kTabWidth, line + 4, caption, ShowPreferencesPage, nullptr, i, &current);
        // A caption 90 pixels wide gives a tab of 93, one of 60 stays at 76. The width must be
        // final before x moves on, since the next tab starts from this one's right edge.
        tab->SetWidth(std::max(kTabWidth, FontClass().GetTextWidth(tab->GetFontKind(), caption) + 3));
        if (const char* help = HelpText(entry.tooltip))
            tab->SetName(help);
        widgets.tabs[i] = tab;
        x = tab->GetRight() + 2;
    }
    // This needs its own pass after the loop above, because every tab is given the full set,
    // itself included.
    for (TabClass* tab : widgets.tabs)
        for (TabClass* member : widgets.tabs)
            tab->AddObject(member);
    current = 0;
}

void ShowPreferencesPage(int page)
{
    int& current = gState->GetProgramState().preferencesPage;
    // Compared before current is overwritten; afterwards the two would be equal.
    const bool changed = page != current;
    current = page;
    // Runs even when the page is already current, so pressing its tab again still reloads its
    // contents.
    RefreshPreferencesPage(page);
    ShowPreferencesPageViewport(page);
    if (changed)
        SetNeedsRedraw();
}

void RefreshPreferencesPage(int page)
{
    if (page >= 0 && page < PreferencesWidgets::kNumPages)
        kRefreshers[page]();
}

void ShowPreferencesPageViewport(int page)
{
    PreferencesWidgets& widgets = GetWidgets().preferences;
    for (ViewportClass* viewport : widgets.pages)
        if (viewport != nullptr)
            viewport->SetIsVisible(false);
    if (page >= 0 && page < PreferencesWidgets::kNumPages && widgets.pages[page] != nullptr)
        widgets.pages[page]->SetIsVisible(true);
}

void RefreshPreferencesWindowAfterBuild()
{
    std::puts("EditPrefs");
    ShowMainWindowPanel(kPreferencesView);
    RefreshAppearanceTogglesAfterBuild();
    StateWidgets& widgets = GetWidgets();
    if (widgets.updateURLField != nullptr)
        widgets.updateURLField->SetText(gState->GetUpdateURL());
    SetNeedsRedraw();
}
