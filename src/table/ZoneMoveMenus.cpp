// The zone menus' trees and their branches that move or shuffle the clicked zone's cards: each
// move puts the cards into the local player's zone through the same action as a drop on a zone
// tab, so every seat writes the same lines.
#include "table/ZoneMenus.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/SharedDeck.h"
#include "game/TableMessages.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/PopupMenus.h"
#include "table/Shuffles.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// The longest count in both the "Move" and the "Discard X at Random" menus; the family size below
// and the local arrays of the builders are derived from it, so they change together.
constexpr int kMaxMoveCount = 20;
constexpr int kDiscardZoneIndex = 2;
// One "Move" family: 3 ends x 20 counts x (to top, to bottom).
constexpr int kMovesPerEnd = kMaxMoveCount * 2;
// 3 x 40 = 120 callbacks for each menu kind.
constexpr int kMoveFamilySize = 3 * kMovesPerEnd;

// Member k of a "Move" family: end k / 40, count (k % 40) / 2 + 1, to the top for even k.
template <int K, bool Shared>
void MoveFamilyMember(int zone)
{
    // A menu callback receives only the chosen entry's value, here the destination zone, so end,
    // count and side are compiled into the function itself. For K = 85: 85 / 40 = 2 (random), 85 %
    // 40 = 5, count 5 / 2 + 1 = 3, and odd means to the bottom.
    MoveClickedZoneCards(K / kMovesPerEnd, (K % kMovesPerEnd) / 2 + 1, K % 2 == 0, zone, Shared);
}

template <bool Shared, size_t... K>
constexpr std::array<MenuPopCallback, sizeof...(K)> MakeMoveFamily(std::index_sequence<K...>)
{
    // The pack expands in ascending order, so the array index equals K; BuildMoveBranches and
    // BuildMoveCountMenu find members by that arithmetic.
    return {&MoveFamilyMember<static_cast<int>(K), Shared>...};
}

constexpr auto kPlayerMoves = MakeMoveFamily<false>(std::make_index_sequence<kMoveFamilySize>());
constexpr auto kSharedMoves = MakeMoveFamily<true>(std::make_index_sequence<kMoveFamilySize>());

template <bool Top, bool Shared>
void MoveAllFamilyMember(int zone)
{
    MoveAllClickedZoneCards(Top, zone, Shared);
}

// The clicked zone of a zone menu: false when there is none, or it is not of the menu's kind.
bool GetClickedZoneOfMenu(bool shared, int& owner, int& zone)
{
    // GetClickedZone returns true for failure, hence the negation. When only the kind is wrong,
    // owner and zone stay filled in although the result is false.
    return !GetClickedZone(owner, zone) && shared == (owner == kSharedOwner);
}

// ---- Building ----

void AddNumberEntries(int first, int last, int valueOffset)
{
    for (int n = first; n <= last; ++n)
        AddPopupMenuEntry(std::to_string(n).c_str(), n + valueOffset);
}

// The count menu of one "Move" branch: "1" to "20", each opening "to Top of" and "to Bottom of",
// each opening a zone list bound to the family member of that count and end. members holds the
// branch's 40 members, count first, to the top before to the bottom.
int BuildMoveCountMenu(const MenuPopCallback* members)
{
    // All 40 zone lists are created before the menus that open them: the entry calls name no menu,
    // so a menu's entries must be added before another menu is created.
    int lists[kMovesPerEnd];
    for (int k = 0; k < kMovesPerEnd; ++k)
        lists[k] = BuildGameZoneListMenu(members[k]);
    int ends[kMaxMoveCount];
    for (int n = 0; n < kMaxMoveCount; ++n) {
        ends[n] = CreatePopupMenu(nullptr);
        // Even members go to the top and odd ones to the bottom: for "5", n is 4 and the lists are
        // 8 and 9, both with count 8 / 2 + 1 = 9 / 2 + 1 = 5.
        AddPopupSubmenuEntry("to Top of", lists[2 * n]);
        AddPopupSubmenuEntry("to Bottom of", lists[2 * n + 1]);
    }
    const int menu = CreatePopupMenu(nullptr);
    for (int n = 0; n < kMaxMoveCount; ++n)
        AddPopupSubmenuEntry(std::to_string(n + 1).c_str(), ends[n]);
    return menu;
}

// "Move all to" and "Move" of one zone menu; their numbers.
struct MoveBranches
{
    int moveAll = -1;
    int move = -1;
};

MoveBranches BuildMoveBranches(bool shared)
{
    const int allTop =
        BuildGameZoneListMenu(shared ? &MoveAllFamilyMember<true, true> : &MoveAllFamilyMember<true, false>);
    const int allBottom =
        BuildGameZoneListMenu(shared ? &MoveAllFamilyMember<false, true> : &MoveAllFamilyMember<false, false>);
    MoveBranches branches;
    branches.moveAll = CreatePopupMenu(nullptr);
    AddPopupSubmenuEntry("Top of", allTop);
    AddPopupSubmenuEntry("Bottom of", allBottom);
    const MenuPopCallback* family = shared ? kSharedMoves.data() : kPlayerMoves.data();
    int counts[3];
    // Each end owns a run of 40 members, starting at 0, 40 and 80, in the order of the ZoneMoveEnd
    // values.
    for (int end = 0; end < 3; ++end)
        counts[end] = BuildMoveCountMenu(family + end * kMovesPerEnd);
    branches.move = CreatePopupMenu(nullptr);
    AddPopupSubmenuEntry("Top", counts[kMoveFromTop]);
    AddPopupSubmenuEntry("Bottom", counts[kMoveFromBottom]);
    AddPopupSubmenuEntry("Random", counts[kMoveFromRandom]);
    return branches;
}

}  // namespace

int BuildGameZoneListMenu(MenuPopCallback callback)
{
    const int menu = CreatePopupMenu(callback);
    const PluginClass& plugin = *gState->GetPlugin();
    for (int z = 0; z < plugin.GetNumGameZones(); ++z) {
        // A zone without a name still gets an entry, so every valid index stays selectable.
        const char* name = plugin.GetGameZoneName(z);
        AddPopupMenuEntry(name != nullptr ? name : "", z);
    }
    return menu;
}

int BuildDiscardCountMenu(MenuPopCallback callback)
{
    const int menu = CreatePopupMenu(callback);
    // The offset makes "1" carry 0 and "20" carry 19; DiscardAtRandomFromMenu adds the one back.
    AddNumberEntries(1, kMaxMoveCount, -1);
    return menu;
}

// Works on a list of ids and leaves the zone untouched. From the bottom of 11, 12, 13 a count of 2
// gives 13, then 12.
std::vector<int> ChooseCards(const ItemClass& zone, int end, int count)
{
    std::vector<int> left;
    for (int i = 0; i < zone.GetNumEntries(); ++i)
        left.push_back(zone.GetChildGameId(i));
    std::vector<int> chosen;
    // Asking for more than the zone holds takes what is there: 20 from a zone of 7 gives 7. A
    // count of 0 or less gives none. It also keeps the list non-empty at each draw, so last is
    // never below 0.
    const int n = std::min(count, static_cast<int>(left.size()));
    for (int k = 0; k < n; ++k) {
        const int last = static_cast<int>(left.size()) - 1;
        const int at = end == kMoveFromTop ? 0 : end == kMoveFromBottom ? last : RandomInRange(0, last);
        chosen.push_back(left[static_cast<size_t>(at)]);
        left.erase(left.begin() + at);
    }
    return chosen;
}

void MoveCardsToYourZone(int owner, int zone, const std::vector<int>& ids, bool top, int destZone, int moveFlag)
{
    GameClass& game = Game();
    const int you = YourId();
    ItemClass* source = game.FindNamedZone(owner, zone);
    // These checks come before the deck is created, so a refused move leaves the decks as they
    // were.
    if (source == nullptr || ids.empty() || game.GetPlayerList().FindIndexById(you) < 0 ||
        !gState->GetPlugin()->IsValidGameZoneIndex(destZone))
        return;
    // The local player may be listed without having a deck yet; one is added first so that the
    // destination can be looked up.
    if (game.GetAllDecks().FindDeckByOwner(you) < 0)
        game.GetAllDecks().AddCompleteDeck(you);
    if (game.GetAllDecks().FindZone(you, destZone) == nullptr)
        return;
    ItemRecordClass cards;
    for (int id : ids) {
        // Looked up by id rather than by a remembered position; an id no longer in the zone is
        // skipped.
        const int at = source->FindChildByGameId(id);
        if (at >= 0)
            cards.Add(source->ChildAt(at));
    }
    ZonePut put;
    put.moverId = you;
    put.sourceOwner = owner;
    put.sourceZone = zone;
    put.destOwner = you;
    put.destZone = destZone;
    // The bottom travels as -1, so every seat appends at its own bottom.
    put.destPosition = top ? 0 : -1;
    // The callers in this file pass 1 for a random move and 0 for the others.
    put.moveFlag = moveFlag;
    put.actingSeat = true;
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        ItemClass& card = cards.At(i);
        card.SetKind(ItemClass::kKindCard);
        card.SetIsSelected(false);
        PrepareCardForTable(card);
    }
    PutZoneCardsOneByOneAndSend(game, put, cards);
}

bool GetClickedZone(int& owner, int& zone)
{
    // Both outputs are written before they are checked, so the failure path has to reset them to
    // -1.
    owner = gState->GetClickedZoneOwner();
    zone = gState->GetClickedZoneIndex();
    const GameClass& game = Game();
    // The shared owner is tested first because its zone index counts shared decks, whereas a
    // player's counts the plug-in's game zones and also needs the player to be listed.
    const bool valid = owner == kSharedOwner ? zone >= 0 && zone < gState->GetGame().GetSharedDecks().GetNumEntries()
                                             : owner >= 0 && game.GetPlayerList().FindIndexById(owner) >= 0 &&
                                                   gState->GetPlugin()->IsValidGameZoneIndex(zone);
    if (valid)
        return false;
    owner = -1;
    zone = -1;
    return true;
}

// Picks the ids first, then hands them to MoveCardsToYourZone. With no matching clicked zone it
// returns without a redraw; otherwise it asks for one even if no card moved.
void MoveClickedZoneCards(int end, int count, bool top, int destZone, bool shared)
{
    int owner = -1, zone = -1;
    if (!GetClickedZoneOfMenu(shared, owner, zone))
        return;
    const ItemClass* source = Game().FindNamedZone(owner, zone);
    if (source != nullptr)
        MoveCardsToYourZone(owner, zone, ChooseCards(*source, end, count), top, destZone,
                            end == kMoveFromRandom ? 1 : 0);
    SetNeedsRedraw();
}

// Taking from the top with the zone's own size as the count yields every card in order.
void MoveAllClickedZoneCards(bool top, int destZone, bool shared)
{
    int owner = -1, zone = -1;
    if (!GetClickedZoneOfMenu(shared, owner, zone))
        return;
    const ItemClass* source = Game().FindNamedZone(owner, zone);
    if (source != nullptr)
        MoveCardsToYourZone(owner, zone, ChooseCards(*source, kMoveFromTop, source->GetNumEntries()), top, destZone, 0);
    SetNeedsRedraw();
}

void DiscardAtRandomFromMenu(int value)
{
    // A legacy override does the whole discard itself, but only after the clicked zone is checked
    // here; without one, the discard is an ordinary random move to the top of zone 2.
    const auto discard = GetTableLegacyOverrides().discardAtRandom;
    if (discard == nullptr) {
        MoveClickedZoneCards(kMoveFromRandom, value + 1, true, kDiscardZoneIndex, false);
        return;
    }
    int owner = -1, zone = -1;
    if (!GetClickedZoneOfMenu(false, owner, zone))
        return;
    discard(owner, zone, value + 1);
    SetNeedsRedraw();
}

void ShuffleClickedZoneFromMenu(int value)
{
    // The selection is cleared before any check, so it goes even when nothing is shuffled.
    if (TableViewportClass* table = GetTableView())
        table->DeselectAll();
    int owner = -1, zone = -1;
    // Both zone menus use this callback, so the zone's kind is not compared.
    if (!GetClickedZone(owner, zone) && value == 0)
        ShuffleZone(owner, zone, true);
}

void ShuffleYourZoneFromMenu(int zone)
{
    ShuffleZone(YourId(), zone, true);
}

void BuildPlayerZoneMenu()
{
    // The override replaces the entire build, including the registration of the menu and its
    // "Reveal to" submenu at the end.
    if (const auto build = GetTableLegacyOverrides().buildZoneMenus) {
        build();
        return;
    }
    // Submenus come first, since their numbers are needed for the entries below and creating them
    // later would interrupt this menu's entries.
    const int discard = BuildDiscardCountMenu(&DiscardAtRandomFromMenu);
    const RevealMenus reveals = BuildRevealMenus(true);
    const MoveBranches moves = BuildMoveBranches(false);
    const int menu = CreatePopupMenu(&ShuffleClickedZoneFromMenu);
    AddPopupMenuEntry("Shuffle", 0);
    AddPopupSubmenuEntry("Discard X at Random", discard);
    AddPopupSubmenuEntry("Reveal to All", reveals.all);
    AddPopupSubmenuEntry("Reveal to Owner", reveals.owner);
    AddPopupSubmenuEntry("Reveal to Others", reveals.others);
    AddPopupSubmenuEntry("Reveal to", reveals.toSeat);
    AddPopupSubmenuEntry("Move all to", moves.moveAll);
    AddPopupSubmenuEntry("Move", moves.move);
    SetPopupMenuForKind(kPopupPlayerZone, menu);
    gState->SetPlayerZoneRevealToMenu(reveals.toSeat);
}

void BuildSharedZoneMenu()
{
    // Without shared zones nothing is built or registered for this menu kind.
    if (!GetEditionTraits().hasSharedZones)
        return;
    const RevealMenus reveals = BuildRevealMenus(false);
    const MoveBranches moves = BuildMoveBranches(true);
    const int menu = CreatePopupMenu(&ShuffleClickedZoneFromMenu);
    AddPopupMenuEntry("Shuffle", 0);
    AddPopupSubmenuEntry("Reveal to All", reveals.all);
    AddPopupSubmenuEntry("Reveal to", reveals.toSeat);
    AddPopupSubmenuEntry("Move all to", moves.moveAll);
    AddPopupSubmenuEntry("Move", moves.move);
    SetPopupMenuForKind(kPopupSharedZone, menu);
    // Stored apart from the player zone menu's number, because each menu has its own "Reveal to"
    // submenu to fit to the players.
    gState->SetSharedZoneRevealToMenu(reveals.toSeat);
}
