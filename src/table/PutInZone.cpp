// Putting cards into a zone: the one action for the seat that drops cards there and for every
// receiver of the move.
#include "table/PutInZone.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/DrawCards.h"
#include "table/RevealedView.h"
#include "ui/EventSounds.h"

#include <algorithm>

namespace {

// Whether card goes into the zone: the seat that acts keeps blank cards and disappearing tokens
// out of every zone, a receiver keeps disappearing tokens out of a player's zone.
bool IsKept(const ZonePut& put, const ItemClass& card, bool toPlayer)
{
    const bool disappearing = gState->GetPlugin()->IsDisappearingToken(card.GetCardIndex());
    if (put.actingSeat)
        return card.GetCardIndex() != PluginClass::kSpawnedCard && !disappearing;
    return !(toPlayer && disappearing);
}

// Puts card into the move's zone at the move's place; returns the place it took.
int Insert(const ZonePut& put, const ItemClass& card, ItemClass* revealZone, ItemClass* sharedZone)
{
    const int at = put.destPosition;
    if (revealZone != nullptr) {
        const int position = std::clamp(at, 0, revealZone->GetNumEntries());
        revealZone->InsertChild(position, card);
        return position;
    }
    if (sharedZone != nullptr) {
        const int position = at < 0 || at >= sharedZone->GetNumEntries() ? sharedZone->GetNumEntries() : at;
        sharedZone->InsertChild(position, card);
        return position;
    }
    AllDecksRecordClass& decks = gState->GetGame().GetAllDecks();
    const int before = decks.GetZoneCardCount(put.destOwner, put.destZone);
    decks.AddCardToZone(put.destOwner, put.destZone, at < 0 ? AllDecksRecordClass::kBottom : 1, at, card);
    return at < 0 || at > before ? decks.GetZoneCardCount(put.destOwner, put.destZone) - 1 : at;
}

}  // namespace

void PutCardsInZone(const ZonePut& put, const ItemRecordClass& cards)
{
    GameClass& game = gState->GetGame();
    ItemClass* revealZone = put.destOwner == kRevealSlotOwner ? FindRevealSlotZone(put.destZone) : nullptr;
    ItemClass* sharedZone = put.destOwner == kSharedOwner ? game.GetSharedDecks().FindZone(put.destZone) : nullptr;
    const bool toPlayer = revealZone == nullptr && sharedZone == nullptr;
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass& card = cards.At(i);
        const int from = i < static_cast<int>(put.sourcePositions.size()) ? put.sourcePositions[i] : 0;
        RemoveCardFromAllViews(card.GetGameId());
        auto log = [&](int position) {
            MakeLocalLogMessageForTransfer(card, put.moverId, put.sourceOwner, put.sourceZone, from, put.destOwner,
                                           put.destZone, position, put.moveFlag);
        };
        if (!IsKept(put, card, toPlayer)) {
            if (put.actingSeat)
                log(std::max(put.destPosition, 0));
            continue;
        }
        const int position = Insert(put, card, revealZone, sharedZone);
        if (revealZone != nullptr)
            log(put.destPosition);
        else if (!put.isDraw)
            log(position);
    }
    if (put.actingSeat)
        return;
    gGameHooks.RefreshZoneViewers();
    if (revealZone != nullptr)
        RefreshRevealedView(put.destZone);
    gGameHooks.RefreshZoneVisibilityButtons();
    if (put.isDraw)
        LogPlayerDrawsCards(put.moverId, put.count);
    else if (!(put.sourceOwner == put.destOwner && put.sourceZone == 0 && put.destZone == 0))
        PlayEventSoundIfOn(kDrawSound);
}
