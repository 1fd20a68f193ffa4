// The reveal slot message (GENERICGAMEZONEXVISIBILITYSYNC): a slot's zone, side, viewers and cards,
// sent when a reveal starts or its viewers change, and applied on every other seat. Its lines are
// listed once over its payload (game/ZoneCodec.h) for both directions, followed by its sender and
// its handler.
#include "game/ZoneCodec.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "game/PayloadCodec.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <string>

namespace {

template <typename Lines, typename Payload>
const char* RevealSlotLines(Lines& lines, Payload& reveal)
{
    int numViewers = static_cast<int>(reveal.viewers.size());
    if (!lines.Int(reveal.slot) || !lines.Int(reveal.owner) || !lines.Int(reveal.zone) || !lines.Flag(reveal.fromTop) ||
        !lines.Int(reveal.reserved) || !lines.Int(numViewers))
        return kZoneLineMissing;
    if (Lines::kReading)
        numViewers = std::clamp(numViewers, 0, ItemClass::kMaxVisibleTo);
    lines.Size(reveal.viewers, numViewers);
    for (auto& viewer : reveal.viewers)
        if (!lines.Int(viewer))
            return kZoneLineMissing;
    int count = static_cast<int>(reveal.cards.size());
    if (!lines.Int(count))
        return kZoneLineMissing;
    if (Lines::kReading && (count < 0 || count > kMaxZoneCards))
        return kRevealOverfull;
    lines.Size(reveal.cards, count);
    for (auto& card : reveal.cards)
        if (!CardRecordLines(lines, card))
            return kZoneLineMissing;
    return nullptr;
}

}  // namespace

// ---- The codec ----

std::string EncodeRevealSlot(const RevealSlotPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return RevealSlotLines(lines, fields); });
}

const char* DecodeRevealSlot(const std::string& text, RevealSlotPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return RevealSlotLines(lines, fields); });
}

// ---- Sender ----

void GameClass::SendRevealSlot(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                               const ItemClass& cards)
{
    const bool sharedZone = owner == kSharedOwner && mSharedDecks->FindZone(zone) != nullptr;
    if (!sharedZone && mPlayers.FindIndexById(owner) < 0)
        return;
    numViewers = std::clamp(numViewers, 0, ItemClass::kMaxVisibleTo);
    const RevealSlotPayload reveal{
        slot, owner, zone, fromTop, 0, std::vector<int>(viewers, viewers + numViewers), CardRecordsOf(cards)};
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(EncodeRevealSlot(reveal), GENERICGAMEZONEXVISIBILITYSYNC, you, you, true);
}

// ---- Handler ----

const char* GameClass::ReceiveRevealSlot(const GameMessage& message)
{
    RevealSlotPayload reveal;
    if (const char* reason = DecodeRevealSlot(message.text, reveal))
        return reason;
    const int slot = reveal.slot;
    const int owner = reveal.owner;
    const int zone = reveal.zone;
    if (!IsValidRevealSlot(slot))
        return "the reveal slot is out of range";
    if (owner == kSharedOwner ? mSharedDecks->FindZone(zone) == nullptr : mPlayers.FindIndexById(owner) < 0)
        return "the zone is not there";
    const ItemClass* source = owner == kSharedOwner ? mSharedDecks->FindZone(zone) : mAllDecks.FindZone(owner, zone);
    ItemClass& slotZone = *GetRevealZone(slot);
    // The revealed cards come out of the zone the reveal names, or lie in the slot already when
    // its viewers change; the host's sync of a joiner shows the slots as they are.
    const bool sync = HasSyncRights(message);
    ItemRecordClass cards;
    for (const CardRecord& record : reveal.cards) {
        // A card this plug-in does not know has nothing to show.
        if (!IsValidReceivedCardIndex(record.cardIndex))
            continue;
        ItemClass card = ZoneCardFrom(record);
        if (!sync) {
            int at = source != nullptr ? source->FindChildByGameId(record.gameId) : -1;
            const ItemClass* held = at >= 0 ? &source->ChildAt(at) : nullptr;
            if (held == nullptr && (at = slotZone.FindChildByGameId(record.gameId)) >= 0)
                held = &slotZone.ChildAt(at);
            if (held == nullptr)
                return "a card is not in the zone it is revealed from";
            if (const char* reason = CompareReceivedCard(*held, card))
                return reason;
        }
        PrepareCardForTable(card);
        cards.Add(card);
    }
    // The line names the cards sent, known here or not.
    FillRevealSlot(*this, {.slot = slot,
                           .revealerId = GetSeatPlayerId(slot),
                           .actorId = message.sender,
                           .owner = owner,
                           .zone = zone,
                           .fromTop = reveal.fromTop,
                           .numViewers = static_cast<int>(reveal.viewers.size()),
                           .viewers = reveal.viewers.data(),
                           .count = static_cast<int>(reveal.cards.size()),
                           .cards = &cards});
    return nullptr;
}
