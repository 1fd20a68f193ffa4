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
#include "game/GameHooks.h"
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

const PlayerRecordClass& Players()
{
    return Game().GetPlayerList();
}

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
    for (int i = 0; i < std::clamp(count, 0, ItemClass::kMaxVisibleTo); ++i)
        if (IsListed(viewers[i]))
            listed[kept++] = viewers[i];
    return kept;
}

// Closes slot: window hidden, no cards, no viewers, nothing under the mouse.
void CloseSlot(int slot)
{
    SetRevealSlotOpen(slot, false);
    ItemClass& zone = *FindRevealSlotZone(slot);
    zone.Clear();
    zone.ClearVisibleTo();
    zone.ClearMouseOver();
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotChanged, .slot = slot});
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotEmptied, .slot = slot});
}

// The slot's revealer, owner, zone, side, viewers and card count are set: its window follows.
void AnnounceSlotSetUp(int slot, int revealerId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                       int count)
{
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotSetUp,
                            .seat = revealerId,
                            .slot = slot,
                            .count = count,
                            .owner = owner,
                            .zone = zone,
                            .fromTop = fromTop,
                            .numViewers = numViewers,
                            .viewers = viewers});
}

// actorId put count cards from slot back (shuffled: and shuffled the zone): the line, sound and
// redraw follow.
void AnnouncePutBackRevealedCards(int slot, int actorId, int owner, bool toTop, int zone, int count, bool shuffled,
                                  bool actingSeat)
{
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealedCardsPutBack,
                            .seat = actorId,
                            .slot = slot,
                            .count = count,
                            .shown = shuffled,
                            .owner = owner,
                            .zone = zone,
                            .fromTop = toTop,
                            .actingSeat = actingSeat});
}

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
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotOpened, .slot = slot, .shown = open, .place = place});
}

void ToggleRevealSlot(int slot)
{
    if (!IsValidRevealSlot(slot))
        return;
    if (IsRevealSlotOpen(slot)) {
        SetRevealSlotOpen(slot, false);
        // A zone without room for the cards leaves them shown where they are.
        if (!PutBackRevealedCards(slot))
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

int BuildRevealViewerList(int owner, int /*zone*/, bool toOwner, bool toOthers, int* ids)
{
    int count = 0;
    if (toOwner && owner != kSharedOwner)
        ids[count++] = owner;
    if (!toOthers)
        return count;
    const PlayerRecordClass& players = Players();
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
    StartRevealing(slot, owner, zone, numViewers, viewers, fromTop, count);
}

void StartRevealing(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop, int count)
{
    if (!IsValidRevealSlot(slot))
        return;
    if (IsRevealSlotOpen(slot)) {
        WriteGameLog(GetEditionTraits().alreadyRevealingText);
        SetNeedsRedraw();
        return;
    }
    ToggleRevealSlot(slot);
    GameClass& game = Game();
    const int you = game.GetYourIdOnNetwork();
    ItemClass* source = FindSourceZone(owner, zone);
    if ((!IsListed(owner) && !IsSharedZone(owner, zone)) || !IsListed(you) || source == nullptr)
        return;
    source->SetIsShuffled(false);
    count = std::clamp(count, 0, source->GetNumEntries());
    int listed[ItemClass::kMaxVisibleTo] = {};
    numViewers = KeepListedViewers(viewers, numViewers, listed);
    viewers = listed;

    ItemRecordClass cards;
    std::vector<int> taken;
    for (int n = 0; n < count; ++n) {
        const int at = fromTop ? 0 : source->GetNumEntries() - 1;
        ItemClass card = source->ChildAt(at);
        PrepareCardForTable(card);
        const int before = source->GetNumEntries();
        game.RemoveCardEverywhere(card.GetGameId());
        if (source->GetNumEntries() == before)
            source->RemoveChild(at);
        cards.AddAtTop(card);
        taken.push_back(card.GetGameId());
    }
    TakeCardsOut(game, taken);
    if (fromTop)
        cards.Reverse();
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
    ItemClass& slotZone = *FindRevealSlotZone(slot);
    slotZone.Clear();
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        slotZone.AddChildAtBottom(cards.At(i));
    game.SendRevealSlot(slot, owner, zone, numViewers, viewers, fromTop, slotZone);

    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = slotZone.GetVisibleToList(previous);
    slotZone.SetOwnerId(owner);
    slotZone.SetVisibleToList(numViewers, viewers);
    SetSlotState(slot, you, owner, zone, fromTop);
    AnnounceSlotSetUp(slot, you, owner, zone, numViewers, viewers, fromTop, count);
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotChanged, .slot = slot});
    AnnounceRevealSlot(slot, you, owner, zone, previousCount, previous, numViewers, viewers, fromTop, count);
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneVisibilityChanged});
}

void SetRevealSlot(int slot, int revealerId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                   const ItemRecordClass& cards)
{
    if (!IsListed(revealerId) || !IsValidRevealSlot(slot))
        return;
    // A reveal names only players of the game.
    int listed[ItemClass::kMaxVisibleTo] = {};
    numViewers = KeepListedViewers(viewers, numViewers, listed);
    viewers = listed;
    ItemClass& slotZone = *FindRevealSlotZone(slot);
    slotZone.Clear();
    slotZone.SetOwnerId(owner);
    slotZone.SetVisibleToList(numViewers, viewers);
    SetSlotState(slot, revealerId, owner, zone, fromTop);
    AnnounceSlotSetUp(slot, revealerId, owner, zone, numViewers, viewers, fromTop, cards.GetNumEntries());
    slotZone.Clear();
    std::vector<int> taken;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        taken.push_back(cards.At(i).GetGameId());
    TakeCardsOut(gState->GetGame(), taken);
    // A card named twice lies in the slot once, where it is named last.
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        slotZone.RemoveChildByGameId(cards.At(i).GetGameId());
        slotZone.AddChildAtBottom(cards.At(i));
    }
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotChanged, .slot = slot});
    if (!IsRevealSlotOpen(slot))
        ToggleRevealSlot(slot);
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneVisibilityChanged});
}

void ToggleRevealSeatViewer(int slot, int seat)
{
    if (!IsValidRevealSlot(slot) || !IsValidRevealSlot(seat))
        return;
    GameClass& game = Game();
    if (!IsListed(game.GetSeatPlayerId(slot)))
        return;
    const int playerId = game.GetSeatPlayerId(seat);
    if (!IsListed(playerId))
        return;
    ItemClass& zone = *FindRevealSlotZone(slot);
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
    AnnounceRevealSlot(slot, game.GetYourIdOnNetwork(), owner, zoneIndex, previousCount, previous, numViewers, viewers,
                       fromTop, zone.GetNumEntries());
    game.SendRevealSlot(slot, owner, zoneIndex, numViewers, viewers, fromTop, zone);
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotChanged, .slot = slot});
    SetNeedsRedraw();
}

bool PutBackRevealedCards(int slot)
{
    if (!IsValidRevealSlot(slot) || !YouMayChangeGame())
        return true;
    const RevealState& reveal = gState->GetRevealState();
    const bool toTop = reveal.putBackToTop[slot] != 0;
    const int zone = reveal.putBackZone[slot];
    const bool shuffle = reveal.putBackShuffle[slot];
    const int owner = gState->GetRevealState().zoneOwnerId[slot];
    ItemClass* target = FindSourceZone(owner, zone);
    if (target == nullptr)
        return true;
    ItemClass& slotZone = *FindRevealSlotZone(slot);
    const int count = slotZone.GetNumEntries();
    // A zone without room for them all keeps the slot open with every card in it.
    if (!CheckZoneRoom(target->GetNumEntries(), count))
        return false;
    // The first revealed card ends highest among them, at either end.
    for (int n = 0; n < count; ++n) {
        ItemClass card = slotZone.ChildAt(toTop ? count - 1 - n : n);
        card.SetIsSelected(false);
        card.SetIsMouseOver(false);
        card.SetIsCarried(false);
        if (owner == kSharedOwner) {
            if (toTop)
                target->AddChildAtTop(card);
            else
                target->AddChildAtBottom(card);
        } else {
            Game().GetAllDecks().AddCard(owner, zone, toTop ? AllDecksRecordClass::kTop : AllDecksRecordClass::kBottom,
                                         card);
        }
    }
    slotZone.Clear();
    if (shuffle) {
        if (owner == kSharedOwner)
            target->Shuffle();
        else
            Game().GetAllDecks().ShuffleZoneIfUnshuffled(owner, zone);
    }
    Game().SendZoneShuffle(owner, zone, count, toTop ? 1 : 0, slot);
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneVisibilityChanged});
    gGameHooks.GameChanged({.kind = GameChangeKind::kZoneCardsChanged});
    AnnouncePutBackRevealedCards(slot, Game().GetYourIdOnNetwork(), owner, toTop, zone, count, shuffle, true);
    if (shuffle)
        SendLogTextToPeers("The concealed zone is shuffled.");
    CloseSlot(slot);
    return true;
}

void RevealSlotSetVisibleToOwner(int slot)
{
    if (!IsValidRevealSlot(slot))
        return;
    ItemClass& zone = *FindRevealSlotZone(slot);
    zone.SetOwnerVisibility(!zone.GetIsVisibleToOwner());
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotChanged, .slot = slot});
    SetNeedsRedraw();
}

void RevealSlotSetVisibleToOthers(int slot)
{
    if (!IsValidRevealSlot(slot))
        return;
    ItemClass& zone = *FindRevealSlotZone(slot);
    zone.SetOthersVisibility(!zone.GetIsVisibleToOthers());
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotChanged, .slot = slot});
    SetNeedsRedraw();
}

void AnnounceRevealSlot(int slot, int actorId, int owner, int zone, int previousCount, const int* /*previous*/,
                        int numViewers, const int* viewers, bool fromTop, int count)
{
    gGameHooks.GameChanged({.kind = GameChangeKind::kRevealSlotAnnounced,
                            .seat = actorId,
                            .oldValue = previousCount,
                            .slot = slot,
                            .count = count,
                            .owner = owner,
                            .zone = zone,
                            .fromTop = fromTop,
                            .numViewers = std::clamp(numViewers, 0, ItemClass::kMaxVisibleTo),
                            .viewers = viewers});
}

void ReceivePutBackRevealedCards(int slot, int actorId, int owner, bool toTop, int zone, int count)
{
    if (!IsValidRevealSlot(slot))
        return;
    AnnouncePutBackRevealedCards(slot, actorId, owner, toTop, zone, count, false, false);
    // The viewers go too, so the next reveal in the slot reads as new here as on its revealer's seat.
    CloseSlot(slot);
}
