// Putting cards on the table: one card as it is, and the drop of the carried cards, which the
// game puts there (game/CardPuts.h) as every receiver of the move does.
#include "table/PutOnTable.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/TableMessages.h"
#include "table/CardDrawing.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
#include "table/TableDispatch.h"
#include "table/TableView.h"

#include <vector>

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

void DropCarriedCardsOnTable(float x, float y, const DropKeys& keys)
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    ItemRecordClass& table = GetTableCards();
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
    // A table without room for them all leaves every card where it is.
    if (PutCardsOnTableAndSend(game, put, cards) != nullptr) {
        table.SetAllCarried(false);
        return;
    }
    // A card moved within the table writes no move line, but the drop's turn and rotation do.
    if (put.sourceOwner == kTableOwner) {
        for (int i = 0; i < cards.GetNumEntries(); ++i) {
            if (keys.control)
                LogTurnsOverCard(put.moverId, cards.At(i));
            if (keys.alt)
                LogPerformsOnCard(put.moverId, cards.At(i), cards.At(i).GetRotation());
        }
    }
    table.SetAllCarried(false);
    carried.Clear();
    table.DeselectAll();
    DeselectZoneViewCards();
    if (TableViewportClass* tableView = GetTableView())
        tableView->ResetElevations();
}
