// The running game: its reset, roles, identity, seats, departing players and card game ids.
#include "game/Game.h"

#include "core/CardChanges.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/CardPuts.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/ItemRecord.h"
#include "game/PlayerGame.h"
#include "game/SharedDeck.h"
#include "game/ViewedZones.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string>

GameClass::GameClass() : mSharedDecks(std::make_unique<SharedDeckRecordClass>())
{
    // The game host is no host until hosting starts.
    mHost.SetIsHost(false);
    // Reset does not set up the reveal zones, so each one gets its kind and slot number once,
    // here.
    for (int i = 0; i < kMaxSeats; ++i) {
        mRevealZones[i].SetKind(ItemClass::kKindZone);
        mRevealZones[i].SetRevealSlot(i);
    }
    // The qualified name pins the call to this class's Reset: virtual dispatch inside a
    // constructor would not reach a derived override anyway.
    GameClass::Reset();
}

GameClass::~GameClass() = default;

// The base part is reset first, then this class's own fields are set over it. The card id counter
// is not put back here, so ids go on from where they were.
void GameClass::Reset()
{
    NetworkClass::Reset();
    SetNetworkMode(0);
    mIsAllowingSpectators = true;
    mClient.SetLanIp("");
    mIsOffline = true;
    mCurrentGameIdOnGameServer = -1;
    mNumSeats = 2;
    mTurn = 0;
    mPhase = 0;
    mIsAdvertised = true;
    for (int& stat : mGlobalStats)
        stat = 0;
    ClearSeats();
}

// The first source that applies answers alone: in network mode 1 the lobby, which must be
// connected and know a creator for the current game; then a transport, if one is set; then the
// host or client connection, by role.
bool GameClass::GetIsConnected()
{
    if (GetNetworkMode() == 1)
        return gGameHooks.IsLobbyConnected() && gGameHooks.GetLobbyGameCreatorId(mCurrentGameIdOnGameServer) != -1;
    // A transport put in place of the game's own connections answers for them.
    if (mTransport != nullptr)
        return mTransport->IsConnected();
    return mHost.IsHost() ? mHost.IsConnected() : mClient.IsConnected();
}

void GameClass::Disconnect()
{
    NetClass& connection = mHost.IsHost() ? static_cast<NetClass&>(mHost) : static_cast<NetClass&>(mClient);
    if (connection.IsConnected())
        connection.Disconnect();
}

void GameClass::Print()
{
    std::printf("NumSeats:%d\nYourIdOnNetwork:%d\nIsConnected:%d\nWANIP:%s\nLANIP:%s\nCurrentGameIdOnGameServer:%d\n",
                mNumSeats, GetYourIdOnNetwork(), GetIsConnected() ? 1 : 0, GetWANIP(), GetLANIP(),
                mCurrentGameIdOnGameServer);
    for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat) {
        // An empty or unlisted seat id gives no player index, so the lookup is expected to end in
        // null and the seat prints as empty.
        const PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(mSeats[seat]));
        if (player != nullptr)
            std::printf("seat:%d: %d\tPlayerName:%s\n", seat, mSeats[seat], player->GetName());
        else
            std::printf("seat:%d: %d\t<enpty seat>\n", seat, mSeats[seat]);
    }
    std::printf("Client.ClientRecord.NumEntries:%d\n", mPlayers.GetNumEntries());
    std::fflush(stdout);
    PrintString("# Players:" + std::to_string(mPlayers.GetNumEntries()));
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i)
        PrintPlayer(*mPlayers.GetEntry(i));
}

// In mode 1 a game without a known creator has no host here, and its creator is the host. A
// creator with another id does not settle it: the host object's own flag then decides, as in the
// other modes.
bool GameClass::GetIsHost()
{
    if (GetNetworkMode() == 1) {
        const int creator = gGameHooks.GetLobbyGameCreatorId(mCurrentGameIdOnGameServer);
        if (creator == -1)
            return false;
        if (creator == GetYourIdOnNetwork())
            return true;
    }
    return mHost.IsHost();
}

// The role is kept both in the base class and in mHost, and GetIsHost, Disconnect and
// GetHostPlayerId read mHost's copy, so both must change together.
void GameClass::SetIsHost(bool isHost)
{
    NetworkClass::SetIsHost(isHost);
    mHost.SetIsHost(isHost);
}

// ---- Identity ----

int GameClass::GetYourPlayerIndex() const
{
    return mPlayers.FindIndexById(GetYourIdOnNetwork());
}

int GameClass::GetHostPlayerId()
{
    if (GetNetworkMode() == 1)
        return gGameHooks.GetLobbyGameCreatorId(mCurrentGameIdOnGameServer);
    if (mHost.IsHost())
        return GetYourIdOnNetwork();
    return mHostPlayerId;
}

// ---- Seats ----

int GameClass::GetSeatPlayerId(int seat) const
{
    return seat >= 0 && seat < kMaxSeats ? mSeats[seat] : -1;
}

void GameClass::SetSeatPlayerId(int seat, int playerId)
{
    if (seat >= 0 && seat < kMaxSeats)
        mSeats[seat] = playerId;
}

// All slots are cleared of the player first, so he never holds two seats. SetSeatPlayerId ignores
// a seat out of range, so seat -1 just makes him stand up, as PlayerLeaves uses it. The seat
// passed in is returned even then.
int GameClass::SitPlayerInSeat(int playerId, int seat)
{
    for (int& slot : mSeats)
        if (slot == playerId)
            slot = -1;
    SetSeatPlayerId(seat, playerId);
    return seat;
}

void GameClass::ClearSeats()
{
    for (int& slot : mSeats)
        slot = -1;
}

int GameClass::RemovePlayerFromSeats(int playerId)
{
    for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat)
        if (mSeats[seat] == playerId)
            mSeats[seat] = -1;
    return mNumSeats;
}

int GameClass::GetSeatOfPlayer(int playerId) const
{
    for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat)
        if (mSeats[seat] == playerId)
            return seat;
    return -1;
}

// An empty seat holds -1, so looking for "player" -1 finds the first one, or returns -1 when all
// seats in play are taken.
int GameClass::GetFirstEmptySeat() const
{
    return GetSeatOfPlayer(-1);
}

int GameClass::GetFirstOccupiedSeat() const
{
    for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat)
        if (mSeats[seat] != -1)
            return seat;
    return -1;
}

int GameClass::GetLastOccupiedSeat() const
{
    for (int seat = std::min(mNumSeats, kMaxSeats) - 1; seat >= 0; --seat)
        if (mSeats[seat] != -1)
            return seat;
    return -1;
}

// Searches upward from the seat, then wraps to the bottom. With seats {7, -1, 9, -1}, seat 2 tries
// 3, wraps and returns 0. The starting seat itself is never returned, so a player sitting alone
// gets -1.
int GameClass::GetNextOccupiedSeat(int seat) const
{
    const int count = std::min(mNumSeats, kMaxSeats);
    for (int i = seat + 1; i < count; ++i)
        if (i >= 0 && mSeats[i] != -1)
            return i;
    for (int i = 0; i < seat && i < count; ++i)
        if (mSeats[i] != -1)
            return i;
    return -1;
}

// The mirror of GetNextOccupiedSeat. Capping the start at count keeps a seat beyond the last one
// from indexing past the seats in play; from seat 0 of four the first loop does nothing and the
// second tries 3, 2, 1.
int GameClass::GetPreviousOccupiedSeat(int seat) const
{
    const int count = std::min(mNumSeats, kMaxSeats);
    for (int i = std::min(seat, count) - 1; i >= 0; --i)
        if (mSeats[i] != -1)
            return i;
    for (int i = count - 1; i > seat && i >= 0; --i)
        if (mSeats[i] != -1)
            return i;
    return -1;
}

// ---- Players and cards ----

void GameClass::PlayerLeaves(int playerId)
{
    // Game ids are gathered rather than indexes, since ids stay valid while entries leave the
    // table.
    ItemRecordClass& table = mTableCards;
    std::vector<int> owned;
    for (int i = table.GetNumEntries() - 1; i >= 0; --i)
        if (table.At(i).GetOwnerId() == playerId)
            owned.push_back(table.At(i).GetGameId());
    TakeCardsOut(*this, owned);
    // Cards of others that he controlled would stay hidden for good: they go back to their owners.
    for (int i = 0; i < table.GetNumEntries(); ++i) {
        ItemClass& card = table.At(i);
        if (card.GetControllerId() == playerId)
            card.SetControllerId(card.GetOwnerId());
    }
    mAllDecks.ReturnControl(playerId);
    mSharedDecks->ReturnControl(playerId);

    // This clears every slot, also those at or above mNumSeats, which RemovePlayerFromSeats does
    // not look at.
    SitPlayerInSeat(playerId, -1);
    const int index = mPlayers.FindIndexById(playerId);
    // The announcement's facts are taken now, because the player's entry is gone after RemoveAt.
    PlayerLeft left{.playerId = playerId, .listed = index >= 0};
    if (left.listed)
        left.name = mPlayers.GetEntry(index)->GetName();
    mPlayers.RemoveAt(index);
    // A proxy game's host hears of no closed connection: the admission list forgets him here.
    if (GetNetworkMode() == 1) {
        PlayerRecordClass& admitted = mHost.GetPlayerList();
        if (admitted.FindIndexById(playerId) >= 0)
            admitted.RemoveAt(admitted.FindIndexById(playerId));
    }
    const int deck = mAllDecks.FindDeckByOwner(playerId);
    if (deck >= 0)
        mAllDecks.RemoveAt(deck);
    // The zone list's owner settings belong to gState, not to a game, so only the game gState
    // holds may move them to the local player.
    if (&gState->GetGame() == this) {
        if (gState->GetZoneListOwnerId() == playerId)
            gState->SetZoneListOwnerId(GetYourIdOnNetwork());
        if (gState->GetZoneListSelectedOwnerId() == playerId)
            gState->SetZoneListSelectedOwnerId(GetYourIdOnNetwork());
    }
    RemovePlayerFromSeats(playerId);
    // Announced only after his cards, seat, entry and deck are dealt with, so whoever hears of it
    // finds the game without him.
    Announce(left);
    if (GetIsHost() && (mCurrentGameIdOnGameServer >= 0 || GetNetworkMode() == 1) && gGameHooks.IsLobbyConnected() &&
        gGameHooks.GetLobbyClientId() >= 0)
        gGameHooks.UpdateLobbyGameAfterPlayerLeft(mCurrentGameIdOnGameServer, playerId);
    SetNeedsRedraw();
}

bool GameClass::IsCardGameIdInUse(int gameId) const
{
    return mAllDecks.HasCardGameId(gameId) || mSharedDecks->HasCardGameId(gameId) ||
           mTableCards.FindByGameId(gameId) >= 0 || IsCardGameIdInViewedZones(gameId) ||
           std::any_of(std::begin(mRevealZones), std::end(mRevealZones),
                       [gameId](const ItemClass& zone) { return zone.FindChildByGameId(gameId) >= 0; });
}

// The card is removed from every place searched, but the result speaks for the table alone: a card
// that was only in a deck gives false.
bool GameClass::RemoveCardEverywhere(int gameId)
{
    const bool onTable = mTableCards.RemoveByGameId(gameId);
    mAllDecks.RemoveCardFromAllZones(gameId);
    mSharedDecks->RemoveCardFromAllZones(gameId);
    for (ItemClass& zone : mRevealZones)
        zone.RemoveChildByGameId(gameId);
    return onTable;
}

ItemClass* GameClass::GetRevealZone(int i)
{
    return i >= 0 && i < kMaxSeats ? &mRevealZones[i] : nullptr;
}

// Player 3 with the counter moving to 42 gets 300042. The blocks of 100000 are no hard border:
// player 3 at counter 100001 meets player 4 at counter 1, both 400001, so callers must check that
// a candidate is free. The sum is done in 64 bits so that it cannot overflow before the range
// check.
int GameClass::NextCardIdCandidate(int playerId)
{
    constexpr int64_t kIdRange = int64_t(INT_MAX) + 1;
    ++mCardIdCounter;
    int64_t id = int64_t(playerId) * 100000 + mCardIdCounter;
    if (id < 0 || id >= kIdRange) {
        if (!mCardIdWrapWarned) {
            DebugLog("Warning: card ids left the 32-bit range and start again from the bottom.");
            mCardIdWrapWarned = true;
        }
        // Folds the id into 0 to INT_MAX: 2147500001 becomes 16353. Adding the range before the
        // second remainder handles negatives, since % keeps the sign: -99995 becomes 2147383653.
        id = ((id % kIdRange) + kIdRange) % kIdRange;
    }
    return static_cast<int>(id);
}

// The id is not reserved, but the counter has moved on, so the next call tries a later candidate
// even if this card is not yet placed.
int GameClass::MakeNewCardId(int playerId)
{
    for (;;) {
        const int id = NextCardIdCandidate(playerId);
        if (!IsCardGameIdInUse(id))
            return id;
    }
}

std::vector<int> GameClass::MakeNewCardIds(int playerId, size_t count)
{
    // The held ids are gathered once for the whole batch, instead of searching every zone again
    // for each candidate as MakeNewCardId does.
    std::vector<int> held = GatherHeldGameIds(true);
    // The candidates run up one by one from the counter and each held id skips at most one, so
    // while that run stays in range only the held ids inside it can matter: they alone are sorted.
    const int64_t first = int64_t(playerId) * 100000 + mCardIdCounter + 1;
    // For player 2 with the counter at 10, three new ids and five held ones, the run starts at
    // 200011 and last is 200019. At worst five candidates are skipped and three kept, ending at
    // 200018. If the run could leave the int range, candidates wrap and all held ids stay in the
    // list.
    const int64_t last = first + static_cast<int64_t>(count) + static_cast<int64_t>(held.size());
    if (first >= 0 && last <= INT_MAX)
        std::erase_if(held, [first, last](int id) { return id < first || id > last; });
    // The binary search below needs sorted ids.
    std::sort(held.begin(), held.end());
    std::vector<int> ids;
    ids.reserve(count);
    while (ids.size() < count) {
        const int id = NextCardIdCandidate(playerId);
        if (!std::binary_search(held.begin(), held.end(), id))
            ids.push_back(id);
    }
    return ids;
}

int MakeNewCardId(int playerId)
{
    return gState->GetGame().MakeNewCardId(playerId);
}

ItemRecordClass& GetTableCards()
{
    return gState->GetGame().GetTableCards();
}

void RotateAllYourCards(int playerId, int rotation)
{
    if (rotation < 0 || rotation > 3)
        return;
    ItemRecordClass& cards = GetTableCards();
    int changed = 0;
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        ItemClass& card = cards.At(i);
        if (card.GetControllerId() != playerId || card.GetIsImmuneToTurnAll())
            continue;
        // Compared before the rotation is set, so the announcement counts only cards that really
        // turn.
        changed += card.GetRotation() != rotation ? 1 : 0;
        card.SetRotation(rotation);
    }
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    if (players.FindIndexById(playerId) < 0)
        return;
    Announce(AllCardsRotated{.playerId = playerId, .rotation = rotation, .changed = changed});
    SetNeedsRedraw();
}

int SeatOfTurn(int turn, int numSeats)
{
    // A seat count from a peer is never trusted as a divisor.
    if (numSeats < kMinSeats || numSeats > kMaxSeatCount)
        return -1;
    // The second remainder makes a negative turn valid: with four seats, turn -1 gives 3 and turn
    // 5 gives 1.
    return ((turn % numSeats) + numSeats) % numSeats;
}
