// Reveal slots: starting a reveal, filling a slot from another seat or a saved game, changing who
// sees it and putting the cards back; table/ words and writes the lines.
#include "game/RevealSlots.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardPuts.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameShortcuts.h"
#include "game/ItemRecord.h"
#include "game/PeerLogLines.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Moves cards between a game zone and one of ten reveal slots, and keeps the slot's viewers,
// source and open flag in step. A local reveal runs from the viewer list through RevealZoneCardsTo
// into FillRevealSlot, which takes the cards, records their origin, sends the slot and announces
// it. A reveal received from another seat enters at FillRevealSlot with its cards already named.
// PutBackRevealedCards is the way back and reads the origin that SetSlotState stored. The cards
// and viewers live in the slot's zone, the rest in the arrays of RevealState, both indexed by
// slot, so the slot must pass IsValidRevealSlot before either is touched.
const PlayerRecordClass& Players()
{
    return Game().GetPlayerList();
}

// Lets a reveal go ahead without a listed owner: kSharedOwner counts only when the shared decks
// hold that zone.
bool IsSharedZone(int owner, int zone)
{
    return owner == kSharedOwner && Game().GetSharedDecks().FindZone(zone) != nullptr;
}

// The zone a reveal takes from or puts back into: a shared zone, or a listed player's game zone.
ItemClass* FindSourceZone(int owner, int zone)
{
    if (owner == kSharedOwner)
        return Game().GetSharedDecks().FindZone(zone);
    AllDecksRecordClass& decks = Game().GetAllDecks();
    // The deck position is looked up first but used only after the test below has refused a
    // negative one, an unlisted owner and a zone beyond the deck's entries. Callers must expect
    // null.
    const int deck = decks.FindDeckByOwner(owner);
    if (!IsListed(owner) || !gState->GetPlugin()->IsValidGameZoneIndex(zone) || deck < 0 ||
        zone >= decks.DeckAt(deck).GetNumEntries())
        return nullptr;
    return &decks.DeckAt(deck).ZoneAt(zone);
}

// The viewers who are players of the game, in their order, into listed (room for 10); their number.
int KeepListedViewers(const int* viewers, int count, int* listed)
{
    int kept = 0;
    // The clamp keeps listed within its room and turns a negative count into no viewers. With
    // viewers 3, 9, 5 and 9 not listed, listed becomes 3, 5 and the result is 2.
    for (int i = 0; i < std::clamp(count, 0, ItemClass::kMaxVisibleTo); ++i)
        if (IsListed(viewers[i]))
            listed[kept++] = viewers[i];
    return kept;
}

// Records where the slot's cards came from and resets the put-back choices to that same zone and
// side, unshuffled. Unless a choice is changed later, the cards therefore return to where they
// were taken. The open flag is left to the caller.
void SetSlotState(int slot, int revealerId, int owner, int zone, bool fromTop)
{
    RevealState& reveal = gState->GetRevealState();
    reveal.revealerId[slot] = revealerId;
    reveal.zoneOwnerId[slot] = owner;
    reveal.zoneIndex[slot] = zone;
    reveal.fromTop[slot] = fromTop ? 1 : 0;
    reveal.putBackToTop[slot] = reveal.fromTop[slot];
    reveal.putBackZone[slot] = zone;
    reveal.putBackShuffle[slot] = false;
}

}  // namespace

bool IsValidRevealSlot(int slot)
{
    // One comparison covers both ends: as unsigned, -1 becomes a huge number and fails the test
    // just as 10 does.
    return static_cast<unsigned>(slot) < static_cast<unsigned>(kNumRevealSlots);
}

ItemClass* FindRevealSlotZone(int slot)
{
    return gState->GetGame().GetRevealZone(slot);
}

void RevealSlotDeselectAll(int slot)
{
    if (ItemClass* zone = FindRevealSlotZone(slot))
        zone->DeselectAll();
}

bool IsRevealSlotOpen(int slot)
{
    return IsValidRevealSlot(slot) && gState->GetRevealState().isOpen[slot];
}

void SetRevealSlotOpen(int slot, bool open, bool place)
{
    if (!IsValidRevealSlot(slot))
        return;
    gState->GetRevealState().isOpen[slot] = open;
    // Announced even when the flag already had this value, so listeners can get the same state
    // twice.
    Announce(RevealSlotOpened{.slot = slot, .open = open, .place = place});
}

void ToggleRevealSlot(int slot)
{
    if (!IsValidRevealSlot(slot))
        return;
    if (IsRevealSlotOpen(slot)) {
        // The slot closes before the cards move. Only a false result, meaning the target zone
        // lacks room, opens it again, and this time without placing the window anew.
        SetRevealSlotOpen(slot, false);
        // A zone without room for the cards leaves them shown where they are.
        if (!PutBackRevealedCards(Game(), {.slot = slot, .actorId = Game().GetYourIdOnNetwork(), .actingSeat = true}))
            SetRevealSlotOpen(slot, true);
        return;
    }
    SetRevealSlotOpen(slot, true, true);
}

void CloseRevealSlots()
{
    for (int slot = 0; slot < kNumRevealSlots; ++slot)
        SetRevealSlotOpen(slot, false);
    SetNeedsRedraw();
}

// The owner is added only by toOwner and skipped in the loop, so no owner is listed twice, nor let
// in by toOthers alone. For owner 4, both flags set and players 2, 4, 7, 9 of whom 7 does not
// count as a viewer, ids becomes 4, 2, 9 and the result is 3.
int BuildRevealViewerList(int owner, int /*zone*/, bool toOwner, bool toOthers, int* ids)
{
    int count = 0;
    if (toOwner && owner != kSharedOwner)
        ids[count++] = owner;
    if (!toOthers)
        return count;
    const PlayerRecordClass& players = Players();
    // The second condition stops at the room in ids, counting the owner's entry.
    for (int i = 0; i < players.GetNumEntries() && count < ItemClass::kMaxVisibleTo; ++i) {
        const PlayerClass& player = *players.GetEntry(i);
        if (CountsAsViewer(player) && player.GetId() != owner)
            ids[count++] = player.GetId();
    }
    return count;
}

void RevealZoneCards(int slot, int owner, int zone, bool toOwner, bool toOthers, bool fromTop, int count)
{
    if (!IsValidRevealSlot(slot))
        return;
    int viewers[ItemClass::kMaxVisibleTo] = {};
    const int numViewers = BuildRevealViewerList(owner, zone, toOwner, toOthers, viewers);
    RevealZoneCardsTo(slot, owner, zone, numViewers, viewers, fromTop, count);
}

void RevealZoneCardsTo(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop, int count)
{
    // The local player is both revealer and actor here; actingSeat makes FillRevealSlot take the
    // cards itself, so no card list is passed.
    const int you = Game().GetYourIdOnNetwork();
    FillRevealSlot(Game(), {.slot = slot,
                            .revealerId = you,
                            .actorId = you,
                            .owner = owner,
                            .zone = zone,
                            .fromTop = fromTop,
                            .numViewers = numViewers,
                            .viewers = viewers,
                            .count = count,
                            .actingSeat = true});
}

namespace {

// The cards the seat that reveals takes from the top or bottom of source, in the slot's order.
ItemRecordClass TakeRevealedCards(GameClass& game, ItemClass& source, bool fromTop, int count)
{
    source.SetIsShuffled(false);
    ItemRecordClass cards;
    // The caller must have limited count to the zone's size, or ChildAt would be asked for a card
    // that is not there. From A B C D, three from the top are gathered as C B A and reversed below
    // to A B C; two from the bottom are D then C, gathered as C D. Either way the cards keep their
    // order in the zone.
    for (int n = 0; n < count; ++n) {
        const int at = fromTop ? 0 : source.GetNumEntries() - 1;
        // A copy, made before the removal below takes the original out of the zone.
        ItemClass card = source.ChildAt(at);
        PrepareCardForTable(card);
        const int before = source.GetNumEntries();
        game.RemoveCardEverywhere(card.GetGameId());
        // An unchanged number of entries means the removal by id did not reach this zone, so the
        // card is taken out by position. Otherwise the next pass would meet the same card again.
        if (source.GetNumEntries() == before)
            source.RemoveChild(at);
        cards.AddAtTop(card);
    }
    if (fromTop)
        cards.Reverse();
    return cards;
}

}  // namespace

void FillRevealSlot(GameClass& game, const RevealFill& fill)
{
    const int slot = fill.slot;
    if (!IsValidRevealSlot(slot))
        return;
    ItemRecordClass taken;
    int count = fill.count;
    if (fill.actingSeat) {
        // Filling clears the slot's zone, so a second reveal into an open slot would lose the
        // cards still waiting there to go back.
        if (IsRevealSlotOpen(slot)) {
            WriteGameLog(GetEditionTraits().alreadyRevealingText);
            SetNeedsRedraw();
            return;
        }
        ItemClass* source = FindSourceZone(fill.owner, fill.zone);
        // Returns before any card is taken, so no slot message goes out and no RevealSlotFilled is
        // announced.
        if ((!IsListed(fill.owner) && !IsSharedZone(fill.owner, fill.zone)) || !IsListed(fill.revealerId) ||
            source == nullptr) {
            SetRevealSlotOpen(slot, true, true);
            return;
        }
        // Asking for 5 cards of a zone of 3 gives 3, and a negative number gives 0.
        // TakeRevealedCards relies on this limit.
        count = std::clamp(count, 0, source->GetNumEntries());
        taken = TakeRevealedCards(game, *source, fill.fromTop, count);
    }
    // A receiving seat must set fill.cards, since it is dereferenced here; the acting seat may
    // leave it null.
    const ItemRecordClass& cards = fill.actingSeat ? taken : *fill.cards;
    // A reveal names only players of the game.
    int viewers[ItemClass::kMaxVisibleTo] = {};
    const int numViewers = KeepListedViewers(fill.viewers, fill.numViewers, viewers);

    ItemClass& slotZone = *FindRevealSlotZone(slot);
    int previous[ItemClass::kMaxVisibleTo] = {};
    // Read before SetVisibleToList replaces the viewers, so that the notice can carry the earlier
    // number.
    const int previousCount = slotZone.GetVisibleToList(previous);
    // A receiving seat whose revealer's seat holds no player of the game leaves the slot as it is:
    // its notice only words what arrived.
    const bool applied = fill.actingSeat || IsListed(fill.revealerId);
    std::vector<int> takenIds;
    bool opened = false;
    if (applied) {
        // A repeated message for an open slot names cards already lying in it. They are held in
        // cards too, so clearing the slot loses none of them.
        slotZone.Clear();
        for (int i = 0; i < cards.GetNumEntries(); ++i) {
            takenIds.push_back(cards.At(i).GetGameId());
            game.RemoveCardEverywhere(cards.At(i).GetGameId());
        }
        // A card named twice lies in the slot once, where it is named last.
        for (int i = 0; i < cards.GetNumEntries(); ++i) {
            // Ids 5, 8, 5 leave the slot with 8, 5.
            slotZone.RemoveChildByGameId(cards.At(i).GetGameId());
            slotZone.AddChildAtBottom(cards.At(i));
        }
        slotZone.SetOwnerId(fill.owner);
        slotZone.SetVisibleToList(numViewers, viewers);
        SetSlotState(slot, fill.revealerId, fill.owner, fill.zone, fill.fromTop);
        // Must be read before the flag is set below. It is false when a received message only
        // updates a slot that is already open.
        opened = !IsRevealSlotOpen(slot);
        gState->GetRevealState().isOpen[slot] = true;
        // Only the acting seat sends, or each receiver would send the reveal on again. The slot is
        // passed after filling because the message lists the cards found in it.
        if (fill.actingSeat)
            game.SendRevealSlot(slot, fill.owner, fill.zone, numViewers, viewers, fill.fromTop, slotZone);
    }
    // On a receiving seat the two counts can differ: if 4 cards were sent and one is unknown here,
    // cardCount is 3 and wordedCount 4. The viewers and takenIds pointers refer to locals of this
    // function, so a listener that keeps them longer must copy the data.
    Announce(RevealSlotFilled{.slot = slot,
                              .revealerId = fill.revealerId,
                              .actorId = fill.actorId,
                              .owner = fill.owner,
                              .zone = fill.zone,
                              .fromTop = fill.fromTop,
                              .previousCount = previousCount,
                              .numViewers = numViewers,
                              .viewers = viewers,
                              .cardCount = fill.actingSeat ? count : cards.GetNumEntries(),
                              .wordedCount = count,
                              .takenIds = &takenIds,
                              .opened = opened,
                              .worded = fill.worded,
                              .actingSeat = fill.actingSeat,
                              .applied = applied});
}

void ToggleRevealSeatViewer(int slot, int seat)
{
    // Seats share the range of slots, so the same test serves both.
    if (!IsValidRevealSlot(slot) || !IsValidRevealSlot(seat))
        return;
    GameClass& game = Game();
    if (!IsListed(game.GetSeatPlayerId(slot)))
        return;
    const int playerId = game.GetSeatPlayerId(seat);
    if (!IsListed(playerId))
        return;
    ItemClass& zone = *FindRevealSlotZone(slot);
    // The new state is the opposite of the present one, so a second call for the same seat undoes
    // the first.
    const bool on = !zone.GetIsVisibleToPlayer(playerId);
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = zone.GetVisibleToList(previous);
    if (on)
        zone.AddVisibleTo(playerId);
    else
        zone.RemoveVisibleTo(playerId);
    int viewers[ItemClass::kMaxVisibleTo] = {};
    const int numViewers = zone.GetVisibleToList(viewers);
    const RevealState& reveal = gState->GetRevealState();
    const int owner = reveal.zoneOwnerId[slot];
    const int zoneIndex = reveal.zoneIndex[slot];
    const bool fromTop = reveal.fromTop[slot] != 0;
    // The whole slot goes out again, cards included, and receivers refill theirs from it. Their
    // handler accepts cards that already lie in the slot. SetSlotState is not called here, so this
    // seat's put-back choices stay.
    game.SendRevealSlot(slot, owner, zoneIndex, numViewers, viewers, fromTop, zone);
    Announce(RevealSlotViewersSet{.slot = slot,
                                  .actorId = game.GetYourIdOnNetwork(),
                                  .owner = owner,
                                  .zone = zoneIndex,
                                  .fromTop = fromTop,
                                  .previousCount = previousCount,
                                  .numViewers = numViewers,
                                  .viewers = viewers,
                                  .count = zone.GetNumEntries()});
    SetNeedsRedraw();
}

namespace {

// The seat that acts puts slot's count cards back into target, owner's zone zone, where back
// says, shuffles it when asked and sends its order.
void MoveRevealedCardsBack(GameClass& game, const RevealPutBack& back, ItemClass& target, bool shuffle)
{
    ItemClass& slotZone = *FindRevealSlotZone(back.slot);
    const int count = back.count;
    // The first revealed card ends highest among them, at either end.
    for (int n = 0; n < count; ++n) {
        // Each card goes to the outer end, so the order of reading depends on the side. For A B C
        // on top, C, B, A are added in turn and A ends uppermost; at the bottom they are added A,
        // B, C. Nothing leaves the slot during the loop, which keeps the positions valid.
        ItemClass card = slotZone.ChildAt(back.toTop ? count - 1 - n : n);
        // Mouse and selection marks belong to the card's stay in the slot and must not follow it
        // into the zone.
        card.SetIsSelected(false);
        card.SetIsMouseOver(false);
        card.SetIsCarried(false);
        if (back.owner == kSharedOwner) {
            if (back.toTop)
                target.AddChildAtTop(card);
            else
                target.AddChildAtBottom(card);
        } else {
            game.GetAllDecks().AddCard(back.owner, back.zone,
                                       back.toTop ? AllDecksRecordClass::kTop : AllDecksRecordClass::kBottom, card);
        }
    }
    slotZone.Clear();
    // The shuffle comes before the send, so that the order the other seats get is the final one.
    if (shuffle) {
        if (back.owner == kSharedOwner)
            target.Shuffle();
        else
            game.GetAllDecks().ShuffleZoneIfUnshuffled(back.owner, back.zone);
    }
    game.SendZoneShuffle(back.owner, back.zone, count, back.toTop ? 1 : 0, back.slot);
    if (shuffle)
        SendLogTextToPeers("The concealed zone is shuffled.");
}

}  // namespace

bool PutBackRevealedCards(GameClass& game, const RevealPutBack& put)
{
    const int slot = put.slot;
    // True tells ToggleRevealSlot that the slot need not reopen; false is kept for a zone without
    // room.
    if (!IsValidRevealSlot(slot) || (put.actingSeat && !YouMayChangeGame()))
        return true;
    RevealPutBack back = put;
    bool shuffle = false;
    if (back.actingSeat) {
        const RevealState& reveal = gState->GetRevealState();
        // On the acting seat the slot's stored choices replace whatever owner, zone, side and
        // count the caller passed.
        back.toTop = reveal.putBackToTop[slot] != 0;
        back.zone = reveal.putBackZone[slot];
        back.owner = reveal.zoneOwnerId[slot];
        back.count = FindRevealSlotZone(slot)->GetNumEntries();
        shuffle = reveal.putBackShuffle[slot];
        ItemClass* target = FindSourceZone(back.owner, back.zone);
        if (target == nullptr)
            return true;
        // A zone without room for them all keeps the slot open with every card in it.
        if (!CheckZoneRoom(target->GetNumEntries(), back.count))
            return false;
        // Must run before the clearing below, which would otherwise discard the cards. A receiving
        // seat skips this move, and its shuffle stays false.
        MoveRevealedCardsBack(game, back, *target, shuffle);
    }
    // The viewers go too, so the next reveal in the slot reads as new here as on its revealer's seat.
    gState->GetRevealState().isOpen[slot] = false;
    ItemClass& zone = *FindRevealSlotZone(slot);
    zone.Clear();
    zone.ClearVisibleTo();
    zone.ClearMouseOver();
    // The count comes from back because the slot's zone is already empty.
    Announce(RevealedCardsPutBack{.slot = slot,
                                  .actorId = back.actorId,
                                  .owner = back.owner,
                                  .zone = back.zone,
                                  .toTop = back.toTop,
                                  .count = back.count,
                                  .shuffled = shuffle,
                                  .actingSeat = back.actingSeat});
    return true;
}

void RevealSlotSetVisibleToOwner(int slot)
{
    if (!IsValidRevealSlot(slot))
        return;
    ItemClass& zone = *FindRevealSlotZone(slot);
    // Flips the present value and sends no message, so the other seats keep theirs.
    zone.SetOwnerVisibility(!zone.GetIsVisibleToOwner());
    Announce(RevealSlotVisibilityFlipped{.slot = slot});
    SetNeedsRedraw();
}

void RevealSlotSetVisibleToOthers(int slot)
{
    if (!IsValidRevealSlot(slot))
        return;
    ItemClass& zone = *FindRevealSlotZone(slot);
    zone.SetOthersVisibility(!zone.GetIsVisibleToOthers());
    Announce(RevealSlotVisibilityFlipped{.slot = slot});
    SetNeedsRedraw();
}
