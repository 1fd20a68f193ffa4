// Start-up: the steps from the state object to the main loop, server mode and the sound output.
#include "app/StartUp.h"

#include "app/EventPump.h"
#include "app/MainLoop.h"
#include "app/ProgramHooks.h"
#include "commands/StartUpCommands.h"
#include "core/DateText.h"
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "net/Addresses.h"
#include "net/Ports.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/Launch.h"
#include "plugin/Plugin.h"
#include "plugin/PluginVersion.h"
#include "prefs/Preferences.h"
#include "screens/input/CustomCursors.h"
#include "screens/deckeditor/DeckEditorOptions.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "screens/WindowLayout.h"
#include "server/LobbyActions.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"
#include "ui/sound/ChatSounds.h"
#include "ui/draw/Draw.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/sound/Sound.h"
#include "ui/widgets/TextInput.h"
#include "ui/draw/Video.h"

#include <SDL/SDL.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kCaptionPrefix = "Tavvikard Windows -> Build Date: ";
constexpr const char* kGettingStartedUrl = "https://tavvikard.org/getting-started";
constexpr int kNoPluginWidth = 800;
constexpr int kNoPluginHeight = 600;
constexpr int kEventSoundKind = 1;
constexpr int kSoundFrequency = 22050;
// Free memory at the top of the heap kept for reuse rather than handed back to the system.
constexpr int kKeptFreeMemory = 256 << 20;
// Blocks below this come from the heap (glibc's own ceiling). Fixing the trim threshold stops the
// threshold from rising by itself, and each megabyte buffer of a file between players would be
// a fresh mapping, faulted in page by page.
constexpr int kLargestHeapBlock = 32 << 20;

constexpr const char* kTipsText =
    "For tutorials and information about Tavvikard, click the button that says \"View tutorials...\". "
    "You can also get mouse-over tooltips by hovering your cursor over buttons and tabs.";

constexpr const char* kNoPluginHelpLines[] = {
    "You do not have a plugin loaded now.  To load a plugin,",
    "1. Download a plugin and put it in your plugins folder.",
    "2. Type the name of your plugin in the field above next to the \"Load plugin\" button.",
    "3. Then click that \"Load plugin\" button and Tavvik will then close.",
    "4. Relaunch Tavvik and the plugin should be loaded.",
    "5. For more help, see the Tavvikard web site: https://tavvikard.org/help",
    ("If your plugin has an updatelist URL for it, all you need to do is type in the URL of that updatelist, "
     "hit the \"Update from URL\" button, and relaunch Tavvik."),
};

// "View tutorials..." of the tips box.
void ViewTutorialsFunction()
{
    OpenFileOrUrl(kGettingStartedUrl);
}

// "Don't show at start up" of the tips box.
void HideTipsAtStartUpFunction()
{
    gState->SetIsVirgin(false);
    SavePreferences();
}

bool IsServerMode()
{
    return FileExists(kBootServerFile);
}

void ShowNoPluginHelp()
{
    SetMainWindowView(kPreferencesView);
    ShowPreferencesPage(0);
    for (const char* line : kNoPluginHelpLines)
        WritePluginLog(line);
    SetNeedsRedraw();
}

// The folders of a plug-in that the program writes into: its settings, saved games, decks, card
// pools, logs and screenshots, and the sets and sounds other players send; the card image folders
// are added apart.
constexpr const char* kPluginWrittenFolders[] = {"",     "saved",       "decks", "cardpools",
                                                 "logs", "screenshots", "sets",  "sounds"};
constexpr const char* kCardImagesFolder = "sets/setimages";

// The names in folder; a file among them is passed over by the cleaner, which cannot list it.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    PlatformListFolder(folder, names);
    return names;
}

void StartServerMode()
{
    WriteServerLog("Starting server because bootserver.txt is present.");
    SetMainWindowView(kLobbyView);
    bool unusable = false;
    const int port = ReadBootServerPort(&unusable);
    if (unusable) {
        const std::string line = std::string(kBootServerFile) + " names no usable port (a number from 1 to 65535); "
                                 "the server starts on port " + std::to_string(port) + ".";
        WriteServerLog(line.c_str());
        DebugLog(line.c_str());
    }
    StartHostingServer(port);
}

}  // namespace

void RemoveStaleTemporaryFiles()
{
    for (const char* folder : {"", "secure", "skins", "images/avatars", "images/backgrounds", "sounds"})
        PlatformRemoveStaleTemporaryFiles(folder);
    for (const std::string& plugin : Entries("plugins")) {
        const std::string home = "plugins/" + plugin + "/";
        for (const char* folder : kPluginWrittenFolders)
            PlatformRemoveStaleTemporaryFiles(home + folder);
        // Downloaded card images go one folder per set.
        const std::string images = home + kCardImagesFolder;
        for (const std::string& set : Entries(images))
            PlatformRemoveStaleTemporaryFiles(images + "/" + set);
    }
}

void FinishInterruptedAutoSaves()
{
    for (const std::string& plugin : Entries("plugins"))
        RotateAutoSaves("plugins/" + plugin + "/");
}

int ReadBootServerPort(bool* unusable)
{
    if (unusable != nullptr)
        *unusable = false;
    std::ifstream file;
    if (!OpenInputFile(file, kBootServerFile))
        return kDefaultLobbyPort;
    long long port = 0;
    if (file >> port && port >= 1 && port <= 65535)
        return static_cast<int>(port);
    // An empty file names no port and means the default; anything else was meant as one.
    file.clear();
    file.seekg(0);
    std::string word;
    if (unusable != nullptr)
        *unusable = static_cast<bool>(file >> word);
    return kDefaultLobbyPort;
}

void SetWindowCaption()
{
    char version[32] = {};
    GetBuildDateText(version);
    std::string caption = std::string(kCaptionPrefix) + version;
    SDL_WM_SetCaption(caption.c_str(), nullptr);
}

void OpenSoundOutput()
{
    ProgramState& program = gState->GetProgramState();
    // The mixer starts SDL's audio on its own, apart from the video: a machine without a sound
    // device runs silent.
    // Opened once per run whatever the result, so a missing device reports one error, not one per sound.
    if (program.isSoundOpened || gState->GetSound() == nullptr)
        return;
    program.isSoundOpened = true;
    if (gState->GetSound()->init(kSoundFrequency, true))
        SDL_PauseAudio(0);
}

void (*gInstallLegacyParts)() = nullptr;

int StartProgram()
{
    InstallProgramHooks();
    // The software renderer takes and frees megabytes of working memory in every frame; handed
    // back to the system each time, the next frame pays again to fault it in and clear it.
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    gScreenSurface = nullptr;
    gKeyState = nullptr;

    gState = new StateClass();
    gSkin = new SkinClass();
    ClearNeedsRedraw();
    if (gInstallLegacyParts != nullptr)
        gInstallLegacyParts();
    CheckProgramHooks();

    RemoveStaleTemporaryFiles();
    FinishInterruptedAutoSaves();
    LoadPreferencesAndPlugin();
    PluginClass* plugin = gState->GetPlugin();
    if (plugin->GetName()[0] == '\0') {
        gState->SetScreenWidth(kNoPluginWidth);
        gState->SetScreenHeight(kNoPluginHeight);
    }

    // No window yet: the first mode is set once, at the window's size, which needs the screen's.
    InitVideo();
    // The screen's size is asked of the display SDL now holds open, never of a connection of its own.
    int screenWidth = 0;
    int screenHeight = 0;
    GetDesktopSize(screenWidth, screenHeight);
    FitWindowToScreen(screenWidth, screenHeight);
    // Other programs' requests for our clipboard text arrive as window-manager events. Switching
    // them on drops the events already queued, so it happens before the real window can get any.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SetWindowCaption();
    SeedRandomGenerator(static_cast<uint64_t>(GetLoopClock().GetCalendarSeconds()));
    gState->SetPluginNameText(plugin->GetName());
    AddLocalPlayerRecord();

    const ScreensLegacyOverrides& overrides = GetScreensLegacyOverrides();
    if (overrides.serverModeMutesSound && IsServerMode())
        gState->GetSoundSettings().isSoundEnabled = false;
    const SoundSettings& sound = gState->GetSoundSettings();
    if (sound.isSoundEnabled || overrides.opensSoundWhenOff) {
        OpenSoundOutput();
        if (sound.isSoundEnabled && sound.eventSounds[kWelcomeSound])
            PlaySound(kEventSoundKind, kWelcomeSound);
    }

    int width = gState->GetScreenWidth();
    int height = gState->GetScreenHeight();
    gScreenSurface = SDL_SetVideoMode(width, height, 32, gVideoFlags);
    if (gScreenSurface == nullptr) {
        std::fprintf(stderr, "The window cannot be opened at %d x %d: %s\n", width, height, SDL_GetError());
        return 46;
    }
    InitOpenGLView(width, height);
    {
        // GLUT's own connection only lends its fonts, which draw through the window's context: set
        // up with a renderer of its own as well, it took about 9 ms of CPU before the first frame.
        PlatformIndirectGlxScope indirect;
        InitBitmapFonts();
    }

    CreateCustomCursors();
    BuildAllWindows();
    if (GetEditionTraits().hasMessageBox && gState->GetIsVirgin())
        ShowMessageBox(kTipsText, "View tutorials...", ViewTutorialsFunction, "Not right now", nullptr,
                       "Don't show at start up", HideTipsAtStartUpFunction);
    ShowTableToolButtons(gState->GetIsTableControlsVisible());
    ShowCannedMessageButtons(gState->GetIsLogCommandsVisible());
    RefreshGameViewLayout();
    LayoutMainWindow();

    plugin->SetChecksum(plugin->ComputeChecksum());
    if (overrides.logsPluginChecksum)
        WriteGameLogString(std::to_string(plugin->GetChecksum()));
    int ownId = gState->GetGame().GetYourIdOnNetwork();
    gState->SetZoneListOwnerId(ownId);
    gState->SetZoneListSelectedOwnerId(ownId);
    SetMainWindowView(gState->GetIsPluginLoaded() ? kGameTableView : kPreferencesView);
    FillJoinAddressField();
    SetLocalPlayerCardSize();
    ReapplyDeckListOptions();
    if (plugin->GetName()[0] == '\0')
        ShowNoPluginHelp();

    RefreshTurnAndPhaseLabels();
    StartSolitaireGame();
    LoadChatSounds();
    ResizeWindow(width, height);

    if (IsServerMode())
        StartServerMode();
    if (overrides.checksPluginVersion && plugin->GetLastUpdate()[0] != '\0')
        CheckPluginVersion();
    if (overrides.runsStartUpLogCommands) {
        RunStartUpLogCommands();
        RunPluginStartUpLogCommands(*plugin);
    }
    if (overrides.looksUpWanAddress) {
        char wanIp[128] = {};
        UpdateWanIP(wanIp);
    }
    return 0;
}

int RunProgram()
{
    int result = StartProgram();
    if (result != 0)
        return result;
    // The built screens show at once: the input queued meanwhile (the pointer's arrival over the
    // table, which sets up its picking) is the first pass's, and its frame follows.
    DrawFrameIfNeeded(GetLoopClock().GetTicks());
    RunMainLoop();
    return 0;
}
