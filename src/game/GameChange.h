// What a change to the game changed: the one notice that game/ sends after it applied a change
// (gGameHooks.GameChanged), which the views follow by drawing, refreshing their panels and writing
// log lines. game/ names what changed; which panel shows it is the follower's business.
#pragma once

#include <string>

class ItemClass;
struct DeckPut;
struct MovedCards;

// Which change a notice tells of; each kind reads only the fields named beside it.
enum class GameChangeKind
{
    kCardsMoved,           // moved: cards put into a zone, onto the table, or taken out
    kTableCardChanged,     // seat changed card with card-change code; oldValue: the counter before
    kTableCardsSettled,    // seat's change of table cards is done, or a new table: the hover
                           // state follows
    kStatChanged,          // seat changed the global (global) or player's statistic stat, oldValue
                           // to newValue; actingSeat: this seat changed it
    kRevealSlotChanged,    // reveal slot slot holds other cards or viewers
    kTableLinesChanged,    // the table's lines (game/TableMarkingData.h) changed: seat drew one,
                           // or they were cleared
    kZoneChanged,          // a zone's cards or visible-to list changed
    kDeckPut,              // a deck was put into seat's zones (deckPut: how), or loaded into a
                           // shared zone (seat -1, no deckPut)
    kNewGameStarted,       // this seat started a new game: the game is reset, the players seated
                           // and the other seats told; the plug-in's start position may follow
    kSeatsChanged,         // who sits where, or what the seats show (names, statistics, turn)
    kSeatCountChanged,     // the table has count seats
    kPlayerListChanged,    // players joined, left or were renamed
    kAvatarsChanged,       // the players whose pictures the seats and the zone owner show
    kPlayerCountChanged,   // the game has count players (the status line's figure)
    kTurnOrPhaseChanged,   // the turn, whose turn it is, or the phase
    kTurnSet,              // a seat set the turn, oldValue to newValue (the phase to 0); seat: the
                           // player who did, -1 when he is not listed; actingSeat: this one,
                           // worded as line (game/TurnChanges.h)
    kPhaseSet,             // a seat set the phase, oldValue to newValue, moved as code (PhaseStep);
                           // seat and actingSeat as above
    kZoneCardsChanged,     // cards came into or left the zones
    kZoneVisibilityChanged,  // who may see a zone's cards
    kZoneListChanged,      // which zones there are (a player's or a shared zone came or went)
    kDeckCountsChanged,    // the number of cards the decks hold
    kConnectionChanged,    // shown: this side is in a networked game, or no longer
    kGameRunning,          // a networked game runs: hosted here, or joined (joined)
    kNewTable,             // an offline table is laid: nothing of an earlier table's seats stays marked
    kSolitaireStarted,     // the offline table is ready: a solitaire game of this side and the dummy
    kChatLineArrived,      // another seat's chat line came while the Game tab is not shown
    kMessageArrived,       // a message of the game arrived
    kRevealSlotOpened,     // reveal slot slot opened or closed (shown); place: among the others
    kRevealSlotEmptied,    // reveal slot slot lost its cards and viewers
    kRevealSlotSetUp,      // reveal slot slot has a revealer (seat), owner, zone, side, viewers
                           // and count cards

    kZoneShuffled,         // seat shuffled owner's zone zone (kSharedOwner: a shared zone); code:
                           // how the line names it (game/ZoneChanges.h ShuffleWording)
    kZoneVisibilitySet,    // seat set who may see owner's zone zone; viewers and numViewers: the
                           // list it had before
    kFaceDownVisibilitySet,  // seat made face-down cards visible to their owners (shown), or not
    kPlayerSeated,         // playerId sat down at seat slot
    kPlayerStoodUp,        // playerId got up from his seat
    kSeatAddedOrRemoved,   // the host added a seat (shown) or removed one; count: the seats now
    kPlayerLeft,           // playerId leaves the game; he is listed while the notice runs
    kNewGameBegun,         // seat starts a new game (actingSeat: this seat), before the reset
    kSavedGameArriving,    // seat loads a saved game; its zones and table follow
    kAllCardsRotated,      // playerId turned all his cards on the table to rotation code (0 to 3);
                           // count: how many turned
    kRoomRefused,          // cards were refused: a zone (count: the most it holds), or the table
                           // (shown; count likewise), would hold too many
    kSharedZoneLoaded,     // seat loaded a deck to shared zone zone, and shuffled it (shown)
    kTestDummyRemoved,     // the offline table lost a test dummy
    kCardsSpawned,         // seat spawned cards onto the table: the card with index code, or as
                           // line tells; actingSeat: this seat did
    kStatReset,            // the global (global) statistic stat is back to its first value newValue
    kRevealSlotAnnounced,  // seat revealed slot's count cards from the top (fromTop) or bottom of
                           // owner's zone zone, changed who sees them or concealed them: viewers
                           // and numViewers see them now, oldValue: how many saw them before
    kRevealedCardsPutBack,  // seat put count cards from slot back on the top (fromTop) or bottom of
                            // owner's zone zone; shown: he shuffled it; actingSeat: this seat did
    kTableCardsChangeReceived,  // a message from seat changed its table cards with card-change code
    kTableCardsPeeked,     // a message told that seat peeks at count cards on the table
    kTableCardArrowSet,    // this seat set card's arrow (its length 0: none)
    kPacksOpened,          // seat opened packs into owner's zone zone (kSharedOwner: a shared zone);
                           // shown: and shuffled it
};

// One notice: its kind and the fields that kind names; the pointers live only during the call.
struct GameChange
{
    GameChangeKind kind = GameChangeKind::kCardsMoved;
    int seat = -1;
    const MovedCards* moved = nullptr;
    const ItemClass* card = nullptr;
    int code = 0;
    bool global = false;
    int playerId = -1;
    int stat = 0;
    int oldValue = 0;
    int newValue = 0;
    int slot = -1;
    int count = 0;
    bool shown = false;
    bool place = false;
    bool joined = false;
    int owner = -1;
    int zone = -1;
    bool fromTop = true;
    int numViewers = 0;
    const int* viewers = nullptr;
    bool actingSeat = false;
    const DeckPut* deckPut = nullptr;
    const std::string* line = nullptr;
};
