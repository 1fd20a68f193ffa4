// Putting cards into a zone and onto the table: the model change that the acting seat and every
// receiver of the move make alike, and its notice to the views.
#include "game/CardPuts.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/ItemRecord.h"
#include "game/SharedDeck.h"
#include "game/TableMessages.h"
#include "game/TablePlacing.h"
#include "plugin/Plugin.h"

#include <algorithm>

namespace {

// Takes card, the i-th of a move from positions, out of every place of game.
MovedCard TakeOut(GameClass& game, const ItemClass& card, const std::vector<int>& positions, int i)
{
    MovedCard one;
    one.card = card;
    one.fromPosition = i < static_cast<int>(positions.size()) ? positions[static_cast<size_t>(i)] : 0;
    one.wasOnTable = game.RemoveCardEverywhere(card.GetGameId());
    return one;
}

// Whether card goes into the zone: the seat that acts keeps blank cards and disappearing tokens
// out of every zone, a receiver keeps disappearing tokens out of a player's zone.
bool IsKept(const ZonePut& put, const ItemClass& card, bool toPlayer)
{
    const bool disappearing = gState->GetPlugin()->IsDisappearingToken(card.GetCardIndex());
    if (put.actingSeat)
        return card.GetCardIndex() != PluginClass::kSpawnedCard && !disappearing;
    return !(toPlayer && disappearing);
}

// Puts card into the put's zone at the put's place; returns the place it took.
int Insert(GameClass& game, const ZonePut& put, const ItemClass& card, ItemClass* revealZone, ItemClass* sharedZone)
{
    const int owner = put.actingSeat && put.ownZoneOwner >= 0 ? put.ownZoneOwner : put.destOwner;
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
    AllDecksRecordClass& decks = game.GetAllDecks();
    const int before = decks.GetZoneCardCount(owner, put.destZone);
    decks.AddCardToZone(owner, put.destZone, at < 0 ? AllDecksRecordClass::kBottom : 1, at, card);
    return at < 0 || at > before ? decks.GetZoneCardCount(owner, put.destZone) - 1 : at;
}

// Whether cards fit into the zone they go into, owner's zone zone: the seat that acts writes the
// room line when not, a receiver drops the move.
bool ZoneTakes(GameClass& game, const ZonePut& put, int owner, const ItemRecordClass& cards)
{
    const ItemClass* zone = owner == kRevealSlotOwner ? game.GetRevealZone(put.destZone)
                            : owner == kSharedOwner   ? game.GetSharedDecks().FindZone(put.destZone)
                                                      : game.GetAllDecks().FindZone(owner, put.destZone);
    if (put.actingSeat)
        return CheckZoneRoom(zone, cards);
    return ZoneHasRoom(zone != nullptr ? zone->GetNumEntries() : 0, CountArrivingInZone(zone, cards));
}

}  // namespace

int MoveZoneCardCount(GameClass& game, int owner, int zone)
{
    if (owner == kSharedOwner) {
        const ItemClass* shared = game.GetSharedDecks().FindZone(zone);
        return shared != nullptr ? shared->GetNumEntries() : 0;
    }
    return game.GetAllDecks().GetZoneCardCount(owner, zone);
}

const char* PutCardsInZone(GameClass& game, const ZonePut& put, const ItemRecordClass& cards)
{
    // The seat that acts puts a random discard into its own zone; the other seats into the owner's.
    const bool ownZone = put.actingSeat && put.ownZoneOwner >= 0;
    if (!ZoneTakes(game, put, ownZone ? put.ownZoneOwner : put.destOwner, cards) ||
        (ownZone && put.ownZoneOwner != put.destOwner && !ZoneTakes(game, put, put.destOwner, cards)))
        return "the zone would hold more cards than it can";
    ItemClass* revealZone = put.destOwner == kRevealSlotOwner ? game.GetRevealZone(put.destZone) : nullptr;
    ItemClass* sharedZone = put.destOwner == kSharedOwner ? game.GetSharedDecks().FindZone(put.destZone) : nullptr;
    const bool toPlayer = revealZone == nullptr && sharedZone == nullptr;
    MovedCards moved;
    moved.intoZone = &put;
    if (put.takesAllOutFirst)
        for (int i = 0; i < cards.GetNumEntries(); ++i)
            moved.cards.push_back(TakeOut(game, cards.At(i), put.sourcePositions, i));
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        if (!put.takesAllOutFirst)
            moved.cards.push_back(TakeOut(game, cards.At(i), put.sourcePositions, i));
        MovedCard& one = moved.cards[static_cast<size_t>(i)];
        if (IsKept(put, one.card, toPlayer))
            one.toPosition = Insert(game, put, one.card, revealZone, sharedZone);
        one.fromCount = MoveZoneCardCount(game, put.sourceOwner, put.sourceZone);
        one.toCount = MoveZoneCardCount(game, put.destOwner, put.destZone);
    }
    Announce(CardsMoved{.moved = &moved});
    return nullptr;
}

const char* PutCardsOnTable(GameClass& game, const TablePut& put, ItemRecordClass& cards)
{
    const ItemRecordClass& table = game.GetTableCards();
    if (put.actingSeat ? !CheckTableRoom(cards)
                       : !TableHasRoom(table.GetNumEntries(), CountArrivingOnTable(table, cards)))
        return "the table would hold more cards than it can";
    MovedCards moved;
    moved.ontoTable = &put;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        moved.cards.push_back(TakeOut(game, cards.At(i), put.sourcePositions, i));
    const int fromCount = MoveZoneCardCount(game, put.sourceOwner, put.sourceZone);
    const int toCount = MoveZoneCardCount(game, kTableOwner, -1);
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        ItemClass& card = cards.At(i);
        LayCardOnTable(game, card);
        const int placed = table.FindByGameId(card.GetGameId());
        if (placed >= 0) {
            card.SetX(table.At(placed).GetX());
            card.SetY(table.At(placed).GetY());
        }
        MovedCard& one = moved.cards[static_cast<size_t>(i)];
        one.card = card;
        one.fromCount = fromCount;
        one.toCount = toCount;
    }
    Announce(CardsMoved{.moved = &moved});
    return nullptr;
}

namespace {

// The acting seat's zone put goes to the other seats.
void SendZonePut(GameClass& game, const ZonePut& put, const ItemRecordClass& cards)
{
    // A reveal slot nobody reveals in is this seat's own: no other seat has it.
    const RevealState& reveal = gState->GetRevealState();
    if (put.destOwner == kRevealSlotOwner &&
        (put.destZone < 0 || put.destZone >= RevealState::kNumWindows || reveal.revealerId[put.destZone] == -1 ||
         reveal.zoneOwnerId[put.destZone] == -1 || reveal.zoneIndex[put.destZone] == -1))
        return;
    SendTransferItemToZone(game, put.sourceOwner, put.sourceZone, put.sourcePositions, put.destOwner, put.destZone,
                           put.destPosition, cards, put.isDraw ? 1 : 0, put.moveFlag);
}

}  // namespace

const char* PutCardsInZoneAndSend(GameClass& game, const ZonePut& put, const ItemRecordClass& cards)
{
    if (const char* reason = PutCardsInZone(game, put, cards))
        return reason;
    SendZonePut(game, put, cards);
    return nullptr;
}

const char* PutZoneCardsOneByOneAndSend(GameClass& game, ZonePut put, const ItemRecordClass& cards)
{
    // The whole block has room, or none of it moves.
    if (!ZoneTakes(game, put, put.destOwner, cards))
        return "the zone would hold more cards than it can";
    ItemRecordClass moved;
    put.sourcePositions.clear();
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass* source = game.FindNamedZone(put.sourceOwner, put.sourceZone);
        const int at = source != nullptr ? source->FindChildByGameId(cards.At(i).GetGameId()) : -1;
        if (at < 0)
            continue;
        ZonePut one = put;
        one.sourcePositions = {at};
        one.count = 1;
        ItemRecordClass single;
        single.Add(cards.At(i));
        PutCardsInZone(game, one, single);
        put.sourcePositions.push_back(at);
        moved.Add(cards.At(i));
    }
    put.count = moved.GetNumEntries();
    if (put.count > 0)
        SendZonePut(game, put, moved);
    return nullptr;
}

const char* PutCardsOnTableAndSend(GameClass& game, const TablePut& put, ItemRecordClass& cards)
{
    if (const char* reason = PutCardsOnTable(game, put, cards))
        return reason;
    SendTransferItemToTable(game, put.sendsNoSource ? kTableOwner : put.sourceOwner,
                            put.sendsNoSource ? -1 : put.sourceZone, put.sourcePositions, cards, put.moveFlag);
    return nullptr;
}

void TakeCardsOut(GameClass& game, const std::vector<int>& gameIds)
{
    MovedCards moved;
    for (const int gameId : gameIds) {
        ItemClass card;
        card.SetGameId(gameId);
        moved.cards.push_back(TakeOut(game, card, {}, 0));
    }
    Announce(CardsMoved{.moved = &moved});
}
