// The server view: its parts, the Connect to Server menu and the height rules.
#include "screens/lobby/ServerView.h"

#include "core/Edition.h"
#include "core/Files.h"
#include "core/State.h"
#include "net/Addresses.h"
#include "platform/Launch.h"
#include "prefs/Preferences.h"
#include "screens/lobby/HostJoinCallbacks.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/lobby/LobbyListPanels.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ProgramActions.h"
#include "screens/ScreenWidgets.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/lobby/ServerLogPanel.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "server/LobbyActions.h"
#include "server/ServerHooks.h"
#include "server/ServerListRecord.h"
#include "ui/draw/Redraw.h"
#include "screens/StateSelectors.h"
#include "ui/widgets/TextField.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Builds the server view, keeps the heights of its parts in step and carries out the connect
// menu's actions. The top part holds the lobby columns and the connect menu over the same area,
// with SwitchLobbyPanels choosing between them; the bottom part is the server log, and a split bar
// divides the two. Building runs from the root inward and stores the handles in ServerWidgets()
// and GetWidgets(), which the height rules and callbacks read later. InstallServerViewHooks enters
// these functions and those of the neighbouring panels in gServerHooks.
constexpr const char* kUpdaterProgram = "Tavvikard Updater.exe";

constexpr const char* kShowAdvanced = "Show advanced settings (not recommended)";
constexpr const char* kHideAdvanced = "Hide advanced settings (recommended)";

constexpr const char* kConnectTooltip =
    "Left-click this button to join the game matching server. The game matching server lets you find people to "
    "play, lets you host games, and lets you use proxy server to host a game if you can't host a normal game.";
constexpr const char* kAdvancedTooltip =
    "Left-click this button to toggle the visibility of advanced server connection settings. The only reason you "
    "would need to do this is if you are connecting to a game matching server directly instead of using the regular "
    "server tracker by clicking the button above.";
constexpr const char* kIpFieldTooltip =
    "Enter the IP address of the game matching server to connect to that server directly. Note that this is NOT how "
    "you directly connect to a game. (Connect to a game in the main menu.) Most people should just be using the "
    "\"Connect to the game matching server!\" button above.";
constexpr const char* kPortFieldTooltip =
    "Enter a port of a game matching server to connect to that server directly. Note that this is NOT how you "
    "directly connect to a game. (Connect to a game in the main menu.) Most people should just be using the "
    "\"Connect to the game matching server!\" button above.";
constexpr const char* kRecentTooltip =
    "Use this pulldown menu to select a recent IP address of a game matching server to connect to that server "
    "directly. Note that this is NOT how you directly connect to a game. (Connect to a game in the main menu.) Most "
    "people should just be using the \"Connect to the game matching server!\" button above.";
constexpr const char* kIpConnectTooltip =
    "Left-click this button to connect to a specific game matching server by its IP address. This option is only "
    "for advanced users. Most people will just connect to the regular game server by left-clicking the \"Connect "
    "to game matching server!\" button above. Note that this is NOT how you directly connect to a game. (Connect "
    "to a game in the main menu.)";

// The view's viewport (V): the root's parent.
int ViewHeight()
{
    // Read from the root panel, which BuildServerView makes as high as its parent; 0 while there
    // is no root.
    const ViewportClass* root = ServerWidgets().root;
    return root != nullptr ? root->GetHeight() : 0;
}

// Lines of the log for a log field this high, the nearest whole number (halves up).
int WholeServerLogLines(int fieldHeight)
{
    const TextFieldClass* log = GetWidgets().serverLogField;
    const int line = log != nullptr ? log->GetLineHeight() : PanelLineHeight();
    // Protects the division below from a line height of 0.
    if (line <= 0)
        return 0;
    // With lines of 14, a field of 158 gives 156 / 14 = 11.14 and so 11 lines, while 163 gives
    // exactly 11.5 and so 12. The cast to double is needed, since an integer division would drop
    // the fraction before the rounding.
    return static_cast<int>(std::floor(static_cast<double>(fieldHeight - 2) / line + 0.5));
}

int ServerLogLineHeight()
{
    // Uses the same fallback as WholeServerLogLines, so that a line count multiplied by this
    // height fits together even without a log field.
    const TextFieldClass* log = GetWidgets().serverLogField;
    return log != nullptr ? log->GetLineHeight() : PanelLineHeight();
}

void SetHeightOf(ViewportClass* viewport, int height)
{
    // Parts that have not been built are skipped, so the height rules can go through all of them
    // without checks of their own.
    if (viewport != nullptr)
        viewport->SetHeightKeepingTops(height);
}

// The IP field, the port field and their labels in one row at y.
void AddAddressRow(ViewportClass* menu, int y, ObjectClass** advanced)
{
    // Fills slots 0 to 3 of the advanced array; BuildLaterConnectMenu fills 4 to 7.
    // RefreshAdvancedServerSettingsButton shows and hides a widget only through its slot.
    DialogFieldWidgets& fields = GetWidgets().dialogFields;
    LabelClass* ipLabel = AddLabel(menu, 430, y + 2, "Server IP:");
    // Starts with the most recent address, index 0 of the list, and uses the same callback as the
    // connect button below it.
    fields.serverAddress = AddTextInput(menu, 479, y, 100, gState->GetRecentServerIP(0), ConnectToServerByIpFunction,
                                        HelpText(kIpFieldTooltip));
    // Placed from the right edge of the address field, which therefore has to exist first.
    LabelClass* portLabel = AddLabel(menu, fields.serverAddress->GetRight() + 6, y + 2, "Port:");
    fields.serverPort = AddTextInput(menu, portLabel->GetX() + 25, y, 40, "25711", nullptr, HelpText(kPortFieldTooltip));
    fields.serverPort->SetIsNumeric(true);
    advanced[0] = ipLabel;
    advanced[1] = fields.serverAddress;
    advanced[2] = portLabel;
    advanced[3] = fields.serverPort;
}

PullDownSelectorClass* AddRecentServerSelector(ViewportClass* menu, int y)
{
    PullDownSelectorClass* recent = AddPullDown(menu, 515, y, 90, RecentServerIpPullDownFunction, HelpText(kRecentTooltip));
    // Stored before the fill, because FillRecentServerIPSelector is handed the state and not the
    // selector.
    GetWidgets().recentServerIPSelector = recent;
    FillRecentServerIPSelector(*gState);
    return recent;
}

void BuildLaterConnectMenu(ViewportClass* menu)
{
    ServerViewWidgets& view = ServerWidgets();
    // Rows are measured down from the menu's top edge. For a line height of 14 and a menu of 308,
    // the connect button is at 164, the advanced button at 93, the address row at 72, the recent
    // row at 51 and the last button at 30.
    const int h = menu->GetHeight();
    const int a = PanelLineHeight();
    const int row = a + 7;

    LabelClass* title = AddLabel(menu, 11, h - 2 * a - 4, "Connect to Server Menu", 3);
    TextInputClass* spare = AddTextInput(menu, title->GetRight(), h - 2 * a - 4, 100, "", nullptr);
    spare->SetIsVisible(false);

    const int connectY = h - 7 * a - 46;
    view.connectButton = AddButton(menu, 200, connectY, 320, 20, "Connect to the game matching server!",
                                   ConnectToLobbyServer, nullptr, kConnectTooltip);
    view.connectButton->SetFontKind(3);
    // This label and the pull-down share the row of the connect button, which spans x 200 to 520
    // and would cover the label at 430; they start hidden.
    view.serverSelectLabel = AddLabel(menu, 430, connectY + 2, "Select server to join:");
    view.serverSelectLabel->SetIsVisible(false);
    view.serverSelector = AddPullDown(menu, 528, connectY, 124, RecentIpPullDownFunction);
    view.serverSelector->SetIsVisible(false);
    view.serverSelector->SetIsEnabled(false);
    view.trackerConnectButton =
        AddButton(menu, 430, connectY - row, -1, "Connect to Server From Tracker", ConnectToSelectedServer, nullptr);
    view.trackerConnectButton->SetIsVisible(false);
    view.trackerConnectButton->SetIsEnabled(false);

    const int advancedY = h - 8 * a - 103;
    view.advancedButton = AddButton(menu, 200, advancedY, -1, kShowAdvanced, ToggleAdvancedServerSettingsFunction,
                                    ToggleAdvancedServerSettingsFunction, kAdvancedTooltip);
    // A pointer into the view's own array, so filling the slots here fills the handles that the
    // refresh goes through.
    ObjectClass** advanced = view.advanced;
    advanced[4] = AddLabel(menu, 426, advancedY + 2, "Connect to a server by IP address:", 2);
    AddAddressRow(menu, advancedY - row, advanced);
    advanced[5] = AddLabel(menu, 430, advancedY - 2 * row + 2, "Recent Server IP:");
    advanced[6] = AddRecentServerSelector(menu, advancedY - 2 * row);
    // h - 11 * a - 124 is the same as advancedY - 3 * row, one row below the recent addresses. A
    // change to advancedY or row has to be carried over here by hand.
    view.ipConnectButton = AddButton(menu, 430, h - 11 * a - 124, -1, "Connect to server from IP address",
                                     ConnectToServerByIpFunction, nullptr, kIpConnectTooltip);
    // Held twice: under its own name and as a slot, so that it disappears with the other advanced
    // widgets.
    advanced[7] = view.ipConnectButton;

    view.updateButton = AddButton(menu, 380, 170, -1, "Your Tavvikard is not the latest. Update here...",
                                  UpdateProgramFunction, UpdateProgramFunction);
    // Hidden until ShowServerUpdateButton is called.
    view.updateButton->SetIsVisible(false);
    // Comes last because it needs the button and all the slots; it sets the caption and the
    // visibility from the stored flag.
    RefreshAdvancedServerSettingsButton(gState->GetIsAdvancedServer());
}

}  // namespace

int ServerTopHeightAtBuild()
{
    // Fourteen rows of a text line plus 8 pixels: a line height of 14 gives 14 * 22 = 308.
    return 14 * (PanelLineHeight() + 4 + 4);
}

void BuildServerView(ViewportClass* parent)
{
    if (parent == nullptr)
        return;
    ServerViewWidgets& view = ServerWidgets();
    // Drops the handles of an earlier build before new ones are stored, so no pointer to a widget
    // of that build stays behind. The widgets themselves are not deleted here.
    view = ServerViewWidgets{};
    view.root = AddPanel(parent, 0, 0, parent->GetWidth(), parent->GetHeight(), 7);
    view.root->SetDrawsBackground(false);
    BuildServerViewParts(view.root);
    // Runs after the parts are built, when the fields it links exist.
    LinkServerConnectTabOrder();
}

void BuildServerViewParts(ViewportClass* root)
{
    ServerViewWidgets& view = ServerWidgets();
    const int width = root->GetWidth();
    const int height = root->GetHeight();
    // The top part gets its full height only if the view has room, and 4 pixels stay free for the
    // split bar. With a wanted height of 308, a view of 700 gives 308 on top and 388 for the log;
    // a view of 200 gives 196 and 0.
    const int top = std::min(ServerTopHeightAtBuild(), std::max(0, height - 4));
    view.topPart = AddPanel(root, 0, height - top, width, top, 6, true);
    view.topPart->SetDrawsBackground(false);
    BuildServerTopPart(view.topPart);
    view.bottomPart = AddPanel(root, 0, 0, width, std::max(0, height - top - 4), 7);
    view.bottomPart->SetKeepsTopDistance(false);
    BuildServerLogPanel(view.bottomPart);
    // Added after both parts because it is given the two it divides.
    view.splitBar = AddResizeBar(root, view.topPart, view.bottomPart, 0);
}

void BuildServerTopPart(ViewportClass* topPart)
{
    ServerViewWidgets& view = ServerWidgets();
    BuildLobbyColumns(topPart);
    // Covers the same area as the lobby columns, which start hidden, so the menu is what shows
    // first.
    view.connectMenu = AddPanel(topPart, 0, 0, topPart->GetWidth(), topPart->GetHeight(), 6);
    view.connectMenu->SetKeepsTopDistance(false);
    // SwitchLobbyPanels looks for the panel under this handle and not in ServerWidgets().
    GetWidgets().connectPanel = view.connectMenu;
    BuildConnectToServerMenu(view.connectMenu);
}

void BuildLobbyColumns(ViewportClass* topPart)
{
    ServerViewWidgets& view = ServerWidgets();
    const int width = topPart->GetWidth();
    const int height = topPart->GetHeight();
    view.lobbyColumns = AddPanel(topPart, 0, 0, width, height, 6);
    view.lobbyColumns->SetKeepsTopDistance(false);
    view.lobbyColumns->SetIsVisible(false);
    GetWidgets().lobbyPanel = view.lobbyColumns;
    view.playerInfoColumn = AddPanel(view.lobbyColumns, 0, 0, 130, height, 4);
    view.playerInfoColumn->SetKeepsTopDistance(false);
    BuildPlayerInfoPanel(view.playerInfoColumn);
    view.playerListColumn = AddPanel(view.lobbyColumns, 134, 0, 200, height, 4);
    view.playerListColumn->SetKeepsTopDistance(false);
    BuildPlayerListPanel(view.playerListColumn);
    // The first two columns are 130 and 200 wide with gaps of 4, which puts this one at 338. It
    // takes the rest: 662 in a part of 1000, and 0 when the part is narrower than 338.
    view.gameListColumn = AddPanel(view.lobbyColumns, 338, 0, std::max(0, width - 338), height, 7);
    view.gameListColumn->SetKeepsTopDistance(false);
    BuildGameListPanel(view.gameListColumn);
    // Each bar joins two neighbouring columns and is added once all three exist.
    view.columnBars[0] = AddResizeBar(view.lobbyColumns, view.playerInfoColumn, view.playerListColumn, 1);
    view.columnBars[1] = AddResizeBar(view.lobbyColumns, view.playerListColumn, view.gameListColumn, 1);
}

void BuildConnectToServerMenu(ViewportClass* menu)
{
    // An override replaces the whole menu. BuildLaterConnectMenu then does not run, and the
    // handles it would have set keep their null from the reset in BuildServerView.
    if (const auto build = GetScreensLegacyOverrides().buildConnectMenu)
        build(menu);
    else
        BuildLaterConnectMenu(menu);
}

void SwitchLobbyPanels(bool connect)
{
    // The two panels get opposite values, so one of them shows at a time. Either may be missing,
    // and the other is still switched.
    StateWidgets& widgets = GetWidgets();
    if (widgets.lobbyPanel != nullptr)
        widgets.lobbyPanel->SetIsVisible(!connect);
    if (widgets.connectPanel != nullptr)
        widgets.connectPanel->SetIsVisible(connect);
    SetNeedsRedraw();
}

void RefreshAdvancedServerSettingsButton(bool on)
{
    ServerViewWidgets& view = ServerWidgets();
    // The legacy program's menu shows every row and has no switch.
    if (view.advancedButton == nullptr)
        return;
    view.advancedButton->SetText(on ? kHideAdvanced : kShowAdvanced);
    // Empty slots are skipped, so a menu may fill only some of them.
    for (ObjectClass* widget : view.advanced)
        if (widget != nullptr)
            widget->SetIsVisible(on);
}

void ToggleAdvancedServerSettingsFunction()
{
    // The state is changed first and then read back for the refresh, which keeps the flag and the
    // widgets in agreement.
    gState->SetIsAdvancedServer(!gState->GetIsAdvancedServer());
    RefreshAdvancedServerSettingsButton(gState->GetIsAdvancedServer());
    SetNeedsRedraw();
}

// ---- Heights ----

void SetServerTopHeight(int height)
{
    // Gives the top part and all that spans its height the same new value. The Fit functions take
    // no height, so each one is called after its own column has been resized.
    ServerViewWidgets& view = ServerWidgets();
    SetHeightOf(view.topPart, height);
    SetHeightOf(view.gameListColumn, height);
    SetHeightOf(view.connectMenu, height);
    SetHeightOf(view.playerInfoColumn, height);
    FitPlayerInfoColumn();
    SetHeightOf(view.playerListColumn, height);
    FitPlayerListColumn();
    SetHeightOf(view.lobbyColumns, height);
    FitGameListColumn();
}

void SetServerLogHeight(int height)
{
    ServerViewWidgets& view = ServerWidgets();
    SetHeightOf(view.bottomPart, height);
    // Resizing the panel is not enough: the log field and the input row inside it are placed again
    // for the same height.
    FitServerLogPanel(height);
}

void ResetServerViewSplit()
{
    ServerViewWidgets& view = ServerWidgets();
    if (view.topPart == nullptr || view.bottomPart == nullptr)
        return;
    // Closes the log and gives the top part everything but the 4 pixels of the split bar. A view
    // of 700 ends with a top part of 696 at y 4.
    SetServerTopHeight(ViewHeight() - 4);
    SetServerLogHeight(0);
    view.topPart->SetY(4);
    view.bottomPart->SetY(0);
}

void FixServerViewHeights()
{
    ServerViewWidgets& view = ServerWidgets();
    TextFieldClass* log = GetWidgets().serverLogField;
    if (view.topPart == nullptr || view.bottomPart == nullptr || log == nullptr)
        return;
    const int viewHeight = ViewHeight();
    // A closed log has height 0 and stays closed; rounding it to whole lines would open it again
    // by the height of its header and input.
    if (view.bottomPart->GetHeight() > 0) {
        const int lines = WholeServerLogLines(log->GetHeight());
        // Rounds the panel so that the log shows whole lines. With lines of 14, the log at y 22
        // and a field of 163, 12 lines need 168 + 22 + 14 + 6 = 210. In a view of 700 the top part
        // then gets 486 and starts at y 214.
        const int bottom = lines * ServerLogLineHeight() + log->GetY() + PanelLineHeight() + 6;
        SetServerLogHeight(bottom);
        SetServerTopHeight(viewHeight - view.bottomPart->GetHeight() - 4);
        view.topPart->SetY(bottom + 4);
        view.bottomPart->SetY(0);
    }
    // Both heights are read again after the rounding. In a view of 200 a log panel of 210 fails
    // the test below, and the split falls back to a closed log.
    const int top = view.topPart->GetHeight();
    const int bottom = view.bottomPart->GetHeight();
    if (!(bottom >= 0 && top >= 0 && top <= viewHeight - 4 && bottom < viewHeight - 4))
        ResetServerViewSplit();
}

bool ServerViewHeightsNeedFix()
{
    const ServerViewWidgets& view = ServerWidgets();
    const TextFieldClass* log = GetWidgets().serverLogField;
    // Without these widgets FixServerViewHeights does nothing either, so no fix is asked for. This
    // function only reads and changes no height.
    if (view.topPart == nullptr || view.bottomPart == nullptr || log == nullptr)
        return false;
    const int a = PanelLineHeight();
    const int top = view.topPart->GetHeight();
    const int bottom = view.bottomPart->GetHeight();
    if (top + bottom + a + 8 != gState->GetScreenHeight())
        return true;
    return bottom != WholeServerLogLines(log->GetHeight()) * ServerLogLineHeight() + 3 * a + 4;
}

// ---- The menu's actions ----

void ConnectToSelectedServer()
{
    const ServerViewWidgets& view = ServerWidgets();
    if (view.serverSelector == nullptr || view.serverSelector->GetNumEntries() == 0)
        return;
    // The entry at index 0 counts as the chosen one. It is looked up again by name, so of two
    // servers with equal names the first in the list is used, and a name no longer listed connects
    // to nothing.
    const std::string chosen = view.serverSelector->GetEntryName(0);
    ServerListRecordClass& servers = gState->GetServerList();
    for (int i = 0; i < servers.GetNumEntries(); ++i) {
        const ServerListEntryClass* entry = servers.GetEntry(i);
        if (chosen == entry->GetName()) {
            ConnectToListedServer(entry->GetWanIp(), entry->GetLanIp(), entry->GetPort());
            return;
        }
    }
}

void StoreServerAddressFromField()
{
    const TextInputClass* field = GetWidgets().dialogFields.serverAddress;
    if (field == nullptr)
        return;
    // The list in the state is changed first, and the pull-down is then refilled from it.
    gState->AddRecentServerIP(field->GetText());
    FillRecentServerIPSelector(*gState);
}

void ConnectToServerByIpFunction()
{
    const DialogFieldWidgets& fields = GetWidgets().dialogFields;
    if (fields.serverAddress == nullptr)
        return;
    // The address is remembered before the attempt to connect, so it is in the recent list
    // whatever comes of the attempt.
    StoreServerAddressFromField();
    const std::string address = fields.serverAddress->GetText();
    // A menu without a port field passes an empty port; a missing address field has already ended
    // the function.
    const std::string port = fields.serverPort != nullptr ? fields.serverPort->GetText() : "";
    ConnectToServerByIP(address.c_str(), port.c_str());
}

void RecentServerIpPullDownFunction()
{
    StateWidgets& widgets = GetWidgets();
    PullDownSelectorClass* recent = widgets.recentServerIPSelector;
    if (recent == nullptr || recent->GetNumEntries() == 0)
        return;
    // The selector's order is taken into the state first, which makes index 0 the address just
    // picked when it is read for the field. Picking fills in the address and does not connect.
    ReadRecentServerIPsFromSelector(*gState);
    if (widgets.dialogFields.serverAddress != nullptr)
        widgets.dialogFields.serverAddress->SetText(gState->GetRecentServerIP(0));
    SavePreferences();
    SetNeedsRedraw();
}

void UpdateProgramFunction()
{
    // The updater is looked for by its relative name, that is in the current working folder. The
    // downloads page opens only when it is not there.
    if (FileExists(kUpdaterProgram))
        PlatformStartProgramInWorkFolder(kUpdaterProgram);
    else
        OpenFileOrUrl(kDownloadsPage);
}

void ShowServerUpdateButton()
{
    if (ButtonClass* button = ServerWidgets().updateButton)
        button->SetIsVisible(true);
    SetNeedsRedraw();
}

void ShowLobbyNotice(const char* text)
{
    // A null text empties the line. Nothing is kept for later, so a notice that arrives before the
    // label exists is not shown afterwards.
    if (LabelClass* label = GetWidgets().lobbyLists.noticeLabel)
        label->SetText(text != nullptr ? text : "");
    SetNeedsRedraw();
}

void ShowLobbyConnectionWidgets(bool connected)
{
    // Changes only the menu bar's disconnect button and activity mark; exchanging the lobby for
    // the connect menu is the separate task of SwitchLobbyPanels.
    StateWidgets& widgets = GetWidgets();
    MainMenuWidgets& bar = widgets.mainMenuBar;
    if (bar.serverDisconnectButton != nullptr)
        bar.serverDisconnectButton->SetIsVisible(connected);
    if (bar.serverActivityMark != nullptr)
        bar.serverActivityMark->SetIsVisible(connected);
    SetNeedsRedraw();
}

void InstallServerViewHooks()
{
    // Plain assignments, so a second call changes nothing. The hooks defined in this file look up
    // their widgets when called and skip missing ones, which allows installing them before the
    // view is built.
    gServerHooks.SwitchLobbyPanels = SwitchLobbyPanels;
    gServerHooks.ShowLobbyConnectionWidgets = ShowLobbyConnectionWidgets;
    gServerHooks.SpinServerActivityIndicator = SpinServerActivityIndicator;
    gServerHooks.ShowLobbyNotice = ShowLobbyNotice;
    gServerHooks.ShowServerUpdateButton = ShowServerUpdateButton;
    gServerHooks.RefreshWhisperWidgets = RefreshWhisperWidgets;
    gServerHooks.EnableProxyControls = EnableProxyControls;
    gServerHooks.ShowProxyTestOutcome = ShowProxyTestOutcome;

    // Several hooks here have a different name from the function behind them, such as
    // RefreshLobbyPlayerList and RefreshPlayerListRows; search for both when changing one.
    gServerHooks.RefreshLobbyPlayerList = RefreshPlayerListRows;
    gServerHooks.RefreshGameListSpreadsheet = RefreshGameListRows;
    gServerHooks.RefreshGameListButtons = RefreshGameListButtonStates;
    gServerHooks.ShowLobbyGameButtons = ShowGameListButtons;
    gServerHooks.ClearSelectedLobbyPlayer = ClearSelectedLobbyPlayer;
    gServerHooks.ClearGameListSelection = ClearGameListSelection;
}
