// The card-move message family: cards put on the table (kind 41) or into a zone (kind 42), and one
// property of table cards changed (kind 43). Each kind's lines are listed once over its payload
// (game/MoveCodec.h) for both directions, followed by its sender and its handler. A receiver
// rebuilds the cards from the payload, checks them and applies the change, writing the lines from
// the local seat's point of view; cards put on the table or into a zone go through the game's
// operation for that move (game/CardPuts.h), the same as on the seat that moved them.
#include "game/MoveCodec.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardPuts.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/PayloadCodec.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "game/TableCardChanges.h"
#include "game/TableMessages.h"
#include "net/Addresses.h"
#include "plugin/Plugin.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

// A move that the receivers apply without a line of their own.
constexpr int kSilentMove = 4;

// The two lists run side by side, but positions may be shorter than the cards, or empty. With
// positions {5, 2} the third card (i = 2) gets 0 instead of a read past the end.
int PositionAt(const std::vector<int>& positions, int i)
{
    return i < static_cast<int>(positions.size()) ? positions[static_cast<size_t>(i)] : 0;
}

// The game's send path sends nothing while the game is offline or its connection is down.
void SendToOthers(GameClass& game, const std::string& text, int kind, int sender)
{
    // The sender stands in the addressee's place too: with broadcast set, the addressee is the one
    // player left out, so the message goes to all but the sender.
    game.SendGameMessageString(text, kind, sender, sender, true);
}

// ---- Kind 41 ----

template <typename Lines, typename Card>
bool TableMoveCardLines(Lines& lines, Card& card)
{
    // One list of fields serves both directions, so the order of these calls is the order of the
    // lines on the wire. Moving or adding a field here changes the format for writer and reader
    // together, and seats that differ in it no longer understand each other. The first line that
    // fails stops the card.
    if (!lines.Int(card.position) || !lines.Int(card.gameId) || !lines.Int(card.rotation) ||
        !lines.Flag(card.turnedOver))
        return false;
    // Where the edition has no hovering cards the line is neither written nor expected, and the
    // field keeps the value it had. Reading it there would take the next line, the immunity flag,
    // for it.
    if (GetEditionTraits().hasHoveringCards && !lines.Flag(card.hovering))
        return false;
    if (!lines.Flag(card.immune) || !lines.Int(card.owner) || !lines.Int(card.controller))
        return false;
    // One line for each colour the loaded plug-in can add, lowest colour first, and no mark for a
    // colour left out. A plug-in with add-counter functions for colours 1 and 3 gives two lines
    // between the controller and the card index; a reader with another set of colours would read
    // all later lines shifted.
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        if (IsCounterOnWire(c) && !lines.Int(card.counters[static_cast<size_t>(c)]))
            return false;
    if (!lines.Int(card.cardIndex) || !lines.Text(card.note) || !lines.Float(card.x) || !lines.Float(card.y))
        return false;
    // The arrow lines come last on a card. An edition without arrows skips both and counts the
    // card as complete.
    return !GetEditionTraits().hasCardArrows || (lines.Int(card.arrowAngle) && lines.Float(card.arrowLength));
}

// Runs for writing and for reading, told apart by Lines::kReading. Returns null when all lines
// went through, else the reason the receiver logs. The header is source owner, source zone, move
// flag and count, then come the cards.
template <typename Lines, typename Payload>
const char* TableMoveLines(Lines& lines, Payload& move)
{
    // When writing, this is the number of cards to send; when reading, it is a starting value that
    // the count line replaces.
    int count = static_cast<int>(move.cards.size());
    if (!lines.Int(move.sourceOwner) || !lines.Int(move.sourceZone) || !lines.Int(move.moveFlag) || !lines.Int(count))
        return kMoveLineMissing;
    // The bound is checked before the count is used for the list, so a peer's number can neither
    // be negative nor ask for more entries than the table can hold. Exactly kMaxItems cards still
    // pass.
    if (Lines::kReading && (count < 0 || count > ItemRecordClass::kMaxItems))
        return "it moves more cards than the table holds";
    // The loop below walks move.cards itself, so when reading the list must have its count of
    // entries before the loop begins.
    lines.Size(move.cards, count);
    for (auto& card : move.cards) {
        // A missing line or a rotation outside the four quarter turns drops the whole message.
        if (!TableMoveCardLines(lines, card))
            return "a card line is missing";
        // Just the form of a card is judged here. Its card index is left to
        // ReceiveTransferItemToTable, which skips a card it does not know and does not refuse the
        // whole message for it.
        if (Lines::kReading && (card.rotation < 0 || card.rotation > 3))
            return "the rotation is out of range";
    }
    return nullptr;
}

// ---- Kind 42 ----

template <typename Lines, typename Payload>
const char* ZoneMoveLines(Lines& lines, Payload& move)
{
    int count = static_cast<int>(move.cards.size());
    // ReceiveTransferItemToZone compares the reason with kMoveLineMissing to decide whether the
    // game log gets a line, so a missing line in this kind has to be reported with that very
    // constant.
    if (!lines.Int(move.sourceOwner) || !lines.Int(move.sourceZone) || !lines.Int(move.destOwner) ||
        !lines.Int(move.destZone) || !lines.Int(move.destPosition) || !lines.Int(move.drawFlag) ||
        !lines.Int(move.moveFlag) || !lines.Int(count))
        return kMoveLineMissing;
    // A zone's limit applies here, not the table's: 1000 cards pass and 1001 are refused, before
    // the list gets its size.
    if (Lines::kReading && (count < 0 || count > kMaxZoneCards))
        return "it moves more cards than a zone holds";
    lines.Size(move.cards, count);
    for (auto& card : move.cards) {
        if (!lines.Int(card.cardIndex) || !lines.Int(card.gameId) || !lines.Int(card.owner) ||
            !lines.Int(card.controller))
            return kMoveLineMissing;
        // The face line sits between controller and position, in editions that send it. Elsewhere
        // turnedOver stays as the payload had it, and the handler still copies it onto the card.
        if (GetEditionTraits().sendsZoneCardFaces && !lines.Flag(card.turnedOver))
            return kMoveLineMissing;
        if (!lines.Int(card.position))
            return kMoveLineMissing;
    }
    return nullptr;
}

// ---- Kind 43 ----

template <typename Lines, typename Payload>
const char* CardChangeLines(Lines& lines, Payload& change)
{
    int count = static_cast<int>(change.gameIds.size());
    if (!lines.Int(change.code) || !lines.Int(count))
        return kMoveLineMissing;
    if (Lines::kReading && (count < 0 || count > ItemRecordClass::kMaxItems))
        return "it names more cards than the table holds";
    // The cast needs a count of zero or more, since a negative one would become a huge size. The
    // check above sees to that when reading, and a count taken from the list's size cannot be
    // negative when writing.
    lines.Ints(change.gameIds, static_cast<size_t>(count));
    // A change of no cards carries no value.
    if (!Lines::kReading && change.gameIds.empty())
        return nullptr;
    // The code decides which single value follows the ids: a text, a flag, a number, or one
    // counter per card. Rotating, clearing and peeking carry none, for the code says it all. The
    // results of these calls are not looked at, so this function reports no error for a value that
    // is absent; the handler tests change.number where it must have one.
    const int code = change.code;
    if (code == kChangeNote)
        lines.Text(change.note);
    else if (code == kChangeTurnOver || code == kChangeTurnAllImmunity || code == kChangeHover)
        lines.Letter(change.flag);
    else if (code == kChangeController || IsSetCounterChange(code))
        lines.Number(change.number);
    else if (IsAddCounterChange(code) || IsRemoveCounterChange(code))
        lines.Ints(change.counters, change.gameIds.size());
    return nullptr;
}

}  // namespace

// ---- The codecs ----

std::string EncodeTableMove(const TableMovePayload& payload)
{
    // TableMoveLines is a template and cannot be handed over by itself; the generic lambda lets
    // EncodeLines and DecodeLines each call it with their own kind of lines.
    return EncodeLines(payload, [](auto& lines, auto& fields) { return TableMoveLines(lines, fields); });
}

// Returns null on success, else the reason. Read payload only after null, because a decode that
// fails midway may have filled part of it. CheckReceived does not decode kinds 41 and 42, so the
// handler's own call is where a malformed one is found.
const char* DecodeTableMove(const std::string& text, TableMovePayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return TableMoveLines(lines, fields); });
}

// The counterpart of TableCardFrom: a field added to one needs adding to the other and to
// TableMoveCardLines, or it is lost on the way. position is the card's place in the zone it left,
// not on the table.
TableMoveCard TableMoveCardOf(const ItemClass& card, int position)
{
    TableMoveCard moved;
    moved.position = position;
    moved.gameId = card.GetGameId();
    moved.rotation = card.GetRotation();
    moved.turnedOver = card.GetIsTurnedOver();
    moved.hovering = card.GetIsHovering();
    moved.immune = card.GetIsImmuneToTurnAll();
    moved.owner = card.GetOwnerId();
    moved.controller = card.GetControllerId();
    // Colours that do not travel keep the payload's starting value, so the payload holds no count
    // that the receiver would not get.
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        if (IsCounterOnWire(c))
            moved.counters[static_cast<size_t>(c)] = card.GetCounter(c);
    moved.cardIndex = card.GetCardIndex();
    moved.note = card.GetNote();
    moved.x = card.GetX();
    moved.y = card.GetY();
    moved.arrowAngle = card.GetArrowAngle();
    moved.arrowLength = card.GetArrowLength();
    return moved;
}

// Builds a fresh card from the received values. It checks nothing: the caller has to refuse or
// skip a bad card index, and the decoder has already limited the rotation to 0 to 3.
ItemClass TableCardFrom(const TableMoveCard& moved)
{
    ItemClass card;
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        if (IsCounterOnWire(c))
            card.SetCounter(c, moved.counters[static_cast<size_t>(c)]);
    card.SetKind(ItemClass::kKindCard);
    card.SetGameId(moved.gameId);
    card.SetRotation(moved.rotation);
    card.SetIsTurnedOver(moved.turnedOver);
    card.SetIsHovering(moved.hovering);
    card.SetIsImmuneToTurnAll(moved.immune);
    card.SetOwnerId(moved.owner);
    card.SetControllerId(moved.controller);
    card.SetCardIndex(moved.cardIndex);
    card.SetNoteString(moved.note);
    // The place and arrow are set after this call, so the sender's values are the ones that
    // remain, whatever the preparation sets.
    PrepareCardForTable(card);
    card.SetIsOnTable(true);
    card.SetX(moved.x);
    card.SetY(moved.y);
    card.SetArrowAngle(moved.arrowAngle);
    card.SetArrowLength(moved.arrowLength);
    return card;
}

std::string EncodeZoneMove(const ZoneMovePayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return ZoneMoveLines(lines, fields); });
}

const char* DecodeZoneMove(const std::string& text, ZoneMovePayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return ZoneMoveLines(lines, fields); });
}

std::string EncodeCardChange(const CardChangePayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return CardChangeLines(lines, fields); });
}

// Kind 43 is decoded twice: CheckReceived calls this to refuse a malformed message, then the
// handler calls it again for the values.
const char* DecodeCardChange(const std::string& text, CardChangePayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return CardChangeLines(lines, fields); });
}

// ---- Senders ----

std::string BuildTransferItemToTable(int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                     const ItemRecordClass& cards, int moveFlag)
{
    TableMovePayload move;
    move.sourceOwner = sourceOwner;
    move.sourceZone = sourceZone;
    move.moveFlag = moveFlag;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        move.cards.push_back(TableMoveCardOf(cards.At(i), PositionAt(positions, i)));
    return EncodeTableMove(move);
}

void SendTransferItemToTable(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                             const ItemRecordClass& cards, int moveFlag)
{
    // A table move of no cards is not sent. SendTransferItemToZone has no such test, so there a
    // move of no cards goes out with a count of 0.
    if (cards.GetNumEntries() == 0)
        return;
    SendToOthers(game, BuildTransferItemToTable(sourceOwner, sourceZone, positions, cards, moveFlag),
                 GENERICGAMETRANSFERITEMTOTABLE, game.GetYourIdOnNetwork());
}

void SendTransferItemToTableDefault(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                    const ItemRecordClass& cards)
{
    SendTransferItemToTable(game, sourceOwner, sourceZone, positions, cards, 0);
}

std::string BuildTransferItemToZone(int sourceOwner, int sourceZone, const std::vector<int>& positions, int destOwner,
                                    int destZone, int destPosition, const ItemRecordClass& cards, int drawFlag,
                                    int moveFlag)
{
    // The values are matched to the payload by position, so this list must follow the order in
    // which ZoneMovePayload declares its members. The same holds for the card built in the loop.
    ZoneMovePayload move{sourceOwner, sourceZone, destOwner, destZone, destPosition, drawFlag, moveFlag, {}};
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass& card = cards.At(i);
        move.cards.push_back({card.GetCardIndex(), card.GetGameId(), card.GetOwnerId(), card.GetControllerId(),
                              card.GetIsTurnedOver(), PositionAt(positions, i)});
    }
    return EncodeZoneMove(move);
}

void SendTransferItemToZone(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                            int destOwner, int destZone, int destPosition, const ItemRecordClass& cards, int drawFlag,
                            int moveFlag)
{
    SendToOthers(game,
                 BuildTransferItemToZone(sourceOwner, sourceZone, positions, destOwner, destZone, destPosition, cards,
                                         drawFlag, moveFlag),
                 GENERICGAMETRANSFERITEMTOZONE, game.GetYourIdOnNetwork());
}

void SendTransferItemToZoneDefault(GameClass& game, int sourceOwner, int sourceZone, const std::vector<int>& positions,
                                   int destOwner, int destZone, int destPosition, const ItemRecordClass& cards)
{
    // Draw flag 0 and move flag 0: not a draw, and not the silent flag 4 that the receiver refuses
    // for this kind.
    SendTransferItemToZone(game, sourceOwner, sourceZone, positions, destOwner, destZone, destPosition, cards, 0, 0);
}

// The cards must already carry their new state, because the receivers copy the note, flag,
// controller or set count found here onto their own cards.
std::string BuildAlterItemOnTable(int code, const ItemRecordClass& cards)
{
    CardChangePayload change;
    change.code = code;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        change.gameIds.push_back(cards.At(i).GetGameId());
    if (cards.GetNumEntries() > 0) {
        // The value is the first card's; adding and removing a counter give every card's.
        const ItemClass& first = cards.At(0);
        const int colour = CounterColourOfChange(code);
        change.note = first.GetNote();
        // The last choice also catches codes that have no flag. That does no harm, as
        // CardChangeLines writes the flag just for the three codes that use it.
        change.flag = code == kChangeTurnOver          ? first.GetIsTurnedOver()
                      : code == kChangeTurnAllImmunity ? first.GetIsImmuneToTurnAll()
                                                       : first.GetIsHovering();
        // Colour is 0 for a change that concerns no counter. The number read then is not sent,
        // since only a controller change or a set-counter change writes it.
        change.number = code == kChangeController ? first.GetControllerId() : first.GetCounter(colour);
        for (int i = 0; i < cards.GetNumEntries(); ++i)
            change.counters.push_back(cards.At(i).GetCounter(colour));
    }
    return EncodeCardChange(change);
}

void SendAlterItemOnTable(GameClass& game, int sender, int code, const ItemRecordClass& cards)
{
    // A change this program does not have is not sent: the legacy one's cards never hover.
    if (cards.GetNumEntries() == 0 || code > GetEditionTraits().lastCardChange)
        return;
    SendToOthers(game, BuildAlterItemOnTable(code, cards), GENERICGAMEALTERITEMONTABLE, sender);
}

// ---- Handlers ----

const char* GameClass::ReceiveTransferItemToTable(const GameMessage& message)
{
    // Nothing is put on the table until the message is decoded, the cards are rebuilt and
    // CheckMovedCards has agreed, so a refusal in any of these steps leaves the table without the
    // cards.
    TableMovePayload move;
    if (const char* reason = DecodeTableMove(message.text, move))
        return reason;
    TablePut put;
    put.moverId = message.sender;
    put.sourceOwner = move.sourceOwner;
    put.sourceZone = move.sourceZone;
    put.moveFlag = move.moveFlag;
    // This counts the cards sent, not those accepted. If one of five has an unknown card index,
    // count is 5 while cards and sourcePositions hold 4 each.
    put.count = static_cast<int>(move.cards.size());
    ItemRecordClass cards;
    for (const TableMoveCard& moved : move.cards) {
        if (!IsValidReceivedCardIndex(moved.cardIndex))
            continue;
        cards.Add(TableCardFrom(moved));
        // Added in step with the card, after the skip above, so that entry i of both lists speaks
        // of the same card.
        put.sourcePositions.push_back(moved.position);
    }
    if (const char* reason = CheckMovedCards(message, put.sourceOwner, put.sourceZone, cards, true))
        return reason;
    // The table keeps room for no more cards than it can pick.
    if (const char* reason = PutCardsOnTable(*this, put, cards))
        return reason;
    PluginClass* plugin = gState->GetPlugin();
    // A spawned card (-3) has no entry in the plug-in's database, so no image is asked for. Any
    // other index passed IsValidReceivedCardIndex, which needs a loaded plug-in, so plugin is not
    // null where it is used.
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        if (cards.At(i).GetCardIndex() != -3)
            plugin->RequestCardImage(cards.At(i).GetCardIndex());
    return nullptr;
}

const char* GameClass::ReceiveTransferItemToZone(const GameMessage& message)
{
    ZoneMovePayload move;
    if (const char* reason = DecodeZoneMove(message.text, move)) {
        // A count over the limit does not come here, and WritePeerErrorLine writes once per sender
        // and kind, so a peer that repeats the message adds one line to the game log.
        if (reason == kMoveLineMissing)
            WritePeerErrorLine(message,
                               std::string("Error #142. Tell Vorrel about it! (") + kSupportEmailAddress + ")");
        return reason;
    }
    ZonePut put;
    put.moverId = message.sender;
    put.sourceOwner = move.sourceOwner;
    put.sourceZone = move.sourceZone;
    put.destOwner = move.destOwner;
    put.destZone = move.destZone;
    put.destPosition = move.destPosition;
    put.isDraw = move.drawFlag != 0;
    put.moveFlag = move.moveFlag;
    put.count = static_cast<int>(move.cards.size());
    std::vector<ItemClass> cards;
    std::vector<int> positions;
    // The message carries no counters, note or rotation: these are whatever a new card has after
    // PrepareCardForTable. The cards' indexes are not judged yet; that comes after the destination
    // is known to exist.
    for (const ZoneMoveCard& moved : move.cards) {
        ItemClass card;
        card.SetKind(ItemClass::kKindCard);
        PrepareCardForTable(card);
        card.SetCardIndex(moved.cardIndex);
        card.SetGameId(moved.gameId);
        card.SetOwnerId(moved.owner);
        card.SetControllerId(moved.controller);
        card.SetIsTurnedOver(moved.turnedOver);
        cards.push_back(card);
        positions.push_back(moved.position);
    }
    // Every seat logs a move but a draw, which is one line for the drawer's own deck and hand.
    if (put.moveFlag == kSilentMove)
        return "no seat sends a move without its line";
    // With sender 7, a draw must name 7 as both source and destination owner. Otherwise a peer
    // could have a move between other players' zones treated as a draw.
    if (put.isDraw && (put.sourceOwner != message.sender || put.destOwner != message.sender))
        return "a draw is not from the sender's own zone to his own";
    // The destination is checked before a card leaves its place, so no card ever vanishes.
    const ItemClass* revealZone = put.destOwner == kRevealSlotOwner ? FindRevealSlotZone(put.destZone) : nullptr;
    const ItemClass* sharedZone = put.destOwner == kSharedOwner ? mSharedDecks->FindZone(put.destZone) : nullptr;
    // A destination owner is a reveal slot, the shared zones or a listed player. The test for a
    // negative owner comes first, so those special cases cannot be looked up as a player's id.
    const bool toPlayer = put.destOwner >= 0 && mPlayers.FindIndexById(put.destOwner) >= 0 &&
                          gState->GetPlugin()->IsValidGameZoneIndex(put.destZone);
    if (revealZone == nullptr && sharedZone == nullptr && !toPlayer)
        return "the destination is not there";
    ItemRecordClass known;
    // Cards with an unknown index drop out here together with their positions, which keeps known
    // and sourcePositions in step. put.count still tells how many were sent.
    for (size_t i = 0; i < cards.size(); ++i) {
        if (!IsValidReceivedCardIndex(cards[i].GetCardIndex()))
            continue;
        known.Add(cards[i]);
        put.sourcePositions.push_back(positions[i]);
    }
    if (const char* reason = CheckMovedCards(message, put.sourceOwner, put.sourceZone, known, false))
        return reason;
    if (const char* reason = PutCardsInZone(*this, put, known))
        return reason;
    // Reached when the put has succeeded, so a refused draw leaves the last drawn card as it was.
    // An accepted draw of no cards records the owner and keeps the earlier card id.
    if (put.isDraw) {
        gState->SetLastDrawnCardOwnerId(put.sourceOwner);
        if (!cards.empty())
            gState->SetLastDrawnCardId(cards.back().GetCardIndex());
    }
    return nullptr;
}

const char* GameClass::ReceiveAlterItemOnTable(const GameMessage& message)
{
    CardChangePayload change;
    if (const char* reason = DecodeCardChange(message.text, change))
        return reason;
    const int code = change.code;
    const std::vector<int>& ids = change.gameIds;
    // The legacy program's cards never hover: it has no hovering change.
    const int lastCode = GetEditionTraits().lastCardChange;
    if (code < kFirstCardChange || code > lastCode) {
        WritePeerErrorLine(message, "eror: let Vorrel know something screwy happened!!!!!");
        return "the property code is out of range";
    }
    const int sender = message.sender;
    // A change without a number counts as 0 here. The controller check therefore looks at
    // change.number itself, since 0 alone would not tell a missing number from a sent one.
    const int number = change.number.value_or(0);
    if (code == kChangeController && (!change.number || mPlayers.FindIndexById(number) < 0))
        return "the controller is not in the player list";
    // A player takes control of cards for himself; only the host gives it to another.
    if (code == kChangeController && number != sender && sender != GetHostPlayerId())
        return "it gives control to another player";
    // Peeking takes the whole list of ids in one call and returns, so it passes by the rule, the
    // count of missing cards and the TableCardsChangeReceived notice below.
    if (code == kChangePeek) {
        if (mPlayers.FindIndexById(sender) < 0)
            return "the sender is not in the player list";
        Announce(TableCardsPeeked{.peekerId = sender, .count = static_cast<int>(ids.size())});
        PeekAtTableCards(*this, sender, ids, static_cast<int>(std::time(nullptr)));
        return nullptr;
    }
    const int colour = CounterColourOfChange(code);
    // Applies the change to one card; ChangeTableCards gets it below for each id found. It holds
    // references to this method's locals, so it must not be kept after the method returns.
    auto rule = [&](ItemClass& card) {
        const int old = colour != 0 ? card.GetCounter(colour) : 0;
        if (code == kChangeNote) {
            card.SetNoteString(change.note);
        } else if (code == kChangeTurnOver) {
            card.SetIsTurnedOver(change.flag);
        } else if (code == kChangeTurnAllImmunity) {
            card.SetIsImmuneToTurnAll(change.flag);
        } else if (code == kChangeController) {
            card.SetControllerId(number);
        } else if (IsRotateChange(code)) {
            // The code itself holds the rotation: kChangeRotate0 + 2 sets 2.
            card.SetRotation(code - kChangeRotate0);
        } else if (colour != 0) {
            // Adding and removing start from this seat's own count, not from the counts in the
            // message: a card with 3 goes to 4 or 2. Setting takes the number as sent, so 7 gives
            // 7 whatever was there.
            card.SetCounter(colour,
                            IsAddCounterChange(code) ? old + 1 : (IsRemoveCounterChange(code) ? old - 1 : number));
        } else if (code == kChangeClear) {
            card.ClearCard();
        } else if (code == kChangeHover) {
            card.SetIsHovering(change.flag);
        }
        return true;
    };
    // A card that is not on this table does not stop the others: it is counted, and the rest of
    // the list is still changed.
    int missing = 0;
    for (int id : ids) {
        const int index = mTableCards.FindByGameId(id);
        if (index < 0) {
            ++missing;
            // The text depends on the kind of change. A rotation has none, so its missing cards
            // show up just in the summary for the net log. Several missing cards in one message
            // still give one game-log line, as sender and kind are the same.
            const char* error = code == kChangeNote                                      ? "Error 8675303: email "
                                : code == kChangeTurnOver                                ? "Error 8675301: email "
                                : code == kChangeTurnAllImmunity || code == kChangeHover ? "Error 8675302: email "
                                : code == kChangeController                              ? "Error 8675302!: email "
                                : IsAddCounterChange(code)                               ? "Error 8675308: email "
                                : IsRemoveCounterChange(code)                            ? "Error 86753083: email "
                                : IsSetCounterChange(code)                               ? "Error 867530X: email "
                                : code == kChangeClear                                   ? "Error 8675305: email "
                                                                                         : nullptr;
            if (error != nullptr)
                WritePeerErrorLine(message,
                                   std::string(error) + kSupportEmailAddress + " about it. You can continue playing.");
            continue;
        }
        // One call per id, and by game id rather than by the index found above, which serves just
        // to tell whether the card is there.
        ChangeTableCards(*this, {.seat = sender, .code = code, .gameIds = {id}}, rule);
    }
    if (missing > 0) {
        const std::string reason = std::to_string(missing) + " of its cards are not on the table";
        // Three missing cards from player 5 read "skipped cards of game message kind 43 from 5: 3
        // of its cards are not on the table". The message still counts as handled, so the redraw
        // follows.
        LogToNetLog("skipped cards of", message, reason.c_str());
    }
    if (ids.empty())
        return nullptr;
    // Told once per message, not per card, and also when some of the named cards were missing. A
    // message that names no cards has returned before this.
    Announce(TableCardsChangeReceived{.senderId = sender, .code = code});
    return nullptr;
}
