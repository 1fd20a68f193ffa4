// The received card moves and table changes: cards put on the table (kind 41) or into a zone
// (kind 42), and one property of table cards changed (kind 43). Each receiver rebuilds the cards
// from the payload, checks them and applies the change, writing the lines from the local seat's
// point of view; cards put on the table or into a zone go through table play's action for that
// move, the same as on the seat that moved them.
#include "game/Game.h"

#include "core/CardChanges.h"
#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardPuts.h"
#include "game/GameHooks.h"
#include "game/PayloadReader.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "net/Addresses.h"
#include "plugin/Plugin.h"
#include "ui/EventSounds.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A move that the receivers apply without a line of their own.
constexpr int kSilentMove = 4;

bool ReadFloat(PayloadReader& payload, float& value)
{
    std::string text;
    if (!payload.Text(text))
        return false;
    value = TextToFloat(text.c_str());
    return true;
}

bool ReadFlag(PayloadReader& payload, bool& flag)
{
    int value = 0;
    if (!payload.Int(value))
        return false;
    flag = value != 0;
    return true;
}

// One card of kind 41 and its source position; false on a missing line.
bool ReadTableCard(PayloadReader& payload, ItemClass& card, int& position)
{
    int gameId = 0, rotation = 0, owner = 0, controller = 0, cardIndex = 0, arrowAngle = 0;
    bool turned = false, hovering = false, immune = false;
    std::string note;
    float x = 0.0f, y = 0.0f, arrowLength = 0.0f;
    if (!payload.Int(position) || !payload.Int(gameId) || !payload.Int(rotation) || !ReadFlag(payload, turned))
        return false;
    if (!IsEarlierBuild() && !ReadFlag(payload, hovering))
        return false;
    if (!ReadFlag(payload, immune) || !payload.Int(owner) || !payload.Int(controller))
        return false;
    for (int c = 0; c < ItemClass::kNumCounters; ++c) {
        int value = 0;
        if (IsCounterOnWire(c)) {
            if (!payload.Int(value))
                return false;
            card.SetCounter(c, value);
        }
    }
    if (!payload.Int(cardIndex) || !payload.Text(note) || !ReadFloat(payload, x) || !ReadFloat(payload, y))
        return false;
    if (!IsEarlierBuild() && (!payload.Int(arrowAngle) || !ReadFloat(payload, arrowLength)))
        return false;
    card.SetKind(ItemClass::kKindCard);
    card.SetGameId(gameId);
    card.SetRotation(rotation);
    card.SetIsTurnedOver(turned);
    card.SetIsHovering(hovering);
    card.SetIsImmuneToTurnAll(immune);
    card.SetOwnerId(owner);
    card.SetControllerId(controller);
    card.SetCardIndex(cardIndex);
    card.SetNoteString(note);
    gGameHooks.PrepareCardForTable(card);
    card.SetIsOnTable(true);
    card.SetX(x);
    card.SetY(y);
    card.SetArrowAngle(arrowAngle);
    card.SetArrowLength(arrowLength);
    return true;
}

// One card of kind 42 and its source position; false on a missing line.
bool ReadZoneCard(PayloadReader& payload, ItemClass& card, int& position)
{
    int cardIndex = 0, gameId = 0, owner = 0, controller = 0;
    bool turned = false;
    if (!payload.Int(cardIndex) || !payload.Int(gameId) || !payload.Int(owner) || !payload.Int(controller))
        return false;
    if (!IsEarlierBuild() && !ReadFlag(payload, turned))
        return false;
    if (!payload.Int(position))
        return false;
    card.SetKind(ItemClass::kKindCard);
    gGameHooks.PrepareCardForTable(card);
    card.SetCardIndex(cardIndex);
    card.SetGameId(gameId);
    card.SetOwnerId(owner);
    card.SetControllerId(controller);
    card.SetIsTurnedOver(turned);
    return true;
}

}  // namespace

const char* GameClass::ReceiveTransferItemToTable(const GameMessage& message)
{
    PayloadReader payload(message.text);
    TablePut put;
    put.moverId = message.sender;
    if (!payload.Int(put.sourceOwner) || !payload.Int(put.sourceZone) || !payload.Int(put.moveFlag) ||
        !payload.Int(put.count))
        return "a line is missing";
    if (put.count < 0 || put.count > ItemRecordClass::kMaxItems)
        return "it moves more cards than the table holds";
    ItemRecordClass cards;
    for (int i = 0; i < put.count; ++i) {
        ItemClass card;
        int position = 0;
        // A missing line or a rotation outside the four quarter turns drops the whole message.
        if (!ReadTableCard(payload, card, position))
            return "a card line is missing";
        if (card.GetRotation() < 0 || card.GetRotation() > 3)
            return "the rotation is out of range";
        if (!IsValidReceivedCardIndex(card.GetCardIndex()))
            continue;
        cards.Add(card);
        put.sourcePositions.push_back(position);
    }
    // Every card comes from where the message says (the host syncing a joiner sends the table as
    // it is), and the table keeps room for no more cards than it can pick.
    int arriving = 0;
    std::unordered_set<int> held;
    bool heldCollected = false;
    const bool sync = HasSyncRights(message);
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass& card = cards.At(i);
        const char* reason =
            sync ? nullptr
                 : CheckMovedCard(card, message.sender, put.sourceOwner, put.sourceZone, true, held, heldCollected);
        if (reason != nullptr)
            return reason;
        if (mTableCards.FindByGameId(card.GetGameId()) < 0)
            ++arriving;
    }
    if (!TableHasRoom(mTableCards.GetNumEntries(), arriving))
        return "the table would hold more cards than it can";
    PluginClass* plugin = gState->GetPlugin();
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        if (cards.At(i).GetCardIndex() != -3)
            plugin->RequestCardImage(cards.At(i).GetCardIndex());
    gGameHooks.PutCardsOnTable(put, cards);
    return nullptr;
}

const char* GameClass::ReceiveTransferItemToZone(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int header[8] = {};
    bool read = true;
    for (int& value : header)
        read = read && payload.Int(value);
    ZonePut put;
    put.moverId = message.sender;
    put.sourceOwner = header[0];
    put.sourceZone = header[1];
    put.destOwner = header[2];
    put.destZone = header[3];
    put.destPosition = header[4];
    put.isDraw = header[5] != 0;
    put.moveFlag = header[6];
    put.count = header[7];
    if (read && (put.count < 0 || put.count > kMaxZoneCards))
        return "it moves more cards than a zone holds";
    std::vector<ItemClass> cards;
    std::vector<int> positions;
    for (int i = 0; read && i < put.count; ++i) {
        ItemClass card;
        int position = 0;
        read = ReadZoneCard(payload, card, position);
        if (read) {
            cards.push_back(card);
            positions.push_back(position);
        }
    }
    if (!read) {
        WritePeerErrorLine(message, std::string("Error #142. Tell Vorrel about it! (") + kSupportEmailAddress + ")");
        return "a line is missing";
    }
    // Every seat logs a move but a draw, which is one line for the drawer's own deck and hand.
    if (put.moveFlag == kSilentMove)
        return "no seat sends a move without its line";
    if (put.isDraw && (put.sourceOwner != message.sender || put.destOwner != message.sender))
        return "a draw is not from the sender's own zone to his own";
    // The destination is checked before a card leaves its place, so no card ever vanishes.
    const ItemClass* revealZone = put.destOwner == kRevealSlotOwner ? FindRevealSlotZone(put.destZone) : nullptr;
    const ItemClass* sharedZone = put.destOwner == kSharedOwner ? mSharedDecks->FindZone(put.destZone) : nullptr;
    const bool toPlayer = put.destOwner >= 0 && mPlayers.FindIndexById(put.destOwner) >= 0 &&
                          gState->GetPlugin()->IsValidGameZoneIndex(put.destZone);
    if (revealZone == nullptr && sharedZone == nullptr && !toPlayer)
        return "the destination is not there";
    std::unordered_set<int> held;
    bool heldCollected = false;
    const bool sync = HasSyncRights(message);
    int arriving = 0;
    ItemRecordClass known;
    for (size_t i = 0; i < cards.size(); ++i) {
        const ItemClass& card = cards[i];
        if (!IsValidReceivedCardIndex(card.GetCardIndex()))
            continue;
        const char* reason =
            sync ? nullptr
                 : CheckMovedCard(card, message.sender, put.sourceOwner, put.sourceZone, false, held, heldCollected);
        if (reason != nullptr)
            return reason;
        if (FindCardInPlace(put.destOwner, put.destZone, card.GetGameId()) == nullptr)
            ++arriving;
        known.Add(card);
        put.sourcePositions.push_back(positions[i]);
    }
    const int destCount = revealZone != nullptr   ? revealZone->GetNumEntries()
                          : sharedZone != nullptr ? sharedZone->GetNumEntries()
                                                  : mAllDecks.GetZoneCardCount(put.destOwner, put.destZone);
    if (!ZoneHasRoom(destCount, arriving))
        return "the zone would hold more cards than it can";
    if (put.isDraw) {
        gState->SetLastDrawnCardOwnerId(put.sourceOwner);
        if (!cards.empty())
            gState->SetLastDrawnCardId(cards.back().GetCardIndex());
    }
    gGameHooks.PutCardsInZone(put, known);
    return nullptr;
}

const char* GameClass::ReceiveAlterItemOnTable(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int code = 0, count = 0;
    if (!payload.Int(code) || !payload.Int(count))
        return "a line is missing";
    if (count < 0 || count > ItemRecordClass::kMaxItems)
        return "it names more cards than the table holds";
    // The ids stop at the first missing line, so a count costs only the lines sent.
    std::vector<int> ids;
    for (int i = 0, id = 0; i < count && payload.Int(id); ++i)
        ids.push_back(id);
    // The earlier program's cards never hover: it has no hovering change.
    const int lastCode = IsEarlierBuild() ? kChangeClear : kLastCardChange;
    if (code < kFirstCardChange || code > lastCode) {
        WritePeerErrorLine(message, "eror: let Vorrel know something screwy happened!!!!!");
        return "the property code is out of range";
    }
    std::string text;
    int value = 0;
    const bool hasText = payload.Text(text);
    const bool flag = hasText && !text.empty() && text[0] == 'T';
    if (IsSetCounterChange(code) && hasText)
        value = StringToInt(text);
    const int sender = message.sender;
    if (code == kChangeController && (!hasText || mPlayers.FindIndexById(StringToInt(text)) < 0))
        return "the controller is not in the player list";
    // A player takes control of cards for himself; only the host gives it to another.
    if (code == kChangeController && StringToInt(text) != sender && sender != GetHostPlayerId())
        return "it gives control to another player";
    if (code == kChangePeek) {
        if (mPlayers.FindIndexById(sender) < 0)
            return "the sender is not in the player list";
        const std::string name = mPlayers.GetNameById(sender);
        WriteGameLogString(ids.size() == 1 ? name + " peeks at a card on the table."
                                           : name + " peeks at " + std::to_string(ids.size()) + " cards on the table.");
        for (int id : ids)
            gGameHooks.AddTablePeekRecord(id, sender, static_cast<int>(std::time(nullptr)));
        return nullptr;
    }
    int missing = 0;
    for (int id : ids) {
        const int index = mTableCards.FindByGameId(id);
        if (index < 0) {
            ++missing;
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
        ItemClass& card = mTableCards.At(index);
        if (code == kChangeNote) {
            card.SetNoteString(text);
            gGameHooks.LogNoteChange(sender, card);
        } else if (code == kChangeTurnOver) {
            card.SetIsTurnedOver(flag);
            gGameHooks.LogTurnsOverCard(sender, card);
        } else if (code == kChangeTurnAllImmunity) {
            card.SetIsImmuneToTurnAll(flag);
        } else if (code == kChangeController) {
            card.SetControllerId(StringToInt(text));
            gGameHooks.LogTakesControl(sender, card);
        } else if (IsRotateChange(code)) {
            card.SetRotation(code - kChangeRotate0);
            gGameHooks.LogPerformsOnCard(sender, card, code - kChangeRotate0);
        } else if (const int colour = CounterColourOfChange(code); colour != 0) {
            const int old = card.GetCounter(colour);
            card.SetCounter(colour,
                            IsAddCounterChange(code) ? old + 1 : (IsRemoveCounterChange(code) ? old - 1 : value));
            gGameHooks.LogCounterChangeOnCard(sender, card, old, colour);
        } else if (code == kChangeClear) {
            card.ClearCard();
            gGameHooks.LogClearsCard(sender, card);
        } else if (code == kChangeHover) {
            card.SetIsHovering(flag);
        }
    }
    if (missing > 0) {
        const std::string reason = std::to_string(missing) + " of its cards are not on the table";
        LogToNetLog("skipped cards of", message, reason.c_str());
    }
    if (ids.empty())
        return nullptr;
    if (code == kChangeNote)
        PlayEventSoundIfOn(kCardEditSound);
    else if (IsRotateChange(code))
        PlayEventSoundIfOn(kCardRotateSound);
    else if (code == kChangeClear)
        PlayEventSoundIfOn(kCardClearSound);
    if (code == kChangeClear || code == kChangeHover)
        gGameHooks.UpdateTableHoverState();
    return nullptr;
}
