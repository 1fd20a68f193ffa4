// The Game Hosting and Join-by-IP windows.
#include "screens/lobby/HostJoinWindows.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/Seats.h"
#include "net/PlayerEntry.h"
#include "net/Ports.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/lobby/HostJoinCallbacks.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/StateWidgets.h"
#include "server/LobbyLink.h"
#include "server/Server.h"
#include "server/StateLocalPlayer.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/draw/FontMetrics.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "screens/StateSelectors.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include <string>

// Builds the controls of the hosting and join windows, keeps pointers to the ones that change
// later in the shared widget record, and updates them through those pointers when a window opens,
// a game is joined or a proxy test ends. The two public build functions hand the viewport to a
// builder from the legacy overrides when one is set, and otherwise to the local builders, which
// are put together from the Add helpers. Another builder may leave controls out, so code that runs
// after building tests a pointer for null before using it. Heights count upwards from a window's
// lower edge, so the layouts start near the top and subtract.
int HostJoinLineHeight()
{
    return FontClass().GetLineHeight(1);
}

// The 4 extra pixels leave 2 below and 2 above the text. With a line height of 12 a bar is 16, and
// a label placed at y + 2 beside it lines up with the text inside.
int HostJoinBarHeight()
{
    return HostJoinLineHeight() + 4;
}

// The base of the port, password, host address and "Your IP" fields. It passes no callbacks to
// Setup; a caller that needs a reaction to Enter or to a key sets it on the returned field.
TextInputClass* AddHostJoinField(ViewportClass* window, int x, int y, int width, const char* text, const char* tooltip)
{
    auto* field = new TextInputClass();
    field->SetFocusFunction(ClearAllDeckEditorSelections);
    window->AddChild(field);
    field->Setup(window, x, y, width, HostJoinBarHeight(), text, nullptr, 0, nullptr, nullptr);
    field->SetName(tooltip);
    return field;
}

TextInputClass* AddGamePortField(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    TextInputClass* field = AddHostJoinField(window, x, y, width, "", tooltip);
    // Written as a number after Setup with empty text. This is only the starting value: opening a
    // window replaces it with the game's own port.
    field->SetTextInt(kDefaultGamePort);
    field->SetIsNumeric(true);
    return field;
}

TextInputClass* AddGamePasswordField(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    TextInputClass* field = AddHostJoinField(window, x, y, width, "", tooltip);
    field->SetIsTextSecret(true);
    // One above the longest password, because the field takes one character fewer than the limit
    // it is given. Passing kMaxGamePasswordLength itself would cut off the last allowed character.
    field->SetMaxTextLength(kMaxGamePasswordLength + 1);
    return field;
}

// The width of -1 lets the button fit its caption, so callers that place something beside it must
// ask for GetRight() after this call. The null after onClick means that a right-click does
// nothing.
ButtonClass* AddBarButton(ViewportClass* window, int x, int y, const char* text, ObjectCallback onClick,
                          const char* tooltip)
{
    return ::AddButton(window, x, y, -1, HostJoinBarHeight(), text, onClick, nullptr, tooltip);
}

// The caption passed is "NO" even for a switch that starts on; only the SetToggleState call
// carries the starting state.
ButtonClass* AddNoToggle(ViewportClass* window, int x, int y, bool on, ObjectCallback onClick, const char* tooltip)
{
    ButtonClass* toggle = AddBarButton(window, x, y, "NO", onClick, tooltip);
    toggle->SetToggleState(on);
    return toggle;
}

void AddWindowTitleBar(ViewportClass* window, const char* caption)
{
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    auto* box = new BoxClass();
    window->AddChild(box);
    box->SetParentAndRect(window, 0, height - HostJoinBarHeight(), width, HostJoinBarHeight());
    box->SetResizeMode(6);
    // With a line height of 12 in a window 300 high, the box covers 284 to 300 and the caption
    // starts at 287, which ends 1 pixel below the window's top.
    AddLabel(window, 11, height - HostJoinLineHeight() - 1, caption);
}

void AddSeatChoices(PullDownSelectorClass* seats)
{
    // The order of the calls is the order of the entries. The temporary string lives until the end
    // of its statement, so the pointer is good for the call alone.
    for (int count = 2; count <= 10; ++count)
        seats->FindOrAddEntry(std::to_string(count).c_str());
}

PullDownSelectorClass* AddRecentIpSelector(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    auto* selector = new PullDownSelectorClass();
    window->AddChild(selector);
    selector->Setup(window, x, y, width, HostJoinBarHeight(), RecentIpPullDownFunction);
    selector->SetName(tooltip);
    // The pointer has to be stored before the fill: FillRecentIPSelector gets only the state, so
    // it can reach the new selector through the widget record alone.
    GetWidgets().recentIPSelector = selector;
    FillRecentIPSelector(*gState);
    return selector;
}

TextInputClass* AddHostIpField(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    TextInputClass* field = AddHostJoinField(window, x, y, width, "127.0.0.1", tooltip);
    // Enter runs the same function as the join button, so both ways of joining read the same
    // fields.
    field->SetEnterFunction(JoinGameByIPFunction);
    GetWidgets().joinIpField = field;
    return field;
}

TextInputClass* AddYourIpField(ViewportClass* window, int x, int y)
{
    TextInputClass* field = AddHostJoinField(window, x, y, -1, "000.000.000.00000", "");
    field->SetText("?.?.?.?");
    field->SetIsNumeric(true);
    // The user cannot type here; the text changes through the callbacks of the "Refresh" download.
    field->SetIsEditable(false);
    return field;
}

namespace {

// Lays the rows out from the top down by lowering y. The order matters where a control's x comes
// from the measured width of the one before it.
void BuildLaterJoinWindow(ViewportClass* window)
{
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    const int height = window->GetHeight();
    const int a = HostJoinLineHeight();
    AddWindowTitleBar(window, "Join a Game by IP Address");
    AddLabel(window, 11, height - 2 * a - 18, "Join a Game by IP Address", 3);

    int y = height - 3 * a - 36;
    AddLabel(window, 8, y + 2, "Host's IP:");
    AddHostIpField(window, 63, y, 190,
                   "If you are directly connecting to a game host, bypassing the game matching server, you can "
                   "enter the host's IP address here.");
    y -= a + 10;
    LabelClass* recent = AddLabel(window, 8, y + 2, "Select Recent IP:");
    // The label starts at x 8, so its text width plus 16 leaves a gap of 8 pixels. With a text 80
    // wide the label ends at 88 and the selector starts at 96.
    AddRecentIpSelector(window, recent->GetTextPixelWidth() + 16, y, 80,
                        "Select recently connected IP addresses to connect to a game directly, bypassing the game "
                        "matching server.");
    // Counted from the top again rather than from the row above, so a change to the recent IP row
    // does not move this one. With a line height of 12 and a height of 200 the rows stand at 128,
    // 106, 82 and 60: the step here is 24, the others are 22.
    y = height - 5 * a - 58;
    AddLabel(window, 8, y + 2, "Port:");
    widgets.joinPortField =
        AddGamePortField(window, 36, y, 40,
                     "If you are directly connecting to a game host, bypassing the game matching server, you can "
                     "enter the host's port here. The default port is 25710.");
    y -= a + 10;
    // One label holds both the caption and the note; the run of spaces is the gap in which the
    // field from x 60 to 150 sits. Moving or widening the field means changing the spaces too.
    AddLabel(window, 8, y + 2, "Password:                                (may not be required)");
    widgets.joinPasswordField =
        AddGamePasswordField(window, 60, y, 90,
                         "If the game you care directly connecting to by IP has a password, enter the password "
                         "here. Games without a password need none.");
    // The host's password field gets no such function; only the join password is stored while it
    // is typed.
    widgets.joinPasswordField->SetKeyFunction(StoreJoinPasswordFunction);

    widgets.joinCancelButton = AddBarButton(window, 8, 10, "Cancel", CancelJoinByIpFunction,
                                         "Left-click this button to close this window without attempting to join a "
                                         "game.");
    // Built after "Cancel" because its x is taken from that button's fitted right edge.
    widgets.joinButton = AddBarButton(
        window, widgets.joinCancelButton->GetRight() + 2, 10, "Connect to game host by IP!", JoinGameByIPFunction,
        "Left-click this button to join a game by connecting to it by the IP address entered above.");
}

// Sets starting states only. Several switches are built disabled here and are enabled later by
// ShowHostGameWindow, EnableProxyControls or ShowProxyTestOutcome.
void BuildLaterHostingWindow(ViewportClass* window)
{
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    const int bar = HostJoinBarHeight();
    // The step from one row to the next: with a line height of 12 a bar is 16 and a row 23, which
    // leaves 7 pixels between two bars.
    const int row = bar + 7;
    AddWindowTitleBar(window, "Game Hosting Menu");
    int y = height - 2 * bar - 12;
    AddLabel(window, 11, y, "Game Hosting Menu", 3);

    y -= row;
    AddLabel(window, 8, y + 2, "Game name:");
    // The field starts at 65 and is the window's width less 74, so it ends 9 pixels before the
    // right edge at whatever width the window has.
    widgets.gameNameField = AddHostJoinField(window, 65, y, width - 74, "My Cleverly Named Game",
                                     "Enter the name to be displayed for your game on the server.");
    y -= row;
    AddLabel(window, 8, y + 2, "Password:                                               (optional)");
    widgets.hostPasswordField = AddGamePasswordField(
        window, 65, y, 130,
        "If you want to password protect your game so only invited people can join, you can enter a password "
        "here. Leave it empty for a game that anyone can join.");
    y -= row;
    AddLabel(window, 8, y + 2, "Number of initial seats:");
    widgets.seatsSelector = new PullDownSelectorClass();
    window->AddChild(widgets.seatsSelector);
    widgets.seatsSelector->Setup(window, 120, y, 25, bar, nullptr);
    widgets.seatsSelector->SetName("This pulldown menu allows you to change the initial number of seats in the game "
                                   "(between 2 and 10). Seats can be added and removed during the game.");
    AddSeatChoices(widgets.seatsSelector);
    y -= row;
    AddLabel(window, 8, y + 2, "Port:");
    widgets.hostPortField = AddGamePortField(window, 38, y, 38,
                                         "You can enter the port people will connect to you as. The default port "
                                         "for game hosting is 25710");
    y -= row;
    // The spaces leave room for two controls, the address field and the "Refresh" button after it.
    // The field's width comes from its sample text, so a longer sample would push the button into
    // the note.
    AddLabel(window, 8, y + 2,
             "Your IP:                                                   (only used if not using "
             "server)");
    widgets.yourIpField = AddYourIpField(window, 51, y);
    widgets.refreshIpButton =
        AddBarButton(window, widgets.yourIpField->GetRight() + 4, y, "Refresh", GetWanAddressFunction,
                  "Left-click this button to find out the IP address others connect to.");
    y -= row;
    LabelClass* advertise = AddLabel(window, 8, y + 2, "Advertise your game on the server?");
    widgets.advertiseToggle =
        AddNoToggle(window, advertise->GetRight() + 13, y, true, ToggleAdvertiseGameFunction,
                  "Left-click this button to toggle whether your game will be advertised on the server.");
    // Stays disabled until the window is opened with a connection to the lobby and a program
    // version that is not older than the server's.
    widgets.advertiseToggle->SetIsEnabled(false);
    LabelClass* spectators = AddLabel(window, widgets.advertiseToggle->GetRight() + 20, y + 2, "Allow spectators?");
    // The switch stands a fixed 85 pixels from the label's start, not from its measured end, so a
    // longer caption would run under it. The starting state is replaced by the stored setting when
    // the window opens.
    widgets.spectatorsToggle =
        AddNoToggle(window, spectators->GetX() + 85, y, true, ToggleAllowSpectatorsFunction,
                  "Left-click this button to toggle whether non-player spectators are allowed to join your game.");

    // 10 pixels more than a normal row, to set the proxy options apart from the rows above.
    y -= bar + 17;
    AddLabel(window, 8, y + 2, "Proxy Server Options", 2);
    y -= row;
    const int result = gState->GetProxyTestResultType();
    LabelClass* proxy = AddLabel(window, 30, y + 2, "Use proxy server?");
    // Only a result of 1 starts the switch off. An untested connection (0) is treated like one
    // that needs the proxy (2), so both start with it on.
    widgets.proxyToggle =
        AddNoToggle(window, proxy->GetRight() + 13, y, result != 1, UseProxyToggleFunction,
                  "A normal game connects the other players straight to you, which your firewall or router must "
                  "allow. A proxy game is relayed by the server instead. The tutorial (Learn about Proxy "
                  "Server...) explains when you need it.");
    widgets.proxyToggle->SetIsEnabled(false);
    widgets.proxyTutorialButton =
        AddBarButton(window, widgets.proxyToggle->GetRight() + 20, y, "Learn about Proxy Server...",
                  OpenProxyTutorialFunction, "Left-click this button to read about the proxy server in your browser.");
    y -= row;
    widgets.proxyTestButton =
        AddBarButton(window, 30, y, "Test if you can host without proxy...", RunProxyNeedTestFunction,
                  "Left-click this button to test (or re-test) if you are able to host a normal "
                  "game (without using the proxy server).");
    // This button and the proxy switch wait for EnableProxyControls; the end of a test can enable
    // this button too, but not the switch.
    widgets.proxyTestButton->SetIsEnabled(false);
    y -= row;
    widgets.proxyTestNote = AddLabel(window, 30, y + 2, ProxyTestNoteText(result));
    y -= row;
    // The name is legal for a variable: "override" has a special meaning in C++ only after a
    // member function's declarator.
    LabelClass* override = AddLabel(window, 30, y + 2, "Override Proxy Test Suggestion? (not recommended)");
    widgets.overrideToggle =
        AddNoToggle(window, override->GetRight() + 13, y, gState->GetIsProxyTestOverride(), ProxyOverrideToggleFunction,
                  "If you believe the results of the proxy server need test were inaccurate, you can override "
                  "their suggestion by checking this box.");

    // The bottom buttons have a fixed height of 10 while the rows above hang from the top, so a
    // window that is too low would make them overlap.
    widgets.hostCancelButton =
        AddBarButton(window, 8, 10, "Cancel", CancelHostGameFunction,
                  "Left-click this button to close the Game Host Menu window without hosting a game.");
    widgets.hostButton =
        AddBarButton(window, widgets.hostCancelButton->GetRight() + 5, 10, "Host a game!", HostGameFunction,
                  "Left-click this button to start hosting a game based on the settings above.");
}

// Either pointer may be null. The hidden window is closed even when the shown one does not exist.
void ShowOnly(ViewportClass* shown, ViewportClass* hidden)
{
    if (shown != nullptr)
        shown->SetIsVisible(true);
    if (hidden != nullptr)
        hidden->SetIsVisible(false);
}

}  // namespace

void BuildJoinByIpWindow(ViewportClass* window)
{
    if (window == nullptr)
        return;
    // An override replaces the whole layout, not parts of it. It then has to store the widget
    // pointers itself, or the functions below skip those controls.
    if (const auto build = GetScreensLegacyOverrides().buildJoinWindow)
        build(window);
    else
        BuildLaterJoinWindow(window);
}

void BuildGameHostingWindow(ViewportClass* window)
{
    if (window == nullptr)
        return;
    // Looked up separately from the join window's builder, so one window can be replaced while the
    // other keeps the layout above.
    if (const auto build = GetScreensLegacyOverrides().buildHostingWindow)
        build(window);
    else
        BuildLaterHostingWindow(window);
}

void ShowHostGameWindow()
{
    StateWidgets& all = GetWidgets();
    HostJoinWidgets& widgets = all.hostJoin;
    ProgramState& program = gState->GetProgramState();
    // Without permission to play online neither window changes; the user gets the reason in both
    // logs, whichever of them is in view.
    if (!program.isOnlinePlayAllowed) {
        // The lobby's game buttons, "Host a game..." among them, go too.
        ShowLobbyGameButtons(false);
        WriteGameLog("You must update your version of Tavvik in order to play online.");
        WriteServerLog("You must update your version of Tavvik in order to play online.");
        SetNeedsRedraw();
        return;
    }
    ShowOnly(all.gameHostingWindow, all.joinByIpWindow);
    // The setting may have changed since the window was built, so the switch is set from the
    // stored value at each opening.
    if (widgets.spectatorsToggle != nullptr)
        widgets.spectatorsToggle->SetToggleState(gState->GetIsAllowingSpectators());
    if (widgets.advertiseToggle != nullptr)
        widgets.advertiseToggle->SetIsEnabled(IsLobbyConnected() && !program.isVersionOlderThanServer);
    // Asked for before the player lookup, because the function can end there and the window must
    // still appear.
    SetNeedsRedraw();
    GameClass& game = gState->GetGame();
    const int you = game.GetYourIdOnNetwork();
    // Without an entry for the local player there is no name to build from, so the game name and
    // the port keep what they held.
    if (game.GetPlayerIndexFromId(you) < 0)
        return;
    // The seat passed is the one the game already has for this player, so no new seat is chosen
    // here.
    if (game.GetIsOffline())
        SetSeatPosition(you, game.GetSeatOfPlayer(you));
    PlayerClass local;
    CopyLocalPlayerEntry(*gState, local);
    // A player named Ann gets "Ann's Game". This happens at each opening, so a name typed earlier
    // is replaced.
    if (widgets.gameNameField != nullptr)
        widgets.gameNameField->SetText(std::string(local.GetName()) + "'s Game");
    if (widgets.hostPortField != nullptr)
        widgets.hostPortField->SetTextInt(game.GetPort());
}

void ShowJoinGameByIpWindow()
{
    StateWidgets& all = GetWidgets();
    ShowOnly(all.joinByIpWindow, all.gameHostingWindow);
    if (all.hostJoin.joinPortField != nullptr)
        all.hostJoin.joinPortField->SetTextInt(gState->GetGame().GetPort());
    if (all.recentIPSelector != nullptr && all.joinIpField != nullptr && all.recentIPSelector->GetNumEntries() > 0 &&
        all.recentIPSelector->GetEntryName(0)[0] != '\0')
        all.joinIpField->SetText(all.recentIPSelector->GetEntryName(0));
    SetNeedsRedraw();
}

// Hides the windows without destroying them, so the stored pointers stay valid and the typed text
// is still there at the next opening.
void CloseHostJoinWindows()
{
    StateWidgets& widgets = GetWidgets();
    for (ViewportClass* window : {widgets.gameHostingWindow, widgets.joinByIpWindow})
        if (window != nullptr)
            window->SetIsVisible(false);
}

void KeepJoinedGameAddress()
{
    GameClass& game = gState->GetGame();
    // Network mode 0 is the direct game; in other modes, or without a connection, no address was
    // used that would be worth offering again.
    if (!game.GetIsConnected() || game.GetNetworkMode() != 0)
        return;
    const NetClientGameClass& client = game.GetClient();
    // Connect mode 2 is the LAN connection, where the WAN address is not the one that worked.
    const char* used = client.GetConnectMode() == 2 ? game.GetLANIP() : client.GetWanIp();
    StateWidgets& widgets = GetWidgets();
    if (widgets.recentIPSelector != nullptr)
        widgets.recentIPSelector->SelectEntryByName(used);
    if (widgets.joinIpField != nullptr)
        widgets.joinIpField->SetText(used);
}

// Both controls are set at each call, so a caller that wants to change one must pass the present
// state of the other.
void EnableProxyControls(bool toggle, bool testButton)
{
    HostJoinWidgets& hosting = GetWidgets().hostJoin;
    if (hosting.proxyToggle != nullptr)
        hosting.proxyToggle->SetIsEnabled(toggle);
    if (hosting.proxyTestButton != nullptr)
        hosting.proxyTestButton->SetIsEnabled(testButton);
}

void ShowProxyTestOutcome(bool succeeded, bool isTestButtonEnabled)
{
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    // Overwrites whatever the user had chosen: the switch follows the latest test. Whether it can
    // be clicked is left as it was.
    if (widgets.proxyToggle != nullptr)
        widgets.proxyToggle->SetToggleState(!succeeded);
    if (widgets.proxyTestNote != nullptr)
        widgets.proxyTestNote->SetText(succeeded
                                           ? "Test Result: You are able to host a normal game (without proxy server)."
                                           : "Test Result: You cannot host games without the proxy server.");
    // Enabled after a failed test as well, since the game can still be hosted through the proxy.
    if (widgets.hostButton != nullptr)
        widgets.hostButton->SetIsEnabled(true);
    if (widgets.proxyTestButton != nullptr)
        widgets.proxyTestButton->SetIsEnabled(isTestButtonEnabled);
    SetNeedsRedraw();
}
