// What a change to the game changed: the one notice that game/ sends after it applied a change
// (gGameHooks.GameChanged). Each kind is a fact of its own type with the payload that fact needs;
// none tells a view what to redraw. The views follow the facts they show: they redraw, write the
// change's log line and play its sound. Pointers in a payload live only during the call.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

class ItemClass;
struct DeckPut;
struct MovedCards;

// ---- Cards on the table and in the zones ----

// Cards were put into a zone, onto the table, or only taken out of the game's places
// (game/CardPuts.h): the move names its zones and cards.
struct CardsMoved
{
    const MovedCards* moved = nullptr;
};

// changerId changed one table card with card-change code (core/CardChanges.h); oldCounter: the
// counter of the code's colour before.
struct TableCardChanged
{
    int changerId = -1;
    const ItemClass* card = nullptr;
    int code = 0;
    int oldCounter = 0;
};

// A message from senderId changed its table cards with card-change code; each card's own fact
// came before.
struct TableCardsChangeReceived
{
    int senderId = -1;
    int code = 0;
};

// A message told that peekerId peeks at count cards on the table.
struct TableCardsPeeked
{
    int peekerId = -1;
    int count = 0;
};

// This seat set card's arrow (its length 0: none).
struct TableCardArrowSet
{
    const ItemClass* card = nullptr;
};

// playerId turned all his cards on the table to rotation (0 to 3); changed: how many turned.
struct AllCardsRotated
{
    int playerId = -1;
    int rotation = 0;
    int changed = 0;
};

// spawnerId spawned cards onto the table: the card with index card, or as line tells (its name of
// the card with index linkedCard starting at linkedAt, -1 none); actingSeat: this seat did.
struct CardsSpawned
{
    int spawnerId = -1;
    std::optional<int> card;
    const std::string* line = nullptr;
    int linkedCard = -1;
    int linkedAt = -1;
    bool actingSeat = false;
};

// Cards were refused: the table (onTable) or a zone would hold more than most.
struct RoomRefused
{
    bool onTable = false;
    int most = 0;
};

// The table's lines (game/TableMarkingData.h) changed: one was drawn, or they were cleared.
struct TableLinesChanged
{
};

// A new table's markings: every line and peek record is gone.
struct TableMarkingsCleared
{
};

// ---- Zones ----

// A deck was put into a player's zones (game/Decks.h).
struct DeckPutOnSeat
{
    const DeckPut* put = nullptr;
};

// shufflerId shuffled owner's zone zone (kSharedOwner: a shared zone); wording: how the line names
// it (game/ZoneChanges.h ShuffleWording); announced: the shuffle is worded and heard; actingSeat:
// this seat shuffled it.
struct ZoneShuffled
{
    int shufflerId = -1;
    int owner = -1;
    int zone = -1;
    int wording = 0;
    bool announced = true;
    bool actingSeat = false;
};

// Which switch of a zone that keeps switches for its owner and the others (the legacy program's
// zones) a change flips; kNone: the change sets a list of players.
enum class ZoneSwitch {
    kNone,
    kOwner,
    kOthers,
};

// actorId set who may see owner's zone zone; previous: the previousCount players who might
// before; applied: the zone took the list (a spectator's is only worded); actingSeat: this seat
// set it. A flipped switch (not kNone) is now shown, or not.
struct ZoneViewersSet
{
    int actorId = -1;
    int owner = -1;
    int zone = -1;
    int previousCount = 0;
    const int* previous = nullptr;
    bool applied = true;
    bool actingSeat = false;
    ZoneSwitch flipped = ZoneSwitch::kNone;
    bool shown = false;
};

// actorId made face-down cards visible to their owners, or not.
struct FaceDownVisibilitySet
{
    int actorId = -1;
    bool visible = false;
    bool actingSeat = false;
};

// A message replaced the cards and viewers of owner's zone zone.
struct ZoneSynced
{
    int owner = -1;
    int zone = -1;
};

// loaderId loaded a deck to shared zone zone (shuffled: and shuffled it); logged: the load is
// worded; actingSeat: this seat loaded it.
struct SharedZoneLoaded
{
    int loaderId = -1;
    int zone = -1;
    bool shuffled = false;
    bool logged = true;
    bool actingSeat = false;
};

// exchangerId passed every seated player's hand on to the next occupied seat (clockwise) or the
// previous one.
struct HandsExchanged
{
    int exchangerId = -1;
    bool clockwise = true;
};

// openerId opened packs into owner's zone zone (kSharedOwner: a shared zone), and shuffled it.
struct PacksOpened
{
    int openerId = -1;
    int owner = -1;
    int zone = -1;
    bool shuffled = false;
};

// ---- Seats and players ----

// playerId sat down at seat; logged: the seat is worded (a networked game's own sitting down);
// local: the local player sat down himself, and the zone views show his zones.
struct PlayerSeated
{
    int playerId = -1;
    int seat = -1;
    bool logged = false;
    bool local = false;
};

// playerId got up from his seat.
struct PlayerStoodUp
{
    int playerId = -1;
};

// The table has count seats; change: +1 the host added one, -1 he removed one (both worded), 0 set.
struct SeatCountSet
{
    int count = 0;
    int change = 0;
};

// A seat change from the host was applied (whether the player plays follows his seat).
struct SeatChangeReceived
{
    int playerId = -1;
    int seat = -1;
};

// playerId's entry changed: his name, picture, colour, or whether he plays hidden (game/
// PlayerEntries.h); actingSeat: this seat changed its own.
struct PlayerEntryChanged
{
    int playerId = -1;
    bool actingSeat = false;
};

// playerId left the game: his cards, zones and seat are gone; listed: he was in the player list,
// as name.
struct PlayerLeft
{
    int playerId = -1;
    bool listed = false;
    std::string name;
};

// The offline table gained a test dummy, playerId in the first empty seat.
struct TestDummyAdded
{
    int playerId = -1;
};

// The offline table lost the test dummy playerId.
struct TestDummyRemoved
{
    int playerId = -1;
};

// The host's list of players arrived.
struct PlayerListReceived
{
};

// The game's turn, phase, seats, global statistics and players' statistics arrived.
struct GameInfoReceived
{
};

// A connected game's player entry of playerId was stored on this side (a joining player, or the
// host's copy of one).
struct PlayerEntryStored
{
    int playerId = -1;
};

// ... and the game counts that player: its seats, selectors and player count follow.
struct PlayerJoined
{
    int playerId = -1;
};

// playerId's picture arrived.
struct AvatarReceived
{
    int playerId = -1;
};

// ---- Turns, phases, statistics ----

// changerId set the turn from oldTurn to turn (the phase to 0); -1 when he is not listed.
// actingSeat: this seat set it, worded as line.
struct TurnChanged
{
    int changerId = -1;
    int oldTurn = 0;
    int turn = 0;
    bool actingSeat = false;
    const std::string* line = nullptr;
};

// changerId set the phase from oldPhase to phase, moved as step (game/TurnChanges.h PhaseStep).
struct PhaseChanged
{
    int changerId = -1;
    int oldPhase = 0;
    int phase = 0;
    int step = 0;
    bool actingSeat = false;
};

// changerId changed the global (global) or playerId's statistic stat from oldValue to newValue;
// actingSeat: this seat changed it. reset: a global statistic is back to its first value newValue
// at the start of a game.
struct StatChanged
{
    int changerId = -1;
    bool global = false;
    int playerId = -1;
    int stat = 0;
    int oldValue = 0;
    int newValue = 0;
    bool actingSeat = false;
    bool reset = false;
};

// ---- Whole games ----

// The game is back at its start: no cards on the table, fresh zones, first statistics, turn and
// phase 0, empty seats, no reveals.
struct GameReset
{
};

// starterId started a new game (actingSeat: this seat did): the game is reset and the players
// seated.
struct NewGameStarted
{
    int starterId = -1;
    bool actingSeat = false;
};

// loaderId loads a saved game; its zones and table follow.
struct SavedGameArriving
{
    int loaderId = -1;
};

// This seat loaded a saved game and sends it to the others.
struct SavedGameShared
{
};

// Every player's zones are empty.
struct PlayerZonesCleared
{
};

// The offline table is laid: the local player and a test dummy, fresh zones, no cards, turn and
// phase 0. Its seats follow.
struct SolitaireTableLaid
{
};

// ---- Connections ----

// This side hosts a networked game.
struct GameHosted
{
};

// The host connection could not be made.
struct HostingFailed
{
};

// This side's connection to a game is up: it plays online.
struct GameConnected
{
};

// This side joined a networked game (its own player entry arrived); the zone views show its
// zones.
struct GameJoined
{
};

// The connection to a game's host could not be made.
struct JoinFailed
{
};

// The lobby granted this side a game: the local player sits in seat 0 of its seats.
struct LobbyGameJoined
{
};

// This side created a proxy game in the lobby and sits in its seat 0.
struct ProxyGameEntered
{
};

// A message of the game arrived.
struct GameMessageReceived
{
};

// senderId's chat line arrived; unseen: while another screen than the game table shows, counted
// among the Game tab's unseen lines.
struct ChatLineReceived
{
    int senderId = -1;
    bool unseen = false;
};

// ---- Reveal slots (game/RevealSlots.h) ----

// Slot was opened or closed as it stands; place: it opened anew, and its window goes among the
// others.
struct RevealSlotOpened
{
    int slot = -1;
    bool open = false;
    bool place = false;
};

// Slot was filled: revealerId's cardCount cards from the top (fromTop) or bottom of owner's zone
// zone, seen by numViewers viewers (previousCount saw the slot before), the cards with takenIds
// taken out of every other place. opened: the slot opened with it. worded: actorId's line names
// wordedCount cards. actingSeat: this seat revealed them. applied: the slot took them (a received
// reveal whose revealer's seat holds no player of the game is only worded).
struct RevealSlotFilled
{
    int slot = -1;
    int revealerId = -1;
    int actorId = -1;
    int owner = -1;
    int zone = -1;
    bool fromTop = true;
    int previousCount = 0;
    int numViewers = 0;
    const int* viewers = nullptr;
    int cardCount = 0;
    int wordedCount = 0;
    const std::vector<int>* takenIds = nullptr;
    bool opened = false;
    bool worded = true;
    bool actingSeat = false;
    bool applied = true;
};

// This seat's actorId changed who sees slot's count cards from owner's zone zone: numViewers
// viewers now, previousCount before.
struct RevealSlotViewersSet
{
    int slot = -1;
    int actorId = -1;
    int owner = -1;
    int zone = -1;
    bool fromTop = true;
    int previousCount = 0;
    int numViewers = 0;
    const int* viewers = nullptr;
    int count = 0;
};

// Whether slot's cards are visible to their owner or to the others flipped on this seat.
struct RevealSlotVisibilityFlipped
{
    int slot = -1;
};

// actorId put count cards from slot back on the top (toTop) or bottom of owner's zone zone
// (shuffled: and shuffled it), and the slot closed, emptied of cards and viewers; actingSeat:
// this seat did.
struct RevealedCardsPutBack
{
    int slot = -1;
    int actorId = -1;
    int owner = -1;
    int zone = -1;
    bool toTop = true;
    int count = 0;
    bool shuffled = false;
    bool actingSeat = false;
};

// One notice: exactly one of the facts above.
using GameChangeFacts =
    std::variant<CardsMoved, TableCardChanged, TableCardsChangeReceived, TableCardsPeeked, TableCardArrowSet,
                 AllCardsRotated, CardsSpawned, RoomRefused, TableLinesChanged, TableMarkingsCleared, DeckPutOnSeat,
                 ZoneShuffled, ZoneViewersSet, FaceDownVisibilitySet, ZoneSynced, SharedZoneLoaded, HandsExchanged,
                 PacksOpened, PlayerSeated, PlayerStoodUp, SeatCountSet, SeatChangeReceived, PlayerEntryChanged,
                 PlayerLeft, TestDummyAdded, TestDummyRemoved, PlayerListReceived, GameInfoReceived, PlayerEntryStored,
                 PlayerJoined, AvatarReceived, TurnChanged, PhaseChanged, StatChanged, GameReset, NewGameStarted,
                 SavedGameArriving, SavedGameShared, PlayerZonesCleared, SolitaireTableLaid, GameHosted, HostingFailed,
                 GameConnected, GameJoined, JoinFailed, LobbyGameJoined, ProxyGameEntered, GameMessageReceived,
                 ChatLineReceived, RevealSlotOpened, RevealSlotFilled, RevealSlotViewersSet,
                 RevealSlotVisibilityFlipped, RevealedCardsPutBack>;

struct GameChange : GameChangeFacts
{
    using GameChangeFacts::GameChangeFacts;
};

// Fact is one of Facts. A follower of the notice names with it, in one place, the facts it leaves
// alone, so that a fact it names nowhere fails to compile.
template <typename Fact, typename... Facts>
concept OneOfFacts = (std::is_same_v<Fact, Facts> || ...);

// Tells the views of a fact the game applied (gGameHooks.GameChanged).
void Announce(const GameChange& change);
