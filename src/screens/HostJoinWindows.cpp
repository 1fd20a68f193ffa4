// The Game Hosting and Join-by-IP windows.
#include "screens/HostJoinWindows.h"

#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/Seats.h"
#include "net/PlayerEntry.h"
#include "net/Ports.h"
#include "screens/GameHostingActions.h"
#include "screens/HostJoinCallbacks.h"
#include "screens/PanelWidgets.h"
#include "screens/SeatPanels.h"
#include "screens/StateWidgets.h"
#include "server/LobbyLink.h"
#include "server/Server.h"
#include "server/StateLocalPlayer.h"
#include "ui/Box.h"
#include "ui/Button.h"
#include "ui/FontMetrics.h"
#include "ui/Label.h"
#include "ui/PullDownSelector.h"
#include "ui/Redraw.h"
#include "screens/StateSelectors.h"
#include "ui/TextInput.h"
#include "ui/Viewport.h"

#include <string>

namespace {

// Line height of font kind 1, and a bar of that text.
int LineHeight()
{
    // Most vertical positions in the builders derive from this height, so a font of another size
    // moves the rows along with it.
    return FontClass().GetLineHeight(1);
}

int BarHeight()
{
    // The 4 added here is why labels beside a field or button are placed at y + 2: half of the
    // extra height puts their text level with the control's.
    return LineHeight() + 4;
}

// The base of every text input in these windows. Setup gets null for its callbacks, so a caller
// that wants an Enter or key action sets it on the returned field. Taking the focus clears the
// deck editor's selections.
TextInputClass* AddField(ViewportClass* window, int x, int y, int width, const char* text, const char* tooltip)
{
    auto* field = new TextInputClass();
    field->SetFocusFunction(ClearAllDeckEditorSelections);
    window->AddChild(field);
    field->Setup(window, x, y, width, BarHeight(), text, nullptr, 0, nullptr, nullptr);
    field->SetName(tooltip);
    return field;
}

// A port field: numbers only, holding the default game port.
TextInputClass* AddPortField(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    TextInputClass* field = AddField(window, x, y, width, "", tooltip);
    // AddField takes only text, so the number is put in afterwards.
    field->SetTextInt(kDefaultGamePort);
    field->SetIsNumeric(true);
    return field;
}

// A game password field, the host's or a joiner's: drawn as stars, never copied, never in the
// language list, and refusing a character past the longest game password.
TextInputClass* AddPasswordField(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    TextInputClass* field = AddField(window, x, y, width, "", tooltip);
    field->SetIsTextSecret(true);
    field->SetMaxTextLength(kMaxGamePasswordLength + 1);
    return field;
}

// Shortens the shared helper of the same name, which the leading :: selects. It fixes the height
// to one bar, passes no right-click action and leaves the width to the helper with -1, so a
// neighbour has to be placed from GetRight().
ButtonClass* AddButton(ViewportClass* window, int x, int y, const char* text, ObjectCallback onClick,
                       const char* tooltip)
{
    return ::AddButton(window, x, y, -1, BarHeight(), text, onClick, nullptr, tooltip);
}

// A switch: a check box captioned "NO", its state set after.
ButtonClass* AddToggle(ViewportClass* window, int x, int y, bool on, ObjectCallback onClick, const char* tooltip)
{
    ButtonClass* toggle = AddButton(window, x, y, "NO", onClick, tooltip);
    toggle->SetToggleState(on);
    return toggle;
}

// The title box across the window's top with its caption.
void AddTitleBar(ViewportClass* window, const char* caption)
{
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    auto* box = new BoxClass();
    window->AddChild(box);
    // The box starts one bar below the window's upper edge and fills the width. In a window 250
    // high with a line height of 12, the bar is 16, the box starts at 234 and the caption at 237.
    box->SetParentAndRect(window, 0, height - BarHeight(), width, BarHeight());
    box->SetResizeMode(6);
    AddLabel(window, 11, height - LineHeight() - 1, caption);
}

// The earlier program's windows are of other sizes; the window keeps its top edge.
void ResizeKeepingTop(ViewportClass* window, int width, int height)
{
    // Positions count from the bottom, so a new height alone would move the top edge. This must
    // run before SetHeight, because GetTop still has to reflect the old height. A window at y 100
    // with height 400 has its top at 500; shrunk to 250 it moves to y 250 and the top stays at
    // 500.
    window->SetY(window->GetTop() - height);
    window->SetWidth(width);
    window->SetHeight(height);
}

// 2 to 10 in order; the first entry is the choice, so 2 is chosen.
void AddSeatChoices(PullDownSelectorClass* seats)
{
    for (int count = 2; count <= 10; ++count)
        seats->FindOrAddEntry(std::to_string(count).c_str());
}

// The join window's field for the recent IP selector.
PullDownSelectorClass* AddRecentIpSelector(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    auto* selector = new PullDownSelectorClass();
    window->AddChild(selector);
    selector->Setup(window, x, y, width, BarHeight(), RecentIpPullDownFunction);
    selector->SetName(tooltip);
    // Stored before the fill, because FillRecentIPSelector is given only the state and not the
    // selector. The state must exist by now, as it is dereferenced.
    GetWidgets().recentIPSelector = selector;
    FillRecentIPSelector(*gState);
    return selector;
}

TextInputClass* AddHostIpField(ViewportClass* window, int x, int y, int width, const char* tooltip)
{
    TextInputClass* field = AddField(window, x, y, width, "127.0.0.1", tooltip);
    // Enter in the address field runs the same action as the connect button. The field is kept
    // directly in the shared widgets, not in their hostJoin part, and ShowJoinGameByIpWindow and
    // KeepJoinedGameAddress write to it there.
    field->SetEnterFunction(JoinGameByIPFunction);
    GetWidgets().joinIpField = field;
    return field;
}

// Builds the compact join window from the top down, lowering y by one row each time. With a line
// height of 12 a row is 22: the address goes at 178, the buttons at 156, the recent selector at
// 134, its connect button at 112, then port at 90, password at 68 and name at 46. Adding a row
// pushes all later ones toward the bottom edge.
void BuildEarlierJoinWindow(ViewportClass* window)
{
    ResizeKeepingTop(window, 200, 250);
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    // Read after the resize; the old height would put every row in the wrong place.
    const int height = window->GetHeight();
    const int a = LineHeight();
    const int row = a + 10;
    AddTitleBar(window, "Network Connection Menu: Join");
    AddLabel(window, 11, height - 2 * a - 18, "Connect to Host", 3);
    int y = height - 3 * a - 36;
    AddLabel(window, 8, y + 2, "Host's IP:");
    AddHostIpField(window, 63, y, 120, "");
    y -= row;
    widgets.joinCancelButton = AddButton(window, 8, y, "Cancel", CancelJoinByIpFunction, "");
    widgets.joinButton =
        AddButton(window, widgets.joinCancelButton->GetRight() + 2, y, "Connect", JoinGameByIPFunction, "");
    y -= row;
    LabelClass* recent = AddLabel(window, 8, y + 2, "Recent IP:");
    // The sum is the label's left edge of 8, its text width and a gap of 8.
    AddRecentIpSelector(window, recent->GetTextPixelWidth() + 16, y, 100, "");
    y -= row;
    AddButton(window, 8, y, "Connect to Recent IP", ConnectToRecentIpFunction, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Port:");
    widgets.joinPortField = AddPortField(window, 36, y, 40, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Password:");
    widgets.joinPasswordField = AddPasswordField(window, 60, y, 90, "");
    // JoinGameByIPFunction takes the password from GetJoinGameFields() and does not look at this
    // control, so the typed text has to be carried over there; this key callback is the hook for
    // it.
    widgets.joinPasswordField->SetKeyFunction(StoreJoinPasswordFunction);
    y -= row;
    AddLabel(window, 8, y + 2, "Name:");
    PlayerClass local;
    CopyLocalPlayerEntry(*gState, local);
    // Shows the local player's name for information only: the field cannot be edited and no
    // pointer to it is kept.
    AddField(window, 45, y, 120, local.GetName(), "")->SetIsEditable(false);
}

// Builds the roomier join window at the size it already has. Rows are placed from the top, while
// the two buttons stay 10 above the bottom whatever the height. It fills the same shared fields as
// the compact version, so the functions that show the window need not know which one was built.
void BuildLaterJoinWindow(ViewportClass* window)
{
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    const int height = window->GetHeight();
    const int a = LineHeight();
    AddTitleBar(window, "Join a Game by IP Address");
    AddLabel(window, 11, height - 2 * a - 18, "Join a Game by IP Address", 3);

    int y = height - 3 * a - 36;
    AddLabel(window, 8, y + 2, "Host's IP:");
    AddHostIpField(window, 63, y, 190,
                   "If you are directly connecting to a game host, bypassing the game matching server, you can "
                   "enter the host's IP address here.");
    y -= a + 10;
    LabelClass* recent = AddLabel(window, 8, y + 2, "Select Recent IP:");
    AddRecentIpSelector(window, recent->GetTextPixelWidth() + 16, y, 80,
                        "Select recently connected IP addresses to connect to a game directly, bypassing the game "
                        "matching server.");
    // Computed afresh from the top. The recent selector was at height - 4a - 46, so this row is a
    // + 12 lower, 2 more than the usual step.
    y = height - 5 * a - 58;
    AddLabel(window, 8, y + 2, "Port:");
    widgets.joinPortField =
        AddPortField(window, 36, y, 40,
                     "If you are directly connecting to a game host, bypassing the game matching server, you can "
                     "enter the host's port here. The default port is 25710.");
    y -= a + 10;
    // The run of spaces leaves room for the password field, which covers x 60 to 150, so that the
    // remark appears to its right. Changing the font or the field's width means adjusting the
    // spaces.
    AddLabel(window, 8, y + 2, "Password:                                (may not be required)");
    widgets.joinPasswordField =
        AddPasswordField(window, 60, y, 90,
                         "If the game you care directly connecting to by IP has a password, enter the password "
                         "here. Games without a password need none.");
    widgets.joinPasswordField->SetKeyFunction(StoreJoinPasswordFunction);

    // Created before the connect button, whose position is read from this one's right edge.
    widgets.joinCancelButton = AddButton(window, 8, 10, "Cancel", CancelJoinByIpFunction,
                                         "Left-click this button to close this window without attempting to join a "
                                         "game.");
    widgets.joinButton = AddButton(
        window, widgets.joinCancelButton->GetRight() + 2, 10, "Connect to game host by IP!", JoinGameByIPFunction,
        "Left-click this button to join a game by connecting to it by the IP address entered above.");
}

// The "Your IP" field: wide enough for the longest address text, showing "?.?.?.?" until refreshed.
TextInputClass* AddYourIpField(ViewportClass* window, int x, int y)
{
    TextInputClass* field = AddField(window, x, y, -1, "000.000.000.00000", "");
    // Replaces the sample only after Setup has sized the field; passing this short text to
    // AddField would size the field for it instead.
    field->SetText("?.?.?.?");
    field->SetIsNumeric(true);
    field->SetIsEditable(false);
    return field;
}

// Builds the compact hosting window. It has no spectator switch and no override switch, so those
// two fields are not assigned here and code shared with the other layout must test them for null,
// as ShowHostGameWindow does for the spectator switch.
void BuildEarlierHostingWindow(ViewportClass* window)
{
    ResizeKeepingTop(window, 260, 250);
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    const int height = window->GetHeight();
    const int row = BarHeight() + 5;
    AddTitleBar(window, "Network Connection Menu: Host");
    AddLabel(window, 11, height - 2 * BarHeight() - 12, "Host", 3);

    int y = height - 2 * BarHeight() - 12 - row - 4;
    AddLabel(window, 8, y + 2, "Your IP:");
    widgets.yourIpField = AddYourIpField(window, 51, y);
    widgets.refreshIpButton =
        AddButton(window, widgets.yourIpField->GetRight() + 4, y, "Refresh", GetWanAddressFunction, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Port:");
    widgets.hostPortField = AddPortField(window, 38, y, 38, "");
    y -= row;
    LabelClass* advertise = AddLabel(window, 8, y + 2, "Advertise on Server?");
    widgets.advertiseToggle = AddToggle(window, advertise->GetRight() + 13, y, true, ToggleAdvertiseGameFunction, "");
    // The switch starts on but cannot be clicked. ShowHostGameWindow decides on each opening
    // whether it may be used.
    widgets.advertiseToggle->SetIsEnabled(false);
    y -= row;
    LabelClass* proxy = AddLabel(window, 8, y + 2, "Use proxy server?");
    widgets.proxyToggle = AddToggle(window, proxy->GetRight() + 13, y, false, UseProxyToggleFunction, "");
    y -= row;
    LabelClass* need = AddLabel(window, 8, y + 2, "Do I Need Proxy to Host?");
    // The earlier program has no proxy-need test: the button stays without function.
    widgets.proxyTestButton = AddButton(window, need->GetRight() + 6, y, "Test It", nullptr, "");
    // Kept so that ShowProxyTestOutcome can replace the text with a result.
    widgets.proxyTestNote = AddLabel(window, widgets.proxyTestButton->GetRight() + 6, y + 2, "Result:Not tested");
    y -= row;
    AddLabel(window, 8, y + 2, "Game name:");
    widgets.gameNameField = AddField(window, 65, y, window->GetWidth() - 74, "My Cleverly Named Game", "");
    y -= row;
    AddLabel(window, 8, y + 2, "Password:                                               (optional)");
    y -= row;
    widgets.hostPasswordField = AddPasswordField(window, 65, y, 130, "");
    y -= row;
    AddLabel(window, 8, y + 2, "Number of seats:");
    widgets.seatsSelector = new PullDownSelectorClass();
    window->AddChild(widgets.seatsSelector);
    // No callback is bound, so choosing an entry triggers nothing by itself.
    widgets.seatsSelector->Setup(window, 120, y, 25, BarHeight(), nullptr);
    AddSeatChoices(widgets.seatsSelector);

    widgets.hostCancelButton = AddButton(window, 8, 10, "Cancel", CancelHostGameFunction, "");
    widgets.hostButton = AddButton(window, widgets.hostCancelButton->GetRight() + 5, 10, "Host", HostGameFunction, "");
}

// Builds the full hosting window in two groups, the game's settings and the proxy options, with
// Cancel and Host fixed near the bottom. The window keeps its size. Rows step down by the bar
// height plus 7, and controls that depend on the lobby or the proxy test start disabled.
void BuildLaterHostingWindow(ViewportClass* window)
{
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    const int bar = BarHeight();
    const int row = bar + 7;
    AddTitleBar(window, "Game Hosting Menu");
    int y = height - 2 * bar - 12;
    AddLabel(window, 11, y, "Game Hosting Menu", 3);

    y -= row;
    AddLabel(window, 8, y + 2, "Game name:");
    widgets.gameNameField = AddField(window, 65, y, width - 74, "My Cleverly Named Game",
                                     "Enter the name to be displayed for your game on the server.");
    y -= row;
    AddLabel(window, 8, y + 2, "Password:                                               (optional)");
    widgets.hostPasswordField = AddPasswordField(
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
    widgets.hostPortField = AddPortField(window, 38, y, 38,
                                         "You can enter the port people will connect to you as. The default port "
                                         "for game hosting is 25710");
    y -= row;
    // As with the password label, the spaces hold the place of the address field and the Refresh
    // button, so the remark comes out to their right.
    AddLabel(window, 8, y + 2,
             "Your IP:                                                   (only used if not using "
             "server)");
    widgets.yourIpField = AddYourIpField(window, 51, y);
    widgets.refreshIpButton =
        AddButton(window, widgets.yourIpField->GetRight() + 4, y, "Refresh", GetWanAddressFunction,
                  "Left-click this button to find out the IP address others connect to.");
    y -= row;
    LabelClass* advertise = AddLabel(window, 8, y + 2, "Advertise your game on the server?");
    widgets.advertiseToggle =
        AddToggle(window, advertise->GetRight() + 13, y, true, ToggleAdvertiseGameFunction,
                  "Left-click this button to toggle whether your game will be advertised on the server.");
    widgets.advertiseToggle->SetIsEnabled(false);
    LabelClass* spectators = AddLabel(window, widgets.advertiseToggle->GetRight() + 20, y + 2, "Allow spectators?");
    // The starting state is provisional: ShowHostGameWindow sets it from the stored preference
    // each time the window opens. Unlike the other switches it stands at a fixed 85 from its
    // label's left edge, so a longer caption could run into it.
    widgets.spectatorsToggle =
        AddToggle(window, spectators->GetX() + 85, y, true, ToggleAllowSpectatorsFunction,
                  "Left-click this button to toggle whether non-player spectators are allowed to join your game.");

    // Ten more than the usual row step, which sets the proxy options apart from the settings
    // above.
    y -= bar + 17;
    AddLabel(window, 8, y + 2, "Proxy Server Options", 2);
    y -= row;
    // Read once and used for both the switch and the note, so the two agree. A result of 1 starts
    // the proxy switch off and every other value starts it on.
    const int result = gState->GetProxyTestResultType();
    LabelClass* proxy = AddLabel(window, 30, y + 2, "Use proxy server?");
    widgets.proxyToggle =
        AddToggle(window, proxy->GetRight() + 13, y, result != 1, UseProxyToggleFunction,
                  "A normal game connects the other players straight to you, which your firewall or router must "
                  "allow. A proxy game is relayed by the server instead. The tutorial (Learn about Proxy "
                  "Server...) explains when you need it.");
    // Stays disabled until EnableProxyControls allows it; ShowProxyTestOutcome changes only its on
    // or off state.
    widgets.proxyToggle->SetIsEnabled(false);
    widgets.proxyTutorialButton =
        AddButton(window, widgets.proxyToggle->GetRight() + 20, y, "Learn about Proxy Server...",
                  OpenProxyTutorialFunction, "Left-click this button to read about the proxy server in your browser.");
    y -= row;
    widgets.proxyTestButton =
        AddButton(window, 30, y, "Test if you can host without proxy...", RunProxyNeedTestFunction,
                  "Left-click this button to test (or re-test) if you are able to host a normal "
                  "game (without using the proxy server).");
    // Either EnableProxyControls or ShowProxyTestOutcome can enable this again.
    widgets.proxyTestButton->SetIsEnabled(false);
    y -= row;
    widgets.proxyTestNote = AddLabel(window, 30, y + 2, ProxyTestNoteText(result));
    y -= row;
    // C++ reserves the word override only in certain positions, so it is a valid variable name
    // here.
    LabelClass* override = AddLabel(window, 30, y + 2, "Override Proxy Test Suggestion? (not recommended)");
    widgets.overrideToggle =
        AddToggle(window, override->GetRight() + 13, y, gState->GetIsProxyTestOverride(), ProxyOverrideToggleFunction,
                  "If you believe the results of the proxy server need test were inaccurate, you can override "
                  "their suggestion by checking this box.");

    widgets.hostCancelButton =
        AddButton(window, 8, 10, "Cancel", CancelHostGameFunction,
                  "Left-click this button to close the Game Host Menu window without hosting a game.");
    widgets.hostButton =
        AddButton(window, widgets.hostCancelButton->GetRight() + 5, 10, "Host a game!", HostGameFunction,
                  "Left-click this button to start hosting a game based on the settings above.");
}

// Makes one window visible and hides the other, so the hosting and join windows are not open
// together. Either pointer may be null and is then skipped.
void ShowOnly(ViewportClass* shown, ViewportClass* hidden)
{
    if (shown != nullptr)
        shown->SetIsVisible(true);
    if (hidden != nullptr)
        hidden->SetIsVisible(false);
}

}  // namespace

// Picks the layout by edition and does nothing for a null window. Both layouts write to the same
// shared widget fields, so a later build replaces the pointers of an earlier one.
void BuildJoinByIpWindow(ViewportClass* window)
{
    if (window == nullptr)
        return;
    if (IsEarlierBuild())
        BuildEarlierJoinWindow(window);
    else
        BuildLaterJoinWindow(window);
}

void BuildGameHostingWindow(ViewportClass* window)
{
    if (window == nullptr)
        return;
    if (IsEarlierBuild())
        BuildEarlierHostingWindow(window);
    else
        BuildLaterHostingWindow(window);
}

// Opens the hosting window and brings its controls up to date, or refuses with a line in both logs
// when online play is not allowed. The state must exist. The window is shown before the local
// player is looked up, so a missing player still leaves it open, only without a fresh name and
// port.
void ShowHostGameWindow()
{
    StateWidgets& all = GetWidgets();
    HostJoinWidgets& widgets = all.hostJoin;
    ProgramState& program = gState->GetProgramState();
    if (!program.isOnlinePlayAllowed) {
        // The lobby's game buttons, "Host a game..." among them, go too.
        ShowLobbyGameButtons(false);
        WriteGameLog("You must update your version of Tavvik in order to play online.");
        WriteServerLog("You must update your version of Tavvik in order to play online.");
        SetNeedsRedraw();
        return;
    }
    ShowOnly(all.gameHostingWindow, all.joinByIpWindow);
    if (widgets.spectatorsToggle != nullptr)
        widgets.spectatorsToggle->SetToggleState(gState->GetIsAllowingSpectators());
    // Advertising needs both a lobby connection and a version not older than the server's. Only
    // whether the switch can be clicked is changed, not its on or off state.
    if (widgets.advertiseToggle != nullptr)
        widgets.advertiseToggle->SetIsEnabled(IsLobbyConnected() && !program.isVersionOlderThanServer);
    SetNeedsRedraw();
    GameClass& game = gState->GetGame();
    const int you = game.GetYourIdOnNetwork();
    // A negative index means that the local id has no player entry, so there is no name to build a
    // game name from.
    if (game.GetPlayerIndexFromId(you) < 0)
        return;
    if (game.GetIsOffline())
        SetSeatPosition(you, game.GetSeatOfPlayer(you));
    PlayerClass local;
    CopyLocalPlayerEntry(*gState, local);
    // Overwrites whatever was typed at the previous opening: a player called Ann gets "Ann's
    // Game".
    if (widgets.gameNameField != nullptr)
        widgets.gameNameField->SetText(std::string(local.GetName()) + "'s Game");
    if (widgets.hostPortField != nullptr)
        widgets.hostPortField->SetTextInt(game.GetPort());
}

// Opens the join window in place of the hosting window and prefills it with the game's current
// port and the first recent address.
void ShowJoinGameByIpWindow()
{
    StateWidgets& all = GetWidgets();
    ShowOnly(all.joinByIpWindow, all.gameHostingWindow);
    if (all.hostJoin.joinPortField != nullptr)
        all.hostJoin.joinPortField->SetTextInt(gState->GetGame().GetPort());
    // The order of the tests matters: both pointers first, then the count, and only then the first
    // entry's text. With no entries or an empty first one, the address field keeps what it holds.
    if (all.recentIPSelector != nullptr && all.joinIpField != nullptr && all.recentIPSelector->GetNumEntries() > 0 &&
        all.recentIPSelector->GetEntryName(0)[0] != '\0')
        all.joinIpField->SetText(all.recentIPSelector->GetEntryName(0));
    SetNeedsRedraw();
}

// Hides both windows without destroying them, so their fields keep their contents. It asks for no
// redraw itself.
void CloseHostJoinWindows()
{
    StateWidgets& widgets = GetWidgets();
    for (ViewportClass* window : {widgets.gameHostingWindow, widgets.joinByIpWindow})
        if (window != nullptr)
            window->SetIsVisible(false);
}

// Puts the address of a direct connection back into the join window's controls. It applies only
// while connected and in network mode 0, the mode that HostGameFunction sets for direct hosting;
// otherwise the controls stay as they are.
void KeepJoinedGameAddress()
{
    GameClass& game = gState->GetGame();
    if (!game.GetIsConnected() || game.GetNetworkMode() != 0)
        return;
    const NetClientGameClass& client = game.GetClient();
    // Connect mode 2 takes the game's LAN address and every other mode the client's WAN address.
    const char* used = client.GetConnectMode() == 2 ? game.GetLANIP() : client.GetWanIp();
    StateWidgets& widgets = GetWidgets();
    if (widgets.recentIPSelector != nullptr)
        widgets.recentIPSelector->SelectEntryByName(used);
    if (widgets.joinIpField != nullptr)
        widgets.joinIpField->SetText(used);
}

// Sets whether the proxy switch and the test button can be clicked, each on its own, and leaves
// the switch's on or off state alone. Controls not built yet are skipped.
void EnableProxyControls(bool toggle, bool testButton)
{
    HostJoinWidgets& hosting = GetWidgets().hostJoin;
    if (hosting.proxyToggle != nullptr)
        hosting.proxyToggle->SetIsEnabled(toggle);
    if (hosting.proxyTestButton != nullptr)
        hosting.proxyTestButton->SetIsEnabled(testButton);
}

// Shows the result of a proxy test. Success turns the proxy switch off and failure turns it on,
// with a note to match. The host button is enabled after either outcome, while the caller decides
// whether the test can be run again.
void ShowProxyTestOutcome(bool succeeded, bool isTestButtonEnabled)
{
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    if (widgets.proxyToggle != nullptr)
        widgets.proxyToggle->SetToggleState(!succeeded);
    if (widgets.proxyTestNote != nullptr)
        widgets.proxyTestNote->SetText(succeeded
                                           ? "Test Result: You are able to host a normal game (without proxy server)."
                                           : "Test Result: You cannot host games without the proxy server.");
    if (widgets.hostButton != nullptr)
        widgets.hostButton->SetIsEnabled(true);
    if (widgets.proxyTestButton != nullptr)
        widgets.proxyTestButton->SetIsEnabled(isTestButtonEnabled);
    SetNeedsRedraw();
}
