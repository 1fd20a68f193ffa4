// The main-menu function table: the 23 entries of the main menu and their actions, which live in
// every subsystem.
#include "core/MainMenuServices.h"

#include "core/MainViews.h"
#include "core/ScreenServices.h"
#include "game/GameActions.h"
#include "game/NewGame.h"
#include "game/Seats.h"
#include "prefs/Preferences.h"
#include "screens/Screens.h"
#include "server/LobbyActions.h"
#include "table/TablePlay.h"
#include "ui/FileBrowser.h"
#include "ui/Frame.h"
#include "ui/InputServices.h"
#include "ui/WidgetTree.h"

#include <iterator>

namespace {

// Table entries hold a function that takes no arguments, so this wrapper fixes the view that
// SetMainWindowView is given.
void ShowPreferencesView()
{
    SetMainWindowView(kPreferencesView);
}

struct MainMenuEntry
{
    // Points at a string literal in the table below, so it stays valid for the whole run and is
    // never freed.
    const char* label;
    MainMenuFunction action;
};

// An entry's position is the index passed to GetMainMenuFunction: 0 gives "Main Menu>", 14 "Edit
// Preferences..." and 22 "Quit". Inserting or moving a row therefore renumbers the rows after it,
// and callers' indexes must follow.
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
// Stops the build when a row is added or dropped without changing the count; a mere swap of rows
// passes unnoticed.
static_assert(std::size(kMainMenu) == 23);

}  // namespace

// Looks the action up without running it; the caller receives the pointer and must test it for
// null before calling.
MainMenuFunction GetMainMenuFunction(int index, std::string& label)
{
    // The size is unsigned, so the cast keeps the comparison between signed ints. Indexes 0 to 22
    // pass; -1 and 23 are refused.
    if (index < 0 || index >= static_cast<int>(std::size(kMainMenu))) {
        // Emptied so that a caller reusing one string doesn't keep the label of an earlier lookup.
        label.clear();
        return nullptr;
    }
    label = kMainMenu[index].label;
    return kMainMenu[index].action;
}
