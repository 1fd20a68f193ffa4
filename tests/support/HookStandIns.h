// Stand-ins for the hooks that a library's tests reach when the hook's owner lies above the
// library and is not linked (the screens' refreshers and windows, the preferences' files, the
// lobby's packet log): one installer per hook table, each putting a stand-in in every member. A
// refresher or a window does nothing (a reveal window, never built, shows while its slot is open);
// what a test may want to see is recorded in gStandIns, and what a test may want a stand-in to
// answer is taken from there. A member whose owner the test program links is then set to the real
// function by its tests.
#pragma once

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/GameHooks.h"
#include "game/RevealSlots.h"
#include "plugin/PluginHooks.h"
#include "plugin/PluginQueries.h"
#include "table/TableChangeFollower.h"
#include "table/TableHooks.h"
#include "ui/UiHooks.h"

#include "support/QuietHook.h"
#include "support/TestWidgets.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// What the recording stand-ins were asked, and what the answering ones answer.
struct StandIns
{
    int preferencesSaves = 0;
    // "on 000NetLog" or "off 000NetLog".
    std::vector<std::string> lobbyPacketLogs;
    std::vector<std::string> zoneMatCommands;
    // The playmats applied, as the state named them; the server user log intervals set.
    std::vector<std::string> appliedPlaymats;
    std::vector<int> serverUserLogIntervals;
    int panelHeightFixes = 0;
    // The cards each copy into the deck editor was given, with whether it went to the card pool.
    std::vector<std::pair<std::vector<int>, bool>> deckEditorCopies;
    // The deck zones the deck editor has a list for.
    std::vector<int> deckEditorZoneLists;
    int recentDeckStores = 0;
    // The deck zone whose list the deck editor was last told to show; -1 none.
    int shownDeckZoneList = -1;
    std::string profileEmailAddress;
    // The "/draw" commands the table menu ran; the seat menus' recent-deck loads (seat, index) and
    // profiles shown (seat).
    std::vector<std::string> drawCommands;
    std::vector<std::pair<int, int>> recentDeckLoads;
    std::vector<int> profileSeats;
    // The mouse cursors the table asked for, in order.
    std::vector<int> cursors;
    // What the Edit Notes field holds; the seat whose zone tab the mouse is over and the game zone
    // of the zone tab under the mouse (-1 none).
    std::string editNotesText;
    int seatOfZoneTabUnderMouse = -1;
    int gameZoneTabUnderMouse = -1;
    // Whether the card-function button under the mouse shows selected; each toggle flips it.
    bool cardFunctionButtonSelected = false;
};
inline StandIns gStandIns;

// The view switch makes view the current screen; the card viewer takes the card to preview and
// composes no text; a chat line goes to the game log as it was given, without the speaker's name, a
// sound or a message to the others.
inline void InstallCoreStandIns()
{
    gCoreHooks.ShowCardInViewer = [](int card, int source) {
        gState->GetZonePaneState().previewCardIndex = card;
        gState->GetZonePaneState().previewCardSource = source;
    };
    gCoreHooks.SendChatLine = [](char* text, int playerId, int cardId, int cardNamePos) {
        WriteGameLogLine(text, playerId, cardId, cardNamePos);
        return static_cast<int>(strlen(text));
    };
    gCoreHooks.SetMainWindowView = [](int view) { gState->SetCurrentScreen(view); };
}

// The Plugin page is never built.
inline void InstallPluginStandIns()
{
    gPluginHooks.RefreshPluginPageButtons = QuietHook;
}

// Quitting and the screens' layout, panes and selections do nothing; no lobby server is hosted.
inline void InstallUiStandIns()
{
    gUiHooks.QuitProgram = QuietHook;
    gUiHooks.LayoutResizedWindow = QuietHook;
}

inline void InstallGameStandIns()
{
    // Nothing follows the game's changes; the tests from the table up install the table's follower.
    gGameHooks.GameChanged = QuietHook;
    // No lobby connection.
    gGameHooks.IsLobbyConnected = QuietHook;
    gGameHooks.GetLobbyClientId = [] { return -1; };
    gGameHooks.GetLobbyGameCreatorId = [](int) { return -1; };
    gGameHooks.SendToLobbyServer = QuietHook;
    gGameHooks.HostProxyTestSuccess = QuietHook;
    gGameHooks.HostProxyTestFailure = QuietHook;
    gGameHooks.FinishProxyTest = QuietHook;
    gGameHooks.UpdateLobbyGameAfterPlayerLeft = QuietHook;
    gGameHooks.GetLobbyUserId = [](const char*) { return -1; };
    gGameHooks.GetLobbyGameName = QuietHook;
    gGameHooks.UpdateLobbyGameListing = QuietHook;
    gGameHooks.AdvertiseHostedGame = QuietHook;
    gGameHooks.CloseOwnLobbyGame = QuietHook;
    gGameHooks.ClearLobbyGameSelection = QuietHook;
    gGameHooks.WhisperToLobbyMember = QuietHook;
    gGameHooks.CopyLocalPlayerEntry = QuietHook;
}

// The views are the ones a test puts among its widgets (support/TestWidgets.h); the preferences'
// saving is counted; what the menus run above the table is recorded; the Edit Notes field and the
// zone tabs under the mouse answer from gStandIns.
inline void InstallTableStandIns()
{
    gTableHooks.TableView = [] { return gWidgetSlots(gState).tableView; };
    gTableHooks.ZoneViewer = [] { return gWidgetSlots(gState).zoneViewer; };
    gTableHooks.RightZoneViewer = [] { return gWidgetSlots(gState).rightZoneViewer; };
    gTableHooks.RevealedView = [](int i) {
        return i >= 0 && i < TestWidgets::kNumRevealWindows ? TestWidgetsOf(gState).revealedViews[i] : nullptr;
    };
    gTableHooks.ClearPopupMenus = QuietHook;
    gTableHooks.ShowPopupMenu = QuietHook;
    gTableHooks.SavePreferences = [] { ++gStandIns.preferencesSaves; };
    gTableHooks.RefreshEraseMarksButton = QuietHook;
    gTableHooks.RefreshZoneFanButton = QuietHook;
    gTableHooks.RefreshMarkButton = QuietHook;
    gTableHooks.RefreshStandButton = QuietHook;
    gTableHooks.UntoggleToolButtons = QuietHook;
    gTableHooks.UntoggleTableToolButtons = QuietHook;
    gTableHooks.ToggleCardFunctionButtonUnderMouse = [] {
        return gStandIns.cardFunctionButtonSelected = !gStandIns.cardFunctionButtonSelected;
    };
    gTableHooks.ToggleEditNotesWindow = QuietHook;
    gTableHooks.RefreshSideTextSwitch = QuietHook;
    gTableHooks.DeselectPhaseButton = QuietHook;
    gTableHooks.ShowGlobalStatLabel = QuietHook;
    gTableHooks.ShowSeatStatLabel = QuietHook;
    gTableHooks.EditNotesText = [] { return gStandIns.editNotesText.c_str(); };
    gTableHooks.SeatOfZoneTabUnderMouse = [](int) { return gStandIns.seatOfZoneTabUnderMouse; };
    gTableHooks.GameZoneTabUnderMouse = [] { return gStandIns.gameZoneTabUnderMouse; };
    gTableHooks.IsKeyBindingsPageShown = QuietHook;
    gTableHooks.ShowZoomLabelPercent = QuietHook;
    gTableHooks.RefreshScaleLabel = QuietHook;
    gTableHooks.RefreshTiltLabel = QuietHook;
    gTableHooks.ArrangeRevealWindows = QuietHook;
    gTableHooks.SetCustomCursor = [](int cursor) { gStandIns.cursors.push_back(cursor); };
    gTableHooks.DrawCardsCommand = [](const char* command) { gStandIns.drawCommands.emplace_back(command); };
    gTableHooks.LoadRecentDeckForSeat = [](int seat, int index) {
        gStandIns.recentDeckLoads.emplace_back(seat, index);
    };
    gTableHooks.ShowSeatPlayerProfile = [](int seat) { gStandIns.profileSeats.push_back(seat); };
}

// Every stand-in up to the table, with the table's follower of the game's changes and the
// plug-in's and the game's queries in the widget layer's: what the test programs from the table up
// start from.
inline void InstallStandInsUpToTheTable()
{
    InstallCoreStandIns();
    InstallUiStandIns();
    InstallPluginStandIns();
    InstallGameStandIns();
    InstallTableStandIns();
    gGameHooks.GameChanged = FollowGameChangeOnTable;
    RegisterPluginCardTextures();
}
