// The running game: seats, players, turn, phase and statistics, the players' and the shared
// zones, the game's connections, and the sending, relaying and receiving of game messages.
#pragma once

#include "game/CardSpotIndex.h"
#include "game/Decks.h"
#include "game/GameClient.h"
#include "game/GameHost.h"
#include "game/GameMessages.h"
#include "game/ItemRecord.h"
#include "game/TableMarkingData.h"
#include "net/NetworkBase.h"
#include "net/PlayerList.h"
#include "net/RefusalLog.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ItemClass;
class SharedDeckRecordClass;
struct Packet;

class GameClass : public NetworkClass
{
public:
    static constexpr int kMaxSeats = 10;
    static constexpr int kMaxGlobalStats = 10;

    // The base, the connections and the zones, then Reset.
    GameClass();
    ~GameClass() override;
    GameClass(const GameClass&) = delete;
    GameClass& operator=(const GameClass&) = delete;

    // Direct game on the default game port, spectators allowed, offline, not in the lobby's list, two
    // empty seats, turn and phase 0, every global statistic 0, advertised. Players and zones stay.
    void Reset() override;
    // Proxy game: the lobby connection is up and lists the game. Direct game: the host connection
    // when hosting, else the client connection, is connected (a transport set in their place
    // answers for them).
    virtual bool GetIsConnected();
    // Closes the host connection when hosting, else the client connection, when connected.
    virtual void Disconnect();
    // Developer dump of the seats and players to standard output.
    void Print() override;
    // Proxy game: this side created the game in the lobby's list; otherwise the host flag.
    bool GetIsHost() override;
    void SetIsHost(bool isHost) override;

    // ---- Identity ----
    // The local player's id: the own id of the game's player list.
    int GetYourIdOnNetwork() const { return mPlayers.GetYourId(); }
    int GetYourPlayerIndex() const;
    int GetPlayerIndexFromId(int id) const { return mPlayers.FindIndexById(id); }
    void SetPlayerListOwnId(int id) { mPlayers.SetYourId(id); }
    // The game's player list; its own id is the local player.
    PlayerRecordClass& GetPlayerList() { return mPlayers; }
    const PlayerRecordClass& GetPlayerList() const { return mPlayers; }
    // The player who hosts: the local player when hosting, the lobby game's creator in a proxy
    // game, else the sender of the host's own messages; -1 while unknown.
    int GetHostPlayerId();

    // ---- Seats (indexes 0 to 9; the searches look below the seat count only) ----
    int GetSeatPlayerId(int seat) const;
    void SetSeatPlayerId(int seat, int playerId);
    // Takes playerId out of every seat, then seats it when seat is 0 to 9; returns seat.
    int SitPlayerInSeat(int playerId, int seat);
    void ClearSeats();
    // Empties every seat below the seat count that holds playerId; returns the seat count.
    int RemovePlayerFromSeats(int playerId);
    int GetSeatOfPlayer(int playerId) const;
    int GetFirstEmptySeat() const;
    int GetFirstOccupiedSeat() const;
    int GetLastOccupiedSeat() const;
    // The nearest occupied seat after / before seat, wrapping around; -1 when none.
    int GetNextOccupiedSeat(int seat) const;
    int GetPreviousOccupiedSeat(int seat) const;

    // ---- Plain values ----
    int GetNumSeats() const { return mNumSeats; }
    void SetNumSeats(int count) { mNumSeats = count; }
    int GetTurn() const { return mTurn; }
    void SetTurn(int turn) { mTurn = turn; }
    int GetPhase() const { return mPhase; }
    void SetPhase(int phase) { mPhase = phase; }
    // Global statistic i (the caller keeps i within 0 to 9; 0 outside it).
    int GetGlobalStat(int i) const { return i >= 0 && i < kMaxGlobalStats ? mGlobalStats[i] : 0; }
    void SetGlobalStat(int i, int value)
    {
        if (i >= 0 && i < kMaxGlobalStats)
            mGlobalStats[i] = value;
    }
    bool GetIsOffline() const { return mIsOffline; }
    void SetIsOffline(bool offline) { mIsOffline = offline; }
    bool GetIsAllowingSpectators() const { return mIsAllowingSpectators; }
    void SetIsAllowingSpectators(bool allowing) { mIsAllowingSpectators = allowing; }
    bool GetIsAdvertised() const { return mIsAdvertised; }
    void SetIsAdvertised(bool advertised) { mIsAdvertised = advertised; }
    int GetCurrentGameIdOnGameServer() const { return mCurrentGameIdOnGameServer; }
    void SetCurrentGameIdOnGameServer(int id) { mCurrentGameIdOnGameServer = id; }
    const char* GetWANIP() const { return mClient.GetWanIp(); }
    const char* GetLANIP() const { return mClient.GetLanIp(); }
    void SetLANIP(const char* ip) { mClient.SetLanIp(ip); }

    // ---- Parts ----
    NetHostGameClass& GetHost() { return mHost; }
    NetClientGameClass& GetClient() { return mClient; }
    AllDecksRecordClass& GetAllDecks() { return mAllDecks; }
    const AllDecksRecordClass& GetAllDecks() const { return mAllDecks; }
    SharedDeckRecordClass& GetSharedDecks() { return *mSharedDecks; }

    // ---- Players and cards ----
    // Takes playerId out of the running game: his table cards, his seat, his entry and zones;
    // cards he controlled go back to their owners; the views and the lobby entry follow.
    void PlayerLeaves(int playerId);
    // A new card game id for playerId: playerId x 100000 + a run-long counter, computed in 64
    // bits and folded into 0..2^31-1 when it leaves that range (one warning in the debug file);
    // an id that a card of the game holds is skipped.
    int MakeNewCardId(int playerId);
    // count new card ids at once, the ones count calls of MakeNewCardId would give while the game
    // does not change in between; the ids its places and the zone views hold are gathered once,
    // not per id.
    std::vector<int> MakeNewCardIds(int playerId, size_t count);
    // True when a card of the game (a zone, a shared zone, the table, a reveal slot or a zone
    // view) has gameId.
    bool IsCardGameIdInUse(int gameId) const;
    // Takes the card with gameId out of every place the game holds: the table, every player's
    // zones, every shared zone and every reveal slot. True when it lay on the table. The views
    // forget it with TakeCardsOut (game/CardPuts.h) or RemoveCardFromAllViews (table/CardViews.h),
    // which call this.
    bool RemoveCardEverywhere(int gameId);

    // ---- Game messages ----
    // Where encoded messages leave; null restores the game's own connections.
    void SetTransport(GameTransportClass* transport);
    // Sends one game message of kind (text of length bytes, NUL counted) by the addressing form
    // of sender, addressee and broadcast. Nothing while offline or not connected.
    void SendGameMessage(const char* text, uint32_t length, int kind, int sender, int addressee, bool broadcast);
    void SendGameMessageString(const std::string& text, int kind, int sender, int addressee, bool broadcast);
    // Fills out with the next length bytes of a message's text; called in order.
    using TextSource = std::function<void(unsigned char* out, size_t length)>;
    // One message of kind to addressee alone whose text, length bytes with its NUL, is read from
    // text as the connection takes it: a file leaves as it is read, whatever its size.
    void SendGameMessageStreamed(uint32_t length, TextSource text, int kind, int sender, int addressee);
    // The host of a direct game passes on a message that came from the connection of
    // fromPlayerId: stamped with that id as its sender, and dropped when it is a kind only the
    // host may send or the connection has no listed player.
    void RelayFromClient(const Packet& packet, int fromPlayerId);
    // The host of a proxy game passes on a message that a player addressed to it through the
    // lobby: to its own table or, through the lobby, to the other addressed players.
    void RelayProxyGameMessage(const Packet& packet);
    // Receives one game message: checks its sender and values, then runs its kind's handler.
    // Refused and not yet handled kinds write one line to the network log and change nothing.
    // Every handler below returns why it refused its message (a missing line, a count past what
    // the game holds, a card that is not where the message says), after changing nothing; null
    // when it applied the message.
    void ReceiveGameMessage(const Packet& packet);
    // Where refusals of peer messages are written, rate-limited per sender.
    RefusalLogClass& GetRefusalLog() { return mRefusals; }
    // ---- Builders of the players', seats' and game state's messages ----
    // Kind 20: entry from sender, by the addressing form of addressee and broadcast.
    void SendUpdatePlayer(const PlayerClass& entry, int sender, int addressee, bool broadcast);
    // Kind 26 from the local player: playerId sits in seat (-1 stands up).
    void SendSeatChange(int playerId, int seat, int addressee, bool broadcast);
    // Kind 26 to everyone: playerId sits down in seat.
    void SendSitDown(int playerId, int seat);
    // Kind 47: the seat count.
    void SendNumSeats(int sender, int addressee, bool broadcast);
    // Kind 27: turn, phase, seats, global statistics and every player's statistics.
    void SendGameInfo(int addressee, bool broadcast);
    // Kind 35 to all others: the plug-in's checksum. Nothing while not connected.
    void SendPluginChecksum();
    // Kind 59 to all others: the seat count and the player in each seat.
    void SendNewGame();
    // Kind 49 to all others: a player's zone with its visible-to list and cards.
    void SendZoneSync(int owner, int zone);
    // Kind 63: a shared zone with its visible-to list and cards.
    void SendLoadDeckToZone(int sender, int addressee, int sharedZone, bool broadcast, bool shuffled);
    // Kind 45 to all others: a zone's visible-to list (kSharedOwner: a shared zone).
    void SendZoneVisibility(int owner, int zone);
    // Kind 48 to all others: a zone's cards in their new order.
    void SendZoneShuffle(int owner, int zone, int numberPutBack, int fromTop, int slot);
    // Sends GENERICGAMEDECK: owner's cards in every game zone (zone -1) or in one, with the log
    // flag, from sender to addressee (broadcast as the message's flag). Nothing when the player has
    // no zones or the zone is no game zone.
    void SendDeck(int owner, int sender, int addressee, int zone, bool broadcast, bool logFlag);
    // The whole game state to all others: every zone, the shared zones, the game info and the
    // table; with notice, a saved-game notice first.
    void SendLoadSavedGame(bool notice);

    // Sends GENERICGAMECHAT to all others: the card value and the name position (-1 none) and
    // the line as the sender's log shows it. Nothing while offline or not connected.
    void SendChat(const char* text, int playerId, int cardId, int cardNamePos);
    // Sends GENERICGAMESTATCHANGE from the local player to all others: the value, the statistic's
    // index, the player whose statistic changed (the sender for a global one) and the flag.
    void SendStatChange(bool global, int value, int playerId, int stat);
    // Handler of a received statistic change, which got runs after the checks.
    const char* ReceiveStatChange(const GameMessage& message);

    // ---- The table ----
    // The cards lying on the table, which the table view draws and changes.
    ItemRecordClass& GetTableCards() { return mTableCards; }
    // Where the table's cards lie, for the nudge of a card put down (game/TablePlacing.h).
    CardSpotIndex& GetTableNudgeSpots() { return mTableNudgeSpots; }
    // The lines drawn on the table and the peek records, which the table view draws.
    TableMarkingData& GetTableMarkings() { return mTableMarkings; }

    // ---- Reveal slots ----
    // The zone of reveal slot i (0 to 9): its revealed cards, the one nearest the zone's top first,
    // and the players who may see them; null for an i that is no slot.
    ItemClass* GetRevealZone(int i);
    // Sends GENERICGAMEZONEXVISIBILITYSYNC to all others: slot's zone (kSharedOwner: a shared zone),
    // side, viewers and cards. Nothing when the owner is neither listed nor a shared zone.
    void SendRevealSlot(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                        const ItemClass& cards);

    // ---- Turn, phase, statistics and table-wide settings ----
    // Kind 37 / 38 to all others: the new turn / phase. Nothing unless connected and online.
    void SendTurn(int turn);
    void SendPhase(int phase);
    // Kind 40 to all others: every table card of playerId turned to rotation.
    void SendRotate(int playerId, int rotation);
    // A ready text of kind to all others (zoom, scale and playmat sync, face-down visibility).
    void SendGameMessageText(int kind, const std::string& text);
    const char* ReceiveTurn(const GameMessage& message);
    const char* ReceivePhase(const GameMessage& message);
    const char* ReceiveMark(const GameMessage& message);
    const char* ReceiveRotate(const GameMessage& message);
    const char* ReceiveClearArrows(const GameMessage& message);
    const char* ReceiveClearTable(const GameMessage& message);
    const char* ReceiveZoomSync(const GameMessage& message);
    const char* ReceiveScaleSync(const GameMessage& message);
    const char* ReceivePlaymatSync(const GameMessage& message);
    const char* ReceiveFaceDownVisibility(const GameMessage& message);

    // ---- Card moves and table changes ----
    const char* ReceiveTransferItemToTable(const GameMessage& message);
    const char* ReceiveTransferItemToZone(const GameMessage& message);
    const char* ReceiveAlterItemOnTable(const GameMessage& message);

    // ---- Handlers of the chat, dice, sound and notice kinds, which got runs after the checks ----
    // Kind 29: the line with the sender as speaker, its chat sound, the unseen count.
    const char* ReceiveChat(const GameMessage& message);
    // Kinds 30, 31 and 32: a finished line of the sender's with the coin, die or draw sound.
    const char* ReceiveResultLine(const GameMessage& message);
    // Kind 33: a spawned card's index, or a finished line.
    const char* ReceiveSpawnNotice(const GameMessage& message);
    // Kind 36: a sound file to play and the rest of the chat line.
    const char* ReceiveSharedSound(const GameMessage& message);
    // Kinds 54, 55 and 56: answers a ping, logs a pong's round trip, plays a beep.
    const char* ReceivePing(const GameMessage& message);
    const char* ReceivePong(const GameMessage& message);
    const char* ReceiveBeep(const GameMessage& message);
    // Kind 61: a rule book or file notice, or a finished line.
    const char* ReceiveViewNotice(const GameMessage& message);
    // Kind 62: a whisper to this seat alone.
    const char* ReceiveWhisper(const GameMessage& message);
    // Kind 64: a card's own sound.
    const char* ReceiveCardSound(const GameMessage& message);

    // ---- Handlers of received kinds, which got runs after a message's checks ----
    const char* ReceivePlayerRecord(const GameMessage& message);
    const char* ReceiveUpdatePlayer(const GameMessage& message);
    const char* ReceiveRemovePlayer(const GameMessage& message);
    const char* Disconnected(const GameMessage& message);
    const char* ReceivePulse(const GameMessage& message);
    const char* ReceiveSeatChange(const GameMessage& message);
    const char* ReceiveGameInfo(const GameMessage& message);
    const char* ReceivePluginChecksum(const GameMessage& message);
    const char* ReceiveNumSeats(const GameMessage& message);
    const char* ReceiveProxyGameId(const GameMessage& message);
    const char* ReceiveNewGame(const GameMessage& message);
    const char* ReceiveLoadSavedGame(const GameMessage& message);
    const char* ReceiveZoneVisibility(const GameMessage& message);
    const char* ReceiveRevealSlot(const GameMessage& message);
    const char* ReceiveZoneShuffle(const GameMessage& message);
    const char* ReceiveZoneSync(const GameMessage& message);
    const char* ReceiveDeck(const GameMessage& message);
    const char* ReceiveLoadDeckToZone(const GameMessage& message);

    // ---- Files between players (FileTransfer.cpp) ----
    // Kind 50 to playerId alone: asks for the file at path of kind (name is path again). Nothing
    // unless connected and playerId is listed. The request is remembered, so that only its answer
    // is stored.
    void SendFileRequest(int playerId, const char* path, const char* name, int kind);
    // Kind 51 to playerId alone: the file at path, as it is on disk. Nothing unless connected or
    // when the file cannot be read.
    void SendFile(int playerId, const char* path, const char* name, int kind);
    // Asks each listed player whose avatar image this side lacks for it (kind 1).
    void RequestMissingAvatars();
    // True while a request sent less than Peer::kStreamStallMs before now (loop-clock ticks) has
    // had no answer stored: its file is about to move, and a frame may wait for it as for one
    // that moves. One left unanswered no longer counts once that time has passed.
    bool IsFileAnswerDue(int64_t now) const;
    // Kinds 50 and 51.
    const char* ReceiveFileRequest(const GameMessage& message);
    const char* ReceiveFile(const GameMessage& message);
    // Why a file of size bytes that sender sent for kind and path is not stored, or null.
    const char* WhyReceivedFileRefused(int sender, int kind, const std::string& path, int64_t size);
    // Stores a received file of size bytes with write, when WhyReceivedFileRefused lets it, and
    // follows its kind (a set list's sets are requested, a sound played, a playmat set, the views
    // refreshed); why it was refused, or null.
    const char* StoreReceivedFile(int sender, int kind, const std::string& path, int64_t size,
                                  const std::function<bool()>& write);
    // Where a large message on the game's connection goes as it arrives (Peer::SetSpoolOpener): a
    // file sent to this side into a temporary file beside its path, or, when it would be refused,
    // nowhere; null for any other message, which arrives whole.
    std::shared_ptr<PacketSpool> OpenIncomingFile(const unsigned char* head, size_t headLength, size_t totalLength);
    // The frame saved the screenshot at path: it goes to every player who asked for one since.
    void SendRequestedScreenshot(const std::string& path);
    // Forgets the outstanding requests, the answer counts, the pushed files and the screenshot
    // requests: a new game starts with none.
    void ForgetFileTransfers();

    // The zone a message or a zone menu names: a listed player's game zone, or (kSharedOwner) a
    // shared zone; null when none.
    ItemClass* FindNamedZone(int owner, int zone);

private:
    GameTransportClass& Transport();
    // Whether a message sent now leaves this seat: online and connected.
    bool MessagesLeave();
    // Host side: one encoded message to the addressee, or to every listed player but the
    // addressee.
    void SendFromHost(const BitStream& message, int addressee, bool broadcast);
    // Why the message may not be applied; null when it may.
    const char* CheckReceived(const GameMessage& message);
    // One line in the network log, within the sender's share of lines.
    void LogToNetLog(const char* verb, const GameMessage& message, const char* reason);
    // A line that a handler writes to the game log for a malformed message: only the first time
    // for the message's sender and kind; repeats reach only the network log (LogToNetLog).
    void WritePeerErrorLine(const GameMessage& message, const std::string& line);
    // Whether the message's sender may set whole zones and the game's state: the host, or a
    // player whose saved game is arriving (kind 44, then its zone, shared-zone, game, table and
    // reveal messages, in the order they are sent).
    bool HasSyncRights(const GameMessage& message);
    // Follows a saved game's arrival: a message of its sender that is no next step of it ends it.
    void FollowSavedGameArrival(const GameMessage& message);

    // ---- Cards a message names (HeldCards.cpp) ----
    // The card with gameId in a place (owner, zone): a player's game zone, a shared zone (kSharedOwner), a
    // reveal slot (kRevealSlotOwner) or the table (kTableOwner); null when it is not there.
    const ItemClass* FindCardInPlace(int owner, int zone, int gameId);
    // The game ids of every card the game holds, and of the viewed zones' cards when asked, sorted
    // for std::binary_search: one flat list is filled and searched faster than a hash set.
    std::vector<int> CollectHeldGameIds(bool withViewedZones = false);
    // The same ids in no order.
    std::vector<int> GatherHeldGameIds(bool withViewedZones);
    // The counter's next card id of playerId, in use or not (MakeNewCardId).
    int NextCardIdCandidate(int playerId);
    // Why card, which the sender moves from (owner, zone), may not move: it must be the card held
    // there (the same card index and owner, its controller kept or given back to the owner), or a
    // new card of the sender's from a place that makes cards (the table too when newCardsFromTable);
    // null when it may. held is filled with CollectHeldGameIds the first time it is needed.
    const char* CheckMovedCard(const ItemClass& card, int sender, int owner, int zone, bool newCardsFromTable,
                               std::vector<int>& held, bool& heldCollected);
    // The one check of the cards a move message takes from (owner, zone), onto the table (toTable)
    // or into a zone, for both kinds: each must pass CheckMovedCard, unless the sender has sync
    // rights (the host syncing a joiner sends the table as it is); new cards may come from the
    // table only onto it. Why they may not move, or null. Room is the put's own check.
    const char* CheckMovedCards(const GameMessage& message, int owner, int zone, const ItemRecordClass& cards,
                                bool toTable);

    // A file request this side sent and whose answer it will store.
    struct OutstandingFileRequest
    {
        int playerId;
        int kind;
        std::string path;
        int64_t sentAt;  // loop-clock ticks of the latest send
    };
    std::vector<OutstandingFileRequest> mFileRequests;
    // The request whose answer a file of sender's for kind and path is.
    std::vector<OutstandingFileRequest>::iterator FindFileRequest(int sender, int kind, const std::string& path);
    // Answers sent to each player in the current minute: the minute's start and the count.
    std::map<int, std::pair<uint64_t, int>> mFileAnswers;
    // Files each player pushed unasked in this game, and their bytes.
    struct PushedFiles
    {
        int files = 0;
        int64_t bytes = 0;
    };
    std::map<int, PushedFiles> mPushedFiles;
    // Players who asked for a screenshot that the next frame takes.
    std::vector<int> mScreenshotRequesters;
    NetHostGameClass mHost;
    NetClientGameClass mClient;
    int mCurrentGameIdOnGameServer = -1;
    std::unique_ptr<SharedDeckRecordClass> mSharedDecks;
    AllDecksRecordClass mAllDecks;
    bool mIsAllowingSpectators = true;
    int mNumSeats = 2;
    int mSeats[kMaxSeats] = {};
    int mTurn = 0;
    int mPhase = 0;
    int mGlobalStats[kMaxGlobalStats] = {};
    bool mIsOffline = true;
    bool mIsAdvertised = true;
    PlayerRecordClass mPlayers;
    int mHostPlayerId = -1;
    ItemRecordClass mTableCards;
    CardSpotIndex mTableNudgeSpots;
    TableMarkingData mTableMarkings;
    ItemClass mRevealZones[kMaxSeats];
    RefusalLogClass mRefusals;
    // The senders and kinds whose malformed message has written its game-log line.
    std::set<std::pair<int, int>> mPeerErrorsLogged;
    // The player whose saved game is arriving (-1 none) and the step of it that came last.
    int mSyncSenderId = -1;
    int mSyncStep = 0;
    int64_t mCardIdCounter = 0;
    bool mCardIdWrapWarned = false;
    std::unique_ptr<GameTransportClass> mConnectionTransport;
    GameTransportClass* mTransport = nullptr;
};

// GameClass::MakeNewCardId of the state object's game.
int MakeNewCardId(int playerId);
// The cards lying on the table of the state object's game.
ItemRecordClass& GetTableCards();
// Every table card controlled by playerId turned to rotation (cards immune to it stay), then, when
// playerId is listed, "<name> performs <the plug-in's label for the rotation> on all his cards."
// and the rotate sound when a card turned; nothing for a rotation outside 0 to 3.
void RotateAllYourCards(int playerId, int rotation);
// The seat whose turn it is: turn modulo the seat count; -1 for a seat count outside 1 to 10.
int SeatOfTurn(int turn, int numSeats);
