// Game messages: the kinds and their rules, the hosts' relays, and the receiving dispatcher with the
// checks every message from a peer passes first. Sending lives in GameMessageSending.cpp.
#include "game/Game.h"

#include "core/CardChanges.h"
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/IncomingFile.h"
#include "game/Item.h"
#include "game/MoveCodec.h"
#include "game/PlayerCodec.h"
#include "game/PlayerRights.h"
#include "game/ZoneCodec.h"
#include "net/PlayerEntryCodec.h"
#include "net/ProgramMessage.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

int GameKindWireOffset()
{
    return GetEditionTraits().gameKindWireOffset;
}

static_assert(kLaterEditionTraits.lastGameKind == GENERICGAMEFACEDOWNVISIBILITY &&
              kLegacyEditionTraits.lastGameKind == GENERICGAMENEWGAME);

int LastGameKind()
{
    return GetEditionTraits().lastGameKind;
}

int GameKindToWire(int kind)
{
    return kind + (kind == GENERICGAMEPROXYCLIENTDATA ? GetEditionTraits().proxyKindWireOffset : GameKindWireOffset());
}

int GameKindFromWire(int subType)
{
    if (subType == GameKindToWire(GENERICGAMEPROXYCLIENTDATA))
        return GENERICGAMEPROXYCLIENTDATA;
    const int kind = subType - GameKindWireOffset();
    return kind >= GENERICGAMEPLAYERRECORD && kind <= LastGameKind() ? kind : -1;
}

// ---- Values from a peer ----

bool IsValidReceivedCardIndex(int card)
{
    const PluginClass* plugin = gState->GetPlugin();
    return card == -3 || (plugin != nullptr && plugin->GetCard(card) != nullptr);
}

bool IsCounterOnWire(int colour)
{
    const PluginClass* plugin = gState->GetPlugin();
    return plugin != nullptr && colour >= 1 && colour < ItemClass::kNumCounters &&
           plugin->GetCardFunctionKindSlot(AddCounterChange(colour)) >= 0;
}

int ClampReceivedZoomPercent(int percent)
{
    return std::clamp(percent, 50, 700);
}

int ClampReceivedScalePercent(int percent)
{
    return std::clamp(percent, 20, 300);
}

namespace {

// ---- The kinds ----

// Only the game's host may send these kinds.
constexpr unsigned kHostOnly = 1;
// The sender must be a listed player.
constexpr unsigned kListedSender = 2;
// The kind changes the game: a spectator sends none (the host excepted, which syncs a joiner
// whether it plays or watches).
constexpr unsigned kChangesGame = 4;
// The kind sets whole zones or the game's state: only the host, or a player whose saved game is
// arriving, sends it.
constexpr unsigned kSyncOnly = 8;
// The kind's player (the first field of its player-and-number payload) acts, and must be the sender.
constexpr unsigned kActorFirst = 16;
// The same, but the host may also act for a player.
constexpr unsigned kActorFirstOrHost = 32;

// A player's action: a listed sender who does not watch.
constexpr unsigned kPlays = kListedSender | kChangesGame;

struct KindRule
{
    int kind;
    unsigned flags;
    // Null for the kinds nothing sends (IsUnhandledKind): dropped after their checks.
    const char* (GameClass::*handler)(const GameMessage&);
};

// Every kind the dispatcher knows, in kind order from 19. A spectator sends chat, whispers, the
// lines and sounds that only reach the log and the speakers, and sits down or renames himself.
constexpr KindRule kKindRules[] = {
    {GENERICGAMEPLAYERRECORD, kHostOnly | kListedSender, &GameClass::ReceivePlayerRecord},
    {GENERICGAMEUPDATEPLAYER, kListedSender, &GameClass::ReceiveUpdatePlayer},
    {GENERICGAMEREMOVEPLAYER, kHostOnly | kListedSender, &GameClass::ReceiveRemovePlayer},
    {GENERICGAMECLOSEGAME, kHostOnly | kListedSender, &GameClass::Disconnected},
    {GENERICGAMEBOOTPLAYER, 0, nullptr},
    {GENERICGAMEPULSESEND, kHostOnly, &GameClass::ReceivePulse},
    {GENERICGAMEPULSEREQUEST, 0, nullptr},
    {GENERICGAMESEATCHANGE, kListedSender | kActorFirstOrHost, &GameClass::ReceiveSeatChange},
    {GENERICGAMEGAMEINFO, kPlays | kSyncOnly, &GameClass::ReceiveGameInfo},
    {GENERICGAMESTATCHANGE, kPlays, &GameClass::ReceiveStatChange},
    {GENERICGAMECHAT, kListedSender, &GameClass::ReceiveChat},
    {GENERICGAMEFLIPCOIN, kListedSender, &GameClass::ReceiveResultLine},
    {GENERICGAMEROLLDIE, kListedSender, &GameClass::ReceiveResultLine},
    {GENERICGAMEDRAWCARD, kListedSender, &GameClass::ReceiveResultLine},
    {GENERICGAMESPAWNCARD, kListedSender, &GameClass::ReceiveSpawnNotice},
    {GENERICGAMEZOOMSYNC, kPlays, &GameClass::ReceiveZoomSync},
    {GENERICGAMEPLUGINCHECKSUM, 0, &GameClass::ReceivePluginChecksum},
    {GENERICGAMESOUND, kListedSender, &GameClass::ReceiveSharedSound},
    {GENERICGAMETURN, kPlays | kActorFirst, &GameClass::ReceiveTurn},
    {GENERICGAMEPHASE, kPlays | kActorFirst, &GameClass::ReceivePhase},
    {GENERICGAMEMARK, kPlays, &GameClass::ReceiveMark},
    {GENERICGAMEROTATE, kPlays | kActorFirst, &GameClass::ReceiveRotate},
    {GENERICGAMETRANSFERITEMTOTABLE, kPlays, &GameClass::ReceiveTransferItemToTable},
    {GENERICGAMETRANSFERITEMTOZONE, kPlays, &GameClass::ReceiveTransferItemToZone},
    {GENERICGAMEALTERITEMONTABLE, kPlays, &GameClass::ReceiveAlterItemOnTable},
    {GENERICGAMELOADSAVEDGAME, kPlays, &GameClass::ReceiveLoadSavedGame},
    {GENERICGAMEZONEVISIBILITYSYNC, kPlays, &GameClass::ReceiveZoneVisibility},
    {GENERICGAMEZONEXVISIBILITYSYNC, kPlays, &GameClass::ReceiveRevealSlot},
    {GENERICGAMECHANGENUMSEATS, kHostOnly | kListedSender, &GameClass::ReceiveNumSeats},
    {GENERICGAMEZONESHUFFLE, kPlays, &GameClass::ReceiveZoneShuffle},
    {GENERICGAMEZONESYNC, kPlays | kSyncOnly, &GameClass::ReceiveZoneSync},
    {GENERICGAMEFILEREQUEST, kListedSender, &GameClass::ReceiveFileRequest},
    {GENERICGAMEFILE, kListedSender, &GameClass::ReceiveFile},
    {GENERICGAMEDECK, kPlays, &GameClass::ReceiveDeck},
    {GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART, kHostOnly | kListedSender, &GameClass::ReceiveProxyGameId},
    {GENERICGAMEPING, 0, &GameClass::ReceivePing},
    {GENERICGAMEPONG, 0, &GameClass::ReceivePong},
    {GENERICGAMEBEEP, 0, &GameClass::ReceiveBeep},
    {GENERICGAMECLEARARROWS, kPlays, &GameClass::ReceiveClearArrows},
    {GENERICGAMECLEARTABLE, kPlays, &GameClass::ReceiveClearTable},
    {GENERICGAMENEWGAME, kPlays, &GameClass::ReceiveNewGame},
    {GENERICGAMEPLAYMATSYNC, kPlays, &GameClass::ReceivePlaymatSync},
    {GENERICGAMEVIEWNOTICE, kListedSender, &GameClass::ReceiveViewNotice},
    {GENERICGAMEWHISPER, kListedSender, &GameClass::ReceiveWhisper},
    {GENERICGAMEZONELOAD, kPlays, &GameClass::ReceiveLoadDeckToZone},
    {GENERICGAMECARDSOUND, kListedSender, &GameClass::ReceiveCardSound},
    {GENERICGAMESCALESYNC, kPlays, &GameClass::ReceiveScaleSync},
    {GENERICGAMEFACEDOWNVISIBILITY, kPlays, &GameClass::ReceiveFaceDownVisibility},
};
static_assert(std::size(kKindRules) == GENERICGAMEFACEDOWNVISIBILITY - GENERICGAMEPLAYERRECORD + 1);
static_assert([] {
    for (size_t i = 0; i < std::size(kKindRules); ++i)
        if (kKindRules[i].kind != GENERICGAMEPLAYERRECORD + static_cast<int>(i))
            return false;
    return true;
}());

const KindRule* FindKindRule(int kind)
{
    if (kind < GENERICGAMEPLAYERRECORD || kind > LastGameKind())
        return nullptr;
    return &kKindRules[kind - GENERICGAMEPLAYERRECORD];
}

// Kinds that the table lists as sent by nothing and handled by nobody.
bool IsUnhandledKind(int kind)
{
    return kind == GENERICGAMEBOOTPLAYER || kind == GENERICGAMEPULSEREQUEST;
}

bool IsHostOnlyKind(int kind)
{
    const KindRule* rule = FindKindRule(kind);
    return rule != nullptr && (rule->flags & kHostOnly) != 0;
}

// A change of a global statistic: the one change of the game a spectator may make, as his
// statistics panel lets him.
bool IsGlobalStatChange(const GameMessage& message)
{
    StatChangePayload change;
    return message.kind == GENERICGAMESTATCHANGE && DecodeStatChange(message.text, change) == nullptr && change.global;
}

bool IsSeatCount(int count)
{
    return count >= kMinSeats && count <= kMaxSeatCount;
}

// Whether a zone a peer names exists: a shared zone for kSharedOwner, else a game zone of the plug-in
// (a deck message may name -1, every zone).
bool IsNamedZoneValid(const PluginClass* plugin, int kind, int owner, int zone)
{
    if (plugin == nullptr)
        return false;
    if (owner == kSharedOwner)
        return kind != GENERICGAMEZONESYNC && kind != GENERICGAMEDECK && plugin->IsValidSharedZoneIndex(zone);
    return plugin->IsValidGameZoneIndex(zone) || (kind == GENERICGAMEDECK && zone == -1);
}

constexpr const char* kZoneIndexOutOfRange = "the zone index is out of range";

// The check of a zone kind that names its zone: decoded is its decoder's answer, found before the
// zone is read.
const char* CheckNamedZone(const PluginClass* plugin, int kind, int owner, int zone, const char* decoded)
{
    if (decoded != nullptr)
        return decoded;
    return IsNamedZoneValid(plugin, kind, owner, zone) ? nullptr : kZoneIndexOutOfRange;
}

bool Decode(const Packet& packet, GameMessage& message)
{
    uint32_t length = 0;
    unsigned char subType = 0;
    int value = 0;
    if (DecodeProgramMessageWithTime(&packet, message.time, message.text, length, subType, message.sender,
                                     message.addressee, value, message.broadcast) == 0)
        return false;
    // The handlers read the text lines; the NUL that ends it on the wire is not part of them.
    if (!message.text.empty() && message.text.back() == '\0')
        message.text.pop_back();
    message.subType = subType;
    message.kind = GameKindFromWire(subType);
    return true;
}

}  // namespace

// ---- Relaying ----

void GameClass::RelayFromClient(const Packet& packet, int fromPlayerId)
{
    GameMessage message;
    if (!Decode(packet, message)) {
        LogToNetLog("dropped", message, "it does not decode");
        return;
    }
    if (mPlayers.FindIndexById(fromPlayerId) < 0) {
        message.sender = fromPlayerId;
        LogToNetLog("refused", message, "its connection has no listed player");
        return;
    }
    if (IsHostOnlyKind(message.kind) && fromPlayerId != GetYourIdOnNetwork()) {
        message.sender = fromPlayerId;
        LogToNetLog("refused", message, "only the host sends this kind");
        return;
    }
    if (message.kind < 0) {
        LogToNetLog("dropped", message, "the kind is unknown");
        return;
    }
    // The connection, not the payload, says who sent it; the all-others form keeps leaving
    // out the real sender.
    if (message.broadcast && message.addressee == message.sender)
        message.addressee = fromPlayerId;
    message.sender = fromPlayerId;
    BitStream stream;
    EncodeGameMessage(stream, message.text.c_str(), static_cast<uint32_t>(message.text.size() + 1), ID_GENERIC,
                      message.kind, message.sender, message.addressee, message.broadcast);
    SendFromHost(stream, message.addressee, message.broadcast);
}

void GameClass::RelayProxyGameMessage(const Packet& packet)
{
    GameMessage message;
    if (!Decode(packet, message) || message.kind < 0 || !GetIsHost())
        return;
    const int you = GetYourIdOnNetwork();
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
        const int id = mPlayers.GetEntry(i)->GetId();
        if (message.broadcast ? id == message.addressee : id != message.addressee)
            continue;
        if (id == you) {
            ReceiveGameMessage(packet);
            continue;
        }
        BitStream copy;
        EncodeGameMessage(copy, message.text.c_str(), static_cast<uint32_t>(message.text.size() + 1),
                          ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER, message.kind, message.sender, id,
                          false);
        Transport().SendToLobby(copy);
    }
}

// ---- Receiving ----

namespace {

// The place of a kind in a saved game's arrival (GameClass::SendLoadSavedGame's order): zones,
// shared zones, the game's state, the table, the reveal slots; 0 for a kind that is no part of it.
int SavedGameStep(int kind)
{
    switch (kind) {
    case GENERICGAMEZONESYNC:
        return 1;
    case GENERICGAMEZONELOAD:
        return 2;
    case GENERICGAMEGAMEINFO:
        return 3;
    case GENERICGAMETRANSFERITEMTOTABLE:
        return 4;
    case GENERICGAMEZONEXVISIBILITYSYNC:
        return 5;
    default:
        return 0;
    }
}

// Steps that come once; the others come once per zone or slot.
bool IsSingleStep(int step)
{
    return step == 3 || step == 4;
}

}  // namespace

void GameClass::LogToNetLog(const char* verb, const GameMessage& message, const char* reason)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s game message kind %d from %d: %s", verb,
                  message.kind >= 0 ? message.kind : message.subType, message.sender, reason);
    mRefusals.Write(message.sender, line, GetLoopClock().GetTicks());
}

void GameClass::WritePeerErrorLine(const GameMessage& message, const std::string& line)
{
    // A peer that keeps sending broken messages fills no game log: its kinds are few, and
    // senders past the set's bound write nothing more there.
    constexpr size_t kMaxLoggedErrors = 1000;
    if (mPeerErrorsLogged.size() >= kMaxLoggedErrors ||
        !mPeerErrorsLogged.insert({message.sender, message.kind}).second)
        return;
    WriteGameLogString(line);
}

bool GameClass::HasSyncRights(const GameMessage& message)
{
    const int host = GetHostPlayerId();
    return (host != -1 && message.sender == host) || message.sender == mSyncSenderId;
}

const char* GameClass::CheckReceived(const GameMessage& message)
{
    const KindRule* rule = FindKindRule(message.kind);
    const int kind = message.kind;
    const int sender = message.sender;
    if (rule->flags & kHostOnly) {
        if (GetNetworkMode() == 1) {
            // The game's id comes before the joiner knows whose game it is: its handler checks it.
            // No host hears a proxy player's connection close, so a player tells of his own leaving.
            LeavingPayload leaving;
            const bool ownLeaving = kind == GENERICGAMEREMOVEPLAYER &&
                                    DecodeLeaving(message.text, leaving) == nullptr && leaving.playerId == sender &&
                                    mPlayers.FindIndexById(sender) >= 0;
            if (kind != GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART && !ownLeaving &&
                sender != gGameHooks.GetLobbyGameCreatorId(mCurrentGameIdOnGameServer))
                return "only the game's creator sends this kind";
        } else if (!mHost.IsHost()) {
            // The host relays no client's message of these kinds, so its sender is the host.
            mHostPlayerId = sender;
        }
    } else if (rule->flags & kListedSender) {
        const PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(sender));
        if (player == nullptr)
            return "the sender is not in the player list";
        const bool isHost = sender == GetHostPlayerId();
        if ((rule->flags & kChangesGame) && !AcceptsChangeFrom(*player, isHost, IsGlobalStatChange(message)))
            return "a spectator changes nothing in the game";
        if ((rule->flags & kSyncOnly) && !HasSyncRights(message))
            return "only the host or a player loading a saved game sets this";
    }

    const PluginClass* plugin = gState->GetPlugin();
    switch (kind) {
    case GENERICGAMEPLAYERRECORD: {
        PlayerListPayload list;
        return DecodePlayerList(message.text, list, NetHostGameClass::kMaxGameConnections);
    }
    case GENERICGAMEUPDATEPLAYER: {
        PlayerClass entry;
        if (const char* reason = DecodePlayerUpdate(message.text, entry))
            return reason;
        if (entry.GetId() != sender && sender != GetHostPlayerId())
            return "it acts for another player";
        return nullptr;
    }
    case GENERICGAMESEATCHANGE:
    case GENERICGAMETURN:
    case GENERICGAMEPHASE:
    case GENERICGAMEROTATE: {
        PlayerNumberPayload change;
        if (const char* reason = DecodePlayerNumber(message.text, change))
            return reason;
        if ((rule->flags & (kActorFirst | kActorFirstOrHost)) && change.playerId != sender &&
            !((rule->flags & kActorFirstOrHost) && sender == GetHostPlayerId()))
            return "it acts for another player";
        const int number = change.number;
        if (kind == GENERICGAMESEATCHANGE) {
            if (number < -1 || number >= kMaxSeats)
                return "the seat is out of range";
            // A player sits down only on a seat that nobody holds, and gets up only from his own.
            if (sender != GetHostPlayerId() && number >= 0) {
                const int holder = GetSeatPlayerId(number);
                if (number >= mNumSeats || (holder != sender && mPlayers.FindIndexById(holder) >= 0))
                    return "the seat is not free";
            }
        } else if (kind == GENERICGAMEPHASE && (plugin == nullptr || !plugin->IsValidPhaseIndex(number))) {
            return "the phase is out of range";
        } else if (kind == GENERICGAMEROTATE && (number < 0 || number > 3)) {
            return "the rotation is out of range";
        }
        return nullptr;
    }
    case GENERICGAMESTATCHANGE: {
        StatChangePayload change;
        if (const char* reason = DecodeStatChange(message.text, change))
            return reason;
        if (change.changerId != sender)
            return "it acts for another player";
        const int stat = change.stat;
        const int count = plugin == nullptr ? 0
                          : change.global   ? plugin->GetNumGlobalStats()
                                            : plugin->GetNumPlayerStats();
        if (stat < 0 || stat >= count || stat >= kMaxGlobalStats)
            return "the statistic index is out of range";
        return nullptr;
    }
    case GENERICGAMEALTERITEMONTABLE: {
        CardChangePayload change;
        return DecodeCardChange(message.text, change);
    }
    case GENERICGAMEZONEXVISIBILITYSYNC: {
        RevealSlotPayload reveal;
        if (const char* reason = DecodeRevealSlot(message.text, reveal))
            return reason;
        // The host's sync of a joiner shows every open reveal, whoever revealed it.
        if (reveal.slot != GetSeatOfPlayer(sender) && !HasSyncRights(message))
            return "the reveal slot is not the sender's seat";
        if (!IsNamedZoneValid(plugin, kind, reveal.owner, reveal.zone))
            return kZoneIndexOutOfRange;
        if (reveal.viewers.size() > static_cast<size_t>(ItemClass::kMaxVisibleTo))
            return kVisibleToTooLong;
        return nullptr;
    }
    case GENERICGAMEGAMEINFO: {
        // A line the message lacks leaves its value one that passes: the check looks at those sent.
        GameInfoPayload info;
        info.numSeats = kMinSeats;
        const char* reason = DecodeGameInfo(message.text, info);
        // Phase 0 stands for a plug-in without phases too.
        if (info.phase != 0 && (plugin == nullptr || !plugin->IsValidPhaseIndex(info.phase)))
            return "the phase is out of range";
        if (!IsSeatCount(info.numSeats))
            return kSeatCountOutOfRange;
        return reason;
    }
    case GENERICGAMECHANGENUMSEATS: {
        NumberPayload seats;
        if (const char* reason = DecodeNumber(message.text, seats))
            return reason;
        return IsSeatCount(seats.number) ? nullptr : kSeatCountOutOfRange;
    }
    case GENERICGAMENEWGAME: {
        // A new game starts without its count line too: only a count sent is checked.
        NewGamePayload game;
        game.numSeats = kMinSeats;
        DecodeNewGame(message.text, game);
        return IsSeatCount(game.numSeats) ? nullptr : kSeatCountOutOfRange;
    }
    case GENERICGAMEZONESHUFFLE: {
        ZoneShufflePayload shuffle;
        const char* decoded = DecodeZoneShuffle(message.text, shuffle);
        return CheckNamedZone(plugin, kind, shuffle.owner, shuffle.zone, decoded);
    }
    case GENERICGAMEDECK: {
        DeckPayload deck;
        const char* decoded = DecodeDeck(message.text, deck);
        return CheckNamedZone(plugin, kind, deck.owner, deck.zone, decoded);
    }
    case GENERICGAMEZONEVISIBILITYSYNC: {
        ZoneVisibilityPayload change;
        const char* decoded = DecodeZoneVisibility(message.text, change);
        return CheckNamedZone(plugin, kind, change.owner, change.zone, decoded);
    }
    case GENERICGAMEZONESYNC: {
        ZoneSyncPayload sync;
        const char* decoded = DecodeZoneSync(message.text, sync);
        return CheckNamedZone(plugin, kind, sync.owner, sync.zone, decoded);
    }
    case GENERICGAMEZONELOAD: {
        SharedZonePayload load;
        const char* decoded = DecodeSharedZone(message.text, load);
        return CheckNamedZone(plugin, kind, kSharedOwner, load.zone, decoded);
    }
    default:
        return nullptr;
    }
}

void GameClass::FollowSavedGameArrival(const GameMessage& message)
{
    if (message.sender != mSyncSenderId)
        return;
    const int step = SavedGameStep(message.kind);
    // Anything else from its sender, or a step out of order, ends the saved game's arrival.
    if (step == 0 || step < mSyncStep || (step == mSyncStep && IsSingleStep(step))) {
        mSyncSenderId = -1;
        mSyncStep = 0;
        return;
    }
    mSyncStep = step;
}

void GameClass::ReceiveGameMessage(const Packet& packet)
{
    mRefusals.Flush(GetLoopClock().GetTicks());
    GameMessage message;
    if (!(packet.spool != nullptr ? DecodeIncomingFile(packet, message) : Decode(packet, message))) {
        LogToNetLog("dropped", message, "it does not decode");
        return;
    }
    Announce(GameMessageReceived{});
    if (message.kind == GENERICGAMEPROXYCLIENTDATA) {
        LogToNetLog("dropped", message, "not handled yet");
        return;
    }
    const KindRule* rule = FindKindRule(message.kind);
    if (rule == nullptr || IsUnhandledKind(message.kind)) {
        std::printf("GameClass::got unknown game general message at %" PRId64 " {%d\n",
                    static_cast<int64_t>(std::time(nullptr)), message.subType);
        std::fflush(stdout);
        return;
    }
    FollowSavedGameArrival(message);
    if (const char* reason = CheckReceived(message)) {
        LogToNetLog("refused", message, reason);
        return;
    }
    if (rule->handler == nullptr) {
        LogToNetLog("dropped", message, "not handled yet");
        return;
    }
    if (const char* reason = (this->*rule->handler)(message)) {
        LogToNetLog("refused", message, reason);
        return;
    }
    SetNeedsRedraw();
}
