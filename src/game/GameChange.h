// What a change to the game changed: the one notice that game/ sends after it applied a change
// (gGameHooks.GameChanged), which the views follow by drawing and writing log lines.
#pragma once

class ItemClass;
struct MovedCards;

// Which change a notice tells of; each kind reads only the fields named beside it.
enum class GameChangeKind
{
    kCardsMoved,           // moved: cards put into a zone, onto the table, or taken out
    kTableCardChanged,     // seat changed card with card-change code; oldValue: the counter before
    kTableCardsSettled,    // seat's change of table cards is done, or a new table: the hover
                           // state follows
    kStatChanged,          // seat changed the global (global) or player's statistic stat, oldValue
                           // to newValue
    kRevealSlotChanged,    // reveal slot slot holds other cards or viewers
    kTableLinesChanged,    // the table's lines (game/TableMarkingData.h) changed: seat drew one,
                           // or they were cleared
    kZoneChanged,          // a zone's cards or visible-to list changed
    kDeckPut,              // a deck was put into seat's zones, or loaded into a shared zone (seat -1)
    kNewGameStarted,       // this seat started a new game: the game is reset, the players seated
                           // and the other seats told; the plug-in's start position may follow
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
};
