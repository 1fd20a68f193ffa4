// The card menu of the zone viewers: the plug-in's card functions, "Play", "Send to TOP of" and
// "Send to BOTTOM of" a zone, and "Set ... to X" per counter colour, on the viewer's selected
// cards or the clicked card alone when it is not among them.
#include "table/ZoneMenus.h"

#include "core/CardChanges.h"
#include "core/State.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/TableMessages.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/PluginFunctionActions.h"
#include "table/PopupMenus.h"
#include "table/PutOnTable.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/draw/Redraw.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the card menu of the zone viewers and carries out its choices. BuildZoneViewerCardMenu
// creates the submenus and the main menu, and their callbacks get only the value of the chosen
// entry. Each handler therefore finds its viewer again through the menu context in the state and
// its card through the viewer's context game id. Play and the send actions then turn the selected
// cards into puts on the table or into zones, while counters go to the viewer's own selection
// method.
constexpr int kMaxCounterValue = 30;
// Counter colours count from 1, so the arrays indexed by colour have one element more than there
// are colours and leave element 0 unused.
constexpr int kFirstCounterColour = 1;
constexpr int kLastCounterColour = 9;
constexpr float kPlayedElevation = 0.005f;

// The menu's viewer with its clicked card made the selection when it is not selected; the
// clicked card's index in the copy, -1 (and nothing changed) without a valid viewer and card.
int SelectClickedCard(ZoneViewportClass& viewer)
{
    ItemClass& copy = viewer.GetZone();
    const int clicked = viewer.FindCardByGameId(viewer.GetContextGameId());
    // A clicked card that is already selected leaves the selection alone, so the action covers the
    // whole group.
    if (clicked >= 0 && !copy.GetChildIsSelected(clicked)) {
        copy.DeselectAll();
        copy.SetChildIsSelected(clicked, true);
    }
    return clicked;
}

// The callback receives only the zone, so top or bottom is fixed as a template argument, with one
// function for each.
template <bool Top>
void SendToZone(int zone)
{
    ZoneViewerSendCardToZone(zone, Top);
}

template <int Colour>
void SetCounter(int value)
{
    ZoneViewerMenuAction(value, Colour);
}

template <size_t... Colour>
constexpr std::array<MenuPopCallback, sizeof...(Colour)> MakeCounterFamily(std::index_sequence<Colour...>)
{
    // The sequence starts at 0, so the index equals the colour: element 3 is SetCounter<3>.
    return {&SetCounter<static_cast<int>(Colour)>...};
}

constexpr auto kSetCounter = MakeCounterFamily(std::make_index_sequence<kLastCounterColour + 1>());

// "Set ", the add-counter function's label without a trailing "+1", " to X".
std::string SetCounterLabel(const PluginClass& plugin, int colour)
{
    const int add = plugin.GetCardFunctionKindSlot(AddCounterChange(colour));
    const char* label = add >= 0 ? plugin.GetCardFunctionLabel(add) : nullptr;
    std::string name = label != nullptr ? label : "";
    // The length is tested first because size() is unsigned and subtracting 2 from a shorter label
    // would wrap around. A label "Gold+1" becomes "Set Gold to X".
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "+1") == 0)
        name.resize(name.size() - 2);
    return "Set " + name + " to X";
}

}  // namespace

// Any context kind other than 1 or 2 gives null, and a viewer of either kind may be null as well,
// so callers have to test the result.
ZoneViewportClass* GetMenuViewer()
{
    const int kind = gState->GetMenuContextKind();
    if (kind == 1)
        return GetZoneViewer();
    if (kind == 2)
        return GetRightZoneViewer();
    return nullptr;
}

bool IsViewerZoneInvalid(const ZoneViewportClass* viewer)
{
    // The null test must come first, as the other two read the viewer.
    return viewer == nullptr || viewer->GetOwnerId() < 0 || viewer->GetZoneIndex() < 0;
}

void ZoneViewerCardMenuChoice(int value)
{
    ZoneViewportClass* viewer = GetMenuViewer();
    if (IsViewerZoneInvalid(viewer) || !IsListed(viewer->GetOwnerId()))
        return;
    const int clicked = viewer->FindCardByGameId(viewer->GetContextGameId());
    if (clicked < 0)
        return;
    // The clicked card joins the cards already selected. For Play, SelectClickedCard then finds it
    // selected and leaves the group whole.
    viewer->GetZone().SetChildIsSelected(clicked, true);
    const PluginClass& plugin = *gState->GetPlugin();
    // Play has the value just after the last plug-in function: with 5 functions, 0 to 4 run them
    // and 5 plays. BuildZoneViewerCardMenu must give it the same number.
    if (value == plugin.GetNumCardFunctions())
        ZoneViewerPlayCard(viewer->GetOwnerId(), viewer->GetZoneIndex());
    else
        RunCardFunction(plugin, value);
    if (TableViewportClass* table = GetTableView())
        table->DeselectAll();
    for (ZoneViewportClass* each : {GetZoneViewer(), GetRightZoneViewer()})
        if (each != nullptr)
            each->DeselectAll();
    // Written back after both viewers are deselected, so the copy no longer has these cards
    // selected when it is stored.
    viewer->WriteBackZone();
    SetNeedsRedraw();
}

void ZoneViewerPlayCard(int owner, int zone)
{
    ZoneViewportClass* viewer = GetMenuViewer();
    // SelectClickedCard comes last because it can change the selection, which should happen only
    // once the other tests have passed.
    if (IsViewerZoneInvalid(viewer) || owner < 0 || zone < 0 || SelectClickedCard(*viewer) < 0)
        return;
    const ItemClass& copy = viewer->GetZone();
    const TableViewportClass* table = GetTableView();
    // All played cards share one spot, the grid point for 0, or plain 0 without a table view.
    const float spot = table != nullptr ? table->SnapToGrid(0.0f) : 0.0f;
    TablePut put;
    put.moverId = YourId();
    put.sourceOwner = owner;
    put.sourceZone = zone;
    put.actingSeat = true;
    // From the last card to the first, so each card's position in the copy still holds when it
    // leaves.
    ItemRecordClass cards;
    for (int j = copy.GetNumEntries() - 1; j >= 0; --j) {
        if (!copy.GetChildIsSelected(j))
            continue;
        ItemClass card = copy.ChildAt(j);
        card.SetKind(ItemClass::kKindCard);
        card.SetIsSelected(false);
        card.SetIsOnTable(true);
        PrepareCardForTable(card);
        card.SetElevation(kPlayedElevation);
        card.SetX(spot);
        card.SetY(spot);
        cards.Add(card);
        // Added in step with the cards, so entry k is the source position of card k. With cards 1
        // and 4 selected, the positions are 4 and 1.
        put.sourcePositions.push_back(j);
    }
    put.count = cards.GetNumEntries();
    if (PutCardsOnTableAndSend(Game(), put, cards) != nullptr)
        return;
    viewer->DeselectAll();
}

void ZoneViewerSendCardToZone(int destZone, bool top)
{
    ZoneViewportClass* viewer = GetMenuViewer();
    GameClass& game = Game();
    if (IsViewerZoneInvalid(viewer) || game.GetYourPlayerIndex() < 0 || !IsListed(viewer->GetOwnerId()) ||
        !gState->GetPlugin()->IsValidGameZoneIndex(destZone) || SelectClickedCard(*viewer) < 0)
        return;
    const int sourceOwner = viewer->GetOwnerId();
    const int sourceZone = viewer->GetZoneIndex();
    const ItemClass& copy = viewer->GetZone();
    // The index does not advance after a successful put, because the next card moves into the
    // freed place: with 1 and 2 selected, sending 1 brings the old 2 to index 1.
    for (int i = 0; i < copy.GetNumEntries();) {
        if (!copy.GetChildIsSelected(i)) {
            ++i;
            continue;
        }
        ItemClass card = copy.ChildAt(i);
        // The destination is the zone of the card's own owner, who need not be the owner of the
        // viewed zone. That is why each card gets a put of its own.
        const int owner = card.GetOwnerId();
        // A card stays where it is unless its owner's zone is there to take it.
        if (!IsListed(owner) || game.GetAllDecks().FindZone(owner, destZone) == nullptr) {
            ++i;
            continue;
        }
        card.SetKind(ItemClass::kKindCard);
        card.SetIsSelected(false);
        PrepareCardForTable(card);
        ItemRecordClass single;
        single.Add(card);
        ZonePut put;
        put.moverId = YourId();
        put.sourceOwner = sourceOwner;
        put.sourceZone = sourceZone;
        put.sourcePositions = {i};
        put.destOwner = owner;
        put.destZone = destZone;
        // Cards going to the top are sent in index order, each to position 0, so when A and then B
        // go to the same zone, B ends up above A.
        put.destPosition = top ? 0 : -1;
        put.count = 1;
        put.actingSeat = true;
        // Taken before the put to tell whether the card left. Without the comparison, a put that
        // moved nothing would be repeated on the same card without end.
        const int before = copy.GetNumEntries();
        PutCardsInZoneAndSend(game, put, single);
        // The card left the copy; should it still be there, go past it.
        if (copy.GetNumEntries() == before)
            ++i;
    }
    SetNeedsRedraw();
}

void ZoneViewerMenuAction(int value, int colour)
{
    // SetCounterOnSelection makes the clicked card the selection when needed and writes the change
    // back, so nothing else is done here.
    if (ZoneViewportClass* viewer = GetMenuViewer())
        viewer->SetCounterOnSelection(value, colour);
}

void BuildZoneViewerCardMenu()
{
    // Zone menus of the legacy overrides take this menu's kind too.
    if (GetTableLegacyOverrides().buildZoneMenus != nullptr)
        return;
    // AddPopupMenuEntry is not told which menu it fills, so each menu is filled right after it is
    // created, and the submenus are finished before the main menu begins.
    const int sendTop = BuildGameZoneListMenu(&SendToZone<true>);
    const int sendBottom = BuildGameZoneListMenu(&SendToZone<false>);
    const PluginClass& plugin = *gState->GetPlugin();
    int values[kLastCounterColour + 1];
    for (int colour = kFirstCounterColour; colour <= kLastCounterColour; ++colour) {
        // -1 marks a colour without a submenu, and the last loop skips it. A colour gets one only
        // if the plug-in has a function that removes its counter.
        values[colour] = -1;
        if (plugin.GetCardFunctionKindSlot(RemoveCounterChange(colour)) < 0)
            continue;
        values[colour] = CreatePopupMenu(kSetCounter[static_cast<size_t>(colour)]);
        // Gives 31 entries, 0 to 30, each with its number as the value that SetCounter receives.
        for (int n = 0; n <= kMaxCounterValue; ++n)
            AddPopupMenuEntry(std::to_string(n).c_str(), n);
    }
    const int menu = CreatePopupMenu(&ZoneViewerCardMenuChoice);
    for (int i = 0; i < plugin.GetNumCardFunctions(); ++i) {
        const char* label = plugin.GetCardFunctionLabel(i);
        // A missing label still gets an empty entry, so each function keeps an entry with its own
        // index.
        AddPopupMenuEntry(label != nullptr ? label : "", i);
    }
    AddPopupMenuEntry("Play", plugin.GetNumCardFunctions());
    AddPopupSubmenuEntry("Send to TOP of", sendTop);
    AddPopupSubmenuEntry("Send to BOTTOM of", sendBottom);
    for (int colour = kFirstCounterColour; colour <= kLastCounterColour; ++colour)
        if (values[colour] >= 0)
            AddPopupSubmenuEntry(SetCounterLabel(plugin, colour).c_str(), values[colour]);
    SetPopupMenuForKind(kPopupZoneViewerCard, menu);
}
