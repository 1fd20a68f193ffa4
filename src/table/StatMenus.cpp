// The seat menus (kinds 11 to 20), one per seat: setting, raising and lowering each player
// statistic of the player in the seat by 0 to 30, the seated player's profile, loading a recent
// deck into him, adding and removing seats and vacating the seat.
#include "table/TableMenus.h"

#include "core/RecentList.h"
#include "core/State.h"
#include "game/GameShortcuts.h"
#include "game/Seats.h"
#include "plugin/Plugin.h"
#include "table/PopupMenus.h"
#include "table/Statistics.h"
#include "table/TableHooks.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

constexpr int kSeats = PopupState::kNumSeats;
constexpr int kMaxStats = 10;
constexpr int kMaxStatNumber = 30;

enum SeatEntry : int {
    kEditProfile = 0,
    kAddSeat = 1,
    kRemoveSeat = 2,
    kVacateSeat = 3,
};

// The player statistic j of the player in seat, changed by op with number; held to the int range.
void ChangeSeatStat(int seat, int j, int number, int op)
{
    GameClass& game = Game();
    if (game.GetYourPlayerIndex() < 0 || seat < 0)
        return;
    const PlayerClass* player = game.GetPlayerList().GetEntry(game.GetPlayerIndexFromId(game.GetSeatPlayerId(seat)));
    if (player == nullptr)
        return;
    SetPlayerStatValue(YourId(), player->GetId(), j, ApplyStatOperation(player->GetStat(j), number, op));
}

// The one-argument callbacks of the menus, one member per seat (and statistic).
template <int Seat>
void SeatMenuFunction(int value)
{
    SeatMenuAction(Seat, value);
}

template <int Seat>
void RecentDeckMenuFunction(int index)
{
    gTableHooks.LoadRecentDeckForSeat(Seat, index);
}

using Callbacks = std::array<MenuPopCallback, kSeats>;
using StatCallbacks = std::array<MenuPopCallback, kSeats * kMaxStats>;

template <size_t... S>
constexpr Callbacks SeatCallbacks(std::index_sequence<S...>)
{
    return {SeatMenuFunction<static_cast<int>(S)>...};
}

template <size_t... S>
constexpr Callbacks RecentDeckCallbacks(std::index_sequence<S...>)
{
    return {RecentDeckMenuFunction<static_cast<int>(S)>...};
}

// The number menus' families: each member passes its seat, its statistic and the number on.
template <int Seat, int Stat>
struct SetFamily
{
    static void Call(int number) { SetPlayerStatFromMenu(Seat, Stat, number); }
};
template <int Seat, int Stat>
struct AddFamily
{
    static void Call(int number) { AddToPlayerStatFromMenu(Seat, Stat, number); }
};
template <int Seat, int Stat>
struct SubtractFamily
{
    static void Call(int number) { SubtractFromPlayerStatFromMenu(Seat, Stat, number); }
};

// Member seat * 10 + statistic of a family.
template <template <int, int> class Family, size_t... I>
constexpr StatCallbacks FamilyCallbacks(std::index_sequence<I...>)
{
    return {&Family<static_cast<int>(I) / kMaxStats, static_cast<int>(I) % kMaxStats>::Call...};
}

constexpr Callbacks kSeatCallbacks = SeatCallbacks(std::make_index_sequence<kSeats>());
constexpr Callbacks kRecentDeckCallbacks = RecentDeckCallbacks(std::make_index_sequence<kSeats>());
constexpr StatCallbacks kSetCallbacks = FamilyCallbacks<SetFamily>(std::make_index_sequence<kSeats * kMaxStats>());
constexpr StatCallbacks kAddCallbacks = FamilyCallbacks<AddFamily>(std::make_index_sequence<kSeats * kMaxStats>());
constexpr StatCallbacks kSubtractCallbacks =
    FamilyCallbacks<SubtractFamily>(std::make_index_sequence<kSeats * kMaxStats>());

// Adds one entry per recent deck to the menu created last: name i with value i.
void AddRecentDeckEntries()
{
    const RecentList& recent = gState->GetRecentDecks();
    for (int i = 0; i < recent.GetCount(); ++i)
        AddPopupMenuEntry(recent.Get(i), i);
}

// A menu of the numbers 0 to 30 with callback; its number.
int CreateNumberMenu(MenuPopCallback callback)
{
    const int menu = CreatePopupMenu(callback);
    for (int n = 0; n <= kMaxStatNumber; ++n)
        AddPopupMenuEntry(std::to_string(n).c_str(), n);
    return menu;
}

}  // namespace

void BuildStatMenus()
{
    PopupState& popups = gState->GetPopupState();
    for (int s = 0; s < kSeats; ++s) {
        popups.recentDeckMenuBySeat[s] = CreatePopupMenu(kRecentDeckCallbacks[s]);
        AddRecentDeckEntries();
    }
    const PluginClass& plugin = *gState->GetPlugin();
    const int stats = std::min(plugin.GetNumPlayerStats(), kMaxStats);
    // The set, add and subtract menus of seat s and statistic j.
    int numberMenus[kSeats][kMaxStats][3] = {};
    for (int s = 0; s < kSeats; ++s)
        for (int j = 0; j < stats; ++j) {
            const int member = s * kMaxStats + j;
            numberMenus[s][j][0] = CreateNumberMenu(kSetCallbacks[member]);
            numberMenus[s][j][1] = CreateNumberMenu(kAddCallbacks[member]);
            numberMenus[s][j][2] = CreateNumberMenu(kSubtractCallbacks[member]);
        }
    for (int s = 0; s < kSeats; ++s) {
        SetPopupMenuForKind(kPopupFirstSeat + s, CreatePopupMenu(kSeatCallbacks[s]));
        for (int j = 0; j < stats; ++j) {
            const std::string name = plugin.GetPlayerStatName(j);
            AddPopupSubmenuEntry((name + ": Set to X").c_str(), numberMenus[s][j][0]);
            AddPopupSubmenuEntry((name + ": Add X").c_str(), numberMenus[s][j][1]);
            AddPopupSubmenuEntry((name + ": Subtract X").c_str(), numberMenus[s][j][2]);
        }
        AddPopupMenuEntry("Edit Profile...", kEditProfile);
        AddPopupSubmenuEntry("Load Recent Deck", popups.recentDeckMenuBySeat[s]);
        AddPopupMenuEntry("Add a seat", kAddSeat);
        AddPopupMenuEntry("Remove a seat", kRemoveSeat);
        AddPopupMenuEntry("Vacate seat", kVacateSeat);
    }
}

void RefreshRecentDeckMenus()
{
    const RecentList& recent = gState->GetRecentDecks();
    for (int s = 0; s < kSeats; ++s) {
        PopupMenu* menu = FindPopupMenu(gState->GetPopupState().recentDeckMenuBySeat[s]);
        if (menu == nullptr)
            continue;
        menu->entries.clear();
        for (int i = 0; i < recent.GetCount(); ++i)
            menu->entries.push_back({recent.Get(i), i, kMenuPopCommand});
        gTableHooks.ShowPopupMenu(*menu);
    }
}

void SetPlayerStatFromMenu(int seat, int j, int number)
{
    ChangeSeatStat(seat, j, number, kStatSet);
}

void AddToPlayerStatFromMenu(int seat, int j, int number)
{
    ChangeSeatStat(seat, j, number, kStatAdd);
}

void SubtractFromPlayerStatFromMenu(int seat, int j, int number)
{
    ChangeSeatStat(seat, j, number, kStatSubtract);
}

void SeatMenuAction(int seat, int value)
{
    if (seat < 0)
        return;
    switch (value) {
    case kEditProfile:
        gTableHooks.ShowSeatPlayerProfile(seat);
        break;
    case kAddSeat:
        AddSeat();
        break;
    case kRemoveSeat:
        RemoveSeat();
        break;
    case kVacateSeat:
        StandUpFromSeat(Game().GetSeatPlayerId(seat));
        break;
    default:
        break;
    }
}
