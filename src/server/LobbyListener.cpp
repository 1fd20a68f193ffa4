// NetHostServerClass: the lobby server's listener: logins, departures, the relay of the lobby's
// messages and the server's requests.
#include "server/LobbyListener.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/NameTables.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/GameLegacyOverrides.h"
#include "net/Addresses.h"
#include "net/Ports.h"
#include "net/ProgramMessage.h"
#include "server/Accounts.h"
#include "server/LobbyActions.h"
#include "server/OperatorFiles.h"
#include "server/Server.h"
#include "server/ServerHooks.h"
#include "server/ServerLegacyOverrides.h"
#include "ui/draw/Redraw.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Runs the lobby server's side of its connections. DoHostServerHandler takes each program message:
// a join request passes through HandleJoinRequest, HandleLogin and AdmitAfterAccount, and other
// messages are handled or relayed once the packet's address is found in the listener's client
// list. Relayed messages carry the id from that list as their sender. That list is the master:
// RefillMemberList copies it into the lobby's user list after an admission or a removal. A
// departure goes through RemoveClientAt, which takes the user's game off the list before the user.
std::string Format(const char* format, const std::string& text)
{
    char line[1024];
    std::snprintf(line, sizeof line, format, text.c_str());
    return line;
}

// Both texts are written into a buffer of 1024 bytes, so a longer line is cut at 1023 characters.
std::string Format(const char* format, const std::string& a, const std::string& b)
{
    char line[1024];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    return line;
}

std::string Format(const char* format, int value)
{
    char line[1024];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

// The line after the entry's thirteen: the account password of a login, "" when absent.
std::string TakePasswordLine(const std::string& text)
{
    // Steps over thirteen line ends. A text with twelve gives "", and one whose thirteenth line
    // end is followed by "pw" gives "pw", with or without a line end of its own.
    size_t start = 0;
    for (int line = 0; line < 13; ++line) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return std::string();
        ++start;
    }
    std::string rest = text.substr(start);
    std::string password;
    if (ReadTextLine(password, rest))
        password = rest;  // the last line may come without its line end
    return password;
}

// A proxy join request ends in the password its sender typed: splits it off the entry.
void SplitJoinPassword(const std::string& text, std::string& entry, std::string& password)
{
    std::string lines = text.substr(0, text.find('\0'));
    // One line end at most is taken off, so that an empty password survives. "a\nb\npw\n" splits
    // into "a\nb\n" and "pw", while "a\nb\n\n" splits into "a\nb\n" and "".
    if (!lines.empty() && lines.back() == '\n')
        lines.pop_back();
    const size_t lastBreak = lines.rfind('\n');
    entry = lastBreak == std::string::npos ? std::string() : lines.substr(0, lastBreak + 1);
    password = lastBreak == std::string::npos ? lines : lines.substr(lastBreak + 1);
}

}  // namespace

// A game without a kept password admits any typed text. Otherwise the comparison ignores case, so
// a kept "Abc" accepts "abc", and a null typed password counts as an empty one.
bool IsProxyGamePasswordAccepted(const char* kept, const char* typed)
{
    return kept == nullptr || kept[0] == '\0' || IsEqualNoCase(kept, typed != nullptr ? typed : "");
}

NetHostServerClass::NetHostServerClass()
{
    SetPort(kDefaultLobbyPort);
    SetMaxConnections(static_cast<int>(kMaxListedConnections));
    mIsHost = false;
    mIsTestConnection = false;
}

void NetHostServerClass::Disconnect()
{
    // The login state is cleared before the peer test, so it goes even when there is no peer to
    // shut down. The closing event is logged after that test, for a server that really ran.
    mLoginGate.Clear();
    mLoginSeal.ForgetAll();
    mCheckInHand.reset();
    if (mPeer == nullptr)
        return;
    DestroyPeer(500);
    ProgramServer().WriteActivityLogEvent(kActivityServerClosed, -1);
}

void NetHostServerClass::OnConnectionSuccess()
{
    mReceivedCount = 0;
    mSentCount = 0;
    ProgramServer().WriteActivityLogEvent(kActivityServerStarted, -1);
    gServerHooks.SwitchLobbyPanels(false);
    Log("You have successfully hosted a Tavvikard server.");
    gServerHooks.ShowLobbyConnectionWidgets(true);
    mTimer = GetLoopClock().GetTicks();
    // The server's operator is a client too. His lobby client connects over loopback to the port
    // this listener uses, so it can start once the listener is up. RefuseBeforeAccount then waits
    // for exactly this login to be the first.
    NetClientServerClass& own = ProgramServer().GetLobbyClient();
    own.SetUseLoopback(true);
    own.SetPort(mPort);
    own.Start();
    // This loads the ban list. The peer gets it later, from AdmitAfterAccount, if the operator's
    // client is not in the list yet.
    ApplyBanList();
}

bool NetHostServerClass::ReadyLoginKey()
{
    // The key matters when account passwords travel sealed. Without sealing this gives true at
    // once and no key is loaded or made.
    return !GetServerLegacyOverrides().sealsAccountPassword || mLoginSeal.LoadOrMake();
}

void NetHostServerClass::OnConnectionFailure()
{
    gServerHooks.SwitchLobbyPanels(true);
    Log("There was an error hosting a Tavvikard server.");
    gServerHooks.ShowLobbyConnectionWidgets(false);
}

void NetHostServerClass::Log(const char* text)
{
    LogToServerLog(text);
}

void NetHostServerClass::LogToServerLog(const char* text)
{
    WriteServerLog(text);
    SetNeedsRedraw();
}

int NetHostServerClass::GetNumConnections()
{
    if (!IsConnected())
        return 0;
    size_t count = mPeer->GetConnectionList().size();
    return static_cast<int>(count < kMaxListedConnections ? count : kMaxListedConnections);
}

// ---- Sending ----

unsigned NetHostServerClass::SendBitStream(const BitStream& stream, PacketPriority priority,
                                           PacketReliability reliability, char orderingChannel,
                                           const SystemAddress& target, bool broadcast)
{
    if (gState->GetIsPrintingNetMessages()) {
        char line[64];
        std::snprintf(line, sizeof line, "%s\tsend from host broadcast= %i", "", broadcast ? 1 : 0);
        DebugLog(line);
    }
    return NetClass::SendBitStream(stream, priority, reliability, orderingChannel, target, broadcast);
}

int NetHostServerClass::ServerToClientsSendGeneric(const char* text, uint32_t length, unsigned char kind, int sender,
                                                   int addressee, bool broadcast)
{
    return ServerToClientsSendGenericWithType(text, length, ID_GENERIC, kind, sender, addressee, broadcast);
}

int NetHostServerClass::ServerToClientsSendGenericWithType(const char* text, uint32_t length, unsigned char messageId,
                                                           unsigned char kind, int sender, int addressee,
                                                           bool broadcast)
{
    // Counted before the connection test, so the number in the debug line counts attempts, those
    // made while not connected among them.
    ++mSentCount;
    if (!IsConnected())
        return 0;
    BitStream stream;
    EncodeProgramMessage(stream, text, length, messageId, kind, sender, addressee, 0, broadcast);
    if (gState->GetIsPrintingNetMessages()) {
        ClientRecordClass& clients = ProgramServer().GetListenerClientList();
        DebugLog((std::string("ServerToClientsSendGenericWithType from ") + clients.GetNameById(sender) + " to " +
                  clients.GetNameById(addressee) + " #" + std::to_string(mSentCount) + " length " +
                  std::to_string(length))
                     .c_str());
    }
    // The addressee has two meanings. Without broadcast he is the one receiver; with it he is the
    // one client left out. In a lobby of 1, 3 and 5, addressee 3 with broadcast reaches 1 and 5.
    if (!broadcast)
        return static_cast<int>(
            SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, GetClientAddress(addressee), false));
    // Only logged-in clients: a connection that was refused hears nothing of the lobby.
    ClientRecordClass& clients = ProgramServer().GetListenerClientList();
    // The list of targets is a member that is used again by each broadcast, so it has to be
    // emptied first, or the receivers of the last one would be sent this message too.
    mBroadcastTargets.clear();
    for (int i = 0; i < clients.GetNumEntries(); ++i) {
        const ClientClass* client = clients.GetEntry(i);
        if (client->GetId() != addressee)
            mBroadcastTargets.push_back(client->GetSystemAddress());
    }
    // One flush for the whole crowd: a flush per client makes a chat line cost the square of the
    // lobby's size.
    return static_cast<int>(SendBitStreamToEach(stream, mBroadcastTargets));
}

int NetHostServerClass::ServerToClientsSendGenericString(const std::string& text, unsigned char kind, int sender,
                                                         int addressee, bool broadcast)
{
    // The length counts the terminator, so "12" travels as three bytes and the receiver's text can
    // end in a NUL.
    return ServerToClientsSendGeneric(text.c_str(), static_cast<uint32_t>(text.size() + 1), kind, sender, addressee,
                                      broadcast);
}

// Here the receiver and the addressee are two different ids: the message goes to target, but the
// addressee written into it stays as the sender set it. RelayProxyMessage uses this for a client's
// message on its way to a proxy game's host.
int NetHostServerClass::ServerToClientsSendGenericWithTypeRelay(const char* text, uint32_t length,
                                                                unsigned char messageId, unsigned char kind, int sender,
                                                                int addressee, int target, bool broadcast)
{
    ++mSentCount;
    if (!IsConnected())
        return 0;
    BitStream stream;
    EncodeProgramMessage(stream, text, length, messageId, kind, sender, addressee, 0, broadcast);
    if (gState->GetIsPrintingNetMessages())
        DebugLog(("ServerToClientsSendGenericWithTypeRelay to " + std::to_string(target)).c_str());
    const SystemAddress address = GetClientAddress(target);
    // An id that is not in the client list gives the unassigned address, and the message is
    // dropped here instead of being handed to the peer.
    if (address.IsUnassigned())
        return 0;
    return static_cast<int>(SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, address, false));
}

// Takes an address instead of a client id, because a connection whose login is refused has no
// entry to look up. Sender and addressee are both -1 for the same reason.
void NetHostServerClass::SendJoinDenied(const char* text, const SystemAddress& address)
{
    ++mSentCount;
    if (!IsConnected())
        return;
    BitStream stream;
    EncodeProgramMessageString(stream, text != nullptr ? text : "", ID_NETWORK_JOIN_DENIED, 0, -1, -1, 0, false);
    SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, address, false);
}

void NetHostServerClass::RefuseOtherProgram(const SystemAddress& address)
{
    const std::string line = OtherProgramLine("A player tried to log in from ");
    Log(line.c_str());
    // The game's refusal, which this server also sends its clients: the other program knows it by
    // its number, and its peer passes it (the lobby's own refusal is numbered below the legacy
    // program's first identifier, where that program's peer drops it).
    ++mSentCount;
    BitStream stream;
    EncodeProgramMessageString(stream, line, ID_JOIN_DENIED, 0, -1, -1, 0, false);
    SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, address, false);
    SweepUnknownConnections();
}

void NetHostServerClass::SendClientRecord(int sender, int addressee, bool broadcast)
{
    std::string text;
    ProgramServer().GetListenerClientList().Serialise(text);
    ServerToClientsSendGenericString(text, GENERICSERVERCLIENTRECORD, sender, addressee, broadcast);
}

void NetHostServerClass::SendClientJoin(const ClientClass& entry, int sender, int addressee, bool broadcast)
{
    std::string text;
    entry.Serialise(text);
    ServerToClientsSendGenericString(text, GENERICSERVERCLIENTJOIN, sender, addressee, broadcast);
}

void NetHostServerClass::SendGameInfoRecord(int sender, int addressee, bool broadcast)
{
    std::string text;
    ProgramServer().GetGameList().Serialise(text);
    ServerToClientsSendGenericString(text, GENERICSERVERGAMEINFORECORD, sender, addressee, broadcast);
}

// ---- Lists ----

SystemAddress NetHostServerClass::GetClientAddress(int clientId)
{
    ClientRecordClass& clients = ProgramServer().GetListenerClientList();
    const ClientClass* client = clients.GetEntry(clients.FindIndexById(clientId));
    return client != nullptr ? client->GetSystemAddress() : kUnassignedSystemAddress;
}

void NetHostServerClass::ApplyBanList()
{
    ServerClass& server = ProgramServer();
    if (!server.GetIsHost() || !IsConnected())
        return;
    server.GetBanList().Load();
    PutBanListInPeer();
}

void NetHostServerClass::PutBanListInPeer()
{
    // Until the operator's own client is in, the peer bans nobody: a ban of this machine's
    // address would keep him out, and with him everybody.
    if (mPeer == nullptr || ProgramServer().GetListenerClientList().FindIndexById(kOperatorClientId) < 0)
        return;
    const IPBanRecordClass& bans = ProgramServer().GetBanList();
    // The peer's list is emptied and filled again, so that an address taken off the ban list is no
    // longer banned by the peer either.
    mPeer->ClearBanList();
    for (int i = 0; i < bans.GetNumEntries(); ++i)
        mPeer->AddToBanList(bans.GetEntry(i)->GetIP());
}

void NetHostServerClass::RemoveGame(int gameId)
{
    ServerClass& server = ProgramServer();
    GameInfoRecordClass& games = server.GetGameList();
    const GameInfoClass* game = games.GetEntry(games.FindIndexById(gameId));
    if (game == nullptr)
        return;
    // The type and the id text are taken first, because the removal below ends the life of the
    // entry that game points to.
    const int type = game->GetType();
    const int own = server.GetYourClientId();
    const std::string idText = std::to_string(gameId);
    if (type == 0) {
        games.RemoveById(gameId);
        ServerToClientsSendGenericString(idText, GENERICSERVERREMOVEGAME, own, own, true);
    } else if (type == 1) {
        NetClientServerClass& client = server.GetLobbyClient();
        // For a proxy game the notice goes out through the server's own lobby client, so it
        // reaches this listener like a message from any other user and is relayed to the rest.
        // MayRelay lets the operator's messages through whatever their kind.
        client.SendGenericString(idText, GENERICSERVERREMOVEGAME, own, own, true);
        games.RemoveById(gameId);
        RefreshGameListSpreadsheet();
    }
}

void NetHostServerClass::CloseClientConnection(int clientId)
{
    const SystemAddress address = GetClientAddress(clientId);
    if (IsConnected() && !address.IsUnassigned())
        mPeer->CloseConnection(address, true);
}

void NetHostServerClass::RemoveClient(int clientId)
{
    ServerClass& server = ProgramServer();
    ClientRecordClass& clients = server.GetListenerClientList();
    if (clients.FindIndexById(clientId) < 0)
        return;
    // The address comes from the client's entry, so the connection has to be closed while that
    // entry is still in the list.
    CloseClientConnection(clientId);
    // The game goes with kind 5 before the state forgets it quietly.
    GameInfoRecordClass& games = server.GetGameList();
    const GameInfoClass* game = games.GetEntry(games.FindIndexByCreator(clientId));
    if (game != nullptr)
        RemoveGame(game->GetId());
    server.RemoveDepartedClient(clientId);
    // The index is looked up again, since the calls above may have changed the list. If the client
    // is gone by now, RemoveClientAt finds no entry and does nothing.
    RemoveClientAt(clients.FindIndexById(clientId));
}

void NetHostServerClass::RefillMemberList()
{
    ServerClass& server = ProgramServer();
    ClientRecordClass& members = server.GetClientList();
    // This side's own id is kept across the copy, so that refilling the list cannot change which
    // member is the local user.
    const int ownId = members.GetYourId();
    members.CopyFrom(server.GetListenerClientList());
    members.SetYourId(ownId);
}

void NetHostServerClass::RemoveClientAt(int index)
{
    ServerClass& server = ProgramServer();
    ClientRecordClass& clients = server.GetListenerClientList();
    const ClientClass* client = clients.GetEntry(index);
    if (client == nullptr)
        return;
    // The id outlives the entry: the game lookup, the removal and the notice to the others all
    // need it, and the last comes after RemoveAt.
    const int id = client->GetId();
    // A departed user's game would stay listed on every side without this.
    GameInfoRecordClass& games = server.GetGameList();
    const GameInfoClass* game = games.GetEntry(games.FindIndexByCreator(id));
    if (game != nullptr)
        RemoveGame(game->GetId());
    // The entry goes before the notice is sent. The broadcast walks this same list, so the
    // departed user is not among its receivers.
    clients.RemoveAt(index);
    RefillMemberList();
    const int own = server.GetClientList().GetYourId();
    ServerToClientsSendGenericString(std::to_string(id), GENERICSERVERREMOVEPLAYER, own, own, true);
    RefreshLobbyPlayerList();
    SetNeedsRedraw();
}

void NetHostServerClass::DisconnectNotice(const Packet* packet)
{
    // The login state is dropped by address, before the client lookup, so that a connection which
    // left in the middle of its login is forgotten as well.
    ForgetLogin(packet->systemAddress);
    ClientRecordClass& clients = ProgramServer().GetListenerClientList();
    // An address without a client entry is no special case here, because RemoveClientAt returns
    // when it finds no client at the index.
    RemoveClientAt(clients.FindIndexBySystemAddress(packet->systemAddress));
    SweepUnknownConnections();
}

void NetHostServerClass::ConnectionLostNotice(const Packet* packet)
{
    ForgetLogin(packet->systemAddress);
    ServerClass& server = ProgramServer();
    ClientRecordClass& clients = server.GetListenerClientList();
    const int index = clients.FindIndexBySystemAddress(packet->systemAddress);
    const ClientClass* client = clients.GetEntry(index);
    // A connection can be lost before its login was done, and then there is no user or game to
    // remove.
    if (client == nullptr) {
        Log("Unknown player blargged...");
        return;
    }
    // Copied because RemoveGame and RemoveDepartedClient run before the last lookup, which should
    // not depend on the entry still being where it was.
    const int id = client->GetId();
    LogString(Format("%s has disconnected from the server.", client->GetName()));
    // The game goes with kind 5 before the state forgets it quietly.
    GameInfoRecordClass& games = server.GetGameList();
    const GameInfoClass* game = games.GetEntry(games.FindIndexByCreator(id));
    if (game != nullptr)
        RemoveGame(game->GetId());
    server.RemoveDepartedClient(id);
    RemoveClientAt(clients.FindIndexById(id));
    SweepUnknownConnections();
}

// ---- Login ----

void NetHostServerClass::Refuse(const ClientClass& entry, const std::string& text)
{
    Log(text.c_str());
    SendJoinDenied(text.c_str(), entry.GetSystemAddress());
}

// True means that the login is over and its refusal has been sent, so the caller just returns.
// These tests need no account and come before the account lookup.
bool NetHostServerClass::RefuseBeforeAccount(const ClientClass& entry)
{
    const std::string name = entry.GetName();
    if (name.empty() || IsEqualNoCase(name.c_str(), "Unknown") || HasControlCharacter(name)) {
        Refuse(entry, "Error joining the server: You need to set your name before you can join the server.");
        return true;
    }
    // Every log and list shows the name as UTF-8 text.
    if (CountNameCharacters(name) < 0) {
        Refuse(entry, kNameNotTextRefusal);
        return true;
    }
    // The first login makes the operator: only the server's own player may make it.
    if (ProgramServer().GetListenerClientList().GetNumEntries() == 0 &&
        (!IsOwnConnection(entry.GetSystemAddress()) ||
         (!IsEqualNoCase(name.c_str(), "Host") && !gState->GetIsDeveloper()))) {
        // The server's own player is told why, once: his client writes the refusal it gets. A
        // profile that was never read (secure/ kept elsewhere) is the cause to name.
        if (IsOwnConnection(entry.GetSystemAddress())) {
            const std::string cause =
                IsPrivateFolderOutside()
                    ? std::string(kPrivateFolderOutsideText) + ". Make secure/ a folder inside the server's folder"
                    : "a lobby server lets its own player in first, and only as \"Host\". Name the player Host";
            SendJoinDenied(
                Format("This server refused its own player \"%s\": %s and start it again.", name, cause).c_str(),
                entry.GetSystemAddress());
        } else {
            // Someone else who arrives while the list is empty has to wait for the operator's
            // login, so his text asks him to try again.
            Refuse(entry, "The server is busy relaunching. Please try again in a few seconds.");
        }
        return true;
    }
    return false;
}

bool NetHostServerClass::IsOwnConnection(const SystemAddress& address)
{
    NetClientServerClass& own = ProgramServer().GetLobbyClient();
    const NetGuid guid = own.GetOwnGuid();
    // Both the address and the GUID must match those of the server's own lobby client. The
    // unassigned values are ruled out first, since two unset ones would compare as equal.
    return mPeer != nullptr && own.IsConnected() && !address.IsUnassigned() && guid != kUnassignedGuid &&
           address == own.GetOwnExternalAddress() && mPeer->GetGuidFromSystemAddress(address) == guid;
}

void NetHostServerClass::HandleLogin(ClientClass entry, const std::string& passwordLine)
{
    if (!IsConnected() || RefuseBeforeAccount(entry))
        return;
    const std::string name = entry.GetName();
    AccountRecordClass& accounts = ProgramServer().GetAccounts();
    const AccountClass* account = accounts.GetEntry(accounts.FindIndexByName(name.c_str()));
    const SystemAddress address = entry.GetSystemAddress();
    // A password is asked for when the account has a secret and the login comes from another
    // connection than the server's own. Other logins go on to the end of the method and are
    // admitted without one.
    if (account != nullptr && account->HasSecret() && !IsOwnConnection(address)) {
        if (!GetServerLegacyOverrides().sealsAccountPassword) {
            QueuePasswordCheck(entry, &passwordLine);
            return;
        }
        std::string password;
        const LoginSealClass::Proof proof =
            mLoginSeal.Open(passwordLine, address, mPeer->GetGuidFromSystemAddress(address), password);
        // A login that brings no proof is answered with a challenge and ends here. The client then
        // sends its login again with the password sealed in the fourteenth line, and that request
        // takes this same path and opens.
        if (proof == LoginSealClass::Proof::kNone && mLoginSeal.IsReady()) {
            SendLoginChallenge(address);
            return;
        }
        // A check takes tens of milliseconds: it waits for the password worker.
        QueuePasswordCheck(entry, proof == LoginSealClass::Proof::kOpened ? &password : nullptr);
        // The password is wiped after the queueing call, which still reads it through the pointer.
        ForgetSecretText(password);
        return;
    }
    if (account != nullptr)
        LogString(Format("Player logging in to his registered account: %s.", name));
    else if (const char* unregistered = GetEditionTraits().unregisteredLoginLine)
        LogString(Format(unregistered, name));
    // The last argument says that no password was matched, so this login cannot push out a user
    // who already has the name.
    AdmitAfterAccount(entry, RightsWithoutPassword(entry, account), false);
}

// The second half of a login, after the account question is settled. The entry is taken by value
// because the id, the rights, the GUID and perhaps the avatar are changed before it is stored.
// Each refusal returns before the list is touched, except that a taken-over name has already lost
// its old connection by then.
void NetHostServerClass::AdmitAfterAccount(ClientClass entry, int accountType, bool passwordMatched)
{
    ServerClass& server = ProgramServer();
    ClientRecordClass& clients = server.GetListenerClientList();
    const std::string name = entry.GetName();

    // A connection that is already listed is not admitted a second time. Its old entry is removed
    // in both cases, and under another name the connection is closed as well.
    const int sameConnection = clients.FindIndexBySystemAddress(entry.GetSystemAddress());
    if (sameConnection >= 0) {
        ClientClass* other = clients.GetEntry(sameConnection);
        if (name == other->GetName()) {
            LogString(Format("WEIRD, player with server address \"%s\" and name \"%s\" tried to connect a second time.",
                             entry.GetSystemAddressText(), name));
            RemoveClientAt(sameConnection);
        } else {
            mPeer->CloseConnection(entry.GetSystemAddress(), true);
            RemoveClientAt(sameConnection);
        }
        return;
    }

    const int sameName = clients.FindIndexByName(name.c_str());
    // The server's own client is never pushed out by a login.
    if (sameName >= 0 && passwordMatched && clients.GetEntry(sameName)->GetId() != kOperatorClientId &&
        GetServerLegacyOverrides().loginTakesOverName) {
        const ClientClass* old = clients.GetEntry(sameName);
        LogString(Format("Closing old connection from a registered user (%s) so new connection can happen.",
                         old->GetSystemAddressText()));
        // RemoveClient and not RemoveClientAt, because the old connection itself has to be closed
        // too. With the old entry gone, the name is free and the login goes on.
        RemoveClient(old->GetId());
    } else if (sameName >= 0) {
        Refuse(entry, "Your requested name is currently in use so you cannot use it. Either register your name, or try "
                      "again in 50 seconds.");
        return;
    }

    // A negative count cannot reach this point, since RefuseBeforeAccount has turned such names
    // away. Lengths equal to the two limits are accepted.
    const int length = CountNameCharacters(name);
    if (length < kMinNameLength) {
        Refuse(entry, Format("Your requested name is too short. Please choose a name %i letters in length or more.",
                             kMinNameLength));
        return;
    }
    if (length > kMaxNameLength) {
        Refuse(entry, Format("Your requested name is too long. Please choose a name %i letters in length or less.",
                             kMaxNameLength));
        return;
    }

    // The connection's own address, never the address the entry claims.
    std::string ip;
    GetAddressIp(entry.GetSystemAddress(), ip);
    if (mPeer->IsBanned(ip.c_str())) {
        Refuse(entry, std::string("The IP address you are connecting from has been banned. If you think this is in "
                                  "error, email ") +
                          kSupportEmailAddress + ".");
        return;
    }

    // The version is compared as text with that of the server's own client, so any difference is
    // refused, a newer version too. At the first login the list is empty, there is no own entry,
    // and nothing is compared.
    const ClientClass* own = clients.GetEntry(clients.FindIndexById(server.GetYourClientId()));
    if (own != nullptr && std::string(own->GetVersion()) != entry.GetVersion()) {
        Refuse(entry, std::string("Your version of Tavvikard is outdated. Please update from ") + kProjectWebSite +
                          "'s downloads section, or run Tavvikard Updater.exe.");
        return;
    }

    // An avatar names a file in the avatar folder, nothing outside it.
    if (entry.GetAvatar()[0] != '\0' && !IsBareFileName(entry.GetAvatar()))
        entry.SetAvatarName("");
    // What the login text says about id, rights and GUID is overwritten with the server's own
    // values. The id is the list's counter plus one: with the counter at 4 the newcomer becomes 5.
    entry.SetId(clients.GetEntryCounter() + 1);
    entry.SetAccountType(accountType);
    entry.SetGuid(mPeer->GetGuidFromSystemAddress(entry.GetSystemAddress()));
    if (clients.AddOrReplace(entry) < 0)
        return;
    // Its login is done: a proof sent on it from now on answers no challenge.
    mLoginSeal.Forget(entry.GetSystemAddress());
    const int newId = entry.GetId();
    RefillMemberList();
    ClientRecordClass& members = server.GetClientList();
    if (IsOwnConnection(entry.GetSystemAddress())) {
        // This has to follow RefillMemberList, which puts back the own id it found before the
        // copy.
        members.SetYourId(newId);
        // The own player hears no entry of his own (it goes to all but him): his admission is his
        // lobby client's last traffic, from which the relaunch watchdog counts a silence once his
        // connection is lost.
        server.GetLobbyClient().SetLastTrafficTime(GetLoopClock().GetTicks());
    }
    // Read after the own id may have been set above, so that in the operator's own login it equals
    // newId and the direct sends to the newcomer are skipped.
    const int ownId = server.GetYourClientId();
    // The bans reach the peer once the operator is in, so that none can keep him out.
    if (newId == ownId)
        PutBanListInPeer();
    if (newId != ownId)
        SendClientRecord(ownId, newId, false);
    // The operator is the one left out of this broadcast, so the newcomer gets his own entry too,
    // after the full client record sent to him above. On his side that entry completes the login.
    SendClientJoin(entry, ownId, ownId, true);
    RefreshLobbyPlayerList();
    gServerHooks.SetServerStatusLine(members.GetNumEntries());
    server.WriteActivityLogEvent(kActivityClientConnected, newId);
    if (newId != ownId)
        SendGameInfoRecord(ownId, newId, false);
    char line[1024];
    std::snprintf(line, sizeof line, "----------New player (%s) arrived. record:%i, open:%i", name.c_str(),
                  clients.GetNumEntries(), GetNumConnections());
    Log(line);
    SetNeedsRedraw();
}

// ---- Messages ----

bool NetHostServerClass::IsOperatorClient(int index)
{
    const ClientClass* client = ProgramServer().GetListenerClientList().GetEntry(index);
    // The id alone does not decide. The client must also sit on the server's own connection,
    // because MayRelay lets the operator send messages of every kind.
    return client != nullptr && client->GetId() == kOperatorClientId && IsOwnConnection(client->GetSystemAddress());
}

bool NetHostServerClass::IsModerator(int index)
{
    const ClientClass* client = ProgramServer().GetListenerClientList().GetEntry(index);
    // Account types 1 and 2 may ban users, remove them and close other users' games. An index
    // without a client gives false.
    return client != nullptr && (client->GetAccountType() == 1 || client->GetAccountType() == 2);
}

void NetHostServerClass::DoHostServerHandler(const Packet* packet)
{
    const unsigned char id = GetPacketId(packet);
    ++mReceivedCount;
    if (gState->GetIsPrintingNetMessages())
        DebugLog((std::string("\tgot DoHostServerHandler, Type= ") + GetMessageIdName(id)).c_str());
    // A login is handled before the client lookup, because its sender is not in the list yet and
    // would be dropped below.
    if (id == ID_JOIN_REQUEST) {
        HandleJoinRequest(packet);
        return;
    }
    ClientRecordClass& clients = ProgramServer().GetListenerClientList();
    const int index = clients.FindIndexBySystemAddress(packet->systemAddress);
    if (index < 0 && IsOtherProgramMessage(packet, ID_JOIN_REQUEST)) {
        RefuseOtherProgram(packet->systemAddress);
        return;
    }
    // Nothing but a login from a connection that has not logged in.
    if (index < 0)
        return;
    // The handlers below get the id or index found from the connection, so none of them has to
    // rely on the sender named inside the message.
    const int requesterId = clients.GetEntry(index)->GetId();
    switch (id) {
    case ID_NETWORK_FIRST_GAME_DATA:
        ProgramServer().ReceiveGameAdvertisement(packet, requesterId);
        break;
    case ID_NETWORK_BAN_PLAYER:
        HandleBanRequest(packet, index);
        break;
    case ID_PROXY_HOST_THROUGH_SERVER:
        // Messages from a proxy host are relayed while the relay flag is set. The two client kinds
        // below do not depend on it.
        if (gState->GetNetworkState().isProxyRelay)
            RelayProxyMessage(packet, id, requesterId);
        break;
    case ID_PROXY_CLIENT_THROUGH_SERVER:
    case ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER:
        RelayProxyMessage(packet, id, requesterId);
        break;
    case ID_SERVER_PLAYER_REMOVE_TO_HOST:
        HandlePlayerRemoval(packet, index);
        break;
    case ID_SERVER_GAME_REMOVE_TO_HOST:
        HandleGameRemoval(packet, index);
        break;
    case ID_GENERIC:
        ++mReceivedCount;
        RelayToAddressee(packet, requesterId);
        break;
    case ID_PROXY_GAME_CREATION_REQUEST:
        ProgramServer().HandleProxyGameRequest(packet, requesterId);
        break;
    case ID_SERVER_PROXY_TEST_TO_SERVER:
        // With proxy tests switched off the request falls through to the default case and is
        // logged there as an unknown message.
        if (GetGameLegacyOverrides().testsProxies) {
            HandleProxyTestRequest(packet, index);
            break;
        }
        [[fallthrough]];
    default: {
        std::printf("unhandled:%d\n", ProgramMessageIdToWire(id));
        std::fflush(stdout);
        std::string text;
        DecodeProgramMessageText(packet, text);
        DebugLog("UNKNOWN DoHostServerHandler");
        DebugLog(std::to_string(id).c_str());
        DebugLog(std::to_string(requesterId).c_str());
        DebugLog(text.c_str());
        break;
    }
    }
}

void NetHostServerClass::HandleJoinRequest(const Packet* packet)
{
    std::string text;
    if (!DecodeProgramMessageText(packet, text))
        return;
    ClientClass entry;
    // Parse gives true when the entry cannot be read, and the login is then dropped without an
    // answer.
    if (entry.Parse(text.c_str()))
        return;
    // The address is taken from the packet, because the own-connection test, the ban test and the
    // replies all work with it.
    entry.SetSystemAddress(packet->systemAddress);
    HandleLogin(entry, TakePasswordLine(text));
    SweepUnknownConnections();
}

void NetHostServerClass::HandleBanRequest(const Packet* packet, int requesterIndex)
{
    if (!IsModerator(requesterIndex))
        return;
    std::string payload;
    if (!DecodeProgramMessageText(packet, payload))
        return;
    int bannerId = 0, bannedId = 0, days = 0;
    // This line is read to reach the two after it; its value is not used.
    ReadIntLine(bannerId, payload);
    ReadIntLine(bannedId, payload);
    ReadIntLine(days, payload);
    ClientRecordClass& clients = ProgramServer().GetListenerClientList();
    const ClientClass* banned = clients.GetEntry(clients.FindIndexById(bannedId));
    if (banned == nullptr)
        return;
    // The ban takes the banned connection's address and is made in the requester's name.
    std::string ip;
    GetAddressIp(banned->GetSystemAddress(), ip);
    const std::string name = banned->GetName();
    IssueBan(clients.GetEntry(requesterIndex)->GetId(), bannedId, ip.c_str(), days, name.c_str());
}

void NetHostServerClass::HandlePlayerRemoval(const Packet* packet, int requesterIndex)
{
    std::string payload;
    if (!DecodeProgramMessageText(packet, payload))
        return;
    int clientId = -1;
    ReadIntLine(clientId, payload);
    ClientRecordClass& clients = ProgramServer().GetListenerClientList();
    const int requesterId = clients.GetEntry(requesterIndex)->GetId();
    // Users may remove themselves, and moderators may remove others but not the operator's client.
    const bool self = clientId == requesterId;
    const bool moderated = IsModerator(requesterIndex) && clientId != kOperatorClientId;
    if (!self && !moderated)
        return;
    // Only a moderator's request can get here, since a requester who names himself is in the list.
    // The id has no client any more, but the lobby state may still hold something of it.
    if (clients.FindIndexById(clientId) < 0) {
        ProgramServer().RemoveDepartedClient(clientId);
        return;
    }
    RemoveClient(clientId);
    SweepUnknownConnections();
}

void NetHostServerClass::HandleGameRemoval(const Packet* packet, int requesterIndex)
{
    std::string payload;
    if (!DecodeProgramMessageText(packet, payload))
        return;
    int gameId = -1;
    ReadIntLine(gameId, payload);
    GameInfoRecordClass& games = ProgramServer().GetGameList();
    const GameInfoClass* game = games.GetEntry(games.FindIndexById(gameId));
    if (game == nullptr)
        return;
    const int requesterId = ProgramServer().GetListenerClientList().GetEntry(requesterIndex)->GetId();
    // The creator is taken from the listed game and compared with the connection's id. A request
    // from anyone else who is not a moderator is dropped without an answer.
    if (game->GetCreatorServerId() != requesterId && !IsModerator(requesterIndex))
        return;
    RemoveGame(gameId);
}

void NetHostServerClass::HandleProxyTestRequest(const Packet* packet, int requesterIndex)
{
    std::string payload;
    if (!DecodeProgramMessageText(packet, payload))
        return;
    std::printf("got proxy test info\n");
    std::fflush(stdout);
    std::string claimedWan, claimedLan;
    int port = 0, claimedId = -1;
    // The four lines are read in the order they arrive. Of their values the port goes into the
    // request, while the address and the id come from the requester's own entry.
    ReadTextLine(claimedWan, payload);
    ReadTextLine(claimedLan, payload);
    ReadIntLine(port, payload);
    ReadIntLine(claimedId, payload);

    ServerClass& server = ProgramServer();
    ClientRecordClass& clients = server.GetListenerClientList();
    const ClientClass* requester = clients.GetEntry(requesterIndex);
    GameInfoRecordClass& queue = server.GetProxyTestQueue();
    // A second request while the first is still queued is turned away. FinishProxyTest takes the
    // entry off, and after that the user can ask again.
    if (queue.FindIndexByCreator(requester->GetId()) >= 0) {
        Log("Already proxy testing...");
        return;
    }
    // The test reaches only the connection that asked for it.
    std::string ip;
    GetAddressIp(requester->GetSystemAddress(), ip);
    GameInfoClass request;
    // The queue replaces entries by id: the requester's own keeps one entry per requester.
    request.SetId(requester->GetId());
    request.SetWanIp(ip.c_str());
    request.SetLanIp("");
    request.SetPort(port);
    // FinishProxyTest reads this id from the front of the queue to name the requester and to send
    // him the notice of a failed test.
    request.SetCreatorServerId(requester->GetId());

    // The line is put together before the request is added, so its number and the first entry in
    // its tail show the queue as it was. The first request of all reports 0 and has no tail.
    std::string line = std::string("--Adding proxy test request from ") + requester->GetName() +
                       ".... Num in queue prior:" + std::to_string(queue.GetNumEntries()) +
                       (server.GetProxyRelayFlag() ? ", is testing." : ", not testing.");
    if (const GameInfoClass* first = queue.GetEntry(0)) {
        char tail[512];
        std::snprintf(tail, sizeof tail, " WANIP:%s, LANIP:%s, Port:%i, creator:%s", first->GetWanIp(),
                      first->GetLanIp(), first->GetPort(), clients.GetNameById(first->GetCreatorServerId()));
        line += tail;
    }
    LogString(line);
    queue.AddOrReplace(request);
}

void NetHostServerClass::RelayProxyMessage(const Packet* packet, unsigned char id, int requesterId)
{
    std::string text;
    uint32_t length = 0;
    unsigned char kind = 0;
    int sender = 0, addressee = 0, value = 0;
    bool broadcast = false;
    if (DecodeProgramMessage(packet, text, length, kind, sender, addressee, value, broadcast) == 0)
        return;
    if (id == ID_PROXY_HOST_THROUGH_SERVER) {
        // Each way through the server gives the message a new id for its next leg, so the receiver
        // can tell which side it came from. The sender is replaced by the requester's id.
        ServerToClientsSendGenericWithType(text.data(), length, ID_PROXY_HOST_THROUGH_SERVER_TO_CLIENT, kind,
                                           requesterId, addressee, false);
    } else if (id == ID_PROXY_CLIENT_THROUGH_SERVER) {
        // The decoded value names the client that gets the message, while the addressee is passed
        // on unchanged inside it.
        ServerToClientsSendGenericWithTypeRelay(text.data(), length, ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST, kind,
                                                requesterId, addressee, value, broadcast);
    } else {
        // Only a proxy game's host passes its clients' messages on.
        GameInfoRecordClass& games = ProgramServer().GetGameList();
        const GameInfoClass* game = games.GetEntry(games.FindIndexByCreator(requesterId));
        if (game == nullptr || game->GetType() != 1)
            return;
        ServerToClientsSendGenericWithType(text.data(), length,
                                           ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT, kind,
                                           requesterId, addressee, false);
    }
}

bool NetHostServerClass::MayRelay(int index, unsigned char kind, const std::string& text, int addressee, bool broadcast)
{
    if (IsOperatorClient(index))
        return true;
    const int requesterId = ProgramServer().GetListenerClientList().GetEntry(index)->GetId();
    GameInfoRecordClass& games = ProgramServer().GetGameList();
    switch (kind) {
    case GENERICSERVERREMOVEGAME: {
        // The text is the plain game id, such as "12", as RemoveGame and CloseOwnLobbyGame write
        // it. For a game that is not listed the notice is not relayed.
        const GameInfoClass* game = games.GetEntry(games.FindIndexById(std::atoi(text.c_str())));
        return game != nullptr && (game->GetCreatorServerId() == requesterId || IsModerator(index));
    }
    case GENERICSERVERCHAT: {
        // A warning of kind 'E' turns online play off: a client may send it only to itself.
        std::string payload = text;
        // The letter is read from a copy, since reading takes the line off and the whole text
        // still has to be relayed.
        char letter = 0;
        ReadCharacterLine(letter, payload);
        return letter != 'E' || (addressee == requesterId && !broadcast);
    }
    case GENERICSERVERGAMEINFOUPDATE: {
        GameInfoClass update;
        // The update is parsed for its id. Whose game it is comes from the entry listed here, not
        // from the creator named in the update.
        update.Parse(text.c_str());
        const GameInfoClass* game = games.GetEntry(games.FindIndexById(update.GetId()));
        return game != nullptr && game->GetCreatorServerId() == requesterId;
    }
    case GENERICPROXYGAMEADDPLAYER:
        // Allowed here because RelayProxyJoinRequest makes its own checks of the game and the
        // password before anything is passed on.
        return true;
    default:
        // A kind has to be named above to be relayed for an ordinary client, so a new kind needs
        // its own case with its own condition.
        return false;
    }
}

void NetHostServerClass::RelayToAddressee(const Packet* packet, int requesterId)
{
    std::string text;
    uint32_t length = 0;
    unsigned char kind = 0;
    int sender = 0, addressee = 0, value = 0;
    bool broadcast = false;
    if (DecodeProgramMessage(packet, text, length, kind, sender, addressee, value, broadcast) == 0)
        return;
    ClientRecordClass& clients = ProgramServer().GetListenerClientList();
    const int index = clients.FindIndexById(requesterId);
    if (index < 0 || !MayRelay(index, kind, text, addressee, broadcast))
        return;
    // A join request leaves the common path here, since its last line is the typed password and
    // the plain relay would pass the text on whole.
    if (kind == GENERICPROXYGAMEADDPLAYER) {
        RelayProxyJoinRequest(text, requesterId, addressee);
        return;
    }
    // The connection, not the message, says who speaks.
    ServerToClientsSendGenericWithType(text.data(), length, ID_GENERIC, kind, requesterId, addressee, broadcast);
}

void NetHostServerClass::RelayProxyJoinRequest(const std::string& text, int requesterId, int creatorId)
{
    // The request goes to a proxy game's creator alone; the typed password stops here.
    GameInfoRecordClass& games = ProgramServer().GetGameList();
    const GameInfoClass* game = nullptr;
    // A loop is used because FindIndexByCreator looks at the creator alone, and here the entry
    // must be a proxy game as well. The first match ends the search.
    for (int i = 0; i < games.GetNumEntries() && game == nullptr; ++i) {
        const GameInfoClass* listed = games.GetEntry(i);
        if (listed->GetCreatorServerId() == creatorId && listed->GetType() == 1)
            game = listed;
    }
    if (game == nullptr)
        return;
    std::string entry;
    std::string password;
    SplitJoinPassword(text, entry, password);
    // The typed text is compared with the password that the server keeps for this game's id. A
    // game without one lets the request through.
    if (!IsProxyGamePasswordAccepted(ProgramServer().GetGamePassword(game->GetId()), password.c_str())) {
        const std::string refusal = "You entered the wrong password to join the game.";
        // The refusal goes back to the requester alone, and the creator hears nothing of the
        // attempt. The message id is the game's own refusal and not the one SendJoinDenied uses
        // for logins.
        ServerToClientsSendGenericWithType(refusal.c_str(), static_cast<uint32_t>(refusal.size() + 1), ID_JOIN_DENIED,
                                           0, ProgramServer().GetYourClientId(), requesterId, false);
        return;
    }
    // Sent to the creator alone, whatever the request's broadcast flag said, with the entry's
    // lines and without the password line.
    ServerToClientsSendGenericWithType(entry.c_str(), static_cast<uint32_t>(entry.size() + 1), ID_GENERIC,
                                       GENERICPROXYGAMEADDPLAYER, requesterId, creatorId, false);
}
