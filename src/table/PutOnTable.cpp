// Putting cards on the table: one card as it is, the one action for the seat that puts cards there
// and for every receiver of the move, and the drop of the carried cards that leads to it.
#include "table/PutOnTable.h"

#include "core/Edition.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/ItemRecord.h"
#include "game/TableMessages.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "game/TableMessages.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/TableDispatch.h"
#include "table/TableMarkings.h"
#include "table/TableView.h"
#include "ui/EventSounds.h"

#include <vector>

namespace {

// A deck's cards come out unseen: no card's own sound, the spawn sound instead.
constexpr int kDeckZone = 1;

// A card's own sound plays once, when it first comes onto the table face up: one card, not from
// a deck, not yet on the table, and not sounded before (the plug-in's recent ring). On the seat
// that acts, a token from the tokens pile spawns with the spawn sound instead, and the earlier
// program's drop has no card sound.
void PlayArrivingCardSound(const TablePut& put, const ItemRecordClass& cards)
{
    if (put.quiet || put.count != 1 || cards.GetNumEntries() != 1 || put.sourceZone == kDeckZone)
        return;
    if (put.actingSeat && (IsEarlierBuild() || put.sourceOwner == kTokensOwner))
        return;
    const ItemClass& card = cards.At(0);
    PluginClass* plugin = gState->GetPlugin();
    if (GetTableCards().FindByGameId(card.GetGameId()) >= 0 || card.GetIsTurnedOver() ||
        plugin->RecentIndexRingContains(card.GetGameId()))
        return;
    if (plugin->PlayCardSound(card.GetCardIndex()))
        plugin->AddToRecentIndexRing(card.GetGameId());
}

bool PlaysSpawnSound(const TablePut& put)
{
    return !put.quiet && (put.sourceZone == kDeckZone || (put.actingSeat && put.sourceOwner == kTokensOwner));
}

}  // namespace

void PlaceCardOnTable(const ItemClass& card)
{
    if (TableViewportClass* table = GetTableView()) {
        table->PlaceItem(card);
        return;
    }
    ItemRecordClass& cards = GetTableCards();
    ItemClass placed = card;
    placed.SetId(cards.GetNextId());
    cards.Add(placed);
}

void PutCardOnTable(const ItemClass& card)
{
    RemoveCardFromAllViews(card.GetGameId());
    PlaceCardOnTable(card);
}

void PutCardsOnTable(const TablePut& put, ItemRecordClass& cards)
{
    PlayArrivingCardSound(put, cards);
    // Every card leaves its place before any lands, so a block moved within the table is not
    // nudged off its own old places.
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        RemoveCardFromAllViews(cards.At(i).GetGameId());
    const ItemRecordClass& table = GetTableCards();
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        ItemClass& card = cards.At(i);
        PlaceCardOnTable(card);
        const int placed = table.FindByGameId(card.GetGameId());
        if (placed >= 0) {
            card.SetX(table.At(placed).GetX());
            card.SetY(table.At(placed).GetY());
        }
        const int position = i < static_cast<int>(put.sourcePositions.size()) ? put.sourcePositions[i] : 0;
        MakeLocalLogMessageForTransfer(card, put.moverId, put.sourceOwner, put.sourceZone, position, kTableOwner, -1,
                                       -1, put.moveFlag);
        if (PlaysSpawnSound(put))
            PlayEventSoundIfOn(kSpawnCardSound);
    }
    if (!put.quiet)
        gGameHooks.RefreshZoneVisibilityButtons();
    UpdateTableHoverState();
}

void DropCarriedCardsOnTable(float x, float y, const DropKeys& keys)
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    ItemRecordClass& table = GetTableCards();
    if (!CheckTableRoom(carried)) {
        table.SetAllCarried(false);
        return;
    }
    GameClass& game = gState->GetGame();
    TablePut put;
    put.moverId = game.GetYourIdOnNetwork();
    put.sourceOwner = gState->GetDragOwnerId();
    put.sourceZone = gState->GetDragZone();
    put.count = carried.GetNumEntries();
    put.actingSeat = true;
    const bool seated = game.GetYourPlayerIndex() >= 0;
    const TableViewportClass* view = GetTableView();
    auto snap = [view](float value) { return view != nullptr ? view->SnapToGrid(value) : value; };
    ItemRecordClass cards;
    for (int i = 0; i < carried.GetNumEntries(); ++i) {
        ItemClass card = carried.At(i);
        if (keys.shift)
            card.SetRotation(GetNextAllowedRotation(card.GetRotation()));
        if (keys.control)
            card.SetIsTurnedOver(!card.GetIsTurnedOver());
        if (keys.alt)
            card.SetRotation(GetNextAllowedRotation(card.GetRotation()));
        card.SetElevation(0.005f);
        card.SetIsOnTable(true);
        card.SetIsVisibleToYou(true);
        card.SetIsMouseOver(false);
        card.SetIsCarried(false);
        if (seated) {
            card.SetX(snap(x - card.GetGrabOffset(0)));
            card.SetY(snap(y - card.GetGrabOffset(2)));
        }
        cards.Add(card);
        put.sourcePositions.push_back(gState->GetPickUpPosition(i));
    }
    PutCardsOnTable(put, cards);
    // A card moved within the table writes no move line, but the drop's turn and rotation do.
    if (put.sourceOwner == kTableOwner) {
        for (int i = 0; i < cards.GetNumEntries(); ++i) {
            if (keys.control)
                LogTurnsOverCard(put.moverId, cards.At(i));
            if (keys.alt)
                LogPerformsOnCard(put.moverId, cards.At(i), cards.At(i).GetRotation());
        }
    }
    SendTransferItemToTableDefault(game, put.sourceOwner, put.sourceZone, put.sourcePositions, cards);
    table.SetAllCarried(false);
    carried.Clear();
    table.DeselectAll();
    DeselectZoneViewCards();
    if (TableViewportClass* tableView = GetTableView())
        tableView->ResetElevations();
}
