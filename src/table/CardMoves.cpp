// Moving the carried cards into zones, emptying the table and zones, and the dump of a seat's game.
#include "table/CardMoves.h"

#include "core/State.h"
#include "core/StateWidgets.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/GameServices.h"
#include "game/GameShortcuts.h"
#include "game/PlayServices.h"
#include "game/RevealSlots.h"
#include "plugin/Plugin.h"
#include "table/CardLogLines.h"
#include "table/SharedDeck.h"
#include "table/TableMessages.h"
#include "table/TableView.h"
#include "ui/Button.h"
#include "ui/InputServices.h"
#include "ui/Redraw.h"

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
    if (target != 2 || zone < 0 || zone >= StateWidgets::kMaxZoneButtons)
        return -1;
    for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat) {
        const ButtonClass* button = gState->GetWidgets().seatZoneButtons[seat][zone];
        if (button != nullptr && button->GetIsMouseOver())
            return Game().GetSeatPlayerId(seat);
    }
    return -1;
}

// Moves every carried card into zone (a player's zone or a shared zone) and sends the block; a
// zone without room for them all leaves every card where it is. With Shift the cards go to the
// bottom in carried order and the message says "the bottom" (-1), so each seat appends them in
// that order; otherwise the last carried goes on top first.
void DropCarried(int owner, int zoneIndex, ItemClass& zone)
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    if (!CheckZoneRoom(&zone, carried))
        return;
    const bool bottom = gState->GetIsShiftDown();
    const int you = Game().GetYourIdOnNetwork();
    const int sourceOwner = gState->GetDragOwnerId();
    const int sourceZone = gState->GetDragZone();
    carried.SetAllCarried(false);
    ItemRecordClass moved;
    std::vector<int> positions;
    const PluginClass& plugin = *gState->GetPlugin();
    while (carried.GetNumEntries() > 0) {
        const int i = bottom ? 0 : carried.GetNumEntries() - 1;
        ItemClass card = carried.At(i);
        const int sourcePosition = gState->GetPickUpPosition(i);
        if (gState->GetTableSettings().autoClearCard)
            card.ClearCard();
        PrepareCardForTable(card);
        card.SetIsSelected(false);
        card.SetIsOnTable(false);
        RemoveCardFromAllViews(card.GetGameId());
        carried.RemoveAt(i);
        // The pick-up positions follow the carried list.
        for (int j = i; j < carried.GetNumEntries(); ++j)
            gState->SetPickUpPosition(j, gState->GetPickUpPosition(j + 1));
        // The line names the place the card took: the bottom by its index.
        int position = 0;
        if (card.GetCardIndex() != -3 && !plugin.IsDisappearingToken(card.GetCardIndex())) {
            zone.InsertChild(bottom ? zone.GetNumEntries() : 0, card);
            position = bottom ? zone.GetNumEntries() - 1 : 0;
        }
        MakeLocalLogMessageForTransfer(card, you, sourceOwner, sourceZone, sourcePosition, owner, zoneIndex, position,
                                       0);
        moved.Add(card);
        positions.push_back(sourcePosition);
    }
    gGameHooks.RefreshZoneViewers();
    SendTransferItemToZoneDefault(Game(), sourceOwner, sourceZone, positions, owner, zoneIndex, bottom ? -1 : 0, moved);
    ClearSelectionInViews();
    gGameHooks.RefreshZonePanels();
    gGameHooks.RefreshZoneVisibilityButtons();
    SetNeedsRedraw();
}

// Reveal slot i is in use: its revealer, zone owner and zone are set.
bool IsRevealSlotInUse(int i)
{
    if (i < 0 || i >= RevealState::kNumWindows)
        return false;
    const RevealState& reveal = gState->GetRevealState();
    return reveal.revealerId[i] != -1 && reveal.zoneOwnerId[i] != -1 && reveal.zoneIndex[i] != -1;
}

const ItemClass* FindDropZone(ZoneDropPlace place, int owner, int zone)
{
    GameClass& game = Game();
    switch (place) {
    case ZoneDropPlace::kRevealSlot:
        return FindRevealSlotZone(zone);
    case ZoneDropPlace::kShared:
        return &game.GetSharedDecks().ZoneAt(zone);
    case ZoneDropPlace::kPlayer:
        break;
    }
    return game.GetAllDecks().FindZone(owner, zone);
}

}  // namespace

bool DropCarriedCardsAfter(ZoneDropPlace place, int owner, int zone, int anchor, bool control)
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    if (!CheckZoneRoom(FindDropZone(place, owner, zone), carried))
        return false;
    GameClass& game = Game();
    const PluginClass& plugin = *gState->GetPlugin();
    const int sourceOwner = gState->GetDragOwnerId();
    const int sourceZone = gState->GetDragZone();
    gState->SetDropOwnerId(owner);
    gState->SetDropZone(zone);
    for (int i = 0; i < carried.GetNumEntries(); ++i)
        RemoveCardFromAllViews(carried.At(i).GetGameId());
    // From the last carried card to the first, each goes in at the same place, so the block keeps
    // its order; the moved list is in that order, as every receiver inserts at one position.
    ItemRecordClass moved;
    std::vector<int> positions;
    int targetPosition = 0;
    for (int n = carried.GetNumEntries() - 1; n >= 0; --n) {
        ItemClass copy = carried.At(n);
        if (gState->GetTableSettings().autoClearCard)
            copy.ClearCard();
        const ItemClass* target = FindDropZone(place, owner, zone);
        const int anchorIndex = anchor >= 0 && target != nullptr ? target->FindChildByGameId(anchor) : -1;
        targetPosition = anchorIndex >= 0 ? std::min(anchorIndex + 1, target->GetNumEntries()) : 0;
        if (control)
            copy.SetIsTurnedOver(!copy.GetIsTurnedOver());
        if (copy.GetCardIndex() != -3 && !plugin.IsDisappearingToken(copy.GetCardIndex())) {
            copy.SetIsCarried(false);
            copy.SetIsSelected(false);
            copy.SetIsMouseOver(false);
            copy.SetIsOnTable(false);
            if (place == ZoneDropPlace::kPlayer)
                game.GetAllDecks().AddCardToZone(owner, zone, 1, targetPosition, copy);
            else if (place == ZoneDropPlace::kShared)
                game.GetSharedDecks().ZoneAt(zone).InsertChild(targetPosition, copy);
            else
                FindRevealSlotZone(zone)->InsertChild(targetPosition, copy);
        }
        MoveCard(copy, game.GetYourIdOnNetwork(), sourceOwner, sourceZone, gState->GetPickUpPosition(n), owner, zone,
                 targetPosition);
        positions.push_back(gState->GetPickUpPosition(n));
        carried.RemoveAt(n);
        moved.Add(copy);
    }
    gState->SetDropPosition(targetPosition);
    if (place != ZoneDropPlace::kRevealSlot || IsRevealSlotInUse(zone))
        SendTransferItemToZoneDefault(game, sourceOwner, sourceZone, positions, owner, zone, targetPosition, moved);
    carried.Clear();
    ClearSelectionInViews();
    gGameHooks.RefreshZoneVisibilityButtons();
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
    DropCarried(owner, zone, game.GetAllDecks().DeckAt(deck).ZoneAt(zone));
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
    DropCarried(kSharedOwner, index, shared.ZoneAt(index));
}

void DropCarriedCardsOnSharedZoneFunction(int, int index)
{
    DropCarriedCardsOnSharedZone(index);
}

void ClearTableAndZones()
{
    GetTableCards().Clear();
    if (TableViewportClass* table = GetTableView())
        table->SetNumMarks(0);
    Game().GetAllDecks().ClearAllZones();
    gGameHooks.RefreshSeats();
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
        if (gGameHooks.IsRevealWindowShown(i))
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
