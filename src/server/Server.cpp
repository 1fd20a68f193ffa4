// The lobby state: its connections, the lobby's users and games, and the handlers of the lobby's
// messages on the client's and on the server's side.
#include "server/Server.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/PayloadLines.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/PlayerRights.h"
#include "game/Seats.h"
#include "net/ProgramMessage.h"
#include "platform/Launch.h"
#include "server/LobbyActions.h"
#include "server/LobbyChatPrefixes.h"
#include "server/LobbyLists.h"
#include "server/ServerHooks.h"
#include "server/ServerLegacyOverrides.h"
#include "server/StateLocalPlayer.h"
#include "ui/draw/Redraw.h"
#include "ui/sound/EventSounds.h"

#include <cstdlib>
#include <cstring>

LobbyTransportClass::~LobbyTransportClass() = default;

namespace {

// What clients see in place of a game's password.
constexpr const char* kGamePasswordMarker = "*";
// The start of the login refusal that tells of an outdated program.
constexpr const char* kOutdatedVersionRefusal = "Your version of Tavvikard is outdated.";
// The event sound of lobby chat.
constexpr int kLobbyChatSound = 2;

// The lobby state's own connections as its transport.
class ConnectionTransport : public LobbyTransportClass
{
public:
    // Only references are kept, so both connections must outlive this object. The constructor of
    // ServerClass passes its own members.
    ConnectionTransport(NetClientServerClass& client, NetHostServerClass& listener)
        : mClient(client), mListener(listener)
    {
    }

    bool IsConnected() override { return mClient.IsConnected(); }

    void SendGeneric(const std::string& text, unsigned char kind, int sender, int addressee, bool broadcast) override
    {
        // The length counts the closing NUL, so "abc" goes out as 4 bytes. DecodeLobbyMessage cuts
        // the text at that NUL again on arrival.
        mClient.SendGeneric(text.c_str(), static_cast<uint32_t>(text.size() + 1), kind, sender, addressee, broadcast);
    }

    void SendMessage(const std::string& text, unsigned char messageId) override
    {
        mClient.SendStringMessageString(text, messageId);
    }

    void SendToClients(const std::string& text, unsigned char kind, int sender, int addressee, bool broadcast) override
    {
        mListener.ServerToClientsSendGeneric(text.c_str(), static_cast<uint32_t>(text.size() + 1), kind, sender,
                                             addressee, broadcast);
    }

private:
    NetClientServerClass& mClient;
    NetHostServerClass& mListener;
};

// The text of a received lobby message without its NUL, with its sender and addressee; false for
// a packet that does not decode.
bool DecodeLobbyMessage(const Packet* packet, std::string& text, int& sender, int& addressee)
{
    uint32_t length = 0;
    unsigned char kind = 0;
    int value = 0;
    bool broadcast = false;
    text.clear();
    // A null packet fails before sender and addressee are written, so they are meaningful only
    // after a return of true.
    if (packet == nullptr || DecodeProgramMessage(packet, text, length, kind, sender, addressee, value, broadcast) == 0)
        return false;
    // The decoded string can still carry its NUL, which would count in its size. Cutting at the
    // first one turns the 3 bytes of "12" and its NUL into a text of size 2.
    text.resize(std::strlen(text.c_str()));
    return true;
}

bool DecodeLobbyText(const Packet* packet, std::string& text)
{
    int sender = 0;
    int addressee = 0;
    return DecodeLobbyMessage(packet, text, sender, addressee);
}

// A game entry from a message's text; false for a packet that does not decode.
bool DecodeGame(const Packet* packet, GameInfoClass& game)
{
    std::string text;
    if (!DecodeLobbyText(packet, text))
        return false;
    game.Parse(text.c_str());
    return true;
}

// The lobby's view of the game the local user just created as a proxy game: his own player entry
// in it, with his lobby identity, in seat 0.
void EnterCreatedProxyGame(ServerClass& server)
{
    const int ownId = server.GetYourClientId();
    // The local user may not be in the client list yet. The player then keeps the port, account
    // type and color that CopyLocalPlayerEntry left, and only his ids are set.
    const ClientClass* own = server.GetClientList().GetEntry(server.GetYourClientIndex());
    PlayerClass player;
    CopyLocalPlayerEntry(*gState, player);
    player.SetId(ownId);
    player.SetServerId(ownId);
    if (own != nullptr) {
        player.SetPort(own->GetPort());
        player.SetAccountType(own->GetAccountType());
        player.SetColor(own->GetColor());
    }
    EnterOwnProxyGame(gState->GetGame(), player);
}

}  // namespace

// ---- The object ----

ServerClass::ServerClass()
    : mConnectionTransport(std::make_unique<ConnectionTransport>(mLobbyClient, mListener)),
      mTransport(mConnectionTransport.get())
{
    // mTransport takes its pointer from mConnectionTransport in the initializer list, and members
    // are initialized in the order of their declaration, so mConnectionTransport must stay
    // declared ahead of it.
    mListener.SetIsHost(false);
    ServerClass::Reset();
}

ServerClass::~ServerClass() = default;

// Puts back the settings only: the clients, games, stored game passwords, ignore list and current
// transport stay as they are. The constructor calls it by its qualified name, so an override in a
// derived class is not run there.
void ServerClass::Reset()
{
    mUserLogInterval = 0;
    mLastUserLogTime = 0;
    mMaxProxyGames = kDefaultMaxProxyGames;
    mProxyRelayFlag = false;
    mBotTestStartTime = -1;
    mBotNextAnalysisTime = -1;
    mBotAnalysisTime = 30;
    mBotSettings = BotSettings();
    mWhisperTargetId = -1;
}

void ServerClass::Print()
{
    PrintLine("Printing Server Info");
    PrintLabelAndInt("MaxNumProxyGamesOnServer:", mMaxProxyGames);
    mListenerClients.Print();
    mClients.Print();
    mGames.Print();
}

bool ServerClass::IsActive()
{
    // This asks the transport in use, not mLobbyClient, so after SetTransport the methods that
    // send only when active follow the replacement.
    return mTransport->IsConnected();
}

bool ServerClass::GetIsConnected()
{
    return IsActive();
}

bool ServerClass::GetIsHost()
{
    return mListener.IsHost();
}

void ServerClass::SetIsHost(bool isHost)
{
    // Both flags must change together: GetIsHost answers from the listener, while the base class
    // keeps its own.
    NetworkClass::SetIsHost(isHost);
    mListener.SetIsHost(isHost);
}

void ServerClass::Disconnect()
{
    // A hosting server closes its listener and leaves mLobbyClient alone here, even when that is
    // connected; the second branch is for a program that only joined a lobby.
    if (IsHosting()) {
        if (mListener.IsConnected())
            mListener.Disconnect();
    } else if (mLobbyClient.IsConnected()) {
        mLobbyClient.Disconnect();
    }
}

// The transport is borrowed, so the caller must keep it alive until another call replaces it. Null
// brings back the server's own connections, which is why mTransport is used without a null check.
void ServerClass::SetTransport(LobbyTransportClass* transport)
{
    mTransport = transport != nullptr ? transport : mConnectionTransport.get();
}

// The pointer leads into the stored string, so copy the text if it must outlast a change or
// removal of that game's password. A game without one gives "", never null.
const char* ServerClass::GetGamePassword(int gameId) const
{
    const auto found = mGamePasswords.find(gameId);
    return found != mGamePasswords.end() ? found->second.c_str() : "";
}

// Tells clients that a game has a password without telling which: "abc" becomes "*", while null
// and "" both become "".
const char* ServerClass::GetPasswordMarker(const char* password)
{
    return password != nullptr && password[0] != '\0' ? kGamePasswordMarker : "";
}

// ---- The local user ----

int ServerClass::GetYourClientIndex()
{
    return mClients.FindIndexById(GetYourClientId());
}

int ServerClass::GetYourAccountType()
{
    // A user who is not listed has no valid index; GetEntry is relied on to give null for it, and
    // the account type is then 0.
    const ClientClass* own = mClients.GetEntry(GetYourClientIndex());
    return own != nullptr ? own->GetAccountType() : 0;
}

void ServerClass::LogToClientConnection(const char* text)
{
    mLobbyClient.Log(text);
}

void ServerClass::ReceiveBroadcast(const std::string& text, int sender)
{
    // The activity log gets the bare text with the sender's id, and only on the hosting side. The
    // connection and game logs get the prefixed line on either side.
    if (IsHosting())
        WriteActivityLog(kActivityBroadcast, sender, text.c_str());
    gServerHooks.ShowLobbyNotice(text.c_str());
    const std::string line = "SERVER BROADCAST: " + text;
    LogToClientConnection(line.c_str());
    WriteGameLog(line.c_str());
}

int ServerClass::CountProxyGames()
{
    int count = 0;
    // Type 1 marks a proxy game. HandleProxyGameRequest compares this count with mMaxProxyGames
    // before it adds the new game.
    for (int i = 0; i < mGames.GetNumEntries(); ++i)
        if (mGames.GetEntry(i)->GetType() == 1)
            ++count;
    return count;
}

// ---- Sending ----

void ServerClass::SendChat(const char* text, char letter, int addressee)
{
    if (letter != 'C' && letter != 'P' && letter != 'E')
        return;
    std::string payload;
    // The letter's line must come before the text's line, because ReceiveChat reads them in that
    // order.
    AppendCharacterLine(payload, letter);
    AppendTextLine(payload, text);
    const int ownId = GetYourClientId();
    // Letter 'C' goes to everyone, and the addressee given by the caller is ignored in favour of
    // the sender's own id. Letters 'P' and 'E' go to the addressee alone.
    if (letter == 'C')
        mTransport->SendGeneric(payload, GENERICSERVERCHAT, ownId, ownId, true);
    else
        mTransport->SendGeneric(payload, GENERICSERVERCHAT, ownId, addressee, false);
}

void ServerClass::SendGameInfoUpdate(const GameInfoClass& game, int sender, int addressee, bool broadcast)
{
    if (!IsActive())
        return;
    // The lobby server relays updates to everyone: a password never travels in one.
    GameInfoClass entry = game;
    // The marker is set on the copy, so the caller's game keeps its real password.
    entry.SetPassword(GetPasswordMarker(game.GetPassword()));
    std::string text;
    entry.Serialise(text);
    mTransport->SendGeneric(text, GENERICSERVERGAMEINFOUPDATE, sender, addressee, broadcast);
}

void ServerClass::RequestProxyGame(const GameInfoClass& game)
{
    if (!IsActive())
        return;
    std::string text;
    // Here the real password does travel, unlike in SendGameInfoUpdate: HandleProxyGameRequest has
    // to store it and send it back with the grant.
    game.Serialise(text);
    mTransport->SendMessage(text, ID_PROXY_GAME_CREATION_REQUEST);
}

void ServerClass::SendGenericToServer(const std::string& text, unsigned char kind, int sender, int addressee,
                                      bool broadcast)
{
    if (IsActive())
        mTransport->SendGeneric(text, kind, sender, addressee, broadcast);
}

void ServerClass::SendMessageToServer(const std::string& text, unsigned char messageId)
{
    if (IsActive())
        mTransport->SendMessage(text, messageId);
}

// ---- The lobby client's handlers ----

void ServerClass::ReceiveClientList(const Packet* packet)
{
    std::string text;
    if (!DecodeLobbyText(packet, text))
        return;
    // The list is parsed only after the packet decoded, so a bad packet leaves the present list
    // standing.
    mClients.Parse(text.c_str());
    RefreshLobbyPlayerList();
    gServerHooks.SetServerStatusLine(mClients.GetNumEntries());
}

void ServerClass::ReceiveGameList(const Packet* packet)
{
    std::string text;
    if (!DecodeLobbyText(packet, text))
        return;
    mGames.Parse(text.c_str());
    RefreshGameListSpreadsheet();
}

void ServerClass::ReceiveClientDeparture(const Packet* packet)
{
    std::string text;
    if (!DecodeLobbyText(packet, text))
        return;
    RemoveDepartedClient(std::atoi(text.c_str()));
}

// Handles the local user's own id apart: he leaves the lobby or the game, and none of the list
// clean-up below runs. For anyone else the user goes first, then the game he created, then his
// place in the proxy game being played here.
void ServerClass::RemoveDepartedClient(int clientId)
{
    if (clientId == GetYourClientId()) {
        // Only the operator's own Disconnect or Quit closes his server.
        if (IsHosting())
            LoseOwnLobbyPlayer();
        else
            DisconnectFromProxyGame();
        return;
    }
    RemoveLobbyUser(clientId);
    // The number of users is read after RemoveLobbyUser, so that the status line does not show the
    // count from before the departure.
    gServerHooks.SetServerStatusLine(mClients.GetNumEntries());
    RemoveGameOfCreator(clientId);
    GameClass& game = gState->GetGame();
    // Lobby ids mean something only in a connected proxy game. Without that test, a player of
    // another kind of game who happens to have the same id number would be made to leave.
    if (IsConnectedProxyGame(game) && game.GetPlayerList().FindIndexById(clientId) >= 0)
        game.PlayerLeaves(clientId);
}

void ServerClass::ReceiveGameRemoval(const Packet* packet)
{
    std::string text;
    if (!DecodeLobbyText(packet, text))
        return;
    // The id travels as decimal text, the form that RemoveLobbyGame writes with AppendInt.
    RemoveGame(std::atoi(text.c_str()));
}

void ServerClass::RemoveGame(int gameId)
{
    // An id that is not listed ends the call here, so a repeated removal message changes nothing.
    const GameInfoClass* listed = mGames.GetEntry(mGames.GetIndexFromId(gameId));
    if (listed == nullptr)
        return;
    // The id is copied now because listed points into mGames, and the pointer must not be relied
    // on once the calls below have changed the lists.
    const int creatorId = listed->GetCreatorServerId();
    if (const char* closed = GetEditionTraits().gameClosedServerLine)
        WriteServerLogString(std::string(closed) + listed->GetName() + ".");
    GameClass& game = gState->GetGame();
    // When the removed game is the one being played here, the program first drops back to an
    // offline game; otherwise it would stay in a game the lobby no longer has.
    if (IsConnectedProxyGame(game) && game.GetCurrentGameIdOnGameServer() == gameId) {
        ResetToOfflineGame();
        WriteProxyGameLeftLines();
    }
    mGamePasswords.erase(gameId);
    RefreshGameListButtons();
    // Nothing above takes the entry out of mGames; that is left to this call, which finds the game
    // by its creator.
    RemoveGameOfCreator(creatorId);
}

void ServerClass::ReceiveChat(const Packet* packet)
{
    std::string payload;
    int sender = 0;
    int addressee = 0;
    if (!DecodeLobbyMessage(packet, payload, sender, addressee))
        return;
    // Ignoring goes by the sender's listed name and comes before the payload is read, so an
    // ignored user causes no sound, log line or unseen count, whatever the letter.
    if (mIgnoreList.FindIndexByName(mClients.GetNameById(sender)) >= 0)
        return;
    char letter = 0;
    std::string text;
    // Both readers return true on failure, so a payload that lacks the letter or the text is
    // dropped. The letter must be read first, as SendChat writes it first.
    if (ReadCharacterLine(letter, payload) || ReadTextLine(text, payload))
        return;
    // The warning turns online play off: only the server or this program's own version check
    // (which the listener lets a client send to itself alone) may give it.
    if (letter == 'E' && sender != kOperatorClientId && sender != GetYourClientId())
        return;
    const bool isConversation = letter == 'C' || letter == 'P';

    if (isConversation && IsEventSoundOn(kLobbyChatSound))
        PlaySound(1, kLobbyChatSound);
    std::string line;
    ComposeServerChatPrefix(text.c_str(), sender, addressee, letter, line);
    WriteServerLogString(line);
    // Private chat goes to the game log in addition to the server log, with a prefix composed
    // separately for the receiving side, and only when this override is on.
    if (letter == 'P' && GetServerLegacyOverrides().showsPrivateChatInGameLog) {
        std::string received;
        ComposeServerChatPrefixReceived(text.c_str(), sender, addressee, letter, received);
        WriteGameLogString(received);
    }
    if (IsHosting())
        WriteServerChatLog(line.c_str());
    if (letter == 'E') {
        gState->GetProgramState().isOnlinePlayAllowed = false;
        ShowLobbyGameButtons(false);
    }
    // Only 'C' and 'P' messages that arrive while another view is shown count as unseen; an 'E'
    // warning never does.
    if (gState->GetCurrentScreen() != kLobbyView && isConversation) {
        ++gState->GetProgramState().unseenServerChatCount;
        gServerHooks.RefreshUnseenServerChatCount();
    }
    SetNeedsRedraw();
}

void ServerClass::ReceiveGameInfoUpdate(const Packet* packet)
{
    GameInfoClass game;
    if (!DecodeGame(packet, game))
        return;
    const int creatorId = game.GetCreatorServerId();
    // A creator has one game at a time.
    if (creatorId >= 1 && mGames.GetIndexFromId(game.GetId()) < 0)
        RemoveGameOfCreator(creatorId);
    mGames.AddOrReplace(game);
    RefreshGameListSpreadsheet();

    // The local user learns here what the server made of his own game: a type 0 game takes over
    // the id it was listed under, and a type 1 game that has no players yet gets him as its first.
    const int ownId = GetYourClientId();
    if (game.GetType() == 0 && creatorId == ownId)
        gState->GetGame().SetCurrentGameIdOnGameServer(game.GetId());
    if (game.GetType() == 1 && creatorId == ownId && game.GetNumPlayers() == 0) {
        LogToClientConnection("You just created a proxy game!!!");
        EnterCreatedProxyGame(*this);
    }
    SetNeedsRedraw();
}

void ServerClass::ReceiveProxyGameGrant(const Packet* packet)
{
    GameInfoClass game;
    if (!DecodeGame(packet, game))
        return;
    // The entry in a grant carries the real password, not the marker, and JoinLobbyGame needs it
    // to enter the game.
    JoinLobbyGame(game);
}

void ServerClass::ReceiveJoinDenied(const Packet* packet)
{
    std::string text;
    if (!DecodeLobbyText(packet, text))
        return;
    LogToClientConnection(text.c_str());
    // The refusal is recognized by its opening words, whatever their case, so a server that words
    // it differently gets only the logged text and the departure, without the update button.
    if (StartsWithNoCase(text, kOutdatedVersionRefusal)) {
        gState->GetProgramState().isVersionOlderThanServer = true;
        ShowLobbyUpdateButton();
    }
    // The server's own player refused (his name) leaves the lobby; the server stays as it is.
    if (IsHosting())
        LeaveLobby();
    else
        DisconnectFromProxyGame();
}

void ServerClass::ToggleIgnore(int clientId)
{
    const ClientClass* client = mClients.GetEntry(mClients.FindIndexById(clientId));
    if (client == nullptr)
        return;
    if (clientId == GetYourClientId()) {
        LogToClientConnection("You can't ignore yourself.");
        return;
    }
    // The ignore list is kept by name, not by id, and ReceiveChat looks senders up the same way.
    // The name is copied because it is used in messages and list changes below.
    const std::string name = client->GetName();
    const int index = mIgnoreList.FindIndexByName(name.c_str());
    if (index >= 0) {
        LogToClientConnection(("You are no longer ignoring " + name + ".").c_str());
        mIgnoreList.RemoveAt(index);
    } else {
        LogToClientConnection(("You are now ignoring " + name + ".").c_str());
        mIgnoreList.AddOrReplace(name.c_str());
    }
    // Saved after either change; the early returns above leave the file untouched.
    mIgnoreList.Save();
}

// ---- The server's handlers ----

void ServerClass::ReceiveGameAdvertisement(const Packet* packet, int senderId)
{
    GameInfoClass game;
    if (!DecodeGame(packet, game))
        return;
    // The creator is whoever's connection it came on, never what the entry says.
    game.SetCreatorServerId(senderId);
    ListAdvertisedGame(game, senderId);
}

// The player count decides what the message means: above 0 the game is to be listed under a new
// id, while 0 withdraws the game whose id the entry carries.
void ServerClass::ListAdvertisedGame(GameInfoClass game, int senderId)
{
    if (game.GetNumPlayers() > 0) {
        const int gameId = mGames.GetEntryCounter();
        mGames.IncrementAddCount();
        game.SetId(gameId);
        // The password has to be stored before the update goes out, since SendGameInfoUpdate sends
        // only the marker. This branch does not touch mGames: a game sent as an update is put
        // there by ReceiveGameInfoUpdate.
        if (game.GetPassword()[0] != '\0')
            mGamePasswords[gameId] = game.GetPassword();
        SendGameInfoUpdate(game, senderId, 0, true);
        return;
    }
    const GameInfoClass* listed = mGames.GetEntry(mGames.GetIndexFromId(game.GetId()));
    // A game is withdrawn only on the hosting side and only for its own creator.
    // ReceiveGameAdvertisement has set the creator to the sender's id, so one client's message
    // cannot remove another's game.
    if (IsHosting() && listed != nullptr && listed->GetCreatorServerId() == game.GetCreatorServerId())
        RemoveLobbyGame(game.GetId());
}

void ServerClass::HandleProxyGameRequest(const Packet* packet, int senderId)
{
    GameInfoClass game;
    if (!DecodeGame(packet, game))
        return;
    // A request for another type of game is dropped without an answer.
    if (game.GetType() != 1) {
        SetNeedsRedraw();
        return;
    }
    game.SetCreatorServerId(senderId);
    const int ownId = GetYourClientId();
    // The count does not include the requested game: with a limit of 5, a request is granted while
    // 4 are listed and refused at 5. The sender must also still be among the listener's clients,
    // since the grant is sent to him.
    if (CountProxyGames() < mMaxProxyGames && mListenerClients.FindIndexById(senderId) >= 0) {
        // A proxy game gets its id here, so that two of them never share one.
        const int gameId = mGames.GetEntryCounter();
        mGames.IncrementAddCount();
        game.SetId(gameId);
        if (game.GetPassword()[0] != '\0')
            mGamePasswords[gameId] = game.GetPassword();
        std::string text;
        // The order matters: the text is made while the game still holds its real password, which
        // its creator needs, and only then is the marker set for the entry in the public list.
        game.Serialise(text);
        mTransport->SendToClients(text, GENERICSERVERPROXYGAMEINFOTOCREATORSTART, ownId, senderId, false);
        // Listed here at once, under its marker: the creator's updates and its players' join
        // requests are relayed only for a game the server knows to be his.
        game.SetPassword(GetPasswordMarker(game.GetPassword()));
        mGames.AddOrReplace(game);
    } else {
        mTransport->SendGeneric("", GENERICSERVERPROXYGAMEREQUESTERROR, ownId, senderId, false);
    }
    SetNeedsRedraw();
}

// Drops the game and its stored password on the server first, then tells all clients its id. An
// unlisted id returns early, so nothing is sent for it.
void ServerClass::RemoveLobbyGame(int gameId)
{
    const int index = mGames.GetIndexFromId(gameId);
    if (index < 0)
        return;
    mGames.RemoveAt(index);
    mGamePasswords.erase(gameId);
    RefreshGameListSpreadsheet();
    std::string text;
    AppendInt(text, gameId);
    const int ownId = GetYourClientId();
    mTransport->SendToClients(text, GENERICSERVERREMOVEGAME, ownId, ownId, true);
}

// ---- The game the lobby grants ----

void JoinLobbyGame(const GameInfoClass& granted)
{
    ServerClass& server = gState->GetServer();
    if (!server.IsActive())
        return;
    GameClass& game = gState->GetGame();
    const int ownId = server.GetYourClientId();
    PlayerClass player;
    CopyLocalPlayerEntry(*gState, player);
    player.SetId(ownId);
    player.SetServerId(ownId);
    player.SetPort(0);
    // The last argument runs as a callback that holds the locals of this function by reference, so
    // it must not be kept and called after JoinLobbyGame has returned.
    EnterGrantedLobbyGame(game,
                          {.gameId = granted.GetId(),
                           .networkMode = granted.GetType(),
                           .seats = granted.GetMaxPlayers(),
                           .password = granted.GetPassword()},
                          player, [&] {
                              // Tested again although the function began with IsActive, because
                              // the connection may have ended while the game was being entered. A
                              // negative own id is not announced either.
                              if (!server.IsActive() || ownId < 0)
                                  return;
                              GameInfoClass entry = granted;
                              // The number of participants is counted from the game as entered,
                              // not taken from the grant, and the local user's id is added before
                              // the entry is sent to the others.
                              entry.SetNumNonSpectators(CountPlayersWhere(game.GetPlayerList(), TakesPart));
                              entry.AddPlayer(ownId);
                              server.SendGameInfoUpdate(entry, ownId, 0, true);
                              // Listed here at once, so the local view shows the game without
                              // waiting for the update to come back from the server.
                              server.GetGameList().AddOrReplace(entry);
                              RefreshGameListSpreadsheet();
                          });
}

// ---- The lobby view's refreshers ----

void RefreshGameListSpreadsheet()
{
    // This refresher and the ones below only pass the call on to gServerHooks, so a change in how
    // the lobby view is drawn belongs in the hooks.
    gServerHooks.RefreshGameListSpreadsheet();
}

void RefreshLobbyPlayerList()
{
    gServerHooks.RefreshLobbyPlayerList();
}

void RefreshGameListButtons()
{
    gServerHooks.RefreshGameListButtons();
}

void ShowLobbyGameButtons(bool shown)
{
    gServerHooks.ShowLobbyGameButtons(shown);
}

void ShowLobbyUpdateButton()
{
    gServerHooks.ShowServerUpdateButton();
}

// ---- The server's own commands ----

void RebootServer()
{
    // The new server needs the port.
    if (gState->GetServer().GetListener().IsConnected())
        CloseLobbyServer();
    // Written before the relaunch, so that the log has the attempt even if the relaunch fails.
    WriteServerLog("Attempting to reboot server...");
    PlatformRelaunchProgram();
}

void SetLobbyPacketLog(bool on, const char* fileName)
{
    gState->GetServer().GetListener().SetPacketLogging(on, fileName);
}

ServerClass& ProgramServer()
{
    return gState->GetServer();
}
