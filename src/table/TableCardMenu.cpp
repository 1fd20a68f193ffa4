// The table card menu (kind 2): the plug-in's card functions, "Peek at Card", "Add/Change
// Vector", sending the selected cards to the top or the bottom of a zone of their owners, and
// setting a counter colour to a number. Every entry acts on the card that was right-clicked.
#include "table/TableMenus.h"

#include "core/CardChanges.h"
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/GameShortcuts.h"
#include "game/TableCardChanges.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/PluginFunctionActions.h"
#include "table/PopupMenus.h"
#include "table/TableMarkings.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/draw/Redraw.h"

#include <array>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kNumCounterColours = 9;
constexpr int kMaxCounterNumber = 30;

// The table's index of the right-clicked card; -1 when it has left the table (or there is no
// table view).
int FindMenuCard()
{
    const TableViewportClass* table = GetTableView();
    return table == nullptr ? -1 : GetTableCards().FindByGameId(table->GetMenuCardId());
}

// The right-clicked card (table index) becomes the only selected card unless it is selected.
void SelectMenuCard(int index)
{
    ItemRecordClass& cards = GetTableCards();
    if (cards.At(index).GetIsSelected())
        return;
    if (TableViewportClass* table = GetTableView())
        table->DeselectAll();
    cards.DeselectAll();
    cards.At(index).SetIsSelected(true);
}

// The index of the card function that holds the kind slot of kind; -1 none.
int FunctionOfKind(const PluginClass& plugin, int kind)
{
    const int i = plugin.GetCardFunctionKindSlot(kind);
    return i < plugin.GetNumCardFunctions() ? i : -1;
}

// The card-function index of colour's add / remove counter function; -1 none.
int AddCounterFunction(const PluginClass& plugin, int colour)
{
    return FunctionOfKind(plugin, AddCounterChange(colour));
}
int RemoveCounterFunction(const PluginClass& plugin, int colour)
{
    return FunctionOfKind(plugin, RemoveCounterChange(colour));
}

// "Set " + the add function's label without a final "+1" + " to X".
std::string CounterMenuLabel(const PluginClass& plugin, int colour)
{
    const int add = AddCounterFunction(plugin, colour);
    std::string label = add >= 0 ? plugin.GetCardFunctionLabel(add) : "";
    if (label.size() >= 2 && label.compare(label.size() - 2, 2, "+1") == 0)
        label.erase(label.size() - 2);
    return "Set " + label + " to X";
}

// Counter colour of the selection becomes number; the right-clicked card is made the selection
// first, as for every entry, since the pointer now rests on the menu and not on that card.
template <int Colour>
void SetTableCardCounterFunction(int number)
{
    TableViewportClass* table = GetTableView();
    const int index = FindMenuCard();
    if (table == nullptr || index < 0)
        return;
    SelectMenuCard(index);
    table->SetCounterOnSelection(number, Colour);
}

template <size_t... I>
constexpr std::array<MenuPopCallback, sizeof...(I)> CounterCallbacks(std::index_sequence<I...>)
{
    return {SetTableCardCounterFunction<static_cast<int>(I) + 1>...};
}

// The counter menus' callbacks, colour c at c - 1.
constexpr std::array<MenuPopCallback, kNumCounterColours> kSetCounterCallbacks =
    CounterCallbacks(std::make_index_sequence<kNumCounterColours>());

void SendTableCardsToTopFunction(int zone)
{
    MoveSelectedTableCardsToZone(zone, true);
}

void SendTableCardsToBottomFunction(int zone)
{
    MoveSelectedTableCardsToZone(zone, false);
}

// Every selected table card is peeked at, marked and sent as one peek; then no table
// card is selected.
void PeekAtSelection()
{
    ItemRecordClass& cards = GetTableCards();
    const int now = static_cast<int>(std::time(nullptr));
    ItemRecordClass peeked;
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const ItemClass& card = cards.At(i);
        if (!card.GetIsSelected())
            continue;
        PeekAtTableCard(card);
        ItemClass copy;
        copy.CopyFrom(card);
        PrepareCardForTable(copy);
        peeked.Add(copy);
    }
    PeekAtTableCardsAndSend(Game(), peeked, now);
    if (TableViewportClass* table = GetTableView())
        table->DeselectAll();
    cards.DeselectAll();
}

}  // namespace

void BuildTableCardMenu()
{
    const PluginClass& plugin = *gState->GetPlugin();
    const int topMenu = CreatePopupMenu(SendTableCardsToTopFunction);
    for (int z = 0; z < plugin.GetNumGameZones(); ++z)
        AddPopupMenuEntry(plugin.GetGameZoneName(z), z);
    const int bottomMenu = CreatePopupMenu(SendTableCardsToBottomFunction);
    for (int z = 0; z < plugin.GetNumGameZones(); ++z)
        AddPopupMenuEntry(plugin.GetGameZoneName(z), z);
    int counterMenus[kNumCounterColours + 1] = {};
    for (int colour = 1; colour <= kNumCounterColours; ++colour) {
        if (RemoveCounterFunction(plugin, colour) < 0)
            continue;
        counterMenus[colour] = CreatePopupMenu(kSetCounterCallbacks[colour - 1]);
        for (int n = 0; n <= kMaxCounterNumber; ++n)
            AddPopupMenuEntry(std::to_string(n).c_str(), n);
    }

    SetPopupMenuForKind(kPopupTableCard, CreatePopupMenu(TableCardMenuChoice));
    const int n = plugin.GetNumCardFunctions();
    for (int i = 0; i < n; ++i)
        AddPopupMenuEntry(plugin.GetCardFunctionLabel(i), i);
    AddPopupMenuEntry("Peek at Card", n);
    // The legacy program's cards have no arrows.
    if (GetEditionTraits().hasCardArrows)
        AddPopupMenuEntry("Add/Change Vector", n + 1);
    AddPopupSubmenuEntry("Send to TOP of", topMenu);
    AddPopupSubmenuEntry("Send to BOTTOM of", bottomMenu);
    for (int colour = 1; colour <= kNumCounterColours; ++colour)
        if (RemoveCounterFunction(plugin, colour) >= 0)
            AddPopupSubmenuEntry(CounterMenuLabel(plugin, colour).c_str(), counterMenus[colour]);
}

void TableCardMenuChoice(int v)
{
    if (ZoneViewportClass* viewer = GetZoneViewer())
        viewer->DeselectAll();
    const int index = FindMenuCard();
    if (index < 0)
        return;
    const PluginClass& plugin = *gState->GetPlugin();
    const int n = plugin.GetNumCardFunctions();
    if (v >= 0 && v < n) {
        if (GetCardFunctionCallback(plugin, v) != nullptr) {
            SelectMenuCard(index);
            RunCardFunction(plugin, v);
        }
    } else if (v == n) {
        SelectMenuCard(index);
        PeekAtSelection();
    } else if (v == n + 1 && GetEditionTraits().hasCardArrows) {
        SelectMenuCard(index);
        gState->SetTableToolMode(TableViewportClass::kToolArrow);
        TableViewportClass* table = GetTableView();
        table->SetIsButtonHeld(false);
        gState->SetTableTargetIndex(table->GetMenuCardId());
    }
    SetNeedsRedraw();
}

void MoveSelectedTableCardsToZone(int zone, bool top)
{
    GameClass& game = Game();
    const int index = FindMenuCard();
    // The zone is known to exist before any card leaves the table.
    if (game.GetYourPlayerIndex() < 0 || index < 0 || !gState->GetPlugin()->IsValidGameZoneIndex(zone))
        return;
    SelectMenuCard(index);
    const ItemRecordClass& cards = GetTableCards();
    ItemRecordClass moving;
    std::vector<int> from;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        if (cards.At(i).GetIsSelected()) {
            moving.Add(cards.At(i));
            from.push_back(i);
        }
    const bool autoClear = gState->GetTableSettings().autoClearCard;
    // One message per card, carrying that card alone, so every seat puts each card into its own
    // owner's zone in the same order. A card whose owner has left the game stays on the table on
    // every seat.
    for (int i = 0; i < moving.GetNumEntries(); ++i) {
        ItemClass card = moving.At(i);
        const int owner = card.GetOwnerId();
        if (game.GetPlayerList().FindIndexById(owner) < 0)
            continue;
        if (game.GetAllDecks().FindDeckByOwner(owner) < 0)
            game.GetAllDecks().AddCompleteDeck(owner);
        card.SetIsSelected(false);
        card.SetIsMouseOver(false);
        card.SetIsCarried(false);
        card.SetIsOnTable(false);
        if (autoClear)
            card.ClearCard();
        ItemRecordClass one;
        one.Add(card);
        ZonePut put;
        put.moverId = YourId();
        put.sourceOwner = kTableOwner;
        put.sourceZone = -1;
        put.sourcePositions = {from[static_cast<size_t>(i)]};
        put.destOwner = owner;
        put.destZone = zone;
        put.destPosition = top ? 0 : -1;
        put.count = 1;
        put.actingSeat = true;
        PutCardsInZoneAndSend(game, put, one);
    }
    GetTableCards().DeselectAll();
    UpdateTableHoverState();
    if (ZoneViewportClass* viewer = GetZoneViewer())
        viewer->DeselectAll();
    if (ZoneViewportClass* viewer = GetRightZoneViewer())
        viewer->DeselectAll();
    SetNeedsRedraw();
}

void PeekAtTableCard(const ItemClass& card)
{
    GameClass& game = Game();
    if (game.GetYourPlayerIndex() < 0)
        return;
    ShowCardPreview(card.GetCardIndex());
    const std::string text =
        std::string(game.GetPlayerList().GetNameById(YourId())) + " peeks at a card on the table. (The card is ";
    WriteGameLogLine((text + ").").c_str(), -1, card.GetCardIndex(), static_cast<int>(text.size()));
}
