// The user-side actions of the lobby.
#include "server/LobbyActions.h"

#include "core/CoreHooks.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "net/Addresses.h"
#include "net/Ports.h"
#include "server/LobbyLink.h"
#include "server/OperatorFiles.h"
#include "server/Server.h"
#include "server/ServerHooks.h"
#include "ui/draw/Redraw.h"
#include "ui/sound/Sound.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kMaxLobbyUsers = 500;

// The lobby's actions' own state: the user chosen in the player list and the whisper partner.
struct LobbyActionState
{
    int selectedUser = -1;
    int whisperTarget = -1;
    std::string whisperLabel;
};

LobbyActionState& Actions()
{
    static LobbyActionState state;
    return state;
}

// The list that knows the lobby's users best: the listener's on the server, the members elsewhere.
ClientRecordClass& KnownUsers(ServerClass& server)
{
    return server.GetIsHost() ? server.GetListenerClientList() : server.GetClientList();
}

// The IP of the connection a listener client came on; empty when it has none.
std::string ConnectionIp(const ClientClass& client)
{
    std::string ip;
    if (!client.GetSystemAddress().IsUnassigned())
        NetClass::GetAddressIp(client.GetSystemAddress(), ip);
    return ip;
}

}  // namespace

LobbyActionHooks gLobbyActionHooks;

void StartHostingServer(int port)
{
    ServerClass& server = gState->GetServer();
    if (server.GetListener().IsConnected())
        return;
    // Without its login key the lobby does not open, and no port with it: the server log says why
    // in one line, and the server's window stays as a failed start leaves it.
    if (!server.GetListener().ReadyLoginKey()) {
        gServerHooks.SwitchLobbyPanels(true);
        gServerHooks.ShowLobbyConnectionWidgets(false);
        gCoreHooks.SetMainWindowView(kLobbyView);
        return;
    }
    char today[16] = {};
    GetDateText(today);
    gState->SetLastBanExpiryDate(today);
    // The legacy program has no load test: neither bot settings nor a bot list.
    const bool hasBots = GetEditionTraits().hasBots;
    if (hasBots)
        gLobbyActionHooks.ReadBotSettings();
    server.GetAccounts().Load();
    if (hasBots && gState->GetIsRunningBots()) {
        server.GetBotList().Load();
        server.SetBotTestStartTime(GetLoopClock().GetTicks() / 1000);
        server.SetBotNextAnalysisTime(server.GetBotAnalysisTime());
    }

    server.SetPort(static_cast<unsigned short>(port));
    server.SetIsHost(true);
    if (Sound* sound = gState->GetSound())
        sound->SetIsHostingLobbyServer(true);
    server.SetNetworkMode(0);
    server.GetListenerClientList().Clear();
    // A new server run: its own player, the first admitted, has the operator's id again.
    server.GetListenerClientList().SetEntryCounter(0);
    server.GetClientList().Clear();
    NetHostServerClass& listener = server.GetListener();
    listener.SetMaxConnections(kMaxLobbyUsers);
    RefreshLobbyPlayerList();
    RefreshGameListSpreadsheet();

    server.GetLobbyClient().SetUseLoopback(true);
    server.GetLobbyClient().SetPort(static_cast<unsigned short>(port));
    listener.SetPort(static_cast<unsigned short>(port));

    // The listener learns no WAN address of its own: the one the program last heard of, else
    // this machine's LAN address, is where players find the server.
    std::string address = listener.GetWanIp();
    if (address.empty())
        address = gState->GetWanIpText();
    if (address.empty() && GetLocalIpAddressString(address))
        address = "127.0.0.1";
    WriteServerLogString("You are hosting at " + address + ":" + std::to_string(port) + "...");
    NoteOpenPrivateFolder();

    listener.Start();
    gCoreHooks.SetMainWindowView(kLobbyView);
}

void ConnectLobbyClient(const char* wanIp, const char* lanIp, int port)
{
    gState->GetGame().SetIsHost(false);
    NetClientServerClass& client = gState->GetServer().GetLobbyClient();
    client.SetWanIp(wanIp);
    client.SetLanIp(lanIp);
    client.SetPort(static_cast<unsigned short>(port));
    client.SetUseLoopback(false);
    client.Start();
}

namespace {

// True (with the line in the server log) while the lobby client is busy with a server. It is
// still attempting while it has no client id from the server.
bool IsLobbyClientBusy()
{
    ServerClass& server = gState->GetServer();
    if (!server.GetLobbyClient().IsConnected())
        return false;
    if (server.GetYourClientId() < 0)
        WriteServerLog("You are already attempting a connection. Please wait....");
    else
        WriteServerLog("You are already connected to a server. You must disconnect to join another.");
    SetNeedsRedraw();
    return true;
}

}  // namespace

void ConnectToServerByIP(const char* address, const char* portText)
{
    if (IsLobbyClientBusy())
        return;
    const int port = ReadPortText(portText != nullptr ? portText : "", kLobbyFallbackPort);
    if (port < 1) {
        WriteServerLog(kPortOutOfRangeText);
        SetNeedsRedraw();
        return;
    }
    gState->AddRecentServerIP(address);
    if (gState->GetRecentServerIPs().GetCount() > 0) {
        WriteServerLog("Attempting to connect to server...");
        ConnectLobbyClient(gState->GetRecentServerIP(0), "", port);
    }
    gLobbyActionHooks.SavePreferences();
}

void ConnectToListedServer(const char* wanIp, const char* lanIp, int port)
{
    if (IsLobbyClientBusy())
        return;
    WriteServerLog("Attempting to connect to server...");
    ConnectLobbyClient(wanIp, lanIp, port);
}

void DisconnectFromProxyGame()
{
    GameClass& game = gState->GetGame();
    ServerClass& server = gState->GetServer();
    if (IsConnectedProxyGame(game)) {
        LeaveGameAndResetTable();
        WriteProxyGameLeftLines();
    }
    // The lobby server's own player leaving closes the server: a listener left without him would
    // refuse everyone as not ready.
    if (server.GetIsHost()) {
        CloseLobbyServer();
        return;
    }
    if (!server.IsActive())
        return;
    // No pause before leaving: the disconnection notice follows what was sent before, so the
    // server hears this user's leave first.
    std::string payload;
    AppendIntLine(payload, server.GetYourClientId());
    server.GetLobbyClient().SendStringMessageString(payload, ID_SERVER_PLAYER_REMOVE_TO_HOST);
    LeaveLobby();
}

namespace {

// Tells every client of the running listener that the server closes.
void TellClientsServerCloses()
{
    ServerClass& server = gState->GetServer();
    // The empty text goes with its terminating zero: a message of no text is dropped as broken.
    server.GetListener().ServerToClientsSendGeneric("", 1, GENERICSERVERCLOSESERVER, server.GetYourClientId(),
                                                    server.GetClientList().GetYourId(), true);
}

}  // namespace

void CloseLobbyServer()
{
    ServerClass& server = gState->GetServer();
    NetHostServerClass& listener = server.GetListener();
    if (listener.IsConnected()) {
        TellClientsServerCloses();
        // The peer's notices follow the close to every client; the port is free after it.
        listener.Disconnect();
    }
    server.SetIsHost(false);
    if (Sound* sound = gState->GetSound())
        sound->SetIsHostingLobbyServer(false);
    // A close the operator chose is no silence for the relaunch watchdog.
    server.GetLobbyClient().SetLastTrafficTime(-1);
    LeaveLobby();
}

void LoseOwnLobbyPlayer()
{
    if (gState->GetServer().GetListener().IsConnected())
        TellClientsServerCloses();
    // The last traffic stays: the silence since then is what wakes the watchdog.
    LeaveLobby();
}

void DisconnectFromProxyGameAction()
{
    DisconnectFromProxyGame();
}

void LeaveLobby()
{
    GameClass& game = gState->GetGame();
    ServerClass& server = gState->GetServer();
    if (IsConnectedProxyGame(game)) {
        ResetToOfflineGame();
        WriteProxyGameLeftLines();
    }
    server.GetLobbyClient().Disconnect();
    ClearLobbyState();
    ClearWhisperTarget();
    server.SetNetworkMode(0);
    WriteServerLog("You are now disconnected from the server.");
    gServerHooks.SwitchLobbyPanels(true);
    gLobbyActionHooks.SetServerStatusLine(0);
    SetNeedsRedraw();
}

void ClearLobbyState()
{
    ServerClass& server = gState->GetServer();
    server.GetListenerClientList().Clear();
    server.GetClientList().Clear();
    server.GetGameList().Clear();
    RefreshLobbyPlayerList();
    RefreshGameListSpreadsheet();
    gServerHooks.ShowLobbyConnectionWidgets(false);
    // The proxy-need test runs without a lobby; the proxy switch needs one.
    gServerHooks.EnableProxyControls(false, true);
}

void SendBanListToPeer()
{
    ServerClass& server = gState->GetServer();
    if (!server.GetIsHost() || !server.IsActive())
        return;
    WriteServerLog("Updating the ban list...");
    server.GetListener().PutBanListInPeer();
    SetNeedsRedraw();
}

namespace {

const char* BanSpan(int days, bool forLogLine)
{
    if (days == 1)
        return forLogLine ? " for 1 day." : "for 1 day";
    if (days == 7)
        return forLogLine ? " for 7 days." : "for 7 days";
    return forLogLine ? " permanently." : "permanently";
}

}  // namespace

void IssueBan(int bannerId, int bannedId, const char* ip, int days, const char* name)
{
    ServerClass& server = gState->GetServer();
    if (!server.IsActive())
        return;
    ClientRecordClass& users = KnownUsers(server);
    if (users.FindIndexById(bannerId) < 0)
        return;
    const std::string banner = users.GetNameById(bannerId);
    const std::string banned = name != nullptr ? name : "";
    const std::string address = ip != nullptr ? ip : "";

    if (!server.GetIsHost()) {
        // The server carries the ban out and logs it; this side only asks.
        std::string payload;
        AppendIntLine(payload, bannerId);
        AppendIntLine(payload, bannedId);
        AppendIntLine(payload, days);
        server.GetLobbyClient().SendStringMessageString(payload, ID_NETWORK_BAN_PLAYER);
        return;
    }

    WriteServerLogString(banner + " has banned " + banned + " at " + address + BanSpan(days, true));
    char today[16] = {};
    GetDateText(today);
    IPBanClass ban;
    ban.SetIP(address.c_str());
    ban.SetName(banned.c_str());
    ban.SetDuration(days);
    ban.SetDate(today);
    ban.SetBanner(banner.c_str());
    server.WriteActivityLog(kActivityBan, bannerId,
                            (banner + " has banned " + banned + " (IP:" + address + ") " + BanSpan(days, false)).c_str());
    server.GetListener().AddToBanList(address.c_str());
    server.GetBanList().AddOrReplace(ban);
    server.GetBanList().Save();
    SendBanListToPeer();
}

void BanUser(int clientId, int days)
{
    ServerClass& server = gState->GetServer();
    ClientRecordClass& users = KnownUsers(server);
    const ClientClass* user = users.GetEntry(users.FindIndexById(clientId));
    if (user == nullptr)
        return;
    // The server bans the address the user's connection comes from, never the one his entry
    // claims; a client's request names only the id and the server finds the address itself.
    const std::string ip = server.GetIsHost() ? ConnectionIp(*user) : std::string(user->GetWanIp());
    const std::string name = user->GetName();
    IssueBan(server.GetYourClientId(), clientId, ip.c_str(), days, name.c_str());
    BootUser(clientId);
}

void BootUser(int clientId)
{
    ServerClass& server = gState->GetServer();
    if (clientId == server.GetClientList().GetYourId()) {
        DisconnectFromProxyGameAction();
        return;
    }
    if (!server.GetIsHost()) {
        std::string payload;
        AppendIntLine(payload, clientId);
        server.GetLobbyClient().SendStringMessageString(payload, ID_SERVER_PLAYER_REMOVE_TO_HOST);
        return;
    }
    ClientRecordClass& connected = server.GetListenerClientList();
    const int index = connected.FindIndexById(clientId);
    if (index >= 0) {
        WriteServerLogString(std::string(connected.GetEntry(index)->GetName()) + " has been booted from the server.");
        // Leaves like any departure: his game goes from every list, then the user (kinds 5 and 4).
        server.GetListener().RemoveClient(clientId);
    } else {
        server.RemoveDepartedClient(clientId);
        WriteServerLog("Unknown player left...");
    }
    RefreshLobbyPlayerList();
    SetNeedsRedraw();
}

void SelectLobbyUser(int clientId)
{
    Actions().selectedUser = clientId;
}

int GetSelectedLobbyUser()
{
    return Actions().selectedUser;
}

void BanSelectedUser(int days)
{
    BanUser(Actions().selectedUser, days);
}

void BanForOneDayFunction()
{
    BanSelectedUser(1);
}

void BanForSevenDaysFunction()
{
    BanSelectedUser(7);
}

void BanPermanentlyFunction()
{
    BanSelectedUser(0);
}

void BootSelectedUserFunction()
{
    BootUser(Actions().selectedUser);
}

void WhisperToSelectedUserFunction()
{
    SetWhisperTarget(Actions().selectedUser);
}

void ToggleIgnoreSelectedUserFunction()
{
    ServerClass& server = gState->GetServer();
    const int selected = Actions().selectedUser;
    if (selected < 0 || selected == server.GetYourClientId())
        return;
    server.ToggleIgnore(selected);
    SetNeedsRedraw();
}

int FindIgnoredNameIndex(const char* name)
{
    return gState->GetServer().GetIgnoreList().FindIndexByName(name);
}

void SetWhisperTarget(int clientId)
{
    ClientRecordClass& members = gState->GetServer().GetClientList();
    const int index = members.FindIndexById(clientId);
    if (index < 0) {
        ClearWhisperTarget();
        return;
    }
    LobbyActionState& actions = Actions();
    actions.whisperTarget = clientId;
    actions.whisperLabel = std::string("(to ") + members.GetEntry(index)->GetName() + "): ";
    gServerHooks.RefreshWhisperWidgets();
    SetNeedsRedraw();
}

void ClearWhisperTarget()
{
    LobbyActionState& actions = Actions();
    if (actions.whisperTarget == -1)
        return;
    actions.whisperTarget = -1;
    actions.whisperLabel.clear();
    gServerHooks.RefreshWhisperWidgets();
    SetNeedsRedraw();
}

int GetWhisperTarget()
{
    return Actions().whisperTarget;
}

const std::string& GetWhisperLabelText()
{
    return Actions().whisperLabel;
}

bool ApplyWhisperCommand(const std::string& typed)
{
    size_t cut = 0;
    for (const std::string command : {"/whisper ", "/tell ", "/w ", "/t "}) {
        if (typed.rfind(command, 0) == 0) {
            cut = command.size();
            break;
        }
    }
    if (cut == 0)
        return false;
    const std::string rest = typed.substr(cut);
    if (Actions().whisperTarget != -1)
        return true;
    if (rest.empty())
        return false;
    ClientRecordClass& members = gState->GetServer().GetClientList();
    for (int i = 0; i < members.GetNumEntries(); ++i) {
        if (rest == members.GetEntry(i)->GetName()) {
            SetWhisperTarget(members.GetEntry(i)->GetId());
            return true;
        }
    }
    return false;
}

void HostProxyTestFailure()
{
    std::printf("HostProxyTestFailure...\n");
    gState->SetProxyTestResultType(2);
    GameClass& game = gState->GetGame();
    gServerHooks.ShowProxyTestOutcome(false, IsLobbyConnected() && !game.GetHost().IsConnected());
    game.GetHost().SetDisconnectPending(true);
    gState->GetServer().SetProxyRelayFlag(false);
    WriteServerLog("The proxy need test completed and you need to use the proxy server to host with your "
                   "current network settings.");
}

void WriteProxyGameLeftLines()
{
    WriteGameLog("You have been disconnected from your proxy game.");
    WriteGameLog("Proxy games require each player in that game to remain on the server while playing.");
    WriteGameLog("You may resume your autosaved game when all players reconnect.");
}

bool IsConnectedProxyGame(GameClass& game)
{
    return game.GetNetworkMode() == 1 && game.GetIsConnected();
}
