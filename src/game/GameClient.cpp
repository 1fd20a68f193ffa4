// NetClientGameClass: this program's connection to a game host.
#include "game/GameClient.h"

#include "core/CoreHooks.h"
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "net/Addresses.h"
#include "net/Ports.h"
#include "net/ProgramMessage.h"
#include "ui/draw/Redraw.h"

#include <cstdio>
#include <cstring>

// Keeps this side's session with a game host, from the first connection attempt to the return to
// the offline table. CheckForMessages drains the peer's packets and sends each down its path: an
// accepted connection leads to SendJoinRequest, a failed one to TryNextAddress. The session counts
// as made only later, when AddOrUpdatePlayer meets the local player's own entry and calls
// OnConnectionSuccess. These paths share mTimer and mLastTrafficTime, set to -1 when an attempt or
// connection ends, and mIsAttemptingConnection.
NetClientGameClass::NetClientGameClass()
{
    SetPort(kDefaultGamePort);
    SetIsGame(true);
}

int NetClientGameClass::Start()
{
    const int result = NetClientClass::Start();
    // The peer is looked for only after the base Start has run, and there may be none. The opener
    // captures nothing and asks Game() at each call, so it keeps no pointer to this client.
    if (mPeer != nullptr)
        mPeer->SetSpoolOpener(
            [](const SystemAddress&, const unsigned char* head, size_t headLength, size_t totalLength) {
                return Game().OpenIncomingFile(head, headLength, totalLength);
            });
    return result;
}

bool NetClientGameClass::IsConnected()
{
    GameClass& game = Game();
    if (game.GetNetworkMode() == 1) {
        // An id of -1 means no current game, so it is ruled out before the lobby lookup. Network
        // mode 1 never looks at the peer, and a mode other than 0 or 1 counts as not connected.
        const int gameId = game.GetCurrentGameIdOnGameServer();
        return gGameHooks.IsLobbyConnected() && gameId != -1 && gGameHooks.GetLobbyGameCreatorId(gameId) != -1;
    }
    return game.GetNetworkMode() == 0 && NetClientClass::IsConnected();
}

int NetClientGameClass::CheckForMessages()
{
    // The packets are ours: a handler may end the peer, and the loop then stops.
    while (std::unique_ptr<Packet> packet = ReceivePacket()) {
        const unsigned char id = GetPacketId(packet.get());
        switch (id) {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            TakeServerAddress(packet.get());
            if (GetIsProxyTest() && GetGameLegacyOverrides().testsProxies) {
                // Reaching the requester's host is the whole test.
                EndProxyTest(true);
                break;
            }
            {
                std::string ip;
                GetAddressIp(mOwnExternalAddress, ip);
                gState->GetLocalPlayer().SetWanIp(ip);
            }
            SendJoinRequest();
            break;
        case ID_CONNECTION_ATTEMPT_FAILED:
            TryNextAddress();
            break;
        case ID_ALREADY_CONNECTED:
            Log("NetClientGameClass ID_ALREADY_CONNECTED\n");
            break;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            if (GetIsProxyTest() && GetGameLegacyOverrides().testsProxies) {
                EndProxyTest(false);
                break;
            }
            // A full host answers nothing more: the attempt has failed.
            NetClientClass::Disconnect();
            OnConnectionFailure();
            StartSolitaireGame();
            break;
        case ID_DISCONNECTION_NOTIFICATION:
            // Only a mark: packets queued behind the notice are still handled, and the table is
            // reset once, after the loop.
            mDisconnectPending = true;
            break;
        case ID_CONNECTION_LOST:
            // Unlike the host's goodbye, a lost connection is handled on the spot. The peer goes
            // last, after the table and the timers are settled.
            LeaveGameAndResetTable();
            LogToGameLog("You have been disconnected.");
            mTimer = -1;
            mLastTrafficTime = -1;
            DestroyPeer(0);
            break;
        case ID_CONNECTION_BANNED:
            if (GetIsProxyTest() && GetGameLegacyOverrides().testsProxies) {
                EndProxyTest(false);
                break;
            }
            BannedConnection(packet.get());
            break;
        case ID_INVALID_PASSWORD:
            // A test brings no password; a host that wants one still ends the test, or the
            // server's queue would wait on it.
            if (GetIsProxyTest() && GetGameLegacyOverrides().testsProxies) {
                EndProxyTest(false);
                break;
            }
            LogToGameLog("Connection attempt failed because of incorrect password.");
            mIsAttemptingConnection = false;
            LeaveGameAndResetTable();
            break;
        case ID_DOWNLOAD_PROGRESS:
            std::printf("ID_DOWNLOAD_PROGRESS\n");
            break;
        case ID_REMOTE_DISCONNECTION_NOTIFICATION:
        case ID_REMOTE_CONNECTION_LOST:
        case ID_REMOTE_NEW_INCOMING_CONNECTION:
            std::printf("remote connection event %d\n", id);
            break;
        default:
            if (IsProgramMessageId(id))
                DispatchMessage(packet.get());
            else
                LogNumber("Client got unknown message!!", id);
            break;
        }
    }
    std::fflush(stdout);
    // The zone messages of the batch ask for their images together.
    Game().GetAllDecks().RequestMarkedZoneCardImages();
    if (mDisconnectPending) {
        // Cleared before the notice, so the next call does not reset the table again.
        // DisconnectNotice does not read its packet, which is why null will do.
        mDisconnectPending = false;
        DisconnectNotice(nullptr);
    }
    // A proxy game's messages come through the lobby connection, which redraws for them.
    if (mPeer != nullptr)
        SetNeedsRedraw();
    return 0;
}

void NetClientGameClass::TryNextAddress()
{
    // Mode 1 may go on to the LAN address and mode 2 to loopback; otherwise the attempt ends. With
    // equal LAN and WAN addresses, a retry in mode 1 would only knock at the same door, so it
    // fails at once.
    const bool lanDiffers = !IsEqualNoCase(mLanIp.c_str(), mWanIp.c_str());
    if (GetIsProxyTest() && GetGameLegacyOverrides().testsProxies) {
        // A test reaches only the address the requester's connection came from: a LAN or
        // loopback try would reach the server's own neighbours, not the requester.
        EndProxyTest(false);
        return;
    }
    // The shortest dotted IPv4 address has seven characters, four digits and three dots, so the
    // size test drops an empty or cut-off LAN address.
    if (GetGameLegacyOverrides().triesLocalAddresses && mConnectMode == 1 && mLanIp.size() > 6 && lanDiffers) {
        ConnectWithLANiP();
        return;
    }
    if (GetGameLegacyOverrides().triesLocalAddresses && mConnectMode == 2 && mLanIp != "127.0.0.1") {
        ConnectWithLoopbackIP();
        return;
    }
    NetClientClass::Disconnect();
    OnConnectionFailure();
}

void NetClientGameClass::EndProxyTest(bool reached)
{
    // The connection (or what is left of the attempt) goes; a reached host is no failure.
    Disconnect();
    mTimer = -1;
    mLastTrafficTime = -1;
    mIsAttemptingConnection = false;
    SetIsProxyTest(false);
    // The hook comes last, so it finds the test mode and the attempt flag already cleared. The
    // text is the same for both outcomes; only reached tells them apart.
    gGameHooks.FinishProxyTest(reached, "completed");
}

void NetClientGameClass::DoClientGameHandler(const Packet* packet)
{
    if (IsOtherProgramMessage(packet, ID_JOIN_DENIED)) {
        // The host is the other program, which refused the join request it could not read: the
        // table goes back to the offline game without waiting for the connection to time out.
        LogToGameLog(OtherProgramLine("The game's host runs ").c_str());
        ResetToOfflineGame();
        return;
    }
    const unsigned char id = GetPacketId(packet);
    if (id == ID_NETWORK_CLIENT_DEPARTURE) {
        std::string name;
        if (!DecodeProgramMessageText(packet, name))
            return;
        PlayerRecordClass& players = Game().GetPlayerList();
        const int index = players.FindIndexByName(name.c_str());
        // The message carries a name, but ids decide whether it is the local player who goes. An
        // unknown name gives index -1, which stops the test before GetEntry and takes the other
        // branch.
        if (index >= 0 && players.GetEntry(index)->GetId() == players.GetYourId()) {
            LeaveGameAndResetTable();
        } else {
            RemovePlayerByMessage(packet);
        }
        SetNeedsRedraw();
    } else if (id == ID_JOIN_DENIED) {
        std::string reason;
        if (!DecodeProgramMessageText(packet, reason))
            return;
        mIsAttemptingConnection = false;
        Log(reason.c_str());
        StartSolitaireGame();
    } else if (id == ID_PROXY_GENERIC_RELAY || id == ID_GENERIC) {
        Game().ReceiveGameMessage(*packet);
    } else {
        std::printf("Undefined DoClientGameHandler:%d\n", ProgramMessageIdToWire(id));
    }
}

void NetClientGameClass::Log(const char* text)
{
    LogToGameLog(text);
}

void NetClientGameClass::LogToGameLog(const char* text)
{
    WriteGameLog(text);
    SetNeedsRedraw();
}

// AddOrUpdatePlayer compares this name exactly with the one in a received entry. If the cleaning
// here stopped matching the host's form of the name, the local player would not be recognised and
// the connection would never count as made.
std::string GetLocalJoinName()
{
    PlayerClass entry;
    gGameHooks.CopyLocalPlayerEntry(entry);
    return CleanPlayerName(entry.GetName());
}

void NetClientGameClass::SendJoinRequest()
{
    PlayerClass entry;
    gGameHooks.CopyLocalPlayerEntry(entry);
    // Without a peer the entry keeps the GUID, WAN IP and port it was copied with. With one, the
    // peer's own view replaces them, and an unassigned address becomes an empty WAN IP.
    if (mPeer != nullptr) {
        entry.SetGuid(mPeer->GetMyGUID());
        std::string ip;
        unsigned short port = 0;
        const SystemAddress own = mPeer->GetSystemAddressFromGuid(mPeer->GetMyGUID());
        GetAddressIpAndPort(own, ip, port);
        entry.SetWanIp(own.IsUnassigned() ? std::string() : ip);
        entry.SetPort(port);
    }
    std::string lan;
    // A nonzero result counts as failure: the text is dropped and the entry travels with an empty
    // LAN IP.
    if (GetLocalIpAddressString(lan))
        lan.clear();
    entry.SetLanIp(lan);
    entry.SetIsSpectator(gState->GetIsJoiningAsSpectator());
    std::string text;
    entry.Serialise(text);
    BitStream stream;
    EncodeProgramMessageString(stream, text, ID_JOIN_REQUEST, 0, 0, 0, 0, false);
    if (IsConnected())
        SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, mServerAddress, false);
}

void NetClientGameClass::ReceiveUserEntry(const Packet* packet)
{
    std::string text;
    PlayerClass entry;
    // Parse returns 0 on success and runs only on decoded text, so a message failing either step
    // leaves the player list untouched.
    if (DecodeProgramMessageText(packet, text) && entry.Parse(text) == 0)
        AddOrUpdatePlayer(entry);
}

void NetClientGameClass::AddOrUpdatePlayer(const PlayerClass& received)
{
    GameClass& game = Game();
    PlayerRecordClass& players = game.GetPlayerList();
    PlayerClass entry = received;
    // Only the hosting side knows who of its players is in the lobby.
    const bool hostsListedGame = gGameHooks.IsLobbyConnected() && game.GetIsHost();
    // The server id that came with the entry is overwritten: the host looks it up by name, every
    // other side stores -1.
    entry.SetServerId(hostsListedGame ? gGameHooks.GetLobbyUserId(entry.GetName()) : -1);
    // Players are matched by name, not id. A known name is updated in place and skips the deck
    // step below.
    const int index = players.FindIndexByName(entry.GetName());
    if (index >= 0) {
        players.GetEntry(index)->CopyFrom(entry);
    } else {
        players.AddOrUpdatePlayer(entry);
        // The loop covers the whole list, not just the newcomer, so a participant still without a
        // deck gets one too. With one player who has a deck, a new player and a spectator, exactly
        // one deck is added.
        for (int i = 0; i < players.GetNumEntries(); ++i) {
            const PlayerClass* player = players.GetEntry(i);
            if (TakesPart(*player) && game.GetAllDecks().FindDeckByOwner(player->GetId()) < 0)
                game.GetAllDecks().AddCompleteDeck(player->GetId());
        }
    }
    Announce(PlayerEntryStored{.playerId = entry.GetId()});
    if (entry.GetName() == GetLocalJoinName()) {
        // The id must be set before OnConnectionSuccess, which uses it to pick the zones shown.
        // For the local player the notices therefore run PlayerEntryStored, GameConnected,
        // PlayerJoined.
        players.SetYourId(entry.GetId());
        OnConnectionSuccess();
    }
    if (hostsListedGame && entry.GetServerId() >= 0)
        gGameHooks.UpdateLobbyGameListing();
    Announce(PlayerJoined{.playerId = entry.GetId()});
}

void NetClientGameClass::OnConnectionSuccess()
{
    const int64_t now = GetLoopClock().GetTicks();
    mTimer = now;
    mLastTrafficTime = now;
    mIsAttemptingConnection = false;
    GameClass& game = Game();
    // Set before the announcement, so whoever follows GameConnected already finds the game online.
    game.SetIsOffline(false);
    Announce(GameConnected{});
    if (!game.GetHost().IsHost())
        LogToGameLog("You have successfully connected to a game...");
    if (gGameHooks.IsLobbyConnected())
        WriteServerLog("You have successfully connected to a game.");
    gCoreHooks.SetMainWindowView(kGameTableView);
    game.SetTurn(0);
    game.SetPhase(0);
    // The zone views show the local player's zones; a spectator's the first player's.
    int shown = game.GetYourIdOnNetwork();
    // A spectator with id 7 in a list whose first entry has id 3 is shown the zones of 3. If that
    // list has no first entry, the owner becomes -1.
    const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    if (you != nullptr && !TakesPart(*you)) {
        const PlayerClass* first = game.GetPlayerList().GetEntry(0);
        shown = first != nullptr ? first->GetId() : -1;
    }
    gState->SetZoneListOwnerId(shown);
    gState->SetZoneListSelectedOwnerId(shown);
    GameConnectionEstablished();
    SetNeedsRedraw();
}

void NetClientGameClass::OnConnectionFailure()
{
    // Followers hear of the failure while the attempt flag and timers still hold their old values;
    // these are cleared only afterwards.
    Announce(JoinFailed{});
    mTimer = -1;
    mLastTrafficTime = -1;
    mIsAttemptingConnection = false;
    Log("There was an error connecting to the game.");
}

void NetClientGameClass::RemovePlayerByMessage(const Packet* packet)
{
    std::string name;
    if (!DecodeProgramMessageText(packet, name))
        return;
    PlayerRecordClass& players = Game().GetPlayerList();
    const int index = players.FindIndexByName(name.c_str());
    // PlayerLeaves wants an id, so the index is translated first. An unknown name removes nobody,
    // yet OnUserRemoved still runs.
    if (index >= 0)
        Game().PlayerLeaves(players.GetEntry(index)->GetId());
    OnUserRemoved();
}

void NetClientGameClass::OnUserRemoved()
{
    if (gGameHooks.IsLobbyConnected() && Game().GetIsHost())
        gGameHooks.UpdateLobbyGameListing();
}

void NetClientGameClass::OnDisconnect()
{
    Log("NetClientGameClass::OnDisconnect()");
    ResetToOfflineGame();
}

void NetClientGameClass::DisconnectNotice(const Packet* packet)
{
    OnDisconnect();
}

void NetClientGameClass::BannedConnection(const Packet* packet)
{
    Log(GetEditionTraits().bannedNotice);
}

void NetClientGameClass::LogNumber(const char* text, int number)
{
    // A null text becomes an empty one, since a std::string must not be built from null. The text
    // "Unknown" with 27 gives "Unknown: 27".
    LogToGameLog((std::string(text != nullptr ? text : "") + ": " + std::to_string(number)).c_str());
}

void NetClientGameClass::Disconnect()
{
    RetirePeer(500);
}

void NetClientGameClass::SendGameMessage(const char* text, uint32_t length, unsigned char subType, int sender,
                                         int addressee, bool broadcast)
{
    // The wire number is turned into a game kind here, and the message leaves through the state's
    // game, not directly through this client's peer.
    gState->GetGame().SendGameMessage(text, length, GameKindFromWire(subType), sender, addressee, broadcast);
}
