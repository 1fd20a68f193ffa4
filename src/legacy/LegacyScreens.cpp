#include "legacy/LegacyScreens.h"

#include "commands/LogCommands.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "deck/Deck.h"
#include "game/GameActions.h"
#include "game/NewGame.h"
#include "game/Seats.h"
#include "game/StateCarriedCards.h"
#include "legacy/LegacyCardPoolPanel.h"
#include "legacy/LegacyGameWindow.h"
#include "legacy/LegacyHostJoinWindows.h"
#include "legacy/LegacyLobby.h"
#include "legacy/LegacyPluginPage.h"
#include "legacy/LegacyPreferencePages.h"
#include "prefs/Preferences.h"
#include "screens/deckeditor/EditedDeck.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/MainMenu.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "table/DrawCards.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/WidgetTree.h"

#include <SDL/SDL.h>

#include <cstdio>

namespace {

void ShowPreferencesViewFunction()
{
    SetMainWindowView(kPreferencesView);
}

// Updates the plug-in from the update list in use (the one the preferences chose, or the one last
// updated from) with the Plugin page's own update, which reports in the page's plug-in log: the
// page shows, its address field holding that list.
void CheckForUpdatesFunction()
{
    SetMainWindowView(kPreferencesView);
    ShowPreferencesPage(0);
    StateWidgets& widgets = GetWidgets();
    if (widgets.updateURLField != nullptr)
        widgets.updateURLField->SetText(gState->GetUpdateURL());
    const ButtonClass* update = widgets.preferences.plugin.installFromUrlButton;
    if (update != nullptr && update->GetIsEnabled() && update->GetLeftClickFunction() != nullptr)
        update->GetLeftClickFunction()();
    SetNeedsRedraw();
}

// The pull-down's own list; no key binding refers to it.
constexpr MainMenuEntry kLegacyMainMenu[] = {
    {"Main Menu>", CloseAllOpenWidgets},
    {"Start Hosting Game...", ShowHostGameWindow},
    {"Join Network Game...", ShowJoinGameByIpWindow},
    // A running game is left first: the solitaire table is the offline one.
    {"Start Solitaire Game", LeaveGameAndResetTable},
    {"Disconnect", LeaveGameAndResetTable},
    {"New Game", NewGame},
    {"Save Game", SaveGameFunction},
    {"Load Saved Game", LoadSavedGameFunction},
    {"Revert to AutoSave 1", RevertToAutoSave1Function},
    {"Revert to AutoSave 2", RevertToAutoSave2Function},
    {"Toggle Full Screen", ToggleFullScreen},
    {"Clear Log", ClearGameLog},
    {"Clear Table", ClearTable},
    {"Edit Preferences...", ShowPreferencesViewFunction},
    {"Save Preferences", SavePreferences},
    {"Check for updates", CheckForUpdatesFunction},
    {"Add Seat", AddSeat},
    {"Remove Seat", RemoveSeat},
    {"Quit", QuitProgram},
};

MainMenuFunction LegacyMainMenuEntry(int index, std::string& label)
{
    return MainMenuEntryAt(kLegacyMainMenu, index, label);
}

// The table's flags follow the modifier keys themselves: a press clears the flags of the
// modifiers it is not and sets its own while cards are carried; a release clears its own.
void FollowModifierKey(StateClass& state, int key, bool down)
{
    const bool carrying = GetNumSelectedItems(state) > 0;
    auto follow = [&](bool isThisKey, bool current, void (StateClass::*set)(bool)) {
        bool wanted = current;
        if (down)
            wanted = isThisKey && (current || carrying);
        else if (isThisKey)
            wanted = false;
        if (current != wanted) {
            (state.*set)(wanted);
            SetNeedsRedraw();
        }
    };
    follow(key == SDLK_RSHIFT || key == SDLK_LSHIFT, state.GetShiftModifier(), &StateClass::SetShiftModifier);
    follow(key == SDLK_RCTRL || key == SDLK_LCTRL, state.GetControlModifier(), &StateClass::SetControlModifier);
    follow(key == SDLK_RALT || key == SDLK_LALT, state.GetAltModifier(), &StateClass::SetAltModifier);
}

// Its communal list has no zones to take the deck: the load only shows it.
void LoadAsCommunalDeck()
{
    DeckClass& deck = gState->GetDeck();
    CopyDeckFromDeckLists(deck);
    std::printf("CommunalDeckRecordClass::Load\n");
    deck.Print();
    std::fflush(stdout);
}

// No user bindings, only fixed shortcuts.
void RunControlShortcut(int key)
{
    if (key == SDLK_d)
        DrawOneCardFunction();
    else if (key == SDLK_q)
        QuitProgram();
}

}  // namespace

void InstallLegacyScreens()
{
    SetScreensLegacyOverrides({
        .mainMenuEntry = LegacyMainMenuEntry,
        .followModifierKey = FollowModifierKey,
        .runControlShortcut = RunControlShortcut,
        .loadAsCommunalDeck = LoadAsCommunalDeck,
        .buildCardPoolPanel = BuildLegacyCardPoolPanel,
        .buildPluginPage = BuildLegacyPluginPage,
        .showFinderListInfo = ShowFinderListInfo,
        .buildGameplayPage = BuildLegacyGameplayPage,
        .buildAppearancePage = BuildLegacyAppearancePage,
        .addCannedDefaultsRows = AddCannedDefaultsRows,
        .explainMissingUpdateUrl = ExplainMissingUpdateUrl,
        .takeFinderQualityUrl = TakeFinderQualityUrl,
        .placeFinderQualityButtons = PlaceFinderQualityButtons,
        .buildConnectMenu = BuildLegacyConnectMenu,
        .takeReloadedBanList = TakeReloadedBanList,
        .fourServerCommands = true,
        .lobbyGameRowColor = LegacyLobbyGameRowColor,
        .buildJoinWindow = BuildLegacyJoinWindow,
        .buildHostingWindow = BuildLegacyHostingWindow,
        .addMarkButton = AddLegacyMarkButton,
        .buildRevealViewerRow = BuildLegacyRevealViewerRow,
        .refusesWhileDownloading = false,
        .checksNameLength = false,
        .fetchesPluginListDaily = false,
        .fillsEndedPassBar = true,
        .statFieldNeedsNumber = true,
        .serverModeMutesSound = false,
        .opensSoundWhenOff = true,
        .logsPluginChecksum = true,
        .runsStartUpLogCommands = false,
        .looksUpWanAddress = false,
        .checksPluginVersion = false,
        .drawsDueToolTips = false,
        .appliesFetchedAvatar = false,
        .dispatchesKeyReleases = false,
        .deckListModeSorts = true,
    });
}
