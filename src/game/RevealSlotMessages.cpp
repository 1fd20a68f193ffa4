// The reveal slot message (GENERICGAMEZONEXVISIBILITYSYNC): a slot's zone, side, viewers and cards,
// sent when a reveal starts or its viewers change, and applied on every other seat.
#include "game/Game.h"

#include "core/PayloadLines.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/GameHooks.h"
#include "game/PayloadReader.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <string>

void GameClass::SendRevealSlot(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                               const ItemClass& cards)
{
    const bool sharedZone = owner == kSharedOwner && mSharedDecks->FindZone(zone) != nullptr;
    if (!sharedZone && mPlayers.FindIndexById(owner) < 0)
        return;
    numViewers = std::clamp(numViewers, 0, ItemClass::kMaxVisibleTo);
    std::string payload;
    for (int value : {slot, owner, zone, fromTop ? 1 : 0, 0, numViewers})
        AppendIntLine(payload, value);
    for (int i = 0; i < numViewers; ++i)
        AppendIntLine(payload, viewers[i]);
    AppendIntLine(payload, cards.GetNumEntries());
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        for (int value : {cards.GetChildCardIndex(i), cards.GetChildGameId(i), cards.GetChildOwnerId(i),
                          cards.GetChildControllerId(i)})
            AppendIntLine(payload, value);
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(payload, GENERICGAMEZONEXVISIBILITYSYNC, you, you, true);
}

const char* GameClass::ReceiveRevealSlot(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int slot = 0, owner = 0, zone = 0, fromTop = 0, reserved = 0, numViewers = 0;
    if (!payload.Int(slot) || !payload.Int(owner) || !payload.Int(zone) || !payload.Int(fromTop) ||
        !payload.Int(reserved) || !payload.Int(numViewers))
        return "a line is missing";
    numViewers = std::clamp(numViewers, 0, ItemClass::kMaxVisibleTo);
    int viewers[ItemClass::kMaxVisibleTo] = {};
    for (int i = 0; i < numViewers; ++i)
        if (!payload.Int(viewers[i]))
            return "a line is missing";
    int count = 0;
    if (!payload.Int(count))
        return "a line is missing";
    if (!IsValidRevealSlot(slot))
        return "the reveal slot is out of range";
    if (owner == kSharedOwner ? mSharedDecks->FindZone(zone) == nullptr : mPlayers.FindIndexById(owner) < 0)
        return "the zone is not there";
    const ItemClass* source = owner == kSharedOwner ? mSharedDecks->FindZone(zone) : mAllDecks.FindZone(owner, zone);
    if (count < 0 || count > kMaxZoneCards)
        return "the reveal slot would hold more cards than a zone";
    ItemClass& slotZone = *GetRevealZone(slot);
    // The revealed cards come out of the zone the reveal names, or lie in the slot already when
    // its viewers change; the host's sync of a joiner shows the slots as they are.
    const bool sync = HasSyncRights(message);
    ItemRecordClass cards;
    for (int i = 0; i < count; ++i) {
        int fields[4] = {};
        for (int& value : fields)
            if (!payload.Int(value))
                return "a line is missing";
        // A card this plug-in does not know has nothing to show.
        if (!IsValidReceivedCardIndex(fields[0]))
            continue;
        ItemClass card;
        card.SetKind(ItemClass::kKindCard);
        card.SetCardIndex(fields[0]);
        card.SetGameId(fields[1]);
        card.SetOwnerId(fields[2]);
        card.SetControllerId(fields[3]);
        if (!sync) {
            int at = source != nullptr ? source->FindChildByGameId(fields[1]) : -1;
            const ItemClass* held = at >= 0 ? &source->ChildAt(at) : nullptr;
            if (held == nullptr && (at = slotZone.FindChildByGameId(fields[1])) >= 0)
                held = &slotZone.ChildAt(at);
            if (held == nullptr)
                return "a card is not in the zone it is revealed from";
            if (const char* reason = CompareReceivedCard(*held, card))
                return reason;
        }
        gGameHooks.PrepareCardForTable(card);
        cards.Add(card);
    }
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = slotZone.GetVisibleToList(previous);
    SetRevealSlot(slot, GetSeatPlayerId(slot), owner, zone, numViewers, viewers, fromTop != 0, cards);
    // The line names the viewers the slot kept: players of the game.
    numViewers = slotZone.GetVisibleToList(viewers);
    AnnounceRevealSlot(slot, message.sender, owner, zone, previousCount, previous, numViewers, viewers, fromTop != 0,
                       count);
    gGameHooks.RefreshZoneViewers();
    return nullptr;
}
