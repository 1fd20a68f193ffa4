// The zone menus' branches that decide who may look into the clicked zone (its visible-to list)
// and that reveal some of its cards in a reveal slot, for all players, the owner, the others or
// one seat.
#include "table/ZoneMenus.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerGame.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/ZoneChanges.h"
#include "table/PopupMenus.h"
#include "table/Shuffles.h"
#include "table/TableHooks.h"
#include "ui/menus/MenuPop.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kNumSeats = 10;
constexpr int kMaxRevealCount = 30;
constexpr int kChoiceAll = 1;
constexpr int kChoiceNoneAndShuffle = 3;

// The zone's visible-to entries as they stand, empty ones (-1) included, up to the last one used.
std::vector<int> EntriesOf(const ItemClass& zone)
{
    std::vector<int> ids;
    for (int i = 0; i < ItemClass::kMaxVisibleTo; ++i)
        ids.push_back(zone.GetVisibleTo(i));
    while (!ids.empty() && ids.back() == -1)
        ids.pop_back();
    return ids;
}

// Adds id unless listed: into the first empty entry, else at the end while there is room.
void AddUniqueId(std::vector<int>& ids, int id)
{
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
        return;
    const auto empty = std::find(ids.begin(), ids.end(), -1);
    if (empty != ids.end())
        *empty = id;
    else if (static_cast<int>(ids.size()) < ItemClass::kMaxVisibleTo)
        ids.push_back(id);
}

// Empties every entry of id; the list keeps its length.
void RemoveEntry(std::vector<int>& ids, int id)
{
    std::replace(ids.begin(), ids.end(), id, -1);
}

// Changes the zone's list (sent and announced) and, for "NONE & Shuffle",
// shuffles the zone.
void ChangeVisibility(int owner, int zone, const std::vector<int>& next, int choice)
{
    if (Game().FindNamedZone(owner, zone) == nullptr)
        return;
    ChangeZoneVisibility(Game(), {.actorId = YourId(),
                                  .owner = owner,
                                  .zone = zone,
                                  .count = static_cast<int>(next.size()),
                                  .ids = next.data(),
                                  .actingSeat = true});
    if (choice == kChoiceNoneAndShuffle)
        ShuffleZone(owner, zone, true);
}

// Adds (ALL) or removes (NONE) playerId on the zone's current list.
void ChangeVisibilityOf(int owner, int zone, int playerId, int choice)
{
    const ItemClass* found = Game().FindNamedZone(owner, zone);
    if (found == nullptr)
        return;
    std::vector<int> next = EntriesOf(*found);
    if (choice == kChoiceAll)
        AddUniqueId(next, playerId);
    else
        RemoveEntry(next, playerId);
    ChangeVisibility(owner, zone, next, choice);
}

// The clicked zone for a seat's branch: a shared zone for the shared zone menu.
bool GetClickedZoneForSeat(bool shared, int& owner, int& zone)
{
    return !GetClickedZone(owner, zone) && (!shared || owner == kSharedOwner);
}

void SetZoneVisibilityForSeat(bool shared, int seat, int choice)
{
    int owner = -1, zone = -1;
    const int player = Game().GetSeatPlayerId(seat);
    if (!GetClickedZoneForSeat(shared, owner, zone) || !IsListed(player))
        return;
    ChangeVisibilityOf(owner, zone, player, choice);
}

// The reveal goes into the revealer's own slot, as every reveal does: the other seats take a slot
// for the reveal of the player in that seat only.
void RevealZoneCardsToSeat(bool shared, int seat, int count, bool top)
{
    int owner = -1, zone = -1;
    const int player = Game().GetSeatPlayerId(seat);
    const int slot = GetYourSeat();
    if (!GetClickedZoneForSeat(shared, owner, zone) || !IsListed(player) || !IsValidRevealSlot(slot))
        return;
    const ItemClass* found = Game().FindNamedZone(owner, zone);
    if (found == nullptr)
        return;
    int viewers[ItemClass::kMaxVisibleTo] = {};
    int numViewers = found->GetVisibleToList(viewers);
    if (std::find(viewers, viewers + numViewers, player) == viewers + numViewers &&
        numViewers < ItemClass::kMaxVisibleTo)
        viewers[numViewers++] = player;
    RevealZoneCardsTo(slot, owner, zone, numViewers, viewers, top, count);
}

void RevealClickedZoneTo(bool toOwner, bool toOthers, bool top, int count)
{
    int owner = -1, zone = -1;
    if (GetClickedZone(owner, zone))
        return;
    RevealZoneCards(GetYourSeat(), owner, zone, toOwner, toOthers, top, count);
}

// ---- The callback families ----

template <int Seat, bool Shared>
void SeatVisibility(int choice)
{
    SetZoneVisibilityForSeat(Shared, Seat, choice);
}

template <int Seat, bool Shared, bool Top>
void SeatReveal(int count)
{
    RevealZoneCardsToSeat(Shared, Seat, count, Top);
}

template <bool Top>
void RevealAll(int count)
{
    RevealClickedZone(Top, count);
}

template <bool Top>
void RevealOwner(int count)
{
    RevealClickedZoneToOwner(Top, count);
}

template <bool Top>
void RevealOthers(int count)
{
    RevealClickedZoneToOthers(Top, count);
}

// One audience's three callbacks: its visibility setter and its reveals from the top and bottom.
struct Audience
{
    MenuPopCallback visibility;
    MenuPopCallback revealTop;
    MenuPopCallback revealBottom;
};

template <bool Shared, size_t... Seat>
constexpr std::array<Audience, sizeof...(Seat)> MakeSeatAudiences(std::index_sequence<Seat...>)
{
    return {Audience{&SeatVisibility<static_cast<int>(Seat), Shared>, &SeatReveal<static_cast<int>(Seat), Shared, true>,
                     &SeatReveal<static_cast<int>(Seat), Shared, false>}...};
}

constexpr auto kPlayerZoneSeats = MakeSeatAudiences<false>(std::make_index_sequence<kNumSeats>());
constexpr auto kSharedZoneSeats = MakeSeatAudiences<true>(std::make_index_sequence<kNumSeats>());

// ---- Building ----

int BuildRevealCountMenu(MenuPopCallback callback)
{
    const int menu = CreatePopupMenu(callback);
    for (int n = 1; n <= kMaxRevealCount; ++n)
        AddPopupMenuEntry(std::to_string(n).c_str(), n);
    return menu;
}

int BuildAudienceMenuOf(const Audience& audience)
{
    return BuildAudienceMenu(audience.visibility, audience.revealTop, audience.revealBottom);
}

// "Player0" to "Player9", each opening the branch of its seat.
int BuildRevealToSeatMenu(const std::array<Audience, kNumSeats>& seats)
{
    int branches[kNumSeats];
    for (int seat = 0; seat < kNumSeats; ++seat)
        branches[seat] = BuildAudienceMenuOf(seats[static_cast<size_t>(seat)]);
    const int menu = CreatePopupMenu(nullptr);
    for (int seat = 0; seat < kNumSeats; ++seat)
        AddPopupSubmenuEntry(("Player" + std::to_string(seat)).c_str(), branches[seat]);
    return menu;
}

// The seat whose branch the submenu number is (found by its setter); -1 none.
int SeatOfBranch(int menu, const std::array<Audience, kNumSeats>& seats)
{
    const PopupMenu* branch = FindPopupMenu(menu);
    for (int seat = 0; branch != nullptr && seat < kNumSeats; ++seat)
        if (branch->callback == seats[static_cast<size_t>(seat)].visibility)
            return seat;
    return -1;
}

// Shows one entry per seated non-spectator, in seat order, named after him and opening his
// seat's branch; the other seats' branches follow, hidden, so every branch keeps an entry.
void LabelRevealToMenu(int menuNumber, const std::array<Audience, kNumSeats>& seats)
{
    PopupMenu* menu = FindPopupMenu(menuNumber);
    if (menu == nullptr || ShownPopupRows(*menu) == 0)
        return;
    std::vector<PopupMenuEntry>& entries = menu->entries;
    const auto entryAt = [&entries](int i) {
        return i < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(i)] : nullptr;
    };
    int bySeat[kNumSeats];
    std::fill(bySeat, bySeat + kNumSeats, -1);
    for (int i = 0; i < kNumSeats; ++i) {
        const PopupMenuEntry* entry = entryAt(i);
        const int seat = entry != nullptr ? SeatOfBranch(entry->value, seats) : -1;
        if (seat >= 0)
            bySeat[seat] = entry->value;
    }
    const GameClass& game = Game();
    const PlayerRecordClass& players = game.GetPlayerList();
    std::vector<int> order;
    std::vector<std::string> names;
    for (int seat = 0; seat < game.GetNumSeats() && seat < kNumSeats; ++seat) {
        const PlayerClass* player = players.GetEntry(players.FindIndexById(game.GetSeatPlayerId(seat)));
        if (player != nullptr && TakesPart(*player)) {
            order.push_back(seat);
            names.push_back(player->GetName());
        }
    }
    for (int seat = 0; seat < kNumSeats; ++seat)
        if (std::find(order.begin(), order.end(), seat) == order.end())
            order.push_back(seat);
    for (int i = 0; i < kNumSeats; ++i) {
        PopupMenuEntry* entry = entryAt(i);
        const int seat = order[static_cast<size_t>(i)];
        if (entry == nullptr || bySeat[seat] < 0)
            continue;
        entry->label =
            i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : "Player" + std::to_string(seat);
        entry->value = bySeat[seat];
    }
    menu->rowLimit = CountPlayersWhere(players, TakesPart);
    gTableHooks.ShowPopupMenu(*menu);
}

}  // namespace

int BuildAudienceMenu(MenuPopCallback visibility, MenuPopCallback revealTop, MenuPopCallback revealBottom)
{
    const int top = BuildRevealCountMenu(revealTop);
    const int bottom = BuildRevealCountMenu(revealBottom);
    const int menu = CreatePopupMenu(visibility);
    AddPopupMenuEntry("ALL", 1);
    AddPopupMenuEntry("NONE", 2);
    AddPopupMenuEntry("NONE & Shuffle", 3);
    AddPopupSubmenuEntry("Top", top);
    AddPopupSubmenuEntry("Bottom", bottom);
    return menu;
}

RevealMenus BuildRevealMenus(bool playerZone)
{
    RevealMenus menus;
    menus.all = BuildAudienceMenuOf({&SetClickedZoneVisibilityForAll, &RevealAll<true>, &RevealAll<false>});
    if (playerZone) {
        menus.owner = BuildAudienceMenuOf({&SetClickedZoneVisibilityForOwner, &RevealOwner<true>, &RevealOwner<false>});
        menus.others =
            BuildAudienceMenuOf({&SetClickedZoneVisibilityForOthers, &RevealOthers<true>, &RevealOthers<false>});
    }
    menus.toSeat = BuildRevealToSeatMenu(playerZone ? kPlayerZoneSeats : kSharedZoneSeats);
    return menus;
}

void LabelPlayerZoneRevealToMenu()
{
    LabelRevealToMenu(gState->GetPlayerZoneRevealToMenu(), kPlayerZoneSeats);
}

void LabelSharedZoneRevealToMenu()
{
    LabelRevealToMenu(gState->GetSharedZoneRevealToMenu(), kSharedZoneSeats);
}

void SetClickedZoneVisibilityForAll(int choice)
{
    int owner = -1, zone = -1;
    if (GetClickedZone(owner, zone))
        return;
    ChangeVisibility(owner, zone,
                     choice == kChoiceAll ? PlayerIdsWhere(Game().GetPlayerList(), CountsAsViewer) : std::vector<int>{},
                     choice);
}

void SetClickedZoneVisibilityForOwner(int choice)
{
    int owner = -1, zone = -1;
    if (GetClickedZone(owner, zone))
        return;
    ChangeVisibilityOf(owner, zone, owner, choice);
}

void SetClickedZoneVisibilityForOthers(int choice)
{
    int owner = -1, zone = -1;
    if (GetClickedZone(owner, zone))
        return;
    const ItemClass* found = Game().FindNamedZone(owner, zone);
    if (found == nullptr)
        return;
    const bool ownerSees = owner != kSharedOwner && found->GetIsVisibleToOwner();
    std::vector<int> next =
        choice == kChoiceAll ? PlayerIdsWhere(Game().GetPlayerList(), CountsAsViewer, owner) : std::vector<int>{};
    if (ownerSees)
        next.push_back(owner);
    ChangeVisibility(owner, zone, next, choice);
}

void SetPlayerZoneVisibilityForSeat(int seat, int choice)
{
    SetZoneVisibilityForSeat(false, seat, choice);
}

void SetSharedZoneVisibilityForSeat(int seat, int choice)
{
    SetZoneVisibilityForSeat(true, seat, choice);
}

void RevealClickedZone(bool top, int count)
{
    RevealClickedZoneTo(true, true, top, count);
}

void RevealClickedZoneToOwner(bool top, int count)
{
    RevealClickedZoneTo(true, false, top, count);
}

void RevealClickedZoneToOthers(bool top, int count)
{
    RevealClickedZoneTo(false, true, top, count);
}

void RevealPlayerZoneCardsToSeat(int seat, int count, bool top)
{
    RevealZoneCardsToSeat(false, seat, count, top);
}

void RevealSharedZoneCardsToSeat(int seat, int count, bool top)
{
    RevealZoneCardsToSeat(true, seat, count, top);
}
