// The main-menu function table: the 23 entries of the main menu and their actions.
// Kept apart from the key names because its actions live in the higher subsystems: only the main
// menu and the key-binding dispatch pull it into a program.
#include "core/KeyNames.h"

#include "core/MainViews.h"

#include <iterator>

// Actions of the higher subsystems, defined by their owners.
void CloseAllOpenWidgets();
void ShowHostGameWindow();
void ShowJoinGameByIpWindow();
void DisconnectFromProxyGame();
void LeaveGameAndResetTable();
void NewGame();
void SaveGameDialog();
void LoadGameDialog();
void RevertToAutoSave1Function();
void RevertToAutoSave2Function();
void ToggleFullScreen();
void ClearGameLog();
void ClearTable();
void ToggleHiddenPlayMode();
void SavePreferences();
void RequestScreenshot();
void BrowseScreenshotsFunction();
void Spectate();
void AddSeat();
void RemoveSeat();
void ReloadRecentDeckFunction();
void QuitProgram();

namespace {

void ShowPreferencesView()
{
    SetMainWindowView(kPreferencesView);
}

struct MainMenuEntry {
    const char* label;
    MainMenuFunction action;
};

const MainMenuEntry kMainMenu[] = {
    {"Main Menu>", CloseAllOpenWidgets},
    {"Start Hosting a Game...", ShowHostGameWindow},
    {"Join a Game by IP...", ShowJoinGameByIpWindow},
    {"Disconnect from Server", DisconnectFromProxyGame},
    {"Disconnect from Game", LeaveGameAndResetTable},
    {"New Game", NewGame},
    {"Save Game", SaveGameDialog},
    {"Load Saved Game", LoadGameDialog},
    {"Revert to AutoSave 1", RevertToAutoSave1Function},
    {"Revert to AutoSave 2", RevertToAutoSave2Function},
    {"Toggle Full Screen", ToggleFullScreen},
    {"Clear Log", ClearGameLog},
    {"Clear Table", ClearTable},
    {"Toggle Hidden Play Mode", ToggleHiddenPlayMode},
    {"Edit Preferences...", ShowPreferencesView},
    {"Save Preferences", SavePreferences},
    {"Take Screenshot", RequestScreenshot},
    {"Browse Screenshots...", BrowseScreenshotsFunction},
    {"Get up from seat and spectate", Spectate},
    {"Add Seat", AddSeat},
    {"Remove Seat", RemoveSeat},
    {"Reload recent deck", ReloadRecentDeckFunction},
    {"Quit", QuitProgram},
};
static_assert(std::size(kMainMenu) == 23);

} // namespace

MainMenuFunction GetMainMenuFunction(int index, std::string& label)
{
    if (index < 0 || index >= static_cast<int>(std::size(kMainMenu))) {
        label.clear();
        return nullptr;
    }
    label = kMainMenu[index].label;
    return kMainMenu[index].action;
}
