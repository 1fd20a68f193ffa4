// Zone visibility: the zones a list belongs to and the buttons that change it.
#include "game/ZoneVisibility.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "game/ZoneChanges.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <string>
#include <vector>

// The player list is not consulted here, so the two button functions below test IsListed
// themselves before they ask for a player's zone. The index must pass both the plug-in's test and
// the deck's own zone count.
ItemClass* FindVisibilityZone(int owner, int zone)
{
    GameClass& game = Game();
    if (owner == kSharedOwner)
        return game.GetSharedDecks().FindZone(zone);
    if (!gState->GetPlugin()->IsValidGameZoneIndex(zone))
        return nullptr;
    const int deck = game.GetAllDecks().FindDeckByOwner(owner);
    if (deck < 0 || zone >= game.GetAllDecks().DeckAt(deck).GetNumEntries())
        return nullptr;
    return &game.GetAllDecks().DeckAt(deck).ZoneAt(zone);
}

// "A, B and C." / "A, B, and C." as the names of ids join in the log.
std::string JoinPlayerNames(const int* ids, int count)
{
    std::string text;
    // The last name is tested first, so a single name gets just its full stop. For three names, i
    // = 0 adds ", ", i = 1 equals count - 2 and adds ", and ", and i = 2 adds the stop. With two
    // names the count == 2 branch comes first and keeps the comma out. A count of 0 gives an empty
    // text without a stop.
    for (int i = 0; i < count; ++i) {
        text += Game().GetPlayerList().GetNameById(ids[i]);
        if (i == count - 1)
            text += ".";
        else if (count == 2)
            text += " and ";
        else if (i == count - 2)
            text += ", and ";
        else
            text += ", ";
    }
    return text;
}

// Builds the complete new list for the selected zone and hands it to ChangeZoneVisibility; the
// zone itself is only read here.
void ToggleZoneShownToOthersFunction()
{
    // An installed override replaces the whole function. Its argument tells the two buttons apart:
    // false for others, true for the owner.
    if (GetGameLegacyOverrides().toggleZoneShown != nullptr) {
        GetGameLegacyOverrides().toggleZoneShown(false);
        return;
    }
    const int owner = gState->GetZoneListSelectedOwnerId();
    const bool shared = owner == kSharedOwner;
    const int zone = shared ? gState->GetZoneListSelectedSharedZone() : gState->GetZoneListSelectedZone();
    // The shared owner is not a player, so the list test applies to player zones only.
    if (!shared && !IsListed(owner))
        return;
    const ItemClass* found = FindVisibilityZone(owner, zone);
    if (found == nullptr)
        return;
    std::vector<int> next;
    if (shared) {
        // When a shared zone is already visible to all others, next stays empty, which hides the
        // zone from everyone.
        if (!found->GetIsVisibleToAllOthers())
            next = PlayerIdsWhere(Game().GetPlayerList(), CountsAsViewer, kSharedOwner);
    } else if (!found->GetIsVisibleToAllOthers()) {
        // The owner's own view is carried over in both directions, so this button changes only
        // what the others see. If the viewers are 6 and 7 and owner 5 can look in, the first press
        // gives 6, 7, 5 and the next one leaves just 5.
        next = PlayerIdsWhere(Game().GetPlayerList(), CountsAsViewer, owner);
        if (found->GetIsVisibleToOwner())
            next.push_back(owner);
    } else if (found->GetIsVisibleToOwner()) {
        next.push_back(owner);
    }
    ChangeZoneVisibility(Game(), {.actorId = Game().GetYourIdOnNetwork(),
                                  .owner = owner,
                                  .zone = zone,
                                  .count = static_cast<int>(next.size()),
                                  .ids = next.data(),
                                  .actingSeat = true});
}

void ToggleZoneShownToOwnerFunction()
{
    if (GetGameLegacyOverrides().toggleZoneShown != nullptr) {
        GetGameLegacyOverrides().toggleZoneShown(true);
        return;
    }
    const int owner = gState->GetZoneListSelectedOwnerId();
    // There is no shared branch here: the index comes from the player zone selection, and the
    // owner must be a listed player.
    const int zone = gState->GetZoneListSelectedZone();
    if (!IsListed(owner))
        return;
    const ItemClass* found = FindVisibilityZone(owner, zone);
    if (found == nullptr)
        return;
    // The ten entries as they stand: the owner's become empty, or he takes the first empty one.
    ItemClass copy;
    // The zone found is const and must change through ChangeZoneVisibility alone, so the toggle is
    // worked out on this scratch item.
    copy.SetKind(ItemClass::kKindZone);
    for (int i = 0; i < ItemClass::kMaxVisibleTo; ++i)
        copy.SetVisibleTo(i, found->GetVisibleTo(i));
    if (copy.GetIsVisibleToPlayer(owner))
        copy.RemoveVisibleTo(owner);
    else
        copy.AddVisibleTo(owner);
    int next[ItemClass::kMaxVisibleTo] = {};
    // Turns the entries, which may have gaps, into a list with a count. Entries 4, empty, 9 with
    // owner 5 added give a count of 3; pressed again, the owner is removed and the count is 2.
    const int count = copy.GetVisibleToList(next);
    ChangeZoneVisibility(Game(), {.actorId = Game().GetYourIdOnNetwork(),
                                  .owner = owner,
                                  .zone = zone,
                                  .count = count,
                                  .ids = next,
                                  .actingSeat = true});
}

bool IsZoneShownToViewer(int viewerId, int ownerId, bool shownToOwner, bool shownToOthers)
{
    return viewerId == ownerId ? shownToOwner : shownToOthers;
}
