// The application's screens, the program-wide actions and what the layers below ask of them.
#include "screens/Screens.h"

#include "commands/StartUpCommands.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/RecentList.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/RevealSlots.h"
#include "game/Seats.h"
#include "net/PlayerEntry.h"
#include "net/PlayerList.h"
#include "net/Ports.h"
#include "platform/FileSystem.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/StatePhaseImages.h"
#include "prefs/PluginPreferences.h"
#include "prefs/Preferences.h"
#include "screens/FileBrowserWindow.h"
#include "screens/MainMenu.h"
#include "screens/Overlays.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StartUpImages.h"
#include "screens/StateWidgets.h"
#include "screens/WindowLayout.h"
#include "screens/deckeditor/DeckEditorOptions.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckEditorWindow.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/gamewindow/LogFields.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/input/InputDispatch.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/lobby/ServerView.h"
#include "screens/preferences/KeyBindingsPage.h"
#include "screens/preferences/PlayerProfilePage.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/tableview/CardViewer.h"
#include "screens/tableview/EditNotesWindow.h"
#include "screens/tableview/RevealPanels.h"
#include "screens/tableview/TableArea.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/tableview/TiledCards.h"
#include "server/Client.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "table/PopupMenus.h"
#include "table/Statistics.h"
#include "table/TableOverlays.h"
#include "table/TablePlay.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/LanguageText.h"
#include "ui/WidgetTree.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/draw/Textures.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRecord.h"
#include "ui/lists/FileBrowser.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/sound/ChatSounds.h"
#include "ui/sound/Sound.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Object.h"
#include "ui/widgets/ResizeBar.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

// What the widgets show of the model each frame: the game window's, and the deck editor's zone
// tabs, which take the cards carried from its lists.
void RefreshWidgetValues()
{
    RefreshGameWidgetValues();
    RefreshDeckZoneTabDropTargets();
}

// The developer's Tab key: this program becomes the lobby server on the default port.
void StartHostingFromDeveloperKey()
{
    StartHostingServer(kDefaultLobbyPort);
    RefreshGameViewLayout();
}

// The views are the root's first children, and a view's number is also its child index, so this
// count has to match the panels that BuildMainWindowLayout adds first.
constexpr int kNumViews = 5;
constexpr int kRevealWidth = 610;
constexpr int kRevealHeight = 200;
// Table cards are this high, in table size units.
constexpr int kTableCardHeight = 64;

// The menu bar's height ("bar").
int MenuBarHeight()
{
    return FontClass().GetLineHeight(1) + 4;
}

// A hidden window that keeps its distance to the root's top edge and its size.
ViewportClass* AddTopWindow(ViewportClass* root, int x, int y, int width, int height)
{
    ViewportClass* window = AddPanel(root, x, y, width, height, 4, true);
    window->SetIsVisible(false);
    return window;
}

// The plug-in's card back when it is loaded; null otherwise.
const ImageClass* CardBackImage()
{
    PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr)
        return nullptr;
    ImageRecordClass& images = plugin->GetCardImages();
    const int slot = plugin->GetCardBackImageSlot();
    return images.IsImageLoaded(slot) ? images.GetImage(slot) : nullptr;
}

// The preview's size from the card back when CARDWIDTH is 100: the image's, else 200 x 280.
void SizeCardPreviewFromCardBack()
{
    DisplaySettings& display = gState->GetDisplaySettings();
    // A width of 100 marks a preview that has not been sized yet. Any other width, including one
    // set here by an earlier call, is kept, so the size has to be put back to 100 before a new
    // card back can change it.
    if (display.cardWidth != 100)
        return;
    const ImageClass* back = CardBackImage();
    display.cardWidth = back != nullptr ? back->GetWidth() : 200;
    display.cardHeight = back != nullptr ? back->GetHeight() : 280;
}

// The plug-in's fixed pictures are textures: they need the window's context.
void LoadPluginPictures()
{
    PluginClass* plugin = gState->GetPlugin();
    // Without a video surface there is no context to create textures in, so the pictures stay
    // unloaded and CardBackImage gives null, which sends the size functions to their fallback
    // sizes.
    if (plugin == nullptr || SDL_GetVideoSurface() == nullptr)
        return;
    plugin->LoadCardBackImage();
    plugin->LoadSpawnedCardImage();
    plugin->LoadCounterImages();
    plugin->LoadArrowImage();
    plugin->LoadExImage();
}

// Table cards are 64 high, as wide as the card back's proportion gives.
void SetTableCardSize()
{
    TableViewportClass* table = GetWidgets().tableView;
    if (table == nullptr)
        return;
    // The multiplication comes first so that the integer division keeps the proportion: a 200 x
    // 280 back gives 64 * 200 / 280 = 45. The fallback factor also gives 45, and the height test
    // prevents a division by zero.
    const ImageClass* back = CardBackImage();
    const int width = back != nullptr && back->GetHeight() > 0 ? kTableCardHeight * back->GetWidth() / back->GetHeight()
                                                               : static_cast<int>(kTableCardHeight * 0.71428573f);
    table->SetCardWidth(width);
    table->SetCardHeight(kTableCardHeight);
}

// The first name of a recent list, or "default" when it is empty.
const char* FirstOrDefault(const RecentList& list)
{
    return list.GetCount() > 0 && list.Get(0)[0] != '\0' ? list.Get(0) : "default";
}

// Clears the mouse-over state of both view tabs' disconnect buttons.
void ClearDisconnectButtonsMouseOver()
{
    // ShowView refuses to change the view while one of these buttons counts as hovered. Clearing
    // the flags after such a refusal keeps a stale hover from blocking the next call as well.
    MainMenuWidgets& bar = GetWidgets().mainMenuBar;
    for (ButtonClass* button : {bar.gameDisconnectButton, bar.serverDisconnectButton})
        if (button != nullptr)
            button->SetIsMouseOver(false);
}

bool IsMouseOver(const ObjectClass* widget)
{
    return widget != nullptr && widget->GetIsMouseOver();
}

}  // namespace

// Shows the one view panel with this number and hides the other views. Only the first kNumViews
// children are touched, so the menu layer, dialogs and reveal windows that follow them in the root
// keep their visibility. A number outside the range hides all the views.
void ShowMainWindowPanel(int view)
{
    ViewportClass* root = GetWidgets().mainWindow;
    if (root == nullptr)
        return;
    for (int i = 0; i < kNumViews && i < root->GetNumChildren(); ++i)
        root->GetChild(i)->SetIsVisible(i == view);
}

// Adds the large card picture to the pane and keeps its pointer for the other screens. The preview
// is given the address of the current plug-in's image record, so a plug-in object must exist here,
// and ReloadPluginAndRebuildWindows deletes the windows before it replaces the plug-in.
void BuildCardPreviewImage(ViewportClass* pane)
{
    if (pane == nullptr)
        return;
    auto* preview = new CardPreviewClass();
    preview->Setup(pane, 0, 0, &gState->GetPlugin()->GetCardImages());
    pane->AddChild(preview);
    GetWidgets().cardPreview = preview;
}

namespace {

// The legacy program's game view and file browser carry no help texts: their widgets show no
// tooltips.
void ClearHelpTexts(ObjectClass& widget)
{
    widget.SetName("");
    // Only viewports have children, so the recursion goes down through them and ends at every
    // other kind of widget.
    if (const auto* viewport = dynamic_cast<const ViewportClass*>(&widget))
        for (int i = 0; i < viewport->GetNumChildren(); ++i)
            if (ObjectClass* child = viewport->GetChild(i))
                ClearHelpTexts(*child);
}

}  // namespace

// Splits the game view into three columns with 4 pixel gaps, in which the resize bars work. With a
// view 1280 wide, a card width of 200 and a zone list width of 250, the centre starts at 204 and
// is 1280 - 250 - 200 - 8 = 822 wide, ending at 1026, and the right area starts at 1030.
void BuildGameViewAreas(ViewportClass* view)
{
    if (view == nullptr)
        return;
    GamePanelWidgets& panels = GetWidgets().panels;
    const DisplaySettings& display = gState->GetDisplaySettings();
    const int width = view->GetWidth();
    const int height = view->GetHeight();
    const int leftWidth = display.cardWidth;
    // A collapsed right area is still built, with width 0, so its widgets and the second resize
    // bar exist and their pointers stay valid.
    const int rightWidth = display.isRightAreaCollapsed ? 0 : display.zoneListWidth;
    panels.leftColumn = AddPanel(view, 0, 0, leftWidth, height, 5);
    BuildGameLeftColumn(panels.leftColumn);
    panels.centreArea = AddPanel(view, leftWidth + 4, 0, width - rightWidth - leftWidth - 8, height, 7);
    BuildGameMiddleColumn(panels.centreArea);
    panels.rightArea = AddPanel(view, width - rightWidth, 0, rightWidth, height, 5);
    BuildRightAreaTabs(panels.rightArea);
    // Each bar needs the panels on both of its sides, so the pairs are formed after all three
    // columns exist. Bar 0 lies between left and centre, bar 1 between centre and right, and each
    // reports its moves to its own function.
    const ViewportClass* const pairs[2][2] = {{panels.leftColumn, panels.centreArea},
                                              {panels.centreArea, panels.rightArea}};
    for (int i = 0; i < 2; ++i) {
        auto* bar = new ResizeBarClass();
        bar->Setup(view, const_cast<ViewportClass*>(pairs[i][0]), const_cast<ViewportClass*>(pairs[i][1]), 1, false);
        bar->SetChangeFunction(i == 0 ? GameViewBarMovedFunction : RightAreaBarMovedFunction);
        view->AddChild(bar);
        panels.columnBars[i] = bar;
    }
    // This comes last because it walks the finished tree; a widget added to the view afterwards
    // would keep its help text.
    if (!GetEditionTraits().showsHelpTexts)
        ClearHelpTexts(*view);
}

// Fills an empty root with the views, the menu layer and the floating windows. The views have to
// be added first, because ShowMainWindowPanel finds them by child index. The display settings must
// already hold the final card width, which sets the left column's width and the place of the
// reveal windows.
void BuildMainWindowLayout(ViewportClass* root)
{
    if (root == nullptr)
        return;
    StateWidgets& widgets = GetWidgets();
    root->Setup(nullptr, 0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
    root->SetResizeMode(7);
    const int width = root->GetWidth();
    const int height = root->GetHeight();
    const int bar = MenuBarHeight();

    ViewportClass* views[kNumViews] = {};
    for (int i = 0; i < kNumViews; ++i) {
        // The views start at the top and end one bar height above the bottom, which leaves that
        // strip free for the menu bar.
        views[i] = AddPanel(root, 0, 0, width, height - bar, 7);
        views[i]->SetIsVisible(false);
        switch (i) {
        case kGameTableView:
            widgets.gameWindow = views[i];
            BuildGameViewAreas(views[i]);
            break;
        case kDeckEditorView:
            BuildDeckEditorWindow(views[i]);
            break;
        case kLobbyView:
            BuildServerView(views[i]);
            break;
        case kPreferencesView:
            widgets.preferencesWindow = views[i];
            BuildPreferencesWindow(views[i]);
            break;
        // A view without a builder stays an empty panel but keeps its place, so the later views'
        // child indexes still equal their numbers.
        default:
            break;
        }
    }
    const int current = gState->GetCurrentScreen();
    if (current >= 0 && current < kNumViews)
        views[current]->SetIsVisible(true);

    // The y position puts the window's lower edge on the menu bar: with a height of 768 and a bar
    // of 20 it starts at 418 and ends at 748. The join window below follows the same rule with its
    // own height.
    widgets.gameHostingWindow = AddTopWindow(root, 0, height - bar - 330, 370, 330);
    BuildGameHostingWindow(widgets.gameHostingWindow);
    widgets.joinByIpWindow = AddTopWindow(root, 0, height - bar - 180, 260, 180);
    BuildJoinByIpWindow(widgets.joinByIpWindow);

    // The menu layer covers the whole window, not just the bar's strip, so it must not draw a
    // background or it would hide the views.
    ViewportClass* menuLayer = AddPanel(root, 0, 0, width, height, 7);
    menuLayer->SetDrawsBackground(false);
    menuLayer->SetIsVisible(false);
    BuildMainMenu(menuLayer);
    menuLayer->SetIsVisible(true);

    widgets.editNotesWindow = AddTopWindow(root, 375, height - 200, 373, 53);
    // The minimum and maximum heights are both 53, so the window can only be resized in width,
    // from 373 to 565.
    widgets.editNotesWindow->SetMinimumSize(373, 53);
    widgets.editNotesWindow->SetMaximumSize(565, 53);
    BuildEditNotesWindow(widgets.editNotesWindow);
    // The window ends 24 pixels above the root's lower edge (522 - 498). Its x of 20 is
    // provisional: BuildAllWindows moves it beside the left column once the layout is done.
    widgets.fileBrowser.window =
        AddTopWindow(root, 20, height - 522, GetEditionTraits().fileBrowserWidth, 498);
    widgets.fileBrowser.window->SetMinimumSize(587, 186);
    BuildFileBrowserWindow(widgets.fileBrowser.window);
    if (!GetEditionTraits().showsHelpTexts)
        ClearHelpTexts(*widgets.fileBrowser.window);

    const int leftWidth = gState->GetDisplaySettings().cardWidth;
    // The reveal windows go 60 pixels right of the card preview when they fit there. With a left
    // column of 200 that takes a width of at least 870 and gives x = 260; a narrower window gets x
    // = 70, over the preview.
    const int revealX = width >= leftWidth + kRevealWidth + 60 ? leftWidth + 60 : 70;
    const int revealY = height - kRevealHeight - 50;
    // All the reveal windows get the same place and size, so they lie on top of each other until
    // they are moved. The index ties each window to its reveal slot.
    for (int i = 0; i < StateWidgets::kNumRevealWindows; ++i) {
        ViewportClass* window = AddTopWindow(root, revealX, revealY, kRevealWidth, kRevealHeight);
        window->SetGameScreenOnly(true);
        window->SetMinimumSize(kRevealWidth, 85);
        BuildRevealedCardsPanel(window, i);
    }
    BuildMessageBoxWindow(root);
}

// Destroys the present widget tree and builds a new one from the current plug-in, preferences and
// screen size. The steps depend on each other: the card back is loaded before the preview is sized
// from it, the preview's width is known before the columns are laid out, and the table view exists
// before its card size is set.
void BuildAllWindows()
{
    StateWidgets& widgets = GetWidgets();
    // The root viewport owns every widget below it.
    delete widgets.mainWindow;
    // The stored widget pointers point into the tree just deleted. They are cleared before the new
    // root is stored and before the builders fill them again.
    ResetWindowPointers();
    ConnectLogFields();
    auto* root = new ViewportClass();
    widgets.mainWindow = root;

    LoadPluginPictures();
    SizeCardPreviewFromCardBack();
    // The deck's zones have to agree with the plug-in before the layout builds the deck editor.
    gState->GetDeck().MatchSuperZonesToPlugin();
    BuildMainWindowLayout(root);

    const bool loaded = gState->GetIsPluginLoaded();
    if (loaded) {
        SetTableCardSize();
        InitializePlayerStats();
    } else {
        RefreshPreferencesWindowAfterBuild();
    }
    // Backgrounds, skin, avatars and phase pictures are loaded only when the video surface exists,
    // as in LoadPluginPictures.
    if (SDL_GetVideoSurface() != nullptr) {
        LoadBackgroundImage(FirstOrDefault(gState->GetRecentTableBackgrounds()));
        LoadZoneBackgroundImage(FirstOrDefault(gState->GetRecentZoneBackgrounds()));
        LoadCurrentSkinImage();
        LoadDefaultAvatarImages();
        ResetPhaseImageTable();
        LoadPhaseImages(*gState);
    }
    SetNumberOfSeats(2);
    // The builders leave the player selectors empty; the seated players fill them.
    RefreshPlayerSelectors();
    BindModifierClickActions();

    // From here the screens hand their functions to the layers below, which can then call them
    // without depending on the screens. A rebuild sets the same functions again.
    SetDeveloperHostKeyFunction(StartHostingFromDeveloperKey);
    SpreadSheetClass::SetWheelLockFunction(IsDeckEditorWheelLocked);
    SetFrameRefresh(RefreshWidgetValues);
    SetFrameOverlays({DrawTiledCardsOverlay, DrawSeatAvatars, ShowTableCardHover, DropCardsOnZone, DrawDownloadProgress,
                      FitCardPreviewEachFrame, DrawCardDataAtMouse, ShowTableModeHint, ShowFocusedFieldTooltip,
                      ShowDelayedTooltip, ZoomTiledCardsAtMouse});

    if (loaded) {
        SetMainWindowView(kGameTableView);
    } else {
        // Without a plug-in only the preferences can be used, so the tabs numbered below that view
        // are disabled. The later tabs are left as they are.
        SetMainWindowView(kPreferencesView);
        for (int i = 0; i < kPreferencesView; ++i)
            if (TabClass* tab = widgets.mainMenuBar.viewTabs[i])
                tab->SetIsEnabled(false);
    }
    // Puts the file browser 8 pixels right of the left column, for example at x = 208 for a column
    // 200 wide, so it does not cover the card preview.
    if (widgets.fileBrowser.window != nullptr && widgets.panels.leftColumn != nullptr)
        widgets.fileBrowser.window->SetX(widgets.panels.leftColumn->GetWidth() + 8);
    // The tokens and zone lists are laid out by the tokens panel once it is built.
}

namespace {

// The view tabs show the view the window shows, whoever chose it (a tab, a button, a load), and
// keep showing it when a tab's press did not change the view.
void SelectTabOfShownView()
{
    MainMenuWidgets& bar = GetWidgets().mainMenuBar;
    bar.selectedViewTab = gState->GetCurrentScreen();
    for (int i = 0; i < MainMenuWidgets::kNumViewTabs; ++i) {
        TabClass* tab = bar.viewTabs[i];
        // Tabs that already show the right state are skipped, so a redraw is requested only when a
        // tab really changes.
        if (tab == nullptr || tab->GetIsSelected() == (i == bar.selectedViewTab))
            continue;
        tab->SetIsSelected(i == bar.selectedViewTab);
        tab->ChooseSkinState();
        SetNeedsRedraw();
    }
}

// Decides whether a view may be shown and then switches to it. The refusals come first and return
// without changing the current screen; a lobby request may be turned into the preferences. The
// counters and refreshers run only on a real change, while the panels' visibility is set in either
// case.
void ShowView(int view)
{
    StateWidgets& widgets = GetWidgets();
    // With no named plug-in the preferences are the only view that can be reached.
    if (view != kPreferencesView && gState->GetPlugin()->GetName()[0] == '\0')
        return;
    if (view == kDeckEditorView || view == kLobbyView || view == kPreferencesView) {
        if (widgets.rightAreaToggle != nullptr)
            widgets.rightAreaToggle->SetIsVisible(false);
    }
    if (view == kLobbyView) {
        // The name still has its placeholder value, so the user is sent to preferences page 1
        // instead of the lobby. Changing view here makes the rest of the function treat the
        // request as one for the preferences.
        if (gState->GetLocalClient().GetName() == std::string("SetYourName")) {
            ShowPreferencesPage(1);
            view = kPreferencesView;
        } else if (IsMouseOver(widgets.mainMenuBar.serverDisconnectButton)) {
            // The click was meant for the disconnect button over the tab.
            ClearDisconnectButtonsMouseOver();
            return;
        }
    }
    if (view == kGameTableView) {
        if (widgets.rightAreaToggle != nullptr)
            widgets.rightAreaToggle->SetIsVisible(true);
        const ButtonClass* disconnect = widgets.mainMenuBar.gameDisconnectButton;
        if (disconnect != nullptr && disconnect->GetIsVisibleFlag() && disconnect->GetIsMouseOver()) {
            ClearDisconnectButtonsMouseOver();
            return;
        }
    }
    // The host and join windows close even when the requested view is already the current one.
    for (ViewportClass* window : {widgets.gameHostingWindow, widgets.joinByIpWindow})
        if (window != nullptr)
            window->SetIsVisible(false);
    gState->GetProgramState().isDeckEditorWheelLocked = false;
    ClearPacksJustOpenedMark();

    const int current = gState->GetCurrentScreen();
    const bool changed = view != current;
    // Asking for the view already shown skips this block, so the unseen chat counts, the focused
    // field and the table's mouse mode are left alone.
    if (changed) {
        ProgramState& program = gState->GetProgramState();
        if (view != kGameTableView && widgets.editNotesWindow != nullptr)
            widgets.editNotesWindow->SetIsVisible(false);
        if (view == kGameTableView) {
            program.unseenGameChatCount = 0;
            RefreshUnseenGameChatCount();
        }
        // The focus is given up while the preferences are still the current screen, so that a
        // field on a page about to be hidden does not go on taking the keyboard.
        if (current == kPreferencesView)
            DeactivateFocusedTextInputAndRedraw();
        // The refreshers below run after the new screen number is stored, so code that asks for
        // the current screen gets the new one.
        gState->SetCurrentScreen(view);
        if (view == kLobbyView) {
            RefreshAdvancedServerSettingsButton(gState->GetIsAdvancedServer());
            program.unseenServerChatCount = 0;
            RefreshUnseenServerChatCount();
            RefreshGameViewLayout();
        }
        if (view == kDeckEditorView) {
            RefreshDeckLoadSelectors();
            UpdateDeckEditorButtons();
            RefreshDeckEditorState();
        }
        if (view == kPreferencesView)
            RefreshPreferencesPage(program.preferencesPage);
        ResetTableMouseMode();
    }
    ShowMainWindowPanel(view);
    if (changed)
        SetNeedsRedraw();
}

}  // namespace

void WriteMainWindowLanguageFile()
{
    WriteLanguageFile(GetWidgets().mainWindow);
}

// The tabs are matched to the view even when ShowView refused the change, which puts a pressed tab
// back to its former state.
void SetMainWindowView(int view)
{
    ShowView(view);
    SelectTabOfShownView();
}

// Loads the saved preferences, then the plug-in they name as the most recent, then the skin. The
// preferences must come first because they supply both names. The windows are not built here;
// callers do that afterwards.
void LoadPreferencesAndPlugin()
{
    LoadPreferences();
    gState->SetSelectedSuperZone(0);
    PluginClass* plugin = gState->GetPlugin();
    const char* recentPlugin = gState->GetRecentPluginName(0);
    if (plugin != nullptr && recentPlugin[0] != '\0') {
        plugin->Load(recentPlugin);
        gState->SetIsPluginLoaded(true);
        // The loaded flag only tells that a recent plug-in was named and its load called. An empty
        // name afterwards means there is no definition to work with, so the plug-in's own
        // preferences are skipped; ShowView and the reload test the name for the same reason.
        if (plugin->GetName()[0] != '\0')
            LoadPluginPreferences();
    } else {
        gState->SetIsPluginLoaded(false);
        if (plugin != nullptr)
            plugin->ResetDefinitions();
    }
    // The local user's entry names the plug-in loaded: a join request carries it to the host.
    gState->GetLocalClient().SetPluginName(plugin != nullptr ? plugin->GetName() : "");
    const char* recentSkin = gState->GetRecentSkin(0);
    LoadSkinByName(gState->GetNumRecentSkins() > 0 && recentSkin[0] != '\0' ? recentSkin : "default");
    BuildAllPopupMenus();
}

// The join screen's address field: the most recent direct-game address, or this machine.
void FillJoinAddressField()
{
    TextInputClass* field = GetWidgets().joinIpField;
    if (field == nullptr)
        return;
    PullDownSelectorClass* recent = GetWidgets().recentIPSelector;
    // The count comes from the saved addresses but the text from the pull-down's first entry, so
    // the windows must be built before this is called.
    if (gState->GetRecentIPs().GetCount() == 0 || recent == nullptr)
        field->SetText("127.0.0.1");
    else
        field->SetText(recent->GetEntryName(0));
}

// The card size the local player announces: the plug-in's card back, else 200 x 285.
void SetLocalPlayerCardSize()
{
    // A plug-in without a card back announces 200 x 285.
    PluginClass* plugin = gState->GetPlugin();
    int width = 200;
    int height = 285;
    if (plugin != nullptr) {
        ImageRecordClass& images = plugin->GetCardImages();
        int slot = plugin->GetCardBackImageSlot();
        if (images.IsValidIndex(slot)) {
            width = images.GetImage(slot)->GetWidth();
            height = images.GetImage(slot)->GetHeight();
        }
    }
    gState->GetLocalPlayer().SetPluginWidth(width);
    gState->GetLocalPlayer().SetPluginHeight(height);
}

// Applies the saved deck-list options to the built deck lists: each toggle inverts its value
// back, so it is inverted first. Without deck lists the display-mode toggle does nothing, and
// inverting it would only corrupt the saved mode.
void ReapplyDeckListOptions()
{
    DeckListSettings& options = gState->GetDeckListSettings();
    // A mode that is the auto-sort switch is the saved auto-sort.
    if (GetScreensLegacyOverrides().deckListModeSorts)
        options.displayMode = options.isAutoSort;
    // The toggle functions also carry out what the options mean, which assigning the value would
    // not do. A saved mode of 1 is set to 0 here and ToggleDeckListMode brings it back to 1.
    if (GetWidgets().deckEditor.deckLists[0] != nullptr) {
        options.displayMode = options.displayMode != 0 ? 0 : 1;
        ToggleDeckListMode();
    }
    options.combineReprints = options.combineReprints != 0 ? 0 : 1;
    ToggleCombineReprints();
}

// Replaces the plug-in object and rebuilds everything that depends on it. The order matters: the
// windows go before the plug-in they show, the players' decks are emptied, the preferences and the
// plug-in are loaded, and only then are the windows built. The local player's settings and a new
// solitaire game follow.
void ReloadPluginAndRebuildWindows()
{
    StateWidgets& widgets = GetWidgets();
    gState->GetAvatarImages()->Clear();
    if (widgets.mainWindow != nullptr)
        widgets.mainWindow->SetIsVisible(false);
    delete widgets.mainWindow;
    // BuildAllWindows deletes the main window too, so the pointer has to be null by then to avoid
    // deleting it twice.
    widgets.mainWindow = nullptr;
    ResetWindowPointers();
    ReplacePlugin(*gState, new PluginClass());

    GameClass& game = gState->GetGame();
    PlayerRecordClass& players = game.GetPlayerList();
    // The decks hold cards of the plug-in just replaced, so each listed player's deck is emptied
    // before the new one is loaded.
    for (int i = 0; i < players.GetNumEntries(); ++i)
        if (const PlayerClass* player = players.GetEntry(i))
            game.GetAllDecks().ClearDeck(player->GetId());
    game.SetTurn(0);
    game.SetPhase(0);
    gState->SetNumRecentTableBackgrounds(0);

    LoadPreferencesAndPlugin();
    gState->SetPluginNameText(gState->GetPlugin()->GetName());
    BuildAllWindows();
    // The reveal windows are built anew, hidden: their slots are free, the cards left in them.
    CloseRevealSlots();
    for (ZoneViewportClass* viewer : {widgets.zoneViewer, widgets.rightZoneViewer})
        if (viewer != nullptr)
            viewer->SetIsSharedZone(false);
    const int ownId = game.GetYourIdOnNetwork();
    gState->SetZoneListOwnerId(ownId);
    gState->SetZoneListSelectedOwnerId(ownId);
    // Without an entry for the local player the reload ends here: the windows are built, but no
    // solitaire game is started and no start-up commands run.
    if (players.FindIndexById(ownId) < 0)
        return;

    // ShowView ignores the game view while the plug-in has no name, and the second call leads back
    // to the preferences when no plug-in was loaded.
    SetMainWindowView(kGameTableView);
    if (!gState->GetIsPluginLoaded())
        SetMainWindowView(kPreferencesView);
    FillJoinAddressField();
    SetLocalPlayerCardSize();
    ReapplyDeckListOptions();
    // This catches a plug-in that counts as loaded but has no name, and it opens the first
    // preferences page with a message telling the user what to do. The steps after it still run.
    if (gState->GetPlugin()->GetName()[0] == '\0') {
        SetMainWindowView(kPreferencesView);
        ShowPreferencesPage(0);
        WritePluginLog("You do not have a plugin loaded now. Install one with Plugin Finder, then click the "
                       "\"Browse installed plugins\" button.");
    }
    StartSolitaireGame();
    LoadChatSounds();
    // The preview's card index refers to the former plug-in's cards, so it is reset to no card.
    gState->SetPreviewCardIndex(-1);
    ResizeWindow(gState->GetScreenWidth(), gState->GetScreenHeight());
    if (gState->GetIsPluginLoaded())
        RunPluginStartUpLogCommands(*gState->GetPlugin());
    SetNeedsRedraw();
}

// Copies the chosen player's name, avatar file and colour into the profile page. The player is
// looked up by id, not by a stored position, because the list can change; when the id has no entry
// the fields keep their contents.
void ShowSelectedPlayerProfile()
{
    GameClass& game = gState->GetGame();
    const PlayerClass* player =
        game.GetPlayerList().GetEntry(game.GetPlayerIndexFromId(gState->GetProgramState().profilePlayerId));
    if (player == nullptr)
        return;
    DialogFieldWidgets& fields = GetWidgets().dialogFields;
    if (fields.profileName != nullptr) {
        fields.profileName->SetText(player->GetName());
        fields.profileName->MoveCaretToEnd();
    }
    if (fields.profileAvatarFile != nullptr)
        fields.profileAvatarFile->SetText(player->GetAvatar());
    SelectPlayerColorEntry(player->GetColor());
}
