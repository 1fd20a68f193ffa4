// Changes to table cards, as the acting seat and the receiving seats make them.
#include "game/TableCardChanges.h"

#include "core/CardChanges.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/ItemRecord.h"
#include "game/TableMessages.h"

// Changes cards on the table by game id, then tells the views or the other seats. ChangeTableCards
// leaves the change itself to the caller's rule and gathers the altered cards into one message.
// The functions that also send make the change locally first, so what goes out is already in
// effect here.
int ChangeTableCards(GameClass& game, const TableCardChange& change, const std::function<bool(ItemClass&)>& rule)
{
    ItemRecordClass& table = game.GetTableCards();
    const int colour = CounterColourOfChange(change.code);
    ItemRecordClass changed;
    for (const int id : change.gameIds) {
        const int index = table.FindByGameId(id);
        if (index < 0)
            continue;
        ItemClass& card = table.At(index);
        // Read before the rule runs, because the rule alters this same card. If it raises a
        // counter from 3 to 4, the notice carries 3 as the old value and the card shows 4. A code
        // without a counter colour gives 0.
        const int old = colour != 0 ? card.GetCounter(colour) : 0;
        if (!rule(card))
            continue;
        Announce(TableCardChanged{.changerId = change.seat, .card = &card, .code = change.code, .oldCounter = old});
        // Cards that are missing, or that the rule left unchanged, never get here, so they are
        // neither sent nor counted.
        changed.Add(card);
    }
    if (change.actingSeat)
        SendAlterItemOnTable(game, change.seat, change.code, changed);
    return changed.GetNumEntries();
}

void PeekAtTableCards(GameClass& game, int seat, const std::vector<int>& gameIds, int now)
{
    for (const int id : gameIds)
        game.GetTableMarkings().AddPeek(id, seat, now);
}

void PeekAtTableCardsAndSend(GameClass& game, const ItemRecordClass& cards, int now)
{
    const int you = game.GetYourIdOnNetwork();
    std::vector<int> ids;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        ids.push_back(cards.At(i).GetGameId());
    PeekAtTableCards(game, you, ids, now);
    SendAlterItemOnTable(game, you, kChangePeek, cards);
}

void SetTableCardArrow(GameClass& game, const ItemClass& aimed)
{
    ItemRecordClass& table = game.GetTableCards();
    const int index = table.FindByGameId(aimed.GetGameId());
    if (index < 0)
        return;
    ItemClass& card = table.At(index);
    // Only the arrow is taken from aimed; the table card keeps its other values.
    card.SetArrowLength(aimed.GetArrowLength());
    card.SetArrowAngle(aimed.GetArrowAngle());
    Announce(TableCardArrowSet{.card = &card});
    ItemRecordClass one;
    // The table's own card is sent, not aimed, so the other seats get it as it lies here with the
    // new arrow.
    one.Add(card);
    SendTransferItemToTableDefault(game, kTableOwner, -1, {0}, one);
}

void RotateAllYourCardsAndSend(GameClass& game, int playerId, int rotation)
{
    RotateAllYourCards(playerId, rotation);
    game.SendRotate(playerId, rotation);
}
