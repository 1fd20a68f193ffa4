// The program-level actions.
#include "screens/ProgramActions.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "net/PlayerEntry.h"
#include "platform/FileSystem.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/lobby/ServerView.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "server/Client.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "server/ServerListRecord.h"
#include "table/Screenshots.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/sound/Sound.h"
#include "screens/StateSelectors.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Pause after leaving a game or the lobby so that the last notices leave.
constexpr Uint32 kLeavePauseMs = 500;

// A card preview this wide makes the next build size it from the plug-in's card back.
constexpr int kPreviewWidthFromCardBack = 100;

constexpr const char* kWaitForDownloads = "Please wait until downloads finish before loading a different plugin.";

// A change of plug-in waits for the running downloads, where it must, and says so.
bool RefuseWhileDownloading()
{
    // Refuses only when the override asks for it and the queue is not empty; otherwise a change of
    // plug-in goes ahead during downloads. True means the caller must stop.
    if (!GetScreensLegacyOverrides().refusesWhileDownloading || gState->GetDownloadQueue()->GetNumEntries() <= 0)
        return false;
    ShowOkMessage(kWaitForDownloads);
    return true;
}

}  // namespace

// Does not return. The game is left before the lobby, and each departure that applies is followed
// by its own pause, so quitting from both waits about a second in total.
void QuitProgram()
{
    if (gState->GetGame().GetIsConnected()) {
        LeaveGameAndResetTable();
        SDL_Delay(kLeavePauseMs);
    }
    // A lobby server closes too when its own player is not in it.
    if (gState->GetServer().GetIsConnected() || gState->GetServer().GetIsHost()) {
        DisconnectFromProxyGame();
        SDL_Delay(kLeavePauseMs);
    }
    SavePreferences();
    // The audio callback must be stopped before the sound library it reads is shut down.
    StopSoundOutput();
    SDL_Quit();
    exit(0);
}

void LoadPluginByName(const char* name)
{
    if (name == nullptr)
        return;
    if (RefuseWhileDownloading())
        return;
    PluginClass* plugin = gState->GetPlugin();
    if (IsEqualNoCase(name, plugin->GetName()))
        return;
    // The folder is checked before the loaded plug-in is let go: with a wrong name it stays in
    // use, and its settings are saved whole.
    const std::string infoPath = std::string("plugins/") + name + "/plugininfo.txt";
    // The path test comes first, so a name that leads out of the plug-in folder is never looked up
    // on disk. Both failures end in the same message, with the loaded plug-in untouched.
    if (!PlatformIsSafeRelativePath("plugins", name) || !FileExistsAtPath(infoPath)) {
        if (const char* line = GetEditionTraits().pluginNotFoundServerLine)
            WriteServerLog(line);
        WriteGameLogLine("Plugin not found.", -1, -1, 0);
        SetNeedsRedraw();
        return;
    }
    // An exact, case-sensitive comparison: for "none" the loaded flag keeps its value.
    if (strcmp(name, "none") != 0)
        gState->SetIsPluginLoaded(false);
    int* fKeyFunctions = gState->GetInputState().fKeyFunctions;
    // Gives the function keys their default order, bounded by eight slots and by the number of
    // general functions. With five functions, slots 0 to 4 are reset and 5 to 7 keep what they
    // had.
    for (int i = 0; i < 8 && i < plugin->GetNumGeneralFunctions(); ++i)
        fKeyFunctions[i] = i;
    if (name[0] != '\0')
        gState->AddRecentPluginName(name);
    DisplaySettings& display = gState->GetDisplaySettings();
    display.cardWidth = kPreviewWidthFromCardBack;
    display.cardHeight = 0;
    // Saved after the preview size is reset and before SetName, while the plug-in object still
    // carries its old name.
    SavePreferences();
    plugin->SetName(name);
    gState->GetProgramState().isPluginFinderShown = false;
    ReloadPluginAndRebuildWindows();
}

// Loads nothing itself: it leaves the game and the lobby, then records the name as pending.
// Choosing the plug-in already in use sets no pending name, but the game and lobby have been left
// by then.
void LoadSelectedPluginFunction()
{
    if (RefuseWhileDownloading())
        return;
    SelectRightAreaTabFunction(0);
    if (gState->GetGame().GetIsConnected())
        LeaveGameAndResetTable();
    if (gState->GetServer().GetIsConnected())
        DisconnectFromProxyGameAction();
    StateWidgets& widgets = GetWidgets();
    if (widgets.pluginNameField == nullptr)
        return;
    const std::string name = widgets.pluginNameField->GetText();
    if (PullDownSelectorClass* recent = widgets.recentPluginNamesSelector; recent != nullptr) {
        // The entry is selected first, so that the list read back into the state reflects this
        // choice.
        recent->SelectEntryByName(name.c_str());
        ReadRecentPluginNamesFromSelector(*gState);
    }
    if (!IsEqualNoCase(name.c_str(), gState->GetPlugin()->GetName()))
        gState->SetPendingPluginName(name.c_str());
}

// Enters the local player in the game's player list under id 0, copied from the local client's
// name, avatar and colour. The labels are refreshed last, once the list holds the record.
void AddLocalPlayerRecord()
{
    const ClientClass& local = gState->GetLocalClient();
    PlayerClass entry;
    entry.SetName(local.GetName());
    char avatar[128] = {};
    local.GetAvatarName(avatar, sizeof avatar);
    entry.SetAvatarName(avatar);
    entry.SetColor(local.GetColor());
    entry.SetId(0);
    gState->GetGame().GetPlayerList().AddOrUpdatePlayer(entry);
    RefreshTurnAndPhaseLabels();
}

void LogCommandLoadZoneMat(const char* command)
{
    const std::string text = command != nullptr ? command : "";
    // The command word and one space take 13 characters, so the file name is sought from there and
    // further spaces are skipped. Text with nothing after them gets the syntax message. Spaces
    // after the name are kept as part of it.
    const size_t start = text.size() > 13 ? text.find_first_not_of(' ', 13) : std::string::npos;
    if (start == std::string::npos) {
        WriteGameLog("Error: Syntax should be /loadzonemat IMAGEFILE, where IMAGEFILE is an image in your "
                     "images/zonebackgrounds/ folder.");
        return;
    }
    const std::string name = text.substr(start);
    const std::string path = "images/zonebackgrounds/" + name;
    // Plug-in start-up files run log commands too: the name stays inside the folder.
    if (!PlatformIsSafeRelativePath("images/zonebackgrounds", name.c_str()) || !FileExistsAtPath(path)) {
        WriteGameLogString("Error: Unable to find image file at \"" + path + "\".");
        return;
    }
    // The name is stored first because ApplyZoneMatImage is given none.
    gState->SetZoneMatName(name.c_str());
    ApplyZoneMatImage();
}

// ---- The lobby's server list ----

void ConnectToLobbyServer()
{
    if (gState->GetServer().GetIsConnected()) {
        ShowOkMessage("You are already connect to the server.");
        return;
    }
    // The list is not available when this returns; one of the two callbacks continues the work.
    DownloadUrlToFile(kServerListUrl, ServerListRecordClass::kFileName, ServerListDownloadedFunction,
                      ServerListDownloadFailedFunction, 0);
}

// The download's callbacks reach us from the main loop's completion of the download, on the
// main thread that owns the list and the pull-down.
void ServerListDownloadedFunction(int)
{
    ReadServerListIntoSelector(false);
    const PullDownSelectorClass* selector = GetWidgets().serverView.serverSelector;
    // A single server leaves nothing to choose, so it is connected to at once. With two or more
    // the user picks one.
    if (selector != nullptr && selector->GetNumEntries() == 1)
        ConnectToSelectedServer();
}

void ServerListDownloadFailedFunction(int)
{
    // After a failed download the list file already on disk is tried, and true marks its addresses
    // as possibly outdated.
    WriteServerLog(GetEditionTraits().serverListFailedText);
    ReadServerListIntoSelector(true);
}

void ReadServerListIntoSelector(bool mayBeOld)
{
    ServerListRecordClass& servers = gState->GetServerList();
    servers.LoadFromFile();
    // An empty list ends here, before the selector is cleared, so its earlier entries remain.
    if (servers.GetNumEntries() == 0) {
        WriteServerLog("Error: Unable to get server list.");
        return;
    }
    ServerViewWidgets& view = GetWidgets().serverView;
    PullDownSelectorClass* selector = view.serverSelector;
    if (selector != nullptr) {
        selector->Clear();
        // Servers with the same name share one entry: three servers, two of them named alike, give
        // two entries, and the count logged at the end is also 2.
        for (int i = 0; i < servers.GetNumEntries(); ++i)
            selector->FindOrAddEntry(servers.GetEntry(i)->GetName());
    }
    // A missing selector also returns here, which is why the code further down uses it without
    // another test.
    if (selector == nullptr || selector->GetNumEntries() == 0) {
        if (selector != nullptr)
            selector->SetIsEnabled(false);
        if (view.trackerConnectButton != nullptr)
            view.trackerConnectButton->SetIsEnabled(false);
        WriteServerLog("There was an error retrieving a server list from the server. Try directly connect by IP.");
        return;
    }
    if (mayBeOld)
        WriteServerLog("Found a server, but the address may be out of date.");
    for (ObjectClass* shown : {static_cast<ObjectClass*>(view.serverSelectLabel), static_cast<ObjectClass*>(selector),
                               static_cast<ObjectClass*>(view.trackerConnectButton)})
        if (shown != nullptr)
            shown->SetIsVisible(true);
    selector->SetIsEnabled(true);
    if (view.trackerConnectButton != nullptr)
        view.trackerConnectButton->SetIsEnabled(true);
    WriteServerLogString("Number servers found on the tracker: " + std::to_string(selector->GetNumEntries()));
    SetNeedsRedraw();
}

