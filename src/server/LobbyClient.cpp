// NetClientServerClass: this program's connection to a lobby server.
#include "server/LobbyClient.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameHost.h"
#include "game/GameLegacyOverrides.h"
#include "net/Addresses.h"
#include "net/Ports.h"
#include "net/ProgramMessage.h"
#include "server/Accounts.h"
#include "server/LobbyActions.h"
#include "server/LobbyGames.h"
#include "server/LobbyListener.h"
#include "server/LoginSeal.h"
#include "server/OperatorFiles.h"
#include "server/Server.h"
#include "server/ServerHooks.h"
#include "server/ServerLegacyOverrides.h"
#include "ui/draw/Redraw.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// WriteServerUserLog writes its XML list of the lobby's members here. The path is relative, so it
// depends on the working directory.
constexpr char kUserLogPath[] = "secure/serveruserlog.txt";
// A file sent by the server lands under this one name: the message supplies the content, never the
// path.
constexpr char kSentFilePath[] = "out.txt";

// The text made fit for XML, as a string of its own. EscapeXmlText leaves its result in a buffer
// that the holder frees at the end of the function, so the return value has to be a copy and not a
// pointer into it.
std::string Escaped(const char* text)
{
    std::unique_ptr<char[]> holder;
    EscapeXmlText(holder, text);
    return holder.get();
}

// Lowers the letters A to Z and leaves every other byte as it is, so accented letters, multi-byte
// characters and the locale play no part: "Tool_2B" becomes "tool_2b". The text must not be null.
std::string LowerLetters(const char* text)
{
    std::string out;
    for (const char* c = text; *c != '\0'; ++c)
        out += (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
    return out;
}

}  // namespace

// A port is set from the start, so the client holds one even before ConnectLobbyClient gives it
// another.
NetClientServerClass::NetClientServerClass()
{
    SetPort(kDefaultLobbyPort);
}

// Takes packets until none is left. The transport's own ids are settled here, the program's ids go
// on to DispatchMessage, and an id that is neither is logged with its number. The result is 0 in
// every case and says nothing about what arrived.
int NetClientServerClass::CheckForMessages()
{
    // The packets are ours: a handler may end the peer, and the loop then stops.
    while (std::unique_ptr<Packet> packet = ReceivePacket()) {
        const unsigned char id = GetPacketId(packet.get());
        switch (id) {
        // An accepted connection is not yet a login. The server's address is taken first and then
        // the join request goes; OnConnectionSuccess waits until ReceiveUserEntry sees this user's
        // own entry.
        case ID_CONNECTION_REQUEST_ACCEPTED:
            TakeServerAddress(packet.get());
            SendJoinRequest();
            break;
        case ID_CONNECTION_ATTEMPT_FAILED:
            TryNextAddress();
            break;
        case ID_ALREADY_CONNECTED:
            Log("You seem to already be connected. If you aren't, try connecting again.");
            break;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            Log("ID_NO_FREE_INCOMING_CONNECTIONS");
            break;
        case ID_DISCONNECTION_NOTIFICATION:
            // Only the log line is kept for developers; the notice makes everyone leave the lobby.
            if (gState->GetIsDeveloper())
                Log("ID_DISCONNECTION_NOTIFICATION@");
            DisconnectNotice(packet.get());
            break;
        case ID_CONNECTION_LOST:
            // The main loop's time-out ends the connection.
            Log("Debug warning: Are you still connected? For realz?");
            break;
        case ID_CONNECTION_BANNED:
            BannedConnection(packet.get());
            break;
        case ID_INVALID_PASSWORD:
            Log("ID_INVALID_PASSWORD");
            break;
        case ID_REMOTE_DISCONNECTION_NOTIFICATION:
            Log("ID_REMOTE_DISCONNECTION_NOTIFICATION");
            break;
        case ID_REMOTE_CONNECTION_LOST:
            Log("ID_REMOTE_CONNECTION_LOST\n");
            break;
        case ID_REMOTE_NEW_INCOMING_CONNECTION:
            Log("ID_REMOTE_NEW_INCOMING_CONNECTION");
            break;
        default:
            // Tested before the general check for program ids, so that this refusal ends in
            // LeaveLobby and does not reach DispatchMessage.
            if (IsOtherProgramMessage(packet.get(), ID_JOIN_DENIED)) {
                // The server is the other program, which refused the login it could not read:
                // this side leaves at once instead of waiting for the connection to time out.
                Log(OtherProgramLine("The server runs ").c_str());
                LeaveLobby();
            } else if (IsProgramMessageId(id)) {
                DispatchMessage(packet.get());
            } else {
                LogNumber("Client got unknown message.", id);
            }
            break;
        }
    }
    return 0;
}

// Runs when a connection attempt failed. In mode 1 the WAN address was tried, and the LAN address
// gets one attempt if it differs and has at least 7 characters, the length of the shortest dotted
// address such as 1.1.1.1. Otherwise the client gives up.
void NetClientServerClass::TryNextAddress()
{
    // The lobby client tries the LAN address once, never the loopback address.
    if (GetGameLegacyOverrides().triesLocalAddresses && mConnectMode == 1 && mLanIp.size() >= 7 &&
        !IsEqualNoCase(mLanIp.c_str(), mWanIp.c_str())) {
        // Set before the second attempt starts: when that one fails too, the condition above no
        // longer holds and the failure path below runs instead of another round.
        mConnectMode = 2;
        gState->GetGame().GetClient().Log(mLanIp.c_str());
        Log("You were unable to connect to the game matching server through its WANIP. Trying LANIP....");
        ConnectWithLANiP();
        return;
    }
    Log((std::string("You were unable to connect to the game matching server. Check ") + kDownloadsPage +
         " to see if you have the latest version of Tavvikard.")
            .c_str());
    Disconnect();
    OnConnectionFailure();
}

// Called from ReceiveUserEntry when the server has entered this user in its list, not when the
// transport connects. It switches the view over, starts the times and loads the ignore list.
void NetClientServerClass::OnConnectionSuccess()
{
    gServerHooks.SwitchLobbyPanels(false);
    Log("You have successfully connected to the Tavvikard server!");
    gServerHooks.ShowLobbyConnectionWidgets(true);
    // Both times start from the same tick, so the traffic time is never older than the connection.
    // Later pulses from the server move mLastTrafficTime forward.
    mTimer = GetLoopClock().GetTicks();
    mLastTrafficTime = mTimer;
    gServerHooks.EnableProxyControls(true, true);
    ProgramServer().GetIgnoreList().Load();
}

// The counterpart of OnConnectionSuccess for an attempt that came to nothing: the panels go back
// and both times become -1, a value that stands for no running connection.
void NetClientServerClass::OnConnectionFailure()
{
    gServerHooks.SwitchLobbyPanels(true);
    gServerHooks.ShowLobbyConnectionWidgets(false);
    mTimer = -1;
    mLastTrafficTime = -1;
    Log("There was an error connecting to the server. Shucks.");
}

// The common way out for a disconnection notice and for a ban. LeaveLobby does the actual leaving
// and empties the lists; the panels switch back after it.
void NetClientServerClass::OnDisconnect()
{
    gServerHooks.EnableProxyControls(false, false);
    LeaveLobby();
    gServerHooks.SwitchLobbyPanels(true);
}

void NetClientServerClass::DisconnectNotice(const Packet*)
{
    OnDisconnect();
}

void NetClientServerClass::BannedConnection(const Packet*)
{
    // Logged before OnDisconnect, so the reason stands in the server log ahead of the lines about
    // leaving.
    Log((std::string("You are banned from the server. If you think this is in error, email ") + kSupportEmailAddress)
            .c_str());
    OnDisconnect();
}

// Joins text and number with a colon: "Client got unknown message." and 200 give "Client got
// unknown message.: 200". A null text counts as empty.
void NetClientServerClass::LogNumber(const char* text, int number)
{
    Log((std::string(text != nullptr ? text : "") + ": " + std::to_string(number)).c_str());
}

void NetClientServerClass::Log(const char* text)
{
    NetHostServerClass::LogToServerLog(text);
}

void NetClientServerClass::OnUserAdded()
{
    RefreshLobbyPlayerList();
}

// Takes the user out of the list first and refreshes the view after, so the view is drawn from the
// shortened list.
void NetClientServerClass::RemoveClientById(int clientId)
{
    ProgramServer().GetClientList().RemoveById(clientId);
    OnUserAdded();
}

// The message names the user by name, while removal goes by id, so the name is looked up first.
// GetEntry answers null for a name the list does not hold, and then nothing happens.
void NetClientServerClass::RemovePlayerByMessage(const Packet* packet)
{
    std::string name;
    if (!DecodeProgramMessageText(packet, name))
        return;
    ClientRecordClass& users = ProgramServer().GetClientList();
    const ClientClass* user = users.GetEntry(users.FindIndexByName(name.c_str()));
    if (user != nullptr)
        RemoveClientById(user->GetId());
}

// Sorts a message by its id: login and departure are settled here, proxy game traffic goes to the
// game's host or client side, and ID_GENERIC goes to HandleServerGeneric for a second choice by
// kind. Each case leaves by break and not by return, so the activity indicator turns for every
// message, unknown ones included.
void NetClientServerClass::DoClientServerHandler(const Packet* packet)
{
    const unsigned char id = GetPacketId(packet);
    GameClass& game = gState->GetGame();
    switch (id) {
    case ID_NETWORK_JOIN_DENIED:
        ProgramServer().ReceiveJoinDenied(packet);
        gServerHooks.SwitchLobbyPanels(true);
        break;
    case ID_LOGIN_CHALLENGE:
        AnswerLoginChallenge(packet);
        break;
    case ID_NETWORK_CLIENT_DEPARTURE: {
        std::string name;
        if (!DecodeProgramMessageText(packet, name))
            break;
        // One's own name means that this side is the one who is out, so the whole lobby is left, a
        // connected proxy game first. For another user only his entry goes, and the status line is
        // set afterwards so that it counts the list without him.
        if (name == gState->GetLocalClient().GetName()) {
            DisconnectFromProxyGameAction();
        } else {
            RemovePlayerByMessage(packet);
            gServerHooks.SetServerStatusLine(ProgramServer().GetClientList().GetNumEntries());
        }
        SetNeedsRedraw();
        break;
    }
    case ID_PROXY_HOST_THROUGH_SERVER_TO_CLIENT:
    case ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT:
        game.ReceiveGameMessage(*packet);
        break;
    // Here this side is the game's host and the message comes from one of its clients by way of
    // the server, so it is relayed and not merely received as in the case above.
    case ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST:
        game.RelayProxyGameMessage(*packet);
        break;
    case ID_PROXY_JOIN_REQUEST:
        game.GetHost().DoHostGameHandler(packet);
        break;
    case ID_PROXY_GENERIC:
    case ID_PROXY_GENERIC_RELAY:
        game.GetClient().DoClientGameHandler(packet);
        break;
    case ID_JOIN_DENIED:
        // Only the server sends it here: a proxy game's join request it refused.
        ReceiveLobbyJoinRefusal(packet);
        break;
    case ID_GENERIC:
        HandleServerGeneric(packet);
        break;
    default:
        std::printf("ID_PROXY_GENERIC_RELAY:%d\nID_PROXY_GENERIC:%d\nUndefined DoClientServerHandler:%d\n",
                    ProgramMessageIdToWire(ID_PROXY_GENERIC_RELAY), ProgramMessageIdToWire(ID_PROXY_GENERIC),
                    ProgramMessageIdToWire(id));
        std::fflush(stdout);
        break;
    }
    gServerHooks.SpinServerActivityIndicator();
}

// Works in two passes over the kind: the first drops messages that only the server may send but
// that carry another sender's id, the second carries out what is left. A message that does not
// decode is dropped before either.
void NetClientServerClass::HandleServerGeneric(const Packet* packet)
{
    std::string text;
    uint32_t length = 0;
    unsigned char kind = 0;
    int sender = 0, addressee = 0, value = 0;
    bool broadcast = false;
    if (DecodeProgramMessage(packet, text, length, kind, sender, addressee, value, broadcast) == 0)
        return;
    ServerClass& server = ProgramServer();
    // The listener stamps every relayed message with its sender's id: only the server's own
    // client speaks for the server.
    const bool fromServer = sender == kOperatorClientId;
    // The kinds listed here change the lobby, the connection or files in the server's name. A
    // close message stamped with an ordinary player's id, for example, is noted in the debug log
    // and goes no further. Kinds such as chat or a join to a proxy game come from users by their
    // nature and are therefore absent. A new kind that speaks for the server has to be added here
    // as well as in the switch below.
    switch (kind) {
    case GENERICSERVERCLIENTRECORD:
    case GENERICSERVERCLIENTJOIN:
    case GENERICSERVERGAMEINFORECORD:
    case GENERICSERVERREMOVEPLAYER:
    case GENERICSERVERCLOSESERVER:
    case GENERICSERVERTOCLIENTPROXYTESTFAILURENOTICE:
    case GENERICSERVERTOCLIENTPULSE:
    case GENERICSERVERBROADCAST:
    case GENERICSERVERSENDFILE:
    case GENERICSERVERPROXYGAMEREQUESTERROR:
    case GENERICSERVERPROXYGAMEINFOTOCREATORSTART:
        if (!fromServer) {
            DebugLog(("Lobby kind " + std::to_string(kind) + " from a user ignored").c_str());
            return;
        }
        break;
    default:
        break;
    }
    switch (kind) {
    case GENERICSERVERCLIENTRECORD:
        server.ReceiveClientList(packet);
        OnUserAdded();
        gServerHooks.SetServerStatusLine(server.GetClientList().GetNumEntries());
        break;
    case GENERICSERVERCLIENTJOIN:
        ReceiveUserEntry(packet);
        gServerHooks.SetServerStatusLine(server.GetClientList().GetNumEntries());
        break;
    case GENERICSERVERGAMEINFORECORD:
        server.ReceiveGameList(packet);
        break;
    case GENERICSERVERREMOVEPLAYER:
        server.ReceiveClientDeparture(packet);
        break;
    case GENERICSERVERREMOVEGAME:
        server.ReceiveGameRemoval(packet);
        break;
    case GENERICSERVERCLOSESERVER:
        LeaveLobby();
        break;
    case GENERICSERVERTOCLIENTPROXYTESTFAILURENOTICE:
        HostProxyTestFailure();
        gState->GetGame().GetHost().Disconnect();
        break;
    // Keeps the connection looking alive: the traffic time moves to the present tick and nothing
    // else changes.
    case GENERICSERVERTOCLIENTPULSE:
        mLastTrafficTime = GetLoopClock().GetTicks();
        break;
    case GENERICSERVERCHAT:
        server.ReceiveChat(packet);
        break;
    case GENERICSERVERBROADCAST:
        server.ReceiveBroadcast(text, sender);
        break;
    // The length counts the closing NUL, so "hello" arrives with length 6 and 5 bytes are written.
    // A length of 0 is kept apart, as it would otherwise give a size of -1.
    case GENERICSERVERSENDFILE:
        // The text without the NUL that closes it.
        WriteBufferToFileQuietly(kSentFilePath, length > 0 ? static_cast<int64_t>(length) - 1 : 0, text.data());
        break;
    case GENERICSERVERGAMEINFOUPDATE:
        server.ReceiveGameInfoUpdate(packet);
        break;
    case GENERICSERVERPROXYGAMEINFOTOCREATORSTART:
        server.ReceiveProxyGameGrant(packet);
        break;
    // Only meaningful on the side that hosts the game. Parse answers 0 for a good entry; after
    // anything else the host hears nothing of the request.
    case GENERICPROXYGAMEADDPLAYER: {
        PlayerClass entry;
        if (entry.Parse(text) != 0)
            break;
        // The listener stamped the joiner's lobby id: it is his id in the game, whatever he wrote.
        entry.SetId(sender);
        entry.SetServerId(sender);
        gState->GetGame().GetHost().HandleJoinRequest(entry);
        break;
    }
    default:
        // 20, 183 and the debugging stop 185 among them: nothing from the lobby acts on the game
        // or ends the program.
        DebugLog(("got unknown server generic message at " + std::to_string(std::time(nullptr)) + " {" +
                  std::to_string(kind))
                     .c_str());
        break;
    }
}

// Takes in one user's entry. An entry with a known name is overwritten in place, a new name is
// added. When the name is this user's own, the login has succeeded: the id the server gave is
// recorded and the connection counts as made. Parse answers true on failure, and the list then
// stays as it was.
void NetClientServerClass::ReceiveUserEntry(const Packet* packet)
{
    std::string text;
    if (!DecodeProgramMessageText(packet, text))
        return;
    ClientClass entry;
    if (entry.Parse(text.c_str()))
        return;
    ClientRecordClass& users = ProgramServer().GetClientList();
    const int index = users.FindIndexByName(entry.GetName());
    if (ClientClass* same = users.GetEntry(index))
        *same = entry;
    else
        users.AddOrReplace(entry);

    ClientClass& local = gState->GetLocalClient();
    if (std::string(entry.GetName()) == local.GetName()) {
        // The id is set before OnConnectionSuccess, so whatever that step starts already finds
        // this program with its lobby id.
        users.SetYourId(entry.GetId());
        OnConnectionSuccess();
        // The operator's entry is there only if it came before this one. Without it no versions
        // are compared and isVersionOlderThanServer keeps its former value.
        const ClientClass* host = users.GetEntry(users.FindIndexById(kOperatorClientId));
        if (host != nullptr) {
            const std::string own = local.GetVersion();
            const std::string theirs = host->GetVersion();
            // Versions are compared as short dates and not as text. An equal or later version of
            // one's own gives false and no warning.
            const bool older = IsEarlierShortDate(own.c_str(), theirs.c_str());
            gState->GetProgramState().isVersionOlderThanServer = older;
            if (older) {
                const std::string line = "Old Version: " + std::string(local.GetName()) + "'s " + own +
                                         " version does not match Host's " + theirs + " version.";
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
                Log(line.c_str());
                const std::string warning = "WARNING: Your version of Tavvik (" + own +
                                            ") is not the latest, which is the " + theirs +
                                            " version. You MUST update to use the server.";
                ProgramServer().SendChat(warning.c_str(), 'E', entry.GetId());
            }
        }
    }
    OnUserAdded();
    gServerHooks.ClearSelectedLobbyPlayer();
}

// Opens a login and allows one challenge to be answered for it. The legacy edition sends a
// non-empty password along in this first entry; where passwords are sealed, the entry goes without
// one and the password follows in AnswerLoginChallenge.
void NetClientServerClass::SendJoinRequest()
{
    mAnswersLoginChallenge = true;
    const char* password = gState->GetLocalClient().GetAccountPassword();
    // The legacy program's login carries the password as typed; this program's only sealed, when
    // the server asks for it.
    const bool clear = !GetServerLegacyOverrides().sealsAccountPassword && password[0] != '\0';
    SendLoginEntry(clear ? password : "");
}

// The second half of a sealed login. The key in the challenge is compared with the one kept for
// this server address, a first key is stored, and only then is the password sealed and the login
// entry sent again with the proof behind it.
void NetClientServerClass::AnswerLoginChallenge(const Packet* packet)
{
    std::string challenge;
    if (!mAnswersLoginChallenge || !GetServerLegacyOverrides().sealsAccountPassword ||
        !DecodeProgramMessageText(packet, challenge))
        return;
    // Cleared before the challenge is examined, so even a malformed one uses up the answer.
    // Another challenge is ignored until SendJoinRequest starts a new login.
    mAnswersLoginChallenge = false;
    const std::string key = LoginChallengeKey(challenge);
    if (key.empty()) {
        DebugLog("A login challenge that is none was ignored.");
        return;
    }
    // A password is sealed only to the key this server brought to the first login from here, and
    // that key is in the file before the password goes: a relay on the way that puts its own key
    // into the challenge gets nothing, now or at a later login.
    const std::string server = mServerAddress.ToString(true, ':');
    std::string kept, fault;
    // The outcome decides the rest: a changed key ends the login here, whether or not there is a
    // password. An unreadable file, a malformed line or a first key that cannot be stored fills
    // unvouched below. Otherwise the login goes on.
    const LobbyKeyCheck check = CheckLobbyKey(mServerAddress, key, kept, fault);
    // Each line fits the server log at the window's smallest width, so that none hides its remedy.
    if (check == LobbyKeyCheck::kChanged) {
        // The first 16 digits of each key are enough to tell them apart by eye and keep the line
        // short.
        Log(("The lobby server at " + server + " sent another login key than the one kept for it (kept " +
             kept.substr(0, 16) + "..., sent " + key.substr(0, 16) + "...), so your login was not sent.")
                .c_str());
        Log(("If its operator made a new key, remove the line of " + server + " from " + kKnownLobbyKeysFileName +
             " and connect again.")
                .c_str());
        LeaveLobby();
        return;
    }
    // What keeps the file from vouching for the key brought, in the words of the line that says so.
    std::string unvouched;
    // The order of these branches matters. KeepLobbyKey runs inside the condition for a first use,
    // so the last branch is reached only when the key has been stored. The shift by 20 turns bytes
    // into megabytes: 2097152 would show as 2.
    if (check == LobbyKeyCheck::kUnreadable)
        unvouched = std::string(kKnownLobbyKeysFileName) + " cannot be used (" + fault + "). Put a plain file of at " +
                    "most " + std::to_string(kTextFileCap >> 20) + " MB that you can read in its place, or remove " +
                    "it, and connect again.";
    else if (check == LobbyKeyCheck::kMalformed)
        unvouched = "the line of " + server + " in " + kKnownLobbyKeysFileName + " holds no key of " +
                    std::to_string(2 * LoginSealClass::kKeyBytes) + " hex digits. Mend or remove that line and " +
                    "connect again.";
    else if (check == LobbyKeyCheck::kFirstUse && !KeepLobbyKey(mServerAddress, key))
        unvouched = "the login key of " + server + " could not be kept in " + kKnownLobbyKeysFileName +
                    ". Let your user write secure/ and that file (and free disk space), then connect again.";
    else if (check == LobbyKeyCheck::kFirstUse)
        NoteOpenPrivateFolderOnce();
    const char* password = gState->GetLocalClient().GetAccountPassword();
    // An unvouched key stops the login only when there is a password to protect. With an empty one
    // the user gets a log line and the login continues.
    if (!unvouched.empty() && password[0] != '\0') {
        Log(("Your login was not sent: " + unvouched).c_str());
        LeaveLobby();
        return;
    }
    // A login without a password seals nothing a relay could use: it goes whatever the file holds.
    if (!unvouched.empty())
        Log((std::string("The login key of this lobby server could not be kept in ") + kKnownLobbyKeysFileName + ".")
                .c_str());
    std::string proof;
    // When sealing fails nothing is sent, and since the flag is already down, this login gets no
    // second try.
    if (!SealLoginPassword(challenge, password, proof))
        return;
    SendLoginEntry(proof);
}

// Builds and sends the login entry, used for the first request and for the answer to a challenge.
// The local user's GUID and addresses are filled in afresh each time, because they belong to the
// present connection. An extra line, password or proof, follows the serialised record and ends
// with a newline; an empty one adds nothing.
void NetClientServerClass::SendLoginEntry(const std::string& lineAfter)
{
    if (mPeer == nullptr)
        return;
    ClientClass& local = gState->GetLocalClient();
    local.SetGuid(mPeer->GetGuidFromSystemAddress(mOwnExternalAddress));
    std::string wan;
    GetWanIpString(wan);
    local.SetWanIp(wan);
    local.SetLanIp(mPeer->GetLocalIP(0));
    local.SetPort(0);
    std::string text;
    local.Serialise(text);
    if (!lineAfter.empty())
        text += lineAfter + "\n";
    SendStringMessageString(text, ID_JOIN_REQUEST);
    // The text may hold the password as typed, so it is wiped, but only once it has been handed
    // over for sending.
    ForgetSecretText(text);
}

// Adds a debug line when message printing is on and then leaves the sending to the base class
// unchanged.
unsigned NetClientServerClass::SendBitStream(const BitStream& stream, PacketPriority priority,
                                             PacketReliability reliability, char orderingChannel,
                                             const SystemAddress& target, bool broadcast)
{
    if (gState->GetIsPrintingNetMessages()) {
        char line[64];
        std::snprintf(line, sizeof line, "%s\tsend from client broadcast= %i", "", broadcast ? 1 : 0);
        DebugLog(line);
    }
    return NetClass::SendBitStream(stream, priority, reliability, orderingChannel, target, broadcast);
}

// The one place where the sending methods below meet. Without a connection the message is dropped
// silently, so callers get no sign of it.
void NetClientServerClass::Send(const char* text, uint32_t length, unsigned char messageId, unsigned char kind,
                                int sender, int addressee, bool broadcast)
{
    if (!IsConnected())
        return;
    BitStream stream;
    EncodeProgramMessage(stream, text, length, messageId, kind, sender, addressee, 0, broadcast);
    // The broadcast flag travels inside the message for the server to read. The transport's own
    // flag stays false, as this side sends to the server alone. Reliable ordered sending on one
    // channel keeps the messages in the order they were sent.
    SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, mServerAddress, false);
}

// Send with a line in the message log before it, naming both ends from the member list. The line
// is written even when Send then drops the message for want of a connection.
void NetClientServerClass::SendServerGenericMessageWithType(const char* text, uint32_t length, unsigned char messageId,
                                                            unsigned char kind, int sender, int addressee,
                                                            bool broadcast)
{
    ClientRecordClass& users = ProgramServer().GetClientList();
    LogNetMessage("SendServerGenericMessageWithType", kind, users.GetNameById(sender), users.GetNameById(addressee), -1,
                  static_cast<int>(length), broadcast, sender, addressee);
    Send(text, length, messageId, kind, sender, addressee, broadcast);
}

void NetClientServerClass::SendGeneric(const char* text, uint32_t length, unsigned char kind, int sender, int addressee,
                                       bool broadcast)
{
    SendServerGenericMessageWithType(text, length, ID_GENERIC, kind, sender, addressee, broadcast);
}

// The closing NUL is counted in the length: "hi" goes out as 3 bytes. Receivers such as the file
// kind in HandleServerGeneric take it off again.
void NetClientServerClass::SendGenericString(const std::string& text, unsigned char kind, int sender, int addressee,
                                             bool broadcast)
{
    SendGeneric(text.c_str(), static_cast<uint32_t>(text.size() + 1), kind, sender, addressee, broadcast);
}

// Sends without the log line that SendServerGenericMessageWithType writes.
void NetClientServerClass::SendThroughServer(const char* text, uint32_t length, unsigned char messageId,
                                             unsigned char kind, int sender, int addressee, bool broadcast)
{
    Send(text, length, messageId, kind, sender, addressee, broadcast);
}

// Builds the whole list in memory and writes it in one call. An empty lobby still gives the
// opening and closing root tags.
void NetClientServerClass::WriteServerUserLog()
{
    std::string out = "<serveruserlog>\n\n";
    ClientRecordClass& users = ProgramServer().GetClientList();
    for (int i = 0; i < users.GetNumEntries(); ++i) {
        const ClientClass* user = users.GetEntry(i);
        out += "\t<player>\n";
        out += "\t\t<name>" + Escaped(user->GetName()) + "</name>\n";
        out += "\t\t<plugin>" + Escaped(LowerLetters(user->GetPluginName()).c_str()) + "</plugin>\n";
        // Email and note are optional: the element is left out altogether when the field is empty,
        // while name and plugin appear for every user.
        if (user->GetEmail()[0] != '\0')
            out += "\t\t<email>" + Escaped(user->GetEmail()) + "</email>\n";
        if (user->GetNote()[0] != '\0')
            out += "\t\t<note>" + Escaped(user->GetNote()) + "</note>\n";
        out += "\t</player>\n\n";
    }
    out += "</serveruserlog>";
    WriteBufferToFileQuietly(kUserLogPath, static_cast<int64_t>(out.size()), out.data());
}
