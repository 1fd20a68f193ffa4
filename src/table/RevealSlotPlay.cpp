// Playing or discarding a revealed card at random.
#include "table/RevealSlotPlay.h"

#include "core/Random.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/PutOnTable.h"
#include "table/RevealedView.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"

namespace {

constexpr int kDiscardZone = 2;
// The move was chosen at random.
constexpr int kRandomMove = 1;

// The slot's zone when a random play or discard may take from it; null otherwise.
ItemClass* SlotToDrawFrom(int slot)
{
    if (!YouMayChangeGame())
        return nullptr;
    ItemClass* zone = FindRevealSlotZone(slot);
    return zone != nullptr && zone->GetNumEntries() > 0 ? zone : nullptr;
}

}  // namespace

void RevealSlotPlayRandomCard(int slot)
{
    ItemClass* zone = SlotToDrawFrom(slot);
    // Asked before the card is chosen: a refused put would have spent a random number.
    if (zone == nullptr || !CheckTableRoom(1))
        return;
    GameClass& game = gState->GetGame();
    const int k = RandomInRange(0, zone->GetNumEntries() - 1);
    ItemClass card = zone->ChildAt(k);
    card.SetKind(ItemClass::kKindCard);
    PrepareCardForTable(card);
    card.SetElevation(0.005f);
    card.SetIsOnTable(true);
    float x = 0.0f;
    float y = 0.0f;
    if (const TableViewportClass* table = GetTableView())
        table->FindSpawnPosition(x, y);
    card.SetX(x);
    card.SetY(y);
    TablePut put;
    put.moverId = game.GetYourIdOnNetwork();
    put.sourceOwner = kRevealSlotOwner;
    put.sourceZone = slot;
    put.sourcePositions = {k};
    put.count = 1;
    put.moveFlag = kRandomMove;
    put.actingSeat = true;
    put.quiet = true;
    ItemRecordClass cards;
    cards.Add(card);
    zone->DeselectAll();
    PutCardsOnTableAndSend(game, put, cards);
    SetNeedsRedraw();
}

void RevealSlotDiscardRandomCard(int slot)
{
    ItemClass* zone = SlotToDrawFrom(slot);
    if (zone == nullptr || !gState->GetPlugin()->IsValidGameZoneIndex(kDiscardZone))
        return;
    GameClass& game = gState->GetGame();
    const int you = game.GetYourIdOnNetwork();
    const int k = RandomInRange(0, zone->GetNumEntries() - 1);
    ItemClass card = zone->ChildAt(k);
    // The card goes to the local player's zone here and to the destination's on the other seats:
    // the put asks both for room.
    const int destination = gState->GetRevealState().zoneOwnerId[slot] == kSharedOwner ? you : card.GetOwnerId();
    PrepareCardForTable(card);
    ZonePut put;
    put.moverId = you;
    put.sourceOwner = kRevealSlotOwner;
    put.sourceZone = slot;
    put.sourcePositions = {k};
    put.destOwner = destination;
    put.destZone = kDiscardZone;
    put.destPosition = 0;
    put.count = 1;
    put.moveFlag = kRandomMove;
    put.actingSeat = true;
    put.ownZoneOwner = you;
    ItemRecordClass cards;
    cards.Add(card);
    if (PutCardsInZoneAndSend(game, put, cards) == nullptr)
        SetNeedsRedraw();
}
