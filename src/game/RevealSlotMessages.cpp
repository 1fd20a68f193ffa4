// The reveal slot message (GENERICGAMEZONEXVISIBILITYSYNC): a slot's zone, side, viewers and cards,
// sent when a reveal starts or its viewers change, and applied on every other seat.
#include "game/Game.h"

#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/GameServices.h"
#include "game/PayloadReader.h"
#include "game/RevealSlots.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <string>

void GameClass::SendRevealSlot(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                               const ItemClass& cards)
{
    const bool sharedZone = owner == ItemClass::kSharedOwner && GetSharedZone(*mSharedDecks, zone) != nullptr;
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

void GameClass::ReceiveRevealSlot(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int slot = 0, owner = 0, zone = 0, fromTop = 0, reserved = 0, numViewers = 0;
    if (!payload.Int(slot) || !payload.Int(owner) || !payload.Int(zone) || !payload.Int(fromTop) ||
        !payload.Int(reserved) || !payload.Int(numViewers))
        return;
    numViewers = std::clamp(numViewers, 0, ItemClass::kMaxVisibleTo);
    int viewers[ItemClass::kMaxVisibleTo] = {};
    for (int i = 0; i < numViewers; ++i)
        if (!payload.Int(viewers[i]))
            return;
    int count = 0;
    if (!payload.Int(count))
        return;
    if (!IsValidRevealSlot(slot))
        return;
    if (owner == ItemClass::kSharedOwner ? GetSharedZone(*mSharedDecks, zone) == nullptr
                                         : mPlayers.FindIndexById(owner) < 0)
        return;
    ItemRecordClass cards;
    for (int i = 0; i < count; ++i) {
        int fields[4] = {};
        for (int& value : fields)
            if (!payload.Int(value))
                return;
        // A card this plug-in does not know has nothing to show.
        if (!IsValidReceivedCardIndex(fields[0]))
            continue;
        ItemClass card;
        card.SetKind(ItemClass::kKindCard);
        card.SetCardIndex(fields[0]);
        card.SetGameId(fields[1]);
        card.SetOwnerId(fields[2]);
        card.SetControllerId(fields[3]);
        PrepareCardForTable(card);
        cards.Add(card);
    }
    ItemClass& slotZone = *GetRevealZone(slot);
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = slotZone.GetVisibleToList(previous);
    SetRevealSlot(slot, GetSeatPlayerId(slot), owner, zone, numViewers, viewers, fromTop != 0, cards);
    AnnounceRevealSlot(slot, message.sender, owner, zone, previousCount, previous, numViewers, viewers, fromTop != 0,
                       count);
    RefreshZoneViewers();
}
