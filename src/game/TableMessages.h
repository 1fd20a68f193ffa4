// The game messages of table play: cards put on the table (kind 41) or into a zone (kind 42), a
// change of one property of table cards (kind 43) and a mark drawn on the table (kind 39), sent by
// the table's actions and by the game when it sends the whole table. Each goes to every other
// player through the game's send path, and only while the game is connected. The moves' payloads,
// senders and handlers sit together (game/MoveCodec.h, game/GameMoveMessages.cpp); the mark's
// with the whole table's sender (game/TableMessages.cpp).
#pragma once

#include <string>
#include <vector>

class GameClass;
class ItemRecordClass;

// The kind 41 text of cards coming from sourceOwner / sourceZone (positions: each card's place
// there, 0 when missing), with moveFlag. Positions that are no number travel as 0.
std::string BuildTransferItemToTable(int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                     const ItemRecordClass& cards, int moveFlag);
// Sends kind 41; nothing for an empty list or an unconnected game.
void SendTransferItemToTable(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                             const ItemRecordClass& cards, int moveFlag);
void SendTransferItemToTableDefault(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                    const ItemRecordClass& cards);
// The kind 42 text of cards put into destOwner's zone destZone at destPosition (-1 the bottom),
// coming from sourceOwner / sourceZone (positions: each card's place there, 0 when missing).
std::string BuildTransferItemToZone(int sourceOwner, int sourceZone, const std::vector<int>& positions, int destOwner,
                                    int destZone, int destPosition, const ItemRecordClass& cards, int drawFlag,
                                    int moveFlag);
// Sends kind 42; nothing for an unconnected game. The default form is neither a draw nor a
// special move.
void SendTransferItemToZone(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                            int destOwner, int destZone, int destPosition, const ItemRecordClass& cards, int drawFlag,
                            int moveFlag);
void SendTransferItemToZoneDefault(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                   int destOwner, int destZone, int destPosition, const ItemRecordClass& cards);
// The kind 43 text of a change with code (a CardChange) of cards (the value lines taken from the
// first card).
std::string BuildAlterItemOnTable(int code, const ItemRecordClass& cards);
// Sends kind 43 from sender; nothing for an empty list or an unconnected game.
void SendAlterItemOnTable(GameClass& game, int sender, int code, const ItemRecordClass& cards);
// Kind 39: a mark drawn on the table from one place to another.
struct MarkPayload
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;

    bool operator==(const MarkPayload&) const = default;
};

std::string EncodeMark(const MarkPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line or a place that
// is no number.
const char* DecodeMark(const std::string& text, MarkPayload& payload);
// Sends kind 39: a mark from (x1, y1) to (x2, y2); nothing for an unconnected game.
void SendMark(GameClass& game, float x1, float y1, float x2, float y2);
// Sends every card of the state's table to all others (kind 41 from the table, positions 0 to
// n - 1).
void SendTableContents();
