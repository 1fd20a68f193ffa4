// The hosting and joining actions of the Game Hosting Menu and the join window.
#include "screens/lobby/GameHostingActions.h"

#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/Seats.h"
#include "net/Addresses.h"
#include "net/Ports.h"
#include "prefs/Preferences.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "server/Server.h"
#include "plugin/Plugin.h"
#include "server/LobbyActions.h"
#include "server/LobbyGames.h"
#include "server/LobbyLists.h"
#include "server/LobbyLink.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The seconds after a proxy-need test before another may start, and how long one takes at most.
constexpr int kProxyTestPauseSeconds = 90;
constexpr int kProxyTestSeconds = 30;

// Gives callers a string of their own, so what they read stays the same when later steps change
// the controls.
std::string TextOf(const ObjectClass* control)
{
    return control != nullptr ? control->GetText() : "";
}

bool IsOn(const ButtonClass* toggle)
{
    return toggle != nullptr && toggle->GetToggleState();
}

// The steps hosting and the proxy-need test share: the table is left, its players, zones and
// seats go, and the game host and client take the fields' port and password and the addresses.
// Returns the port.
unsigned short PrepareGameHost(const GameHostingFields& fields, const std::string& wanIp, bool isTest)
{
    GameClass& game = gState->GetGame();
    // Callers must finish their refusals before they come here, because from this step on the
    // current table is gone.
    LeaveGameAndResetTable();
    // The offline table's players leave with their zones and seats: a stale seat would hold the
    // id that the first joiner gets.
    game.GetAllDecks().Clear();
    game.ClearSeats();

    std::string lanIp;
    // A true result counts as failure here: whatever was written to lanIp is dropped and the LAN
    // address is passed on as empty text.
    if (GetLocalIpAddressString(lanIp))
        lanIp.clear();
    game.SetIsAllowingSpectators(gState->GetIsAllowingSpectators());
    game.SetIsHost(true);
    game.GetPlayerList().Clear();
    // Matches the highest seat count that ReadSeatChoice lets through.
    game.GetPlayerList().SetMaxNumEntries(10);
    game.GetHost().GetPlayerList().Clear();

    // The cast relies on callers having run RefuseImpossiblePort: the -1 of an out-of-range number
    // would turn into port 65535 here.
    const unsigned short port = static_cast<unsigned short>(ReadGamePortField(fields.port));
    NetClientGameClass& client = game.GetClient();
    NetHostGameClass& host = game.GetHost();
    client.SetWanIp(wanIp.c_str());
    client.SetLanIp(lanIp.c_str());
    client.SetPort(port);
    game.SetPort(port);
    // Comes after ClearSeats, which would otherwise take the new seats away again.
    SetNumberOfSeats(ReadSeatChoice(fields.seats));
    // A test host takes the lobby's tester without a password: the tester has none to give.
    const char* password = isTest ? "" : fields.password.c_str();
    // The client gets the same password as the host, so that this side's own connection matches
    // what the host asks for.
    for (NetClass* connection : {static_cast<NetClass*>(&client), static_cast<NetClass*>(&host)}) {
        // The host asks every incoming connection for the password; it is never written anywhere.
        connection->SetPassword(password);
        // Clears the mark on both ends, so that one left by an earlier test does not carry over
        // into a normal game. Only the host gets it back below, and only for a test.
        connection->SetIsTestConnection(false);
    }
    host.SetIsTestConnection(isTest);
    host.SetWanIp(wanIp.c_str());
    host.SetLanIp(lanIp.c_str());
    host.SetPort(port);
    // This side's client reaches its own host inside the machine, not by way of the WAN address
    // set above.
    client.SetUseLoopback(true);
    return port;
}

}  // namespace

GameHostingFields ReadGameHostingFields()
{
    GameHostingFields fields;
    const HostJoinWidgets& widgets = GetWidgets().hostJoin;
    fields.name = TextOf(widgets.gameNameField);
    fields.password = TextOf(widgets.hostPasswordField);
    // Entry 0 is read as the pull-down's current choice. An empty list has no entry 0, so the
    // default "2" of the fields stays.
    if (widgets.seatsSelector != nullptr && widgets.seatsSelector->GetNumEntries() > 0)
        fields.seats = widgets.seatsSelector->GetEntryName(0);
    fields.port = TextOf(widgets.hostPortField);
    fields.isAdvertised = IsOn(widgets.advertiseToggle);
    // Kept apart from the switch's state because a disabled switch can still be on; the hosting
    // actions advertise a game only when both are true.
    fields.isAdvertiseEnabled = widgets.advertiseToggle != nullptr && widgets.advertiseToggle->GetIsEnabled();
    fields.isUsingProxy = IsOn(widgets.proxyToggle);
    return fields;
}

JoinGameFields ReadJoinGameFields()
{
    JoinGameFields fields;
    const StateWidgets& widgets = GetWidgets();
    fields.address = TextOf(widgets.joinIpField);
    fields.port = TextOf(widgets.hostJoin.joinPortField);
    fields.password = TextOf(widgets.hostJoin.joinPasswordField);
    return fields;
}

bool RefuseOverlongPassword(const std::string& password)
{
    // Counts bytes, not letters: 13 pass and 14 are refused, and a letter that takes two bytes in
    // UTF-8 counts twice.
    if (password.size() <= static_cast<size_t>(kMaxGamePasswordLength))
        return false;
    const std::string text = "A game password may have at most " + std::to_string(kMaxGamePasswordLength) +
                             " characters. Please enter a shorter one.";
    ShowOkMessage(text.c_str());
    return true;
}

int ReadGamePortField(const std::string& text)
{
    return ReadPortText(text, kDefaultGamePort);
}

bool RefuseImpossiblePort(const std::string& text)
{
    // Text without a number passes, since it reads as the default port. "70000" reads as -1 and is
    // refused.
    if (ReadGamePortField(text) >= 1)
        return false;
    ShowOkMessage(kPortOutOfRangeText);
    return true;
}

int ReadSeatChoice(const std::string& text)
{
    // One or two plain digits are accepted, so atoi meets no sign, space or overflow. The length
    // is limited first, which makes "010" no number here.
    const bool isNumber =
        !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
    const int seats = isNumber ? std::atoi(text.c_str()) : 0;
    // "10" gives 10, while "1", "12" and the 0 of unreadable text all fall back to 2.
    return seats >= 2 && seats <= 10 ? seats : 2;
}

// Checks first, then resets the table, stores the listing and starts either a regular or a proxy
// game. The connection, password and port refusals return before anything has changed, so the
// player keeps the current table; the refusal of an outdated program starts a solitaire game
// instead.
void HostGameFunction()
{
    const GameHostingFields fields = ReadGameHostingFields();
    GameClass& game = gState->GetGame();
    if (game.GetIsConnected()) {
        WriteGameLog("You must disconnect from your current game first before you can host another.");
        return;
    }
    if (RefuseOverlongPassword(fields.password) || RefuseImpossiblePort(fields.port))
        return;
    // The version matters only while the lobby is connected; without it an outdated program can
    // still host a regular game.
    if (gState->GetProgramState().isVersionOlderThanServer && IsLobbyConnected()) {
        const std::string line =
            std::string("Your version of Tavvikard is out of date. Please update from ") + kProjectWebSite + ".";
        WriteServerLogString(line);
        WriteGameLogString(line);
        StartSolitaireGame();
        return;
    }
    std::string wanIp = gState->GetWanIpText();
    // With no WAN address known, the loopback address stands in, and the log line below then shows
    // 127.0.0.1.
    if (wanIp.empty())
        wanIp = "127.0.0.1";
    const unsigned short port = PrepareGameHost(fields, wanIp, false);
    HostedGameListing listing;
    listing.name = fields.name;
    listing.password = fields.password;
    listing.maxPlayers = ReadSeatChoice(fields.seats);
    // A switch that is on but disabled does not advertise the game.
    listing.isAdvertised = fields.isAdvertised && fields.isAdvertiseEnabled;
    // Stored before the host starts or the proxy request goes out, so the listing already
    // describes this game when either happens.
    SetHostedGameListing(listing);
    // With the proxy switch on but no lobby connection, the game is hosted as a regular one. Only
    // that other branch starts the host here; the proxy branch leaves the next step to the lobby
    // server.
    if (fields.isUsingProxy && IsLobbyConnected()) {
        game.SetNetworkMode(1);
        WriteGameLog("You are hosting a proxy game, so you must remain connected to the server.");
        RequestProxyGame(fields);
    } else {
        game.SetNetworkMode(0);
        WriteGameLogString("You are hosting a regular game at " + wanIp + ":" + std::to_string(port) + "...");
        game.GetHost().Start();
    }
    SetMainWindowView(kGameTableView);
}

// Repeats the lobby and version tests of HostGameFunction, because the function can also be called
// on its own. It takes the game's spectator setting as it stands, so PrepareGameHost must have run
// for the current choice to count.
void RequestProxyGame(const GameHostingFields& fields)
{
    if (!IsLobbyConnected())
        return;
    if (gState->GetProgramState().isVersionOlderThanServer) {
        WriteServerLog("You need to update your version of Tavvikard before you can play.");
        WriteGameLog("You need to update your version of Tavvikard before you can play.");
        StartSolitaireGame();
        return;
    }
    if (ViewportClass* window = GetWidgets().gameHostingWindow)
        window->SetIsVisible(false);
    // The window is already closed at this point; a game that is not advertised ends here without
    // a request.
    if (!fields.isAdvertised || !fields.isAdvertiseEnabled)
        return;
    ServerClass& server = gState->GetServer();
    GameClass& game = gState->GetGame();
    // Takes this client's earlier entry out first, so that the list does not keep an old game
    // beside the new request.
    RemoveGameOfCreator(server.GetYourClientId());
    GameInfoClass entry;
    entry.SetSpectatorsAllowed(game.GetIsAllowingSpectators());
    entry.SetName(fields.name);
    entry.SetPassword(fields.password.c_str());
    entry.SetPluginName(gState->GetPluginNameText());
    entry.SetMaxPlayers(ReadSeatChoice(fields.seats));
    entry.SetCreatorServerId(server.GetYourClientId());
    entry.SetCreatorPluginCheckSum(gState->GetPlugin()->GetChecksum());
    entry.SetPort(ReadGamePortField(fields.port));
    // The game takes its port from the entry, so the two agree. The narrowing needs a port that
    // RefuseImpossiblePort has let through.
    game.SetPort(static_cast<unsigned short>(entry.GetPort()));
    entry.SetType(1);
    entry.SetId(-1);
    game.SetNetworkMode(1);
    server.RequestProxyGame(entry);
}

// Reads the fields once, tests them and only then leaves the table for the connection attempt. A
// bad address also empties its field, while a refused password or port leaves the typed text to be
// corrected.
void JoinGameByIPFunction()
{
    const JoinGameFields fields = ReadJoinGameFields();
    GameClass& game = gState->GetGame();
    // The connected flag also covers an attempt still under way, so the client's own flag picks
    // which of the two messages fits.
    if (game.GetIsConnected()) {
        WriteGameLog(game.GetClient().GetIsAttemptingConnection()
                         ? "You are already attempting a connection. Please wait...."
                         : "You must disconnect from your current game first before you connect to another.");
        return;
    }
    if (!IsServerAddressText(fields.address.c_str())) {
        ShowOkMessage("That is not a valid IP addres.");
        if (TextInputClass* field = GetWidgets().joinIpField)
            field->SetText("");
        return;
    }
    if (RefuseOverlongPassword(fields.password) || RefuseImpossiblePort(fields.port))
        return;
    // Runs after the last refusal, because it replaces the current table.
    StartSolitaireGame();
    WriteGameLog("Attempting to connect to game.  Please wait....");
    WriteServerLog("Attempting to connect to game.  Please wait....");
    // An empty address that has passed the test above means this computer.
    const std::string address = fields.address.empty() ? "127.0.0.1" : fields.address;
    JoinGame(fields.password.c_str(), address.c_str(), "", ReadGamePortField(fields.port));
    // The address actually used is remembered, so an empty field adds 127.0.0.1. No result of the
    // join is looked at: a failed attempt is listed and saved too.
    gState->AddRecentIP(address.c_str());
    SavePreferences();
}

// Tests the port, the lobby, the game connection and the pause in that order, so one message at
// most is shown. After that it sets up the same game host as a normal game, marked as a test, and
// starts it.
void RunProxyNeedTestFunction()
{
    GameClass& game = gState->GetGame();
    if (RefuseImpossiblePort(ReadGameHostingFields().port))
        return;
    if (!IsLobbyConnected()) {
        ShowOkMessage("Before you can test if you can host a normal game without using the proxy server, you must "
                      "first connect to the server.");
        return;
    }
    if (game.GetIsConnected()) {
        ShowOkMessage("Before you can test if you can host a normal game without using the proxy server, you must "
                      "first disconnect from your current game.");
        return;
    }
    const int now = static_cast<int>(std::time(nullptr));
    const int last = gState->GetLastProxyTestTime();
    // A negative time means that no test has been run. With last = 1000, a click at 1030 is
    // refused with 90 - 30 = 60 seconds to wait, and one at 1090 goes through.
    if (last >= 0 && now - last < kProxyTestPauseSeconds) {
        // snprintf cuts the message at the buffer's end, so a longer wording needs a larger
        // buffer.
        char text[400];
        std::snprintf(text, sizeof text,
                      "You recently performed a test to see if you can host without using the proxy server. Please "
                      "wait another %i seconds if you want to perform another test. Before performing another test, "
                      "make sure your firewall and router are set to allow Tavvikard's networking ports.",
                      kProxyTestPauseSeconds - (now - last));
        ShowOkMessage(text);
        return;
    }
    HostJoinWidgets& widgets = GetWidgets().hostJoin;
    if (widgets.proxyTestButton != nullptr)
        widgets.proxyTestButton->SetIsEnabled(false);
    // Stored before the address is looked up, so an attempt that ends for want of an address is
    // recorded as well.
    gState->SetLastProxyTestTime(now);

    // Two sources are tried: the address text in the state, then the one the local client holds.
    // If neither reads as an address there is nothing for the lobby server to reach, and the test
    // is reported as failed.
    std::string wanIp = gState->GetWanIpText();
    if (!IsServerAddressText(wanIp.c_str()))
        wanIp = gState->GetLocalClient().GetWanIp();
    if (!IsServerAddressText(wanIp.c_str())) {
        WriteServerLogString(std::string("Unable to do a proper proxy test because your WAN IP could not be "
                                         "determined. Email ") +
                             kSupportEmailAddress + " about it.");
        HostProxyTestFailure();
        return;
    }
    if (widgets.proxyTestNote != nullptr)
        widgets.proxyTestNote->SetText("Testing.... The test could take up to " + std::to_string(kProxyTestSeconds) +
                                       " seconds...");
    // The test occupies the same game host that hosting would set up, so the host button is off
    // while it runs.
    if (widgets.hostButton != nullptr)
        widgets.hostButton->SetIsEnabled(false);
    // The fields are read again here; their port was tested at the top, and the password is left
    // out because of the test flag.
    const unsigned short port = PrepareGameHost(ReadGameHostingFields(), wanIp, true);
    // Mode 0 is the regular mode, since the test is about hosting without the proxy.
    game.SetNetworkMode(0);
    NetHostGameClass& host = game.GetHost();
    WriteServerLogString("Testing your ability to host on " + std::string(host.GetWanIp()) + " (" + host.GetLanIp() +
                         ") on port " + std::to_string(port) + "...");
    host.Start();
}
