// Moving the carried cards into zones, emptying the table and zones, and the dump of a seat's game.
#include "table/CardMoves.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/NewGame.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "game/StateCarriedCards.h"
#include "game/TableMessages.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/TableDispatch.h"
#include "table/TableHooks.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The player a drop on the zone tabs goes to; -1 when there is none.
int DropTargetPlayer(int target, int zone)
{
    if (target == 0)
        return gState->GetZoneListOwnerId();
    if (target == 1)
        return gState->GetZoneListSelectedOwnerId();
    if (target != 2)
        return -1;
    const int seat = gTableHooks.SeatOfZoneTabUnderMouse(zone);
    return seat >= 0 ? Game().GetSeatPlayerId(seat) : -1;
}

// The local seat's move of the carried cards into owner's zone: from where they were picked up.
ZonePut CarriedCardsPut(int owner, int zone)
{
    ZonePut put;
    put.moverId = Game().GetYourIdOnNetwork();
    put.sourceOwner = gState->GetDragOwnerId();
    put.sourceZone = gState->GetDragZone();
    put.destOwner = owner;
    put.destZone = zone;
    put.count = gState->GetSelectedItems().GetNumEntries();
    put.actingSeat = true;
    return put;
}

// Moves every carried card into a player's zone or a shared zone (owner, zoneIndex; zone is
// that zone) and sends the block; a zone without room for them all leaves every card where it is.
// With Shift the cards go to the bottom in carried order and the message says "the bottom" (-1), so
// each seat appends them in that order; otherwise the last carried goes on top first.
void DropCarried(int owner, int zoneIndex)
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    const bool bottom = gState->GetIsShiftDown();
    ZonePut put = CarriedCardsPut(owner, zoneIndex);
    put.destPosition = bottom ? -1 : 0;
    ItemRecordClass moved;
    const int count = carried.GetNumEntries();
    for (int n = 0; n < count; ++n) {
        const int i = bottom ? n : count - 1 - n;
        ItemClass card = carried.At(i);
        put.sourcePositions.push_back(gState->GetPickUpPosition(i));
        if (gState->GetTableSettings().autoClearCard)
            card.ClearCard();
        PrepareCardForTable(card);
        card.SetIsCarried(false);
        card.SetIsSelected(false);
        card.SetIsOnTable(false);
        moved.Add(card);
    }
    // A zone without room for them all leaves every card carried.
    if (PutCardsInZoneAndSend(Game(), put, moved) != nullptr)
        return;
    carried.Clear();
    ClearSelectionInViews();
    SetNeedsRedraw();
}

// How many of carried lie in zone before index (-1: anywhere in it).
int CarriedBefore(const ItemClass& zone, const ItemRecordClass& carried, int index)
{
    const int end = index < 0 ? zone.GetNumEntries() : index;
    int count = 0;
    for (int i = 0; i < carried.GetNumEntries(); ++i) {
        const int at = zone.FindChildByGameId(carried.At(i).GetGameId());
        if (at >= 0 && at < end)
            ++count;
    }
    return count;
}

const ItemClass* FindDropZone(int owner, int zone)
{
    GameClass& game = Game();
    if (owner == kRevealSlotOwner)
        return FindRevealSlotZone(zone);
    if (owner == kSharedOwner)
        return game.GetSharedDecks().FindZone(zone);
    return game.GetAllDecks().FindZone(owner, zone);
}

}  // namespace

bool DropCarriedCardsAfter(int owner, int zone, int anchor, bool control)
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    const ItemClass* target = FindDropZone(owner, zone);
    ZonePut put = CarriedCardsPut(owner, zone);
    // The block goes in after the anchor as the zone stands without the carried cards.
    put.takesAllOutFirst = true;
    const int anchorIndex = anchor >= 0 && target != nullptr ? target->FindChildByGameId(anchor) : -1;
    put.destPosition = anchorIndex >= 0 ? std::min(anchorIndex + 1 - CarriedBefore(*target, carried, anchorIndex),
                                                   target->GetNumEntries() - CarriedBefore(*target, carried, -1))
                                        : 0;
    // From the last carried card to the first, each goes in at the same place, so the block keeps
    // its order; the moved list is in that order, as every receiver inserts at one position.
    ItemRecordClass moved;
    for (int n = carried.GetNumEntries() - 1; n >= 0; --n) {
        ItemClass copy = carried.At(n);
        if (gState->GetTableSettings().autoClearCard)
            copy.ClearCard();
        if (control)
            copy.SetIsTurnedOver(!copy.GetIsTurnedOver());
        copy.SetIsCarried(false);
        copy.SetIsSelected(false);
        copy.SetIsMouseOver(false);
        copy.SetIsOnTable(false);
        put.sourcePositions.push_back(gState->GetPickUpPosition(n));
        moved.Add(copy);
    }
    if (PutCardsInZoneAndSend(Game(), put, moved) != nullptr)
        return false;
    gState->SetDropOwnerId(owner);
    gState->SetDropZone(zone);
    gState->SetDropPosition(put.destPosition);
    carried.Clear();
    ClearSelectionInViews();
    return true;
}

void DropCarriedCardsOnZone(int zone, int target)
{
    if (gState->GetSelectedItems().GetNumEntries() == 0)
        return;
    const int owner = DropTargetPlayer(target, zone);
    GameClass& game = Game();
    // The destination is known to exist before any card leaves its place.
    if (game.GetPlayerList().FindIndexById(owner) < 0 || !gState->GetPlugin()->IsValidGameZoneIndex(zone))
        return;
    if (game.GetAllDecks().FindDeckByOwner(owner) < 0)
        game.GetAllDecks().AddCompleteDeck(owner);
    const int deck = game.GetAllDecks().FindDeckByOwner(owner);
    if (deck < 0 || zone >= game.GetAllDecks().DeckAt(deck).GetNumEntries())
        return;
    gState->SetDropTargetOwnerId(owner);
    gState->SetDropTargetZone(zone);
    DropCarried(owner, zone);
}

void DropCarriedCardsOnSharedZone(int index)
{
    if (gState->GetSelectedItems().GetNumEntries() == 0)
        return;
    SharedDeckRecordClass& shared = Game().GetSharedDecks();
    if (index < 0 || index >= shared.GetNumEntries())
        return;
    gState->SetDropTargetOwnerId(kSharedOwner);
    gState->SetDropTargetZone(index);
    DropCarried(kSharedOwner, index);
}

void DropCarriedCardsOnSharedZoneFunction(int, int index)
{
    DropCarriedCardsOnSharedZone(index);
}

void PickUpNewCard(int card, int source)
{
    const bool fromDeckEditor = source >= kCardPoolListOwner && source <= kDeckListOwner;
    if (!YouMayChangeGame() && !fromDeckEditor)
        return;
    const PluginClass* plugin = gState->GetPlugin();
    if (GetNumSelectedItems(*gState) > 0 || plugin == nullptr || !plugin->IsValidIndex(card))
        return;
    if (TableViewportClass* table = GetTableView())
        table->SetCarriedZoneCardSize();
    ItemClass item = MakeOwnNewCard(card);
    PrepareCardForTable(item);
    item.SetIsVisibleToYou(true);
    gState->SetDragOwnerId(source);
    gState->SetDragZone(-1);
    gState->SetPickUpPosition(0, -1);
    gState->GetSelectedItems().Add(item);
    SetNeedsRedraw();
}

void ClearTableAndZones()
{
    if (TableViewportClass* table = GetTableView())
        table->SetNumMarks(0);
    ClearTableAndEveryZone(Game());
    SetNeedsRedraw();
}

std::string DumpGameState()
{
    GameClass& game = Game();
    std::string out = "turn " + std::to_string(game.GetTurn()) + " phase " + std::to_string(game.GetPhase()) +
                      " seats " + std::to_string(game.GetNumSeats()) + ":";
    for (int seat = 0; seat < GameClass::kMaxSeats; ++seat)
        out += " " + std::to_string(game.GetSeatPlayerId(seat));
    out += "\n";
    auto zoneText = [](const ItemClass& zone) {
        int ids[ItemClass::kMaxVisibleTo] = {};
        const int count = zone.GetVisibleToList(ids);
        std::string text = " visible to";
        for (int i = 0; i < count; ++i)
            text += " " + std::to_string(ids[i]);
        text += " | cards";
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            text += " " + std::to_string(zone.GetChildGameId(i)) + (zone.GetChildIsTurnedOver(i) ? "v" : "");
        return text + "\n";
    };
    const PlayerRecordClass& players = game.GetPlayerList();
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        const PlayerClass& player = *players.GetEntry(p);
        out += "player " + std::to_string(player.GetId()) + " " + player.GetName() +
               (player.GetIsHidden() ? " hidden" : "") + "\n";
        const ItemClass* zone = nullptr;
        for (int z = 0; (zone = game.GetAllDecks().FindZone(player.GetId(), z)) != nullptr; ++z)
            out += "  zone " + std::to_string(z) + zoneText(*zone);
    }
    SharedDeckRecordClass& shared = game.GetSharedDecks();
    for (int i = 0; i < shared.GetNumEntries(); ++i)
        out += "shared " + std::to_string(i) + zoneText(shared.ZoneAt(i));
    const RevealState& reveal = gState->GetRevealState();
    for (int i = 0; i < kNumRevealSlots; ++i)
        if (IsRevealSlotOpen(i))
            out += "reveal " + std::to_string(i) + " by " + std::to_string(reveal.revealerId[i]) + " of " +
                   std::to_string(reveal.zoneOwnerId[i]) + "/" + std::to_string(reveal.zoneIndex[i]) +
                   (reveal.fromTop[i] != 0 ? " top" : " bottom") + zoneText(*FindRevealSlotZone(i));
    const ItemRecordClass& table = GetTableCards();
    out += "table";
    for (int i = 0; i < table.GetNumEntries(); ++i) {
        const ItemClass& card = table.At(i);
        char place[96];
        std::snprintf(place, sizeof place, " %d@%.3f,%.3f/r%d%s", card.GetGameId(), card.GetX(), card.GetY(),
                      card.GetRotation(), card.GetIsTurnedOver() ? "v" : "");
        out += place;
    }
    return out + "\n";
}
