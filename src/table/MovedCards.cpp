// The views and lines that follow the game's card moves.
#include "table/MovedCards.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/RevealSlots.h"
#include "plugin/Plugin.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/DrawCards.h"
#include "table/RevealedView.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableView.h"
#include "ui/sound/EventSounds.h"

#include <algorithm>

namespace {

// A deck's cards come out unseen: no card's own sound, the spawn sound instead.
constexpr int kDeckZone = 1;

// A card's own sound plays once, when it first comes onto the table face up: one card, not from
// a deck, not on the table before, and not sounded before (the plug-in's recent ring). On the seat
// that acts, a token from the tokens pile spawns with the spawn sound instead, and without sounds
// of its own drops no card there sounds.
void PlayArrivingCardSound(const TablePut& put, const std::vector<MovedCard>& cards)
{
    if (put.quiet || put.count != 1 || cards.size() != 1 || put.sourceZone == kDeckZone)
        return;
    if (put.actingSeat && (!GetTableLegacyOverrides().soundsOwnDrops || put.sourceOwner == kTokensOwner))
        return;
    const MovedCard& one = cards.front();
    PluginClass* plugin = gState->GetPlugin();
    if (one.wasOnTable || one.card.GetIsTurnedOver() || plugin->RecentIndexRingContains(one.card.GetGameId()))
        return;
    if (plugin->PlayCardSound(one.card.GetCardIndex()))
        plugin->AddToRecentIndexRing(one.card.GetGameId());
}

bool PlaysSpawnSound(const TablePut& put)
{
    return !put.quiet && (put.sourceZone == kDeckZone || (put.actingSeat && put.sourceOwner == kTokensOwner));
}

void FollowTablePut(const TablePut& put, const std::vector<MovedCard>& cards)
{
    PlayArrivingCardSound(put, cards);
    for (const MovedCard& one : cards) {
        WriteMovedCardLine(one, put.moverId, put.sourceOwner, put.sourceZone, kTableOwner, -1, -1, put.moveFlag);
        if (PlaysSpawnSound(put))
            PlayEventSoundIfOn(kSpawnCardSound);
    }
    if (TableViewportClass* table = GetTableView())
        table->ResetElevations();
}

void FollowZonePut(const ZonePut& put, const std::vector<MovedCard>& cards)
{
    const bool toRevealSlot = put.destOwner == kRevealSlotOwner && FindRevealSlotZone(put.destZone) != nullptr;
    for (const MovedCard& one : cards) {
        auto line = [&](int position) {
            WriteMovedCardLine(one, put.moverId, put.sourceOwner, put.sourceZone, put.destOwner, put.destZone, position,
                               put.moveFlag);
        };
        if (one.toPosition < 0) {
            if (put.actingSeat)
                line(std::max(put.destPosition, 0));
        } else if (toRevealSlot) {
            line(put.destPosition);
        } else if (!put.isDraw) {
            line(one.toPosition);
        }
    }
    if (put.actingSeat) {
        if (put.drawSound)
            PlayEventSoundIfOn(kDrawSound);
        return;
    }
    if (toRevealSlot)
        RefreshRevealedView(put.destZone);
    if (put.isDraw)
        LogPlayerDrawsCards(put.moverId, put.count);
    else if (!(put.sourceOwner == put.destOwner && put.sourceZone == 0 && put.destZone == 0))
        PlayEventSoundIfOn(kDrawSound);
}

}  // namespace

void FollowMovedCards(const MovedCards& moved)
{
    for (const MovedCard& one : moved.cards)
        ForgetCardInZoneViews(one.card.GetGameId());
    if (TableViewportClass* table = GetTableView())
        table->UpdateHoverState();
    if (moved.intoZone != nullptr)
        FollowZonePut(*moved.intoZone, moved.cards);
    if (moved.ontoTable != nullptr)
        FollowTablePut(*moved.ontoTable, moved.cards);
    // A revealed card played or discarded leaves the slot's view.
    const int sourceOwner = moved.intoZone != nullptr    ? moved.intoZone->sourceOwner
                            : moved.ontoTable != nullptr ? moved.ontoTable->sourceOwner
                                                         : -1;
    if (sourceOwner == kRevealSlotOwner)
        RefreshRevealedView(moved.intoZone != nullptr ? moved.intoZone->sourceZone : moved.ontoTable->sourceZone);
}
