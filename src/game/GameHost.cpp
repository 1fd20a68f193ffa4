// NetHostGameClass: the host of a direct game: admission of join requests, the relay of game
// messages, departures and refusals.
#include "game/GameHost.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "game/PeerLogLines.h"
#include "game/PlayerCodec.h"
#include "game/PlayerGame.h"
#include "game/PlayerRights.h"
#include "game/Seats.h"
#include "net/PlayerEntryCodec.h"
#include "net/ProgramMessage.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdio>

namespace {

// Both arguments always reach snprintf; a format with a single %s ignores the second. The result
// is cut at 511 characters, so a very long player name shortens the line instead of overrunning
// the buffer. Names go in as arguments and never as the format, so a percent sign in a name stays
// plain text.
std::string Format(const char* format, const std::string& a, const std::string& b = "")
{
    char line[512];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    return line;
}

}  // namespace

NetHostGameClass::NetHostGameClass()
{
    mMaxConnections = kMaxGameConnections;
    mPlayers.SetMaxNumEntries(kMaxGameConnections);
    SetIsGame(true);
    mIsHost = false;
    mIsTestConnection = false;
}

void NetHostGameClass::Disconnect()
{
    // Pending closes and waiting joins hold addresses of connections on the retired peer, so both
    // lists are emptied with it. Entries left over would make the next hosted game close or admit
    // connections by stale addresses.
    RetirePeer(kCloseDelayMs);
    mPendingCloses.clear();
    mWaitingJoins.clear();
    StartSolitaireGame();
}

void NetHostGameClass::OnConnectionSuccess()
{
    if (mIsTestConnection && GetGameLegacyOverrides().testsProxies) {
        // The test request travels through the lobby, so without a lobby connection the test
        // counts as failed at once. Either way the test branch returns before the client starts,
        // and no game begins.
        if (!gGameHooks.IsLobbyConnected()) {
            gGameHooks.HostProxyTestFailure();
            return;
        }
        std::string payload;
        AppendStringLine(payload, mWanIp);
        AppendStringLine(payload, mLanIp);
        AppendIntLine(payload, mPort);
        AppendIntLine(payload, gGameHooks.GetLobbyClientId());
        mTimer = GetLoopClock().GetTicks();
        WriteServerLog("Sending info to proxy tester to see if hosting is ok.");
        BitStream stream;
        EncodeProgramMessageString(stream, payload, ID_SERVER_PROXY_TEST_TO_SERVER, 0, -1, -1, -1, false);
        gGameHooks.SendToLobbyServer(stream);
        return;
    }
    mTimer = GetLoopClock().GetTicks();
    GameClass& game = Game();
    game.GetClient().SetIsAttemptingConnection(true);
    // Only a direct game (mode 0) starts the client here; GameHostingStarted follows in both
    // modes.
    if (game.GetNetworkMode() == 0)
        game.GetClient().Start();
    GameHostingStarted();
}

void NetHostGameClass::OnConnectionFailure()
{
    Announce(HostingFailed{});
    if (mIsTestConnection && GetGameLegacyOverrides().testsProxies)
        gGameHooks.HostProxyTestFailure();
}

int NetHostGameClass::CheckForMessages()
{
    // The order matters: receiving comes first because it may admit the host's own player, and
    // then the requests that waited for him are handled in the same pass. Refusals made in either
    // step have a due time still ahead, so the last step leaves their connections open for now.
    NetHostClass::CheckForMessages();
    HandleWaitingJoins();
    CloseDueConnections();
    return 0;
}

void NetHostGameClass::DoHostGameHandler(const Packet* packet)
{
    // The player check limits this branch to strangers: a packet from an admitted connection goes
    // on to the normal dispatch below, whatever its number.
    if (IsOtherProgramMessage(packet, ID_JOIN_REQUEST) && FindPlayerIndexAt(packet->systemAddress) < 0) {
        // A join request the other program numbers: refused with our own refusal, which that
        // program knows by its number in turn.
        PlayerClass entry;
        entry.SetSystemAddress(packet->systemAddress);
        const std::string line = OtherProgramLine("A player tried to join from ");
        Refuse(entry, line, line);
        return;
    }
    const unsigned char id = GetPacketId(packet);
    if (id == ID_JOIN_REQUEST || id == ID_PROXY_JOIN_REQUEST) {
        std::string text;
        // Text that cannot be decoded, or that Parse rejects with a nonzero result, drops the
        // request silently: no refusal is sent and nothing is logged.
        if (!DecodeProgramMessageText(packet, text))
            return;
        PlayerClass entry;
        const int failed = entry.Parse(text);
        // Set after Parse, so the address is that of the connection the packet came on and not one
        // the request might state.
        entry.SetSystemAddress(packet->systemAddress);
        if (failed == 0)
            HandleJoinRequest(entry);
        return;
    }
    if (id == ID_GENERIC) {
        RelayGenericMessage(packet);
        return;
    }
    std::printf("unhandled:%d\n", ProgramMessageIdToWire(id));
    std::fflush(stdout);
}

void NetHostGameClass::Log(const char* text)
{
    WriteGameLog(text);
    SetNeedsRedraw();
}

// A refused player who goes before his connection is closed here has left nothing behind.
void NetHostGameClass::DisconnectNotice(const Packet* packet)
{
    // RemovePlayerAt runs first because it also drops a waiting join request from this address. It
    // still returns false for such a peer, so unless he was refused too, his leaving is logged as
    // unknown.
    if (!RemovePlayerAt(packet->systemAddress) && !ForgetRefusedConnection(packet->systemAddress))
        Log("Unknown player left...");
}

// A lost connection is a departure too: otherwise the player would keep his seat and his name,
// and could never join again.
void NetHostGameClass::ConnectionLostNotice(const Packet* packet)
{
    if (!RemovePlayerAt(packet->systemAddress) && !ForgetRefusedConnection(packet->systemAddress))
        Log("Unknown player left...");
}

void NetHostGameClass::NewIncomingConnection(const Packet* packet)
{
    // Outside the test a bare connection changes nothing here; a player comes into being only with
    // his join request.
    if (!mIsTestConnection || !GetGameLegacyOverrides().testsProxies)
        return;
    gGameHooks.HostProxyTestSuccess();
    mDisconnectPending = true;
}

int NetHostGameClass::ServerToClientsSendGeneric(const char* text, uint32_t length, unsigned char subType, int sender,
                                                 int addressee, bool broadcast)
{
    BitStream stream;
    EncodeProgramMessage(stream, text, length, ID_GENERIC, subType, sender, addressee, 0, broadcast);
    if (!IsConnected())
        return 0;
    if (!broadcast)
        return static_cast<int>(
            SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, GetPlayerAddress(addressee), false));
    // Only admitted players: a connection still waiting for its refusal to close gets nothing.
    int count = 0;
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
        const PlayerClass* player = mPlayers.GetEntry(i);
        // In a broadcast the addressee is the one left out. With players 1, 2 and 3 and addressee
        // 1, the message goes to 2 and 3.
        if (player->GetId() != addressee)
            count += static_cast<int>(
                SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, player->GetSystemAddress(), false));
    }
    return count;
}

void NetHostGameClass::RelayGenericMessage(const Packet* packet)
{
    if (!IsConnected())
        return;
    // A connection without an admitted player gives index -1, and its message is handed on with
    // sender id -1.
    const int index = FindPlayerIndexAt(packet->systemAddress);
    // The connection, not the message, says who sent it (the game drops what it may not relay).
    Game().RelayFromClient(*packet, index >= 0 ? mPlayers.GetEntry(index)->GetId() : -1);
}

SystemAddress NetHostGameClass::GetPlayerAddress(int playerId) const
{
    // An unknown id gives a failed search and so no entry, which becomes the unassigned address
    // that SendToPlayer and StreamToPlayer test for.
    const PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(playerId));
    return player != nullptr ? player->GetSystemAddress() : kUnassignedSystemAddress;
}

void NetHostGameClass::SendJoinDenied(const char* text, const SystemAddress& address)
{
    // Without a running peer nothing is sent, and no close is queued either.
    if (!IsConnected())
        return;
    BitStream stream;
    EncodeProgramMessageString(stream, text != nullptr ? text : "", ID_JOIN_DENIED, 0, 0, 0, 0, false);
    SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, address, false);
    // The refusal leaves now; the connection closes a moment later, without holding the loop.
    mPendingCloses.push_back({address, NetGetTime() + kCloseDelayMs});
}

void NetHostGameClass::SendPlayerRecord(int sender, int addressee, bool broadcast)
{
    // The list is copied from mPlayers at the time of the call. Admit adds the newcomer before it
    // calls this, so he finds himself in the list he receives.
    PlayerListPayload list;
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i)
        list.players.push_back(*mPlayers.GetEntry(i));
    Game().SendGameMessageString(EncodePlayerList(list), GENERICGAMEPLAYERRECORD, sender, addressee, broadcast);
}

void NetHostGameClass::SendToPlayer(int playerId, const BitStream& message)
{
    // When no player has this id the message is dropped without a log line or a result, so callers
    // may pass the id of someone who has just left.
    const SystemAddress address = GetPlayerAddress(playerId);
    if (IsConnected() && !address.IsUnassigned())
        SendBitStream(message, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, address, false);
}

void NetHostGameClass::StreamToPlayer(int playerId, size_t length, Peer::StreamSource source)
{
    const SystemAddress address = GetPlayerAddress(playerId);
    if (IsConnected() && !address.IsUnassigned())
        SendStreamed(length, std::move(source), address);
}

void NetHostGameClass::Refuse(const PlayerClass& entry, const std::string& reason, const std::string& logLine)
{
    // Refusing does not stop the admission by itself: each caller must return right after it. In a
    // direct game the call also queues the connection for closing, and that close removes
    // whichever player is admitted at the same address.
    SendJoinDenied(reason.c_str(), entry.GetSystemAddress());
    // A proxy player has no connection here: the reason reaches him through the lobby.
    if (Game().GetNetworkMode() == 1 && entry.GetServerId() >= 0 && gGameHooks.IsLobbyConnected())
        gGameHooks.WhisperToLobbyMember(entry.GetServerId(), reason.c_str());
    Log(logLine.c_str());
    SweepUnknownConnections();
}

void NetHostGameClass::HandleJoinRequest(PlayerClass entry)
{
    if (mIsTestConnection && GetGameLegacyOverrides().testsProxies) {
        // A join request during the test proves as much as a connection.
        gGameHooks.HostProxyTestSuccess();
        mDisconnectPending = true;
        return;
    }
    GameClass& game = Game();
    const bool direct = game.GetNetworkMode() == 0;
    const std::string name = entry.GetName();
    if (direct && IsConnected()) {
        // A direct player's identity is set by the host: the guid comes from the peer, the address
        // from the connection and the id from the list's counter, so a counter at 4 gives id 5. A
        // request that waits passes here again later and has its id set anew. A proxy entry skips
        // this block and keeps the id it came with.
        entry.SetGuid(mPeer->GetGuidFromSystemAddress(entry.GetSystemAddress()));
        TakeAddressFromSystemAddress(entry);
        entry.SetId(mPlayers.GetEntryCounter() + 1);
        // The host's own client is exempt from waiting. If its request were put aside too, its
        // player would never be admitted and the whole queue would wait for good.
        if (!(entry.GetGuid() == game.GetClient().GetOwnGuid()) && IsOwnJoinPending()) {
            mWaitingJoins.push_back(entry);
            return;
        }
    }
    // Only direct games compare addresses, since a proxy player has no connection of his own here.
    if (direct) {
        for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
            const PlayerClass* other = mPlayers.GetEntry(i);
            if (!(other->GetSystemAddress() == entry.GetSystemAddress()))
                continue;
            const std::string address = entry.GetSystemAddressText();
            // The same address and name is a repeat from a player already in the game, so it is
            // only logged. Refuse would queue his connection for closing, and he would lose his
            // seat.
            if (name == other->GetName()) {
                Log(Format("WEIRD, player with address \"%s\" and name \"%s\" tried to connect a second time.", address,
                           name)
                        .c_str());
                return;
            }
            const std::string text = Format(
                "Someone is already connected from your address, \"%s\". You can try to connect again in 50 seconds.",
                address);
            Refuse(entry, text, text);
            return;
        }
    }
    if (!IsEqualNoCase(entry.GetPluginName(), gState->GetPlugin()->GetName())) {
        Refuse(entry, "You cannot join this game because you are using a different plugin than the host.",
               Format("%s tried to connect but his plugin is not the same as yours.", name));
        return;
    }
    // Names must be unique because they serve as identity later: Admit recognises the host's own
    // player by name and looks up the lobby user by it.
    if (mPlayers.FindIndexByName(name.c_str()) >= 0) {
        Refuse(entry, Format("The name you have requested (%s) is already in use. Please choose another.", name),
               Format("A player tried to connect with a name already in use, \"%s\".", name));
        return;
    }
    const int seats = game.GetNumSeats();
    // The count covers every admitted entry, spectators included. With 2 seats and spectators
    // allowed, the first two players pass, those who find 2 to 9 entries become spectators, and
    // the next is refused at 10. Without spectators the third is already refused.
    const int players = mPlayers.GetNumEntries();
    if (GetGameLegacyOverrides().limitsGamePlayers) {
        if (game.GetIsAllowingSpectators()) {
            if (players >= kMaxGameConnections) {
                Refuse(entry,
                       "You were unable to join a game because it is full. The host was alerted of your attempt to "
                       "join.",
                       Format("A player named %s tried to connect but the game was full.", name));
                return;
            }
            if (players >= seats) {
                const std::string line = Format("%s has joined as a spectator. %s likes to watch.", name, name);
                WriteGameLog(line.c_str());
                SendLogTextToPeers(line.c_str());
                // Set before Admit, so the lists and the messages sent from there already carry
                // the flag.
                entry.SetIsSpectator(true);
            }
        } else if (players >= seats) {
            Refuse(entry,
                   "You were unable to join a game because there are no open seats. The host was alerted of your "
                   "attempt to join.",
                   Format("A player named %s tried to connect but there were no empty seats.", name));
            return;
        }
    }
    if (!direct) {
        const int gameId = game.GetCurrentGameIdOnGameServer();
        // A creator id of -1 means that the lobby has no creator for this game, and the join is
        // refused before anything of the game is sent.
        if (gGameHooks.GetLobbyGameCreatorId(gameId) == -1) {
            Refuse(entry, "You cannot join this proxy game because the host is not connected to the server properly.",
                   Format("%s tried to connect but the host wasn't connected properly.", name));
            return;
        }
        // The game id goes out before Admit, so it precedes all the admission messages. The
        // newcomer is in no list yet, which works because a single addressee in a proxy game need
        // not be listed.
        game.SendGameMessageString(EncodeNumber({gameId}), GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART,
                                   game.GetYourIdOnNetwork(), entry.GetId(), false);
    }
    Admit(entry);
}

void NetHostGameClass::Admit(PlayerClass& entry)
{
    GameClass& game = Game();
    const int id = entry.GetId();
    // Seat -1 means no seat. The newcomer stays unseated until he has been sent the players and
    // their seats; only then is a free seat looked for.
    game.SitPlayerInSeat(id, -1);
    mPlayers.AddOrUpdatePlayer(entry);
    const bool isOwn = entry.GetName() == GetLocalJoinName();
    if (isOwn)
        mPlayers.SetYourId(id);
    game.GetClient().AddOrUpdatePlayer(entry);

    // Read only after the lists and the own id are set, since the messages below carry it as their
    // sender.
    const int hostId = game.GetYourIdOnNetwork();
    game.SendNumSeats(hostId, id, false);
    game.SendUpdatePlayer(entry, hostId, id, true);
    // The others were told of one new player; the newcomer himself needs the whole list. The
    // host's own player on a running host is spared it.
    if (!(isOwn && mIsHost))
        SendPlayerRecord(hostId, id, false);
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
        const PlayerClass* other = mPlayers.GetEntry(i);
        // Each of the others' seats goes to the newcomer alone. He is skipped himself, as he has
        // no seat yet.
        if (other->GetId() != id)
            game.SendSeatChange(other->GetId(), game.GetSeatOfPlayer(other->GetId()), id, false);
    }
    const PluginClass* plugin = gState->GetPlugin();
    if (GetGameLegacyOverrides().sendsFaceDownVisibility &&
        plugin->IsFaceDownVisibleToOwnerNow() != plugin->IsFaceDownVisibleToOwner())
        game.SendGameMessageString(EncodeFaceDown({plugin->IsFaceDownVisibleToOwnerNow()}),
                                   GENERICGAMEFACEDOWNVISIBILITY, hostId, id, false);
    game.SendPluginChecksum();

    const int seat = game.GetFirstEmptySeat();
    // Without a free seat, or for someone who takes no part, the newcomer stays in the game
    // unseated instead of being refused.
    if (seat < 0 || !TakesPart(entry)) {
        game.SitPlayerInSeat(id, -1);
    } else {
        game.SitPlayerInSeat(id, seat);
        // The host is the addressee left out of this broadcast, having just seated the player on
        // his own table. Everyone else hears of it, the newcomer included. With host 1 and
        // newcomer 3, players 2 and 3 are told.
        game.SendSeatChange(id, seat, hostId, true);
        SeatPlayer(id, seat);
    }
    game.SendLoadSavedGame(false);
    if (mIsHost && game.GetNetworkMode() == 0 && game.GetIsAdvertised() && gGameHooks.IsLobbyConnected())
        gGameHooks.AdvertiseHostedGame(gGameHooks.GetLobbyUserId(entry.GetName()));
    game.RequestMissingAvatars();
    SweepUnknownConnections();
}

bool NetHostGameClass::IsOwnJoinPending()
{
    NetClientGameClass& client = Game().GetClient();
    // Nothing is pending in a proxy game or while the client has no connection. Requests are then
    // handled at once instead of waiting for a player who may not come.
    if (Game().GetNetworkMode() != 0 || !client.IsConnected())
        return false;
    // The own player is matched by guid, which HandleJoinRequest stores in the entry before
    // admission, so the answer turns false as soon as Admit has added him.
    const NetGuid own = client.GetOwnGuid();
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i)
        if (mPlayers.GetEntry(i)->GetGuid() == own)
            return false;
    return true;
}

bool NetHostGameClass::HasWaitingJoin(const SystemAddress& address) const
{
    for (const PlayerClass& entry : mWaitingJoins)
        if (entry.GetSystemAddress() == address)
            return true;
    return false;
}

void NetHostGameClass::HandleWaitingJoins()
{
    if (mWaitingJoins.empty() || IsOwnJoinPending())
        return;
    // The list is moved out first because HandleJoinRequest may append to mWaitingJoins again,
    // which would invalidate a loop over the member. The requests run in order of arrival through
    // all the checks, so the second of two equal names is refused here.
    const std::vector<PlayerClass> waiting = std::move(mWaitingJoins);
    mWaitingJoins.clear();
    for (const PlayerClass& entry : waiting)
        HandleJoinRequest(entry);
}

bool NetHostGameClass::RemovePlayerAt(const SystemAddress& address)
{
    // A player who leaves while his request waits is not admitted later.
    std::erase_if(mWaitingJoins, [&](const PlayerClass& entry) { return entry.GetSystemAddress() == address; });
    const int index = FindPlayerIndexAt(address);
    if (index < 0)
        return false;
    // A copy, because the entry is removed from the list below while its name and id are still
    // needed.
    const PlayerClass leaving = *mPlayers.GetEntry(index);
    Log(Format("%s has been removed from the game.", leaving.GetName()).c_str());
    GameClass& game = Game();
    game.RemovePlayerFromSeats(leaving.GetId());
    // Removed before the broadcast: the game's list may still hold the leaving player, but
    // SendToPlayer then finds no address for him and sends nothing to the ended connection.
    mPlayers.RemoveAt(index);
    // The others and the host's own table learn it from the host: a player's own word for his
    // leaving is a kind only the host may send.
    const int hostId = game.GetYourIdOnNetwork();
    // The game's list is checked separately, so the departure is announced only for a player the
    // game still knows. The broadcast leaves the host out, and PlayerLeaves does the same work on
    // his own table.
    if (game.GetPlayerList().FindIndexById(leaving.GetId()) >= 0) {
        game.SendGameMessageString(EncodeLeaving({leaving.GetId()}), GENERICGAMEREMOVEPLAYER, hostId, hostId, true);
        game.PlayerLeaves(leaving.GetId());
    }
    SetNeedsRedraw();
    return true;
}

// The peer reports nothing for a connection this side closes, so its player leaves here, as he
// would on any other end of his connection: else he would keep his seat and name for good.
void NetHostGameClass::CloseConnectionAt(const SystemAddress& address)
{
    if (mPeer != nullptr)
        mPeer->CloseConnection(address, true);
    RemovePlayerAt(address);
}

bool NetHostGameClass::ForgetRefusedConnection(const SystemAddress& address)
{
    // Dropping the entry also protects a quick return: closes go by address, so one left in the
    // list would cut off a new connection from the same address when its time came.
    return std::erase_if(mPendingCloses, [&](const PendingClose& close) { return close.address == address; }) > 0;
}

int NetHostGameClass::FindPlayerIndexAt(const SystemAddress& address) const
{
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i)
        if (mPlayers.GetEntry(i)->GetSystemAddress() == address)
            return i;
    return -1;
}

void NetHostGameClass::CloseDueConnections()
{
    if (mPendingCloses.empty())
        return;
    const uint64_t now = NetGetTime();
    // The index advances only past entries not yet due, because erase moves the next one into the
    // current place. With due times 500 and 900 and now at 600, the first is closed and erased,
    // and the second is then checked at index 0 and kept. The entry is erased after the close,
    // which still uses its address.
    for (size_t i = 0; i < mPendingCloses.size();) {
        if (now < mPendingCloses[i].due) {
            ++i;
            continue;
        }
        CloseConnectionAt(mPendingCloses[i].address);
        mPendingCloses.erase(mPendingCloses.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
