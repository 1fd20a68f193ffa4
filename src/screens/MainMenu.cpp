// The main menu bar and the main-menu function table, which the pull-down, the main-menu key
// bindings and the Key Bindings page all read.
#include "screens/MainMenu.h"

#include "commands/LogCommands.h"
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/GameActions.h"
#include "game/NewGame.h"
#include "game/Seats.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/FileBrowserWindow.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/ProgramActions.h"
#include "screens/ScreenHelpers.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TableCallbacks.h"
#include "server/LobbyActions.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Draw.h"
#include "ui/draw/FontMetrics.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/Label.h"
#include "ui/menus/Menu.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"

#include <iterator>
#include <string>

namespace {

// Holds the table of main-menu rows and builds the bar from it: a pull-down, view tabs, disconnect
// buttons and a download stop button. A row's position is its number, by which both the pull-down
// loop and the key bindings look it up. The tabs share one selected-view value in the state's
// widgets, and a click writes it before switching the main window. BuildMainMenu must run first,
// since it stores the widget pointers the two download functions read. Each frame,
// RefreshDownloadStopButton sets the stop button's visibility, then DrawDownloadProgress draws
// text beside it if it shows.
void ShowPreferencesViewFunction();

// Row order is part of the contract. Key binding index i stands for row i + 1, so binding 0 is
// "Start Hosting a Game..." and the heading in row 0 has no binding. Inserting or moving a row
// shifts what existing binding indexes run. No action may be null, because the pull-down loop
// takes null as the end of the table.
constexpr MainMenuEntry kMainMenu[] = {
    {"Main Menu>", CloseAllOpenWidgets},
    {"Start Hosting a Game...", ShowHostGameWindow},
    {"Join a Game by IP...", ShowJoinGameByIpWindow},
    {"Disconnect from Server", DisconnectFromProxyGame},
    {"Disconnect from Game", LeaveGameAndResetTable},
    {"New Game", NewGame},
    {"Save Game", SaveGameFunction},
    {"Load Saved Game", LoadSavedGameFunction},
    {"Revert to AutoSave 1", RevertToAutoSave1Function},
    {"Revert to AutoSave 2", RevertToAutoSave2Function},
    {"Toggle Full Screen", ToggleFullScreen},
    {"Clear Log", ClearGameLog},
    {"Clear Table", ClearTable},
    {"Toggle Hidden Play Mode", ToggleHiddenPlayMode},
    {"Edit Preferences...", ShowPreferencesViewFunction},
    {"Save Preferences", SavePreferences},
    {"Take Screenshot", RequestScreenshot},
    {"Browse Screenshots...", BrowseScreenshotsFunction},
    {"Get up from seat and spectate", Spectate},
    {"Add Seat", AddSeat},
    {"Remove Seat", RemoveSeat},
    {"Reload recent deck", LoadMostRecentDeckFunction},
    {"Quit", QuitProgram},
};
// Adding or removing a row stops the build until the count in the header is changed with it.
static_assert(std::size(kMainMenu) == kNumMainMenuEntries);

// Wraps the view switch because a table action takes no arguments.
void ShowPreferencesViewFunction()
{
    SetMainWindowView(kPreferencesView);
}

// The view of the plug-in creator, whose tab is never shown.
constexpr int kPluginCreatorView = 3;
constexpr int kMenuTabWidth = 127;
constexpr int kTabGap = 2;

// The tabs' shared callback, which gets the view number its tab was set up with. The shared
// selection is stored first, so it already holds the new view when the switch runs.
void SelectViewTab(int32_t view)
{
    GetWidgets().mainMenuBar.selectedViewTab = view;
    SetMainWindowView(view);
}

// Each tab gets its own view number and the address of the one shared selection, so the tabs agree
// on which is selected without telling each other.
TabClass* AddViewTab(ViewportClass* layer, int x, int y, int height, const char* text, int view, const char* tooltip)
{
    auto* tab = new TabClass();
    layer->AddChild(tab);
    tab->Setup(layer, x, y, kMenuTabWidth, height, text, SelectViewTab, nullptr, view,
               &GetWidgets().mainMenuBar.selectedViewTab);
    tab->SetResizeMode(2);
    // Only the vertical text offset is changed; the horizontal one is read back and passed
    // through.
    tab->SetTextOffset(tab->GetTextOffsetX(), 2);
    tab->SetName(HelpText(tooltip));
    return tab;
}

ButtonClass* AddTopAnchoredButton(ViewportClass* layer, int x, int y, int width, int height, const char* text,
                                  ObjectCallback left, ObjectCallback right, const char* tooltip)
{
    ButtonClass* button =
        AddButton(layer, x, y, width, height, text, left, right, HelpText(tooltip));
    button->SetResizeMode(2);
    return button;
}

LabelClass* AddHiddenLabel(ViewportClass* layer, int x, int y, const char* text)
{
    auto* label = new LabelClass();
    layer->AddChild(label);
    label->Setup(layer, x, y, text);
    label->SetResizeMode(2);
    label->SetIsVisible(false);
    return label;
}

// The "x" disconnect button, unseen-messages label and activity mark at a tab's right end.
struct TabMarks
{
    ButtonClass* disconnect;
    LabelClass* unseen;
    LabelClass* activity;
};

// Places the marks inward from the tab's right end, where c is the line height and the button's
// side. With right end 300, c 14 and "000" 21 wide, the button starts at 283 and ends 3 short of
// the edge, the activity mark starts at 274 and the unseen label at 247. All three start hidden.
TabMarks AddTabMarks(ViewportClass* layer, const TabClass& tab, int c, ObjectCallback left, ObjectCallback right,
                     const char* tooltip)
{
    const FontClass font;
    const int rightEnd = tab.GetRight();
    TabMarks marks{};
    marks.disconnect = AddTopAnchoredButton(layer, rightEnd - c - 3, tab.GetY() + (tab.GetHeight() - c) / 2, c, c, "x",
                                            left, right, tooltip);
    marks.disconnect->SetIsVisible(false);
    // The room is measured for three digits, not for the placeholder text, which is wider.
    marks.unseen = AddHiddenLabel(layer, rightEnd - c - font.GetTextWidth(1, "000") - 18, tab.GetY() + 2, "XXXX");
    marks.unseen->SetUsesOwnColors(true);
    marks.unseen->SetColor(0.0f, 0.8f, 0.0f);
    marks.activity = AddHiddenLabel(layer, rightEnd - c - 12, tab.GetY() + 2, "|");
    return marks;
}

}  // namespace

// The size is cast to int so that a negative index compares as negative. The label is cleared on a
// miss because callers reuse one string, which would otherwise keep the previous row's text. For
// 23 rows, index 22 gives "Quit" and index 23 gives null.
MainMenuFunction MainMenuEntryAt(std::span<const MainMenuEntry> entries, int index, std::string& label)
{
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        label.clear();
        return nullptr;
    }
    label = entries[static_cast<size_t>(index)].label;
    return entries[static_cast<size_t>(index)].action;
}

MainMenuFunction GetMainMenuFunction(int index, std::string& label)
{
    return MainMenuEntryAt(kMainMenu, index, label);
}

// Lays the bar out from left to right, each widget starting from the right end of the one before,
// so the order of the steps matters. The state object must exist by then, as the plug-in is read
// through it unchecked.
void BuildMainMenu(ViewportClass* layer)
{
    if (layer == nullptr)
        return;
    StateWidgets& widgets = GetWidgets();
    MainMenuWidgets& bar = widgets.mainMenuBar;
    const FontClass font;
    const int c = font.GetLineHeight(1);
    const int barHeight = c + 4;
    const int width = layer->GetWidth();
    // The bar is flush with the layer's high-y edge: a layer 600 high with a line height of 14
    // gives a bar height of 18 and a top of 582.
    const int top = layer->GetHeight() - barHeight;

    auto* box = new BoxClass();
    layer->AddChild(box);
    box->SetParentAndRect(layer, 0, top, width, barHeight);
    box->SetResizeMode(2);
    box->SetResizeMode(6);

    auto* menu = new MenuClass();
    layer->AddChild(menu);
    menu->Setup(layer, 0, top, -1, barHeight);
    menu->SetResizeMode(2);
    // An override replaces the rows of this pull-down alone; GetMainMenuFunction goes on reading
    // kMainMenu.
    const auto legacyLookUp = GetScreensLegacyOverrides().mainMenuEntry;
    const auto lookUp = legacyLookUp != nullptr ? legacyLookUp : GetMainMenuFunction;
    std::string label;
    // Runs until the lookup returns no action, so an override must also answer null past its last
    // row or the loop never ends.
    for (int i = 0; MainMenuFunction action = lookUp(i, label); ++i)
        menu->AddEntry(label.c_str(), action);
    menu->SetName(HelpText("This is the main menu. It has options for hosting and joining games, saving and "
                           "restoring games, taking screenshots, switching to fullscreen mode, and many others."));
    bar.pullDown = menu;
    widgets.mainMenu = menu;

    int x = menu->GetRight() + 10;
    // A reference to the slot, so the assignment below fills viewTabs itself. Slots are indexed by
    // view number, not by position on the bar.
    TabClass*& gameTab = bar.viewTabs[kGameTableView];
    gameTab = AddViewTab(layer, x, top, barHeight, "Game: connected     ", kGameTableView,
                         "Left-click to view the main game window.");
    const TabMarks gameMarks = AddTabMarks(layer, *gameTab, c, LeaveGameAndResetTable, LeaveGameAndResetTable,
                                           "Left-click to disconnect from your current game.");
    bar.gameDisconnectButton = gameMarks.disconnect;
    bar.gameUnseenLabel = gameMarks.unseen;
    bar.gameActivityMark = gameMarks.activity;

    x = gameTab->GetRight() + kTabGap;
    TabClass*& deckTab = bar.viewTabs[kDeckEditorView];
    deckTab = AddViewTab(layer, x, top, barHeight, "Deck Editor", kDeckEditorView,
                         "Left-click to view the deck editor window.");
    const PluginClass* plugin = gState->GetPlugin();
    // Without a plug-in the deck editor stays available; a loaded plug-in may turn it off.
    deckTab->SetIsEnabled(plugin == nullptr || plugin->GetEnableDeckEditor());

    x = deckTab->GetRight() + kTabGap;
    TabClass*& serverTab = bar.viewTabs[kLobbyView];
    serverTab = AddViewTab(layer, x, top, barHeight, "Server", kLobbyView, "Left-click to view the server window.");
    // Only a left click disconnects from the server, while the game tab's button takes either
    // click.
    const TabMarks serverMarks = AddTabMarks(layer, *serverTab, c, DisconnectFromProxyGameAction, nullptr,
                                             "Left-click to disconnect from the server.");
    bar.serverDisconnectButton = serverMarks.disconnect;
    bar.serverUnseenLabel = serverMarks.unseen;
    bar.serverActivityMark = serverMarks.activity;

    // The plug-in creator is never offered: its tab stands hidden, and Preferences takes its place.
    x = serverTab->GetRight() + kTabGap;
    // Built although hidden, so that its slot holds a real tab when the loop below walks the whole
    // array.
    TabClass*& creatorTab = bar.viewTabs[kPluginCreatorView];
    creatorTab = AddViewTab(layer, x, top, barHeight, "Plugin Creator", kPluginCreatorView, "");
    creatorTab->SetIsEnabled(false);
    creatorTab->SetIsVisible(false);
    TabClass*& preferencesTab = bar.viewTabs[kPreferencesView];
    preferencesTab = AddViewTab(layer, x, top, barHeight, "Preferences", kPreferencesView,
                                "Left-click to view the preferences window");
    widgets.preferencesTab = preferencesTab;

    widgets.downloadStopButton = AddTopAnchoredButton(layer, preferencesTab->GetRight() + kTabGap, top, -1, barHeight,
                                                      "x", StopDownloadsFunction, StopDownloadsFunction, "");
    widgets.downloadStopButton->SetIsVisible(false);

    // Gives each tab the full set, itself included. It has to come after the last slot is filled.
    for (TabClass* tab : bar.viewTabs)
        for (TabClass* member : bar.viewTabs)
            tab->AddObject(member);

    // Editions without the toggle leave its widget pointer untouched. The button is a square at
    // the right edge: width 800 and bar height 18 put it at x 782.
    if (GetEditionTraits().hasRightAreaToggle) {
        ButtonClass* toggle = AddTopAnchoredButton(
            layer, width - barHeight, top, barHeight, barHeight, ">", ToggleRightAreaFunction, ToggleRightAreaFunction,
            "Left-click to toggle the visibility of the right area, which contains 3 "
            "different sub-panels.");
        toggle->SetImageIndexMode(2);
        widgets.rightAreaToggle = toggle;
    }

    layer->SetIsVisible(true);
    layer->SetDrawsBackground(false);
}

// Only the result of the formatting counts here; the text is thrown away. Before the bar is built
// there is no button and nothing happens.
void RefreshDownloadStopButton()
{
    std::string text;
    if (ButtonClass* stopButton = GetWidgets().downloadStopButton)
        stopButton->SetIsVisible(FormatDownloadProgress(text));
}

// Relies on the visibility set by RefreshDownloadStopButton earlier in the frame. The formatting
// stands last in the condition, so it is skipped when the button is missing or hidden, and it
// fills the text drawn below.
void DrawDownloadProgress()
{
    const StateWidgets& widgets = GetWidgets();
    const ButtonClass* stopButton = widgets.downloadStopButton;
    std::string text;
    // The text sits beside the main menu bar's stop button, which shows while there is progress.
    if (stopButton == nullptr || widgets.preferencesTab == nullptr || !stopButton->GetIsVisibleFlag() ||
        !FormatDownloadProgress(text))
        return;
    // Uses screen coordinates, not the layer's: a button at 700 that is 20 wide puts the text at
    // 723, in green.
    DrawText(text.c_str(), stopButton->GetScreenX() + stopButton->GetWidth() + 3, stopButton->GetScreenY() + 2, 0.0f,
             1.0f, 0.0f, 1);
}
