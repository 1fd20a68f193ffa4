// The hosting and joining actions of the Game Hosting Menu and the join window.
#include "screens/GameHostingActions.h"

#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/ScreenServices.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameServices.h"
#include "game/Seats.h"
#include "net/Addresses.h"
#include "net/Ports.h"
#include "prefs/Preferences.h"
#include "ui/InputServices.h"
#include "ui/MessageBox.h"

#include <cstdlib>

// Starts hosting or joining a game from settings held in two function-local statics, which are
// created on first use and shared by reference. Port and seat texts go through readers that fall
// back to a default instead of failing. Both actions stop when there is no state or a game is
// already connected. Hosting then clears the table, configures client and host alike and starts
// the host; joining checks the address, starts a solitaire game, connects and saves the address.
GameHostingFields& GetGameHostingFields()
{
    static GameHostingFields fields;
    return fields;
}

JoinGameFields& GetJoinGameFields()
{
    static JoinGameFields fields;
    return fields;
}

int ReadGamePortField(const std::string& text)
{
    // Five digits at most keep atoi within int range. "70000" passes this test but fails the range
    // check below, and so does "0"; both give the default port.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return kDefaultGamePort;
    const int port = std::atoi(text.c_str());
    return port >= 1 && port <= 65535 ? port : kDefaultGamePort;
}

int ReadSeatChoice(const std::string& text)
{
    // Two digits are enough for "10". "7" gives 7, while "1", "12", "x" and an empty text all end
    // as 2.
    const bool isNumber =
        !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
    const int seats = isNumber ? std::atoi(text.c_str()) : 0;
    return seats >= 2 && seats <= 10 ? seats : 2;
}

void HostGameFunction()
{
    if (gState == nullptr)
        return;
    const GameHostingFields& fields = GetGameHostingFields();
    GameClass& game = gState->GetGame();
    if (game.GetIsConnected()) {
        WriteGameLog("You must disconnect from your current game first before you can host another.");
        return;
    }
    // Least form: the outdated-version refusal arrives with the lobby's version check.
    LeaveGameAndResetTable();
    // The offline table's players leave with their zones and seats: a stale seat would hold the
    // id that the first joiner gets.
    game.GetAllDecks().Clear();
    game.ClearSeats();

    std::string wanIp = gState->GetWanIpText();
    if (wanIp.empty())
        wanIp = "127.0.0.1";
    std::string lanIp;
    if (GetLocalIpAddressString(lanIp))
        lanIp.clear();
    game.SetIsAllowingSpectators(gState->GetIsAllowingSpectators());
    game.SetIsHost(true);
    game.GetPlayerList().Clear();
    game.GetPlayerList().SetMaxNumEntries(10);
    game.GetHost().GetPlayerList().Clear();

    // The reader returns 1 to 65535 or the default port, so the narrowing loses nothing.
    const unsigned short port = static_cast<unsigned short>(ReadGamePortField(fields.port));
    NetClientGameClass& client = game.GetClient();
    NetHostGameClass& host = game.GetHost();
    client.SetWanIp(wanIp.c_str());
    client.SetLanIp(lanIp.c_str());
    client.SetPort(port);
    game.SetPort(port);
    // Must follow ClearSeats above, which would otherwise remove the seats set up here.
    SetNumberOfSeats(ReadSeatChoice(fields.seats));
    // The casts give both pointers the common base type, without which the braced list has no
    // single element type to deduce.
    for (NetClass* connection : {static_cast<NetClass*>(&client), static_cast<NetClass*>(&host)}) {
        // The host asks every incoming connection for the password; it is never written anywhere.
        connection->SetPassword(fields.password.c_str());
        connection->SetIsTestConnection(false);
    }
    host.SetWanIp(wanIp.c_str());
    host.SetLanIp(lanIp.c_str());
    host.SetPort(port);
    client.SetUseLoopback(true);
    // Least form: proxy games arrive with the lobby's relaying; hosting is always direct until then.
    game.SetNetworkMode(0);
    WriteGameLogString("You are hosting a regular game at " + wanIp + ":" + std::to_string(port) + "...");
    // Comes after addresses, port, password and network mode are set, so the host starts with its
    // full configuration.
    host.Start();
    SetMainWindowView(kGameTableView);
}

void JoinGameByIPFunction()
{
    if (gState == nullptr)
        return;
    const JoinGameFields& fields = GetJoinGameFields();
    GameClass& game = gState->GetGame();
    if (game.GetIsConnected()) {
        WriteGameLog(game.GetClient().GetIsAttemptingConnection()
                         ? "You are already attempting a connection. Please wait...."
                         : "You must disconnect from your current game first before you connect to another.");
        return;
    }
    if (!IsServerAddressText(fields.address.c_str())) {
        ShowOkMessage("That is not a valid IP addres.");
        // The local reference is const, so the stored address is cleared through the accessor.
        GetJoinGameFields().address.clear();
        return;
    }
    // Runs only after the address has passed, so a refused address leaves the present table alone.
    StartSolitaireGame();
    WriteGameLog("Attempting to connect to game.  Please wait....");
    WriteServerLog("Attempting to connect to game.  Please wait....");
    const std::string address = fields.address.empty() ? "127.0.0.1" : fields.address;
    JoinGame(fields.password.c_str(), address.c_str(), "", ReadGamePortField(fields.port));
    // The address is remembered without waiting for the outcome of the attempt, and an empty field
    // is remembered as 127.0.0.1.
    gState->AddRecentIP(address.c_str());
    SavePreferences();
}
