// The application's screens, the program-wide actions and what the layers below ask of them.
#include "screens/Screens.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/ScreenServices.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "deck/DeckEditorOptions.h"
#include "deck/DeckScreenActions.h"
#include "deck/DeckServices.h"
#include "deck/TiledCards.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameServices.h"
#include "net/PlayerEntry.h"
#include "net/Ports.h"
#include "platform/FileSystem.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/PluginPreferences.h"
#include "prefs/Preferences.h"
#include "screens/AlertBox.h"
#include "screens/HostJoinWindows.h"
#include "screens/LogFields.h"
#include "screens/MainMenu.h"
#include "screens/Overlays.h"
#include "screens/StartUpImages.h"
#include "screens/TableArea.h"
#include "server/Client.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "table/TableOverlays.h"
#include "table/TablePlay.h"
#include "ui/Frame.h"
#include "ui/InputServices.h"
#include "ui/Keyboard.h"
#include "ui/MessageBox.h"
#include "ui/Object.h"
#include "ui/Redraw.h"
#include "ui/Skin.h"
#include "ui/Sound.h"
#include "ui/SpreadSheet.h"
#include "ui/TextField.h"
#include "ui/Viewport.h"
#include "ui/WidgetServices.h"

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

// The developer's Tab key: this program becomes the lobby server on the default port.
void StartHostingFromDeveloperKey()
{
    StartHostingServer(kDefaultLobbyPort);
    RefreshGameViewLayout();
}

TextFieldClass* AddLogField(ViewportClass* window, int maxLines, bool timeStamps)
{
    auto* field = new TextFieldClass();
    field->SetMaxNumEntries(maxLines);
    field->SetShowsTimeStamps(timeStamps);
    window->AddChild(field);
    return field;
}

// The views, the game view's centre with the table, the hosting and join windows and the main
// menu layer, in drawing order.
void BuildWindowSetOutline(ViewportClass* root)
{
    StateWidgets& widgets = gState->GetWidgets();
    const int width = root->GetWidth();
    const int height = root->GetHeight();
    const int bar = 14;
    ViewportClass* views[5] = {};
    for (ViewportClass*& view : views) {
        view = new ViewportClass();
        view->Setup(root, 0, 0, width, height - bar);
        view->SetResizeMode(7);
        view->SetIsVisible(false);
        root->AddChild(view);
    }
    widgets.gameWindow = views[kGameTableView];
    auto* centre = new ViewportClass();
    centre->Setup(views[kGameTableView], 0, 0, width, height - bar);
    centre->SetResizeMode(7);
    views[kGameTableView]->AddChild(centre);
    BuildTableToolButtons(centre);

    widgets.gameHostingWindow = new ViewportClass();
    widgets.gameHostingWindow->Setup(root, 0, height - bar - 330, 370, 330);
    widgets.gameHostingWindow->SetResizeMode(2);
    widgets.gameHostingWindow->SetIsVisible(false);
    root->AddChild(widgets.gameHostingWindow);
    BuildGameHostingWindow(widgets.gameHostingWindow);
    widgets.joinByIpWindow = new ViewportClass();
    widgets.joinByIpWindow->Setup(root, 0, height - bar - 180, 260, 180);
    widgets.joinByIpWindow->SetResizeMode(2);
    widgets.joinByIpWindow->SetIsVisible(false);
    root->AddChild(widgets.joinByIpWindow);
    BuildJoinByIpWindow(widgets.joinByIpWindow);

    auto* menuLayer = new ViewportClass();
    menuLayer->Setup(root, 0, 0, width, height);
    menuLayer->SetResizeMode(7);
    menuLayer->SetDrawsBackground(false);
    root->AddChild(menuLayer);
    BuildMainMenu(menuLayer);
}

}  // namespace

void BuildAllWindows()
{
    if (gState == nullptr)
        return;
    StateWidgets& widgets = gState->GetWidgets();
    // The root viewport owns every widget below it.
    delete widgets.mainWindow;
    gState->ResetWindowPointers();

    // The plug-in's fixed pictures are textures: they need the window's context.
    if (PluginClass* plugin = gState->GetPlugin(); plugin != nullptr && SDL_GetVideoSurface() != nullptr) {
        plugin->LoadCardBackImage();
        plugin->LoadSpawnedCardImage();
        plugin->LoadCounterImages();
        plugin->LoadArrowImage();
        plugin->LoadExImage();
        LoadDefaultAvatarImages();
        ResetPhaseImageTable();
    }

    ConnectLogFields();
    auto* window = new ViewportClass();
    window->Setup(nullptr, 0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
    widgets.mainWindow = window;
    BuildWindowSetOutline(window);
    widgets.gameLogField = AddLogField(window, TextFieldClass::kLogLineLimit, true);
    widgets.gameLogField->SetLinksEnabled(true);
    widgets.pluginLogField = AddLogField(window, -1, false);
    widgets.serverLogField = AddLogField(window, TextFieldClass::kLogLineLimit, true);
    BuildMessageBoxWindow(window);
    SetDeveloperHostKeyFunction(StartHostingFromDeveloperKey);
    SpreadSheetClass::SetWheelLockFunction(IsDeckEditorWheelLocked);
    SetFrameOverlays({DrawTiledCardsOverlay, DrawSeatAvatars, ShowTableCardHover, DropCardsOnZone, DrawDownloadProgress,
                      DrawCardTextAtMouse, DrawCardDataAtMouse, ShowTableModeHint, ShowFocusedFieldTooltip,
                      ShowDelayedTooltip, ZoomTiledCardsAtMouse});
    SetMainWindowView(kGameTableView);
}

void SetMainWindowView(int view)
{
    if (gState == nullptr)
        return;
    gState->SetCurrentScreen(view);
    gState->GetProgramState().isDeckEditorWheelLocked = false;
    // The root's first five children are the views.
    if (ViewportClass* root = gState->GetWidgets().mainWindow; root != nullptr)
        for (int i = 0; i < 5 && i < root->GetNumChildren(); ++i)
            root->GetChild(i)->SetIsVisible(i == view);
    SetNeedsRedraw();
}

void ShowPreferencesPage(int page)
{
    if (gState == nullptr)
        return;
    gState->GetProgramState().preferencesPage = page;
    SetNeedsRedraw();
}


// Least form: arrives with the canned-message buttons.
void ShowCannedMessageButtons(bool visible) {}

// Least form: arrives with the game view's panels.
void RefreshGameViewLayout() {}

// Least form: arrives with the main window's panels.
void LayoutMainWindow() {}

void LoadPreferencesAndPlugin()
{
    if (gState == nullptr)
        return;
    LoadPreferences();
    gState->SetSelectedSuperZone(0);
    PluginClass* plugin = gState->GetPlugin();
    const char* recentPlugin = gState->GetRecentPluginName(0);
    if (plugin != nullptr && recentPlugin[0] != '\0') {
        plugin->Load(recentPlugin);
        gState->SetIsPluginLoaded(true);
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

void ReloadPluginAndRebuildWindows()
{
    if (gState == nullptr)
        return;
    gState->ReplacePlugin(new PluginClass());
    LoadPreferencesAndPlugin();
    gState->SetPluginNameText(gState->GetPlugin()->GetName());
    BuildAllWindows();
    ResizeWindow(gState->GetScreenWidth(), gState->GetScreenHeight());
    if (gState->GetIsPluginLoaded())
        gState->GetPlugin()->RunStartUpLogCommands();
    SetNeedsRedraw();
}


// Least form: the profile fields arrive with the preferences window's Player Profile page; until
// then the page shows what it holds.
void ShowSelectedPlayerProfile() {}
