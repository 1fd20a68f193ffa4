// A zone's shuffle, a zone's visible-to list and the face-down rule, as the acting seat and the
// receiving seats change them.
#include "game/ZoneChanges.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameMessages.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "game/ZoneVisibility.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <algorithm>

namespace {

// The acting seat's shuffle of the zone; false when it is marked shuffled or not there.
bool ShuffleOwnZone(GameClass& game, const ZoneShuffle& shuffle)
{
    // A player's zone goes by its shuffled mark even when always is set; that flag has an effect
    // on shared zones alone.
    if (shuffle.owner != kSharedOwner)
        return game.GetAllDecks().ShuffleZoneIfUnshuffled(shuffle.owner, shuffle.zone);
    SharedDeckRecordClass& zones = game.GetSharedDecks();
    if (!shuffle.always)
        return zones.ShuffleZone(shuffle.zone);
    // ZoneAt takes the index directly here, so the range is tested first: with 3 shared zones, -1
    // and 3 both return false.
    if (shuffle.zone < 0 || shuffle.zone >= zones.GetNumEntries())
        return false;
    zones.ZoneAt(shuffle.zone).Shuffle();
    return true;
}

// The receiving seat's zone takes the cards in their new order; a spawned card (-3) does not come
// back from a shuffle.
bool TakeShuffledCards(GameClass& game, const ZoneShuffle& shuffle)
{
    ItemClass* found = game.FindNamedZone(shuffle.owner, shuffle.zone);
    // Both tests come before Clear, so a refusal leaves the zone's cards as they were.
    if (found == nullptr || shuffle.cards == nullptr)
        return false;
    found->Clear();
    // The cards come top first and each goes to the bottom, so the first one kept ends up on top.
    // An index that is not valid drops that card and not the whole order.
    for (const ItemClass& card : *shuffle.cards)
        if (card.GetCardIndex() != -3 && IsValidReceivedCardIndex(card.GetCardIndex()))
            found->AddChildAtBottom(card);
    if (shuffle.owner == kSharedOwner)
        game.GetSharedDecks().RequestCardImages();
    else
        game.GetAllDecks().RequestZoneCardImages(shuffle.owner);
    return true;
}

}  // namespace

bool ShuffleZoneCards(GameClass& game, const ZoneShuffle& shuffle)
{
    // On false nothing is sent, announced or redrawn.
    if (!(shuffle.actingSeat ? ShuffleOwnZone(game, shuffle) : TakeShuffledCards(game, shuffle)))
        return false;
    // Must follow the shuffle, because SendZoneShuffle reads the cards from the zone as they lie
    // now. The 0, 0 and -1 mean none put back, not from the top and no slot, which
    // ReceiveZoneShuffle takes as a plain shuffle.
    if (shuffle.actingSeat && shuffle.sent)
        game.SendZoneShuffle(shuffle.owner, shuffle.zone, 0, 0, -1);
    Announce(ZoneShuffled{.shufflerId = shuffle.shufflerId,
                          .owner = shuffle.owner,
                          .zone = shuffle.zone,
                          .wording = shuffle.wording,
                          .announced = shuffle.announced,
                          .actingSeat = shuffle.actingSeat});
    if (shuffle.actingSeat)
        SetNeedsRedraw();
    return true;
}

namespace {

// The acting seat flips one switch of the zone and sends the list it makes.
const char* FlipZoneSwitch(GameClass& game, const ZoneVisibilityChange& change)
{
    // Tested before anything changes, so a refused flip leaves the zone and the other seats as
    // they were.
    if (!YouMayChangeGame() || !IsListed(change.owner))
        return "this seat may not change the zone";
    ItemClass* found = FindVisibilityZone(change.owner, change.zone);
    if (found == nullptr)
        return "the zone is not there";
    // The old list is copied before the switch moves, because the notice tells the views what it
    // was. The array lives on this call's stack and is gone after the return.
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = found->GetVisibleToList(previous);
    const bool ownerSwitch = change.flipped == ZoneSwitch::kOwner;
    // The new state is the opposite of the current one: a zone now visible to the others gives
    // shown = false, and the notice carries that same value.
    const bool shown = !(ownerSwitch ? found->GetIsVisibleToOwner() : found->GetIsVisibleToOthers());
    if (ownerSwitch)
        found->SetOwnerVisibility(shown);
    else
        found->SetOthersVisibility(shown);
    // Sent after the switch is set, since SendZoneVisibility reads the visible-to list back from
    // the zone.
    game.SendZoneVisibility(change.owner, change.zone);
    // With the mark cleared, the next shuffle of the zone is carried out and not skipped as
    // already done.
    found->SetIsShuffled(false);
    SetNeedsRedraw();
    Announce(ZoneViewersSet{.actorId = change.actorId,
                            .owner = change.owner,
                            .zone = change.zone,
                            .previousCount = previousCount,
                            .previous = previous,
                            .actingSeat = true,
                            .flipped = change.flipped,
                            .shown = shown});
    return nullptr;
}

}  // namespace

const char* ChangeZoneVisibility(GameClass& game, const ZoneVisibilityChange& change)
{
    // On a receiving seat flipped has no effect; the change is taken as a list.
    if (change.actingSeat && change.flipped != ZoneSwitch::kNone)
        return FlipZoneSwitch(game, change);
    // A received list names a player's zone only while he is listed.
    ItemClass* found = change.actingSeat ? FindVisibilityZone(change.owner, change.zone)
                                         : game.FindNamedZone(change.owner, change.zone);
    if (found == nullptr)
        return "the zone is not there";
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = found->GetVisibleToList(previous);
    bool applied = true;
    if (change.actingSeat) {
        // The acting seat's count is forced into range, -1 becoming 0 and anything above
        // kMaxVisibleTo becoming that limit. A received count is used as it is, because
        // DecodeZoneVisibility has already refused one outside the range.
        const int count = std::clamp(change.count, 0, ItemClass::kMaxVisibleTo);
        // Without the right to change the game nothing is set or sent, but the notice below still
        // goes out with applied false.
        applied = YouMayChangeGame();
        if (applied) {
            found->SetVisibleToList(count, change.ids);
            game.SendZoneVisibility(change.owner, change.zone);
            found->SetIsShuffled(false);
            SetNeedsRedraw();
        }
    } else {
        const int count = change.count;
        // Order does not count: a received {4, 7} against a previous {7, 4} matches and returns
        // null with no notice. A different length ends the comparison before any id is looked up.
        const bool same = previousCount == count && std::all_of(change.ids, change.ids + count, [&](int id) {
                              return std::find(previous, previous + previousCount, id) != previous + previousCount;
                          });
        if (same)
            return nullptr;
        found->SetVisibleToList(count, change.ids);
    }
    Announce(ZoneViewersSet{.actorId = change.actorId,
                            .owner = change.owner,
                            .zone = change.zone,
                            .previousCount = previousCount,
                            .previous = previous,
                            .applied = applied,
                            .actingSeat = change.actingSeat});
    return nullptr;
}

void ChangeFaceDownVisibility(GameClass& game, int actorId, bool visible, bool actingSeat)
{
    // The setting changes even when actorId is not listed; just the notice depends on that.
    gState->GetPlugin()->SetFaceDownVisibleToOwnerNow(visible);
    if (IsListed(actorId))
        Announce(FaceDownVisibilitySet{.actorId = actorId, .visible = visible, .actingSeat = actingSeat});
    if (actingSeat) {
        const int you = game.GetYourIdOnNetwork();
        game.SendGameMessageString(EncodeFaceDown({visible}), GENERICGAMEFACEDOWNVISIBILITY, you, you, true);
        SetNeedsRedraw();
    }
}
