// The legacy program's lobby screens: its Connect to Server menu, its reloaded ban list and its
// game list colours.
#include "legacy/LegacyLobby.h"

#include "core/State.h"
#include "screens/lobby/HostJoinCallbacks.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ProgramActions.h"
#include "screens/ScreenWidgets.h"
#include "screens/lobby/ServerView.h"
#include "screens/StateSelectors.h"
#include "screens/StateWidgets.h"
#include "server/IPBans.h"
#include "server/LobbyActions.h"
#include "server/ServerLegacyOverrides.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Color.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"

// Lays the menu out from its top edge down, in a column at x 200. What must be enabled, shown or
// read later is stored in the server view's widgets or in the dialog fields.
void BuildLegacyConnectMenu(ViewportClass* menu)
{
    ServerViewWidgets& view = ServerWidgets();
    const int h = menu->GetHeight();
    const int a = PanelLineHeight();
    const int row = a + 10;
    int y = h - 2 * a - 4;
    AddLabel(menu, 11, y, "Connect to Server Menu", 3);
    y -= 2 * row;
    AddLabel(menu, 200, y + 2, "Connect to a server listed on the tracker:");
    view.connectButton = AddButton(menu, 430, y, -1, "Find server and connect", ConnectToLobbyServer, nullptr);
    y -= row;
    view.serverSelectLabel = AddLabel(menu, 200, y + 2, "Select server to join:");
    view.serverSelector = AddPullDown(menu, 320, y, 124, RecentIpPullDownFunction);
    // The selector and the connect button under it both start disabled, and this function does not
    // enable them; code that does so reaches them through the stored pointers.
    view.serverSelector->SetIsEnabled(false);
    y -= row;
    view.trackerConnectButton =
        AddButton(menu, 200, y, -1, "Connect to Server From Tracker", ConnectToSelectedServer, nullptr);
    view.trackerConnectButton->SetIsEnabled(false);
    y -= row;
    AddLabel(menu, 200, y + 2, "or");
    y -= row;
    AddLabel(menu, 200, y + 2, "Connect to a server by IP address:", 2);
    y -= row;
    DialogFieldWidgets& fields = GetWidgets().dialogFields;
    AddLabel(menu, 200, y + 2, "Server IP:");
    // The field opens with the first recent server address, and its callback is the one the button
    // below uses, so both ways of connecting run the same function.
    fields.serverAddress = AddTextInput(menu, 249, y, 100, gState->GetRecentServerIP(0), ConnectToServerByIpFunction);
    LabelClass* portLabel = AddLabel(menu, fields.serverAddress->GetRight() + 6, y + 2, "Port:");
    fields.serverPort = AddTextInput(menu, portLabel->GetX() + 25, y, 40, "25711", nullptr);
    fields.serverPort->SetIsNumeric(true);
    y -= row;
    view.ipConnectButton =
        AddButton(menu, 200, y, -1, "Connect to server from IP address", ConnectToServerByIpFunction, nullptr);
    y -= row;
    AddLabel(menu, 200, y + 2, "Recent Server IP:");
    PullDownSelectorClass* recent = AddPullDown(menu, 285, y, 90, RecentServerIpPullDownFunction);
    // The pointer must be stored before the fill call, which is handed only the state and not the
    // selector.
    GetWidgets().recentServerIPSelector = recent;
    FillRecentServerIPSelector(*gState);

    // Stands at a fixed place, not in the row order, and is hidden until something makes it
    // visible.
    view.updateButton = AddButton(menu, 380, 150, -1, "Your Tavvikard is not the latest. Update here...",
                                  UpdateProgramFunction, UpdateProgramFunction);
    view.updateButton->SetIsVisible(false);
}

void TakeReloadedBanList(IPBanRecordClass& bans)
{
    // Leaving here means that an empty record is neither sent, saved nor logged.
    if (bans.GetNumEntries() == 0)
        return;
    // Expired bans go before the save and the log, so both hold the shortened list. When none had
    // expired, the list is not sent.
    if (bans.UpdateExpiredBans() > 0)
        SendBanListToPeer();
    bans.Save();
    bans.PrintToServerLog();
}

// The order of the tests decides: a full game is black even when its checksum differs. A checksum
// of 0 counts as none, so 0 with sameChecksum false gives green, while 5 with sameChecksum false
// gives red.
ColorClass LegacyLobbyGameRowColor(bool full, bool sameChecksum, int checksum)
{
    if (full)
        return MakeColor(0.0f, 0.0f, 0.0f);
    if (checksum != 0 && !sameChecksum)
        return MakeColor(1.0f, 0.0f, 0.0f);
    return MakeColor(0.0f, 0.5f, 0.0f);
}

void InstallLegacyServer()
{
    // A field of the struct that is not named here keeps its default.
    SetServerLegacyOverrides({
        .loginTakesOverName = false,
        .showsPrivateChatInGameLog = false,
        .reportsListenerTraffic = false,
        .writesServerUserLog = false,
        .sealsAccountPassword = false,
    });
}
