// The seat panels of the game window and the player selectors of the two zone panes, refreshed
// from the game's seats; and the tests of which seat widget lies under the mouse.
#include "screens/gamewindow/SeatPanels.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/Seats.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/ScreenWidgets.h"
#include "screens/tableview/TableCallbacks.h"
#include "table/ZoneView.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <string>

namespace {

// Keeps the window's seat panels and the owner selectors of both zone panes in step with the
// game's seats, and answers which of their widgets the mouse is on. RefreshSeats is the full pass:
// it shows or hides whole panels, then corrects each seat in use for being empty or taken, and
// lays the panels out near the end. SetSeatPosition goes the other way, from a chosen seat to the
// pane owners, the selected box and the selectors. The widgets come from ScreenWidgets() as
// pointers that may be null, so they are tested before use.
constexpr int kNumSeats = StateWidgets::kNumSeats;

// The plugin's own count can be larger than the widget arrays, so the clamp is what keeps the
// loops over stat rows in bounds; a negative count becomes 0 and the loops do nothing.
int NumPlayerStats()
{
    return std::clamp(gState->GetPlugin()->GetNumPlayerStats(), 0, StatsAreaWidgets::kNumStats);
}

int NumSeatZones()
{
    return std::clamp(gState->GetPlugin()->GetNumGameZones(), 0, StateWidgets::kMaxZoneButtons);
}

int NumSeatsInUse()
{
    return std::clamp(Game().GetNumSeats(), 0, kNumSeats);
}

void SetShown(ObjectClass* widget, bool shown)
{
    if (widget != nullptr)
        widget->SetIsVisible(shown);
}

bool IsShownUnderMouse(const ObjectClass* widget)
{
    return widget != nullptr && widget->IsVisible() && widget->GetIsMouseOver();
}

// The seated player's entry; null for an empty seat or an id that is not in the list.
PlayerClass* SeatedPlayer(int seat)
{
    // The index from FindIndexById is passed on unchecked: GetEntry is relied on to give null for
    // an id that is not found, so callers must test the result.
    PlayerRecordClass& players = Game().GetPlayerList();
    return players.GetEntry(players.FindIndexById(Game().GetSeatPlayerId(seat)));
}

// Every widget of the seat's player stat rows: label, four buttons, field.
template <typename Visit>
void ForEachStatWidget(int seat, Visit visit)
{
    StatsAreaWidgets& stats = ScreenWidgets().stats;
    for (int j = 0; j < NumPlayerStats(); ++j) {
        // The visitor gets three widget types and must accept null as well, which is why the
        // callers here pass a lambda on ObjectClass* that goes through SetShown.
        visit(stats.statLabels[seat][j]);
        for (ButtonClass* button : stats.statButtons[seat][j])
            visit(button);
        visit(stats.statInputs[seat][j]);
    }
}

void ShowSeatZoneButtons(int seat, bool shown)
{
    for (int z = 0; z < NumSeatZones(); ++z)
        SetShown(ScreenWidgets().seatZoneButtons[seat][z], shown);
}

// Showing and hiding are not mirror images. Hiding leaves the seat's picture visible and the box
// enabled, so RefreshSeats deals with both itself for the seats out of use; showing does not bring
// the turn marker back.
void SetSeatPanelShown(int seat, bool shown)
{
    if (seat < 0 || seat >= kNumSeats)
        return;
    StateWidgets& widgets = ScreenWidgets();
    if (BoxClass* box = widgets.stats.boxes[seat]) {
        box->SetIsVisible(shown);
        if (shown)
            box->SetIsEnabled(true);
    }
    SetShown(widgets.seatLabels[seat], shown);
    if (shown)
        SetShown(widgets.stats.seatAvatars[seat], true);
    ForEachStatWidget(seat, [shown](ObjectClass* widget) { SetShown(widget, shown); });
    ShowSeatZoneButtons(seat, shown);
    SetShown(widgets.panels.seatSitButtons[seat], shown);
    if (!shown)
        SetShown(widgets.turnMarkers[seat], false);
}

// Runs after SetSeatPanelShown has made the whole panel visible, and takes away what an empty seat
// must not show, leaving the box, the picture and the sit button.
void RefreshEmptySeat(int seat)
{
    StateWidgets& widgets = ScreenWidgets();
    LabelClass* name = widgets.seatLabels[seat];
    if (name == nullptr)
        return;
    if (BoxClass* box = widgets.stats.boxes[seat])
        box->SetIsSelected(false);
    name->SetText("empty seat");
    name->SetUsesOwnColors(false);
    name->SetIsVisible(false);
    ForEachStatWidget(seat, [](ObjectClass* widget) { SetShown(widget, false); });
    ShowSeatZoneButtons(seat, false);
    SetShown(widgets.panels.seatSitButtons[seat], true);
    // The picture's empty-seat image is the avatar refresher's.
}

// A seat can hold an id that is not in the player list. The name label then keeps its old text,
// the stat labels are emptied, and the panel is still shown as taken, without a sit button.
void RefreshTakenSeat(int seat)
{
    StateWidgets& widgets = ScreenWidgets();
    const PlayerClass* player = SeatedPlayer(seat);
    LabelClass* name = widgets.seatLabels[seat];
    if (player != nullptr && name != nullptr) {
        name->SetText(player->GetName());
        name->SetColorFromPalette(player->GetColor());
        name->SetUsesOwnColors(true);
    }
    SetShown(name, true);
    SetShown(widgets.stats.seatAvatars[seat], true);
    StatsAreaWidgets& stats = widgets.stats;
    // A stat named Score with value 5 reads "Score:5". Only the labels get values; the input
    // fields are shown below but their text is not touched.
    for (int j = 0; j < NumPlayerStats(); ++j)
        if (LabelClass* label = stats.statLabels[seat][j])
            label->SetText(player != nullptr ? std::string(gState->GetPlugin()->GetPlayerStatName(j)) + ":" +
                                                   std::to_string(player->GetStat(j))
                                             : std::string());
    ForEachStatWidget(seat, [](ObjectClass* widget) { SetShown(widget, true); });
    ShowSeatZoneButtons(seat, true);
    SetShown(widgets.panels.seatSitButtons[seat], false);
    if (BoxClass* box = stats.boxes[seat])
        box->SetIsSelected(Game().GetSeatPlayerId(seat) == Game().GetYourIdOnNetwork());
}

}  // namespace

void ShowSeatPanel(int seat)
{
    SetSeatPanelShown(seat, true);
}

void HideSeatPanel(int seat)
{
    SetSeatPanelShown(seat, false);
}

void HideSeatStatusWidgets()
{
    for (ObjectClass* marker : ScreenWidgets().turnMarkers)
        if (marker != nullptr)
            marker->SetIsVisible(false);
    SetNeedsRedraw();
}

void RefreshSeats()
{
    const int count = NumSeatsInUse();
    // With 4 seats in use, panels 0 to 3 are shown and the rest hidden. This must come before the
    // per-seat refresh below, because it shows the sit button and the stat rows together and would
    // undo the choice between them.
    for (int seat = 0; seat < kNumSeats; ++seat)
        SetSeatPanelShown(seat, seat < count);
    RefreshPlayerAvatars();
    for (int seat = 0; seat < count; ++seat) {
        // Only the id -1 makes a seat empty here; an id missing from the player list still goes to
        // RefreshTakenSeat, which copes with the null player.
        if (Game().GetSeatPlayerId(seat) == -1)
            RefreshEmptySeat(seat);
        else
            RefreshTakenSeat(seat);
    }
    StatsAreaWidgets& stats = ScreenWidgets().stats;
    for (int seat = count; seat < kNumSeats; ++seat) {
        SetShown(stats.seatAvatars[seat], false);
        if (BoxClass* box = stats.boxes[seat]) {
            box->SetIsSelected(false);
            box->SetIsVisible(false);
            box->SetIsEnabled(false);
        }
    }
    LayoutSeatPanels(count);
    RefreshZoneVisibilityButtons();
    SetNeedsRedraw();
}

void FillPlayerSelector(int which)
{
    // The pane under the table is viewers[0] but is asked for with which 1; other values mean the
    // right area's viewers[1], so the number is not the array index.
    PullDownSelectorClass* selector = ScreenWidgets().tableArea.viewers[which == 1 ? 0 : 1].playerSelector;
    if (selector == nullptr)
        return;
    selector->Clear();
    for (int seat = 0; seat < NumSeatsInUse(); ++seat) {
        if (const PlayerClass* player = SeatedPlayer(seat)) {
            MenuEntryClass entry;
            entry.label = player->GetName();
            // Entries are keyed by seat and not by player id, so the selection below has to turn
            // the owner into a seat first: player 17 in seat 2 is found under id 2.
            entry.id = seat;
            selector->AddOrUpdateEntry(entry);
        }
    }
    const int owner = which == 1 ? gState->GetZoneListOwnerId() : gState->GetZoneListSelectedOwnerId();
    const int shown = PaneOwnerAmongSeated(owner);
    if (shown != -1)
        selector->SelectEntry(selector->FindEntryById(Game().GetSeatOfPlayer(shown)));
    // The lobby's player info of the selected player follows with the lobby's player list.
    SetNeedsRedraw();
}

void RefreshPlayerSelectors()
{
    FillPlayerSelector(1);
    FillPlayerSelector(0);
}

void AvatarClickFunction()
{
    // A stat or zone button can be under the mouse together with the seat's box, and a click meant
    // for the button must not also change the seat being played.
    if (!Game().GetIsOffline() || IsAnyStatButtonUnderMouse() || IsAnyZoneButtonUnderMouse())
        return;
    for (int seat = 0; seat < kNumSeats; ++seat) {
        const BoxClass* box = ScreenWidgets().stats.boxes[seat];
        if (box == nullptr || !box->IsVisible() || !box->GetIsMouseOver())
            continue;
        // An id that is not in the player list counts as an empty seat.
        const PlayerClass* player = SeatedPlayer(seat);
        if (player != nullptr && !IsSeatStatButtonUnderMouse(seat)) {
            const int id = player->GetId();
            // The own id is switched first, so that SetSeatPosition and the refreshes it starts
            // already run with the taken-over player as the local one.
            Game().SetPlayerListOwnId(id);
            SetSeatPosition(id, seat);
            RefreshZoneViewers();
        }
        return;
    }
}

bool IsSeatStatButtonUnderMouse(int seat)
{
    if (seat < 0 || seat >= kNumSeats)
        return false;
    const StatsAreaWidgets& stats = ScreenWidgets().stats;
    for (int j = 0; j < NumPlayerStats(); ++j)
        for (const ButtonClass* button : stats.statButtons[seat][j])
            if (button != nullptr && button->GetIsMouseOver())
                return true;
    return false;
}

bool IsAnyStatButtonUnderMouse()
{
    for (int seat = 0; seat < NumSeatsInUse(); ++seat)
        if (IsSeatStatButtonUnderMouse(seat))
            return true;
    return false;
}

int SeatOfZoneButtonUnderMouse()
{
    for (int seat = 0; seat < NumSeatsInUse(); ++seat)
        for (int z = 0; z < NumSeatZones(); ++z) {
            const TabClass* button = ScreenWidgets().seatZoneButtons[seat][z];
            if (button != nullptr && button->GetIsMouseOver())
                return seat;
        }
    return -1;
}

int SeatOfZoneTabUnderMouse(int zone)
{
    if (zone < 0 || zone >= StateWidgets::kMaxZoneButtons)
        return -1;
    for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat) {
        const TabClass* button = ScreenWidgets().seatZoneButtons[seat][zone];
        if (button != nullptr && button->GetIsMouseOver())
            return seat;
    }
    return -1;
}

int SeatOfZoneTab(const TabClass& tab)
{
    // Tabs are told apart by address alone, so neither visibility nor the mouse matters, and null
    // slots can never match.
    for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat)
        for (const TabClass* button : ScreenWidgets().seatZoneButtons[seat])
            if (button == &tab)
                return seat;
    return -1;
}

int GameZoneTabUnderMouse()
{
    const StateWidgets& widgets = ScreenWidgets();
    // The viewers' tabs win over the seats' tabs. The result is the zone's index from 0, unlike
    // ZoneButtonUnderMouse, which returns the index plus 1.
    for (const ZoneViewerControls& controls : widgets.tableArea.viewers)
        for (int zone = 0; zone < controls.numGameZoneTabs; ++zone)
            if (IsShownUnderMouse(controls.gameZoneTabs[zone]))
                return zone;
    for (const auto& seat : widgets.seatZoneButtons)
        for (int zone = 0; zone < StateWidgets::kMaxZoneButtons; ++zone)
            if (IsShownUnderMouse(seat[zone]))
                return zone;
    return -1;
}

bool IsAnyZoneButtonUnderMouse()
{
    return SeatOfZoneButtonUnderMouse() >= 0;
}

int ZoneButtonUnderMouse(bool& shared)
{
    // Cleared before any return, so the caller's variable never keeps an old value; it is
    // meaningful only with a result other than 0.
    shared = false;
    if (gState->GetCurrentScreen() != kGameTableView)
        return 0;
    const ZoneViewerControls* panes = ScreenWidgets().tableArea.viewers;
    for (int pane = 0; pane < 2; ++pane)
        for (int i = 0; i < panes[pane].numGameZoneTabs; ++i) {
            const TabClass* tab = panes[pane].gameZoneTabs[i];
            if (tab != nullptr && tab->GetIsMouseOver())
                return i + 1;
        }
    for (int pane = 0; pane < 2; ++pane)
        for (int k = 0; k < ZoneViewerControls::kMaxSharedTabs; ++k) {
            const TabClass* tab = panes[pane].sharedZoneTabs[k];
            if (tab != nullptr && tab->GetIsMouseOver()) {
                // Shared and game zones are both numbered from 1, so this flag is what tells
                // result 2 of one kind from result 2 of the other.
                shared = true;
                return k + 1;
            }
        }
    for (int seat = 0; seat < kNumSeats; ++seat)
        for (int z = 0; z < StateWidgets::kMaxZoneButtons; ++z) {
            const TabClass* tab = ScreenWidgets().seatZoneButtons[seat][z];
            if (tab != nullptr && tab->GetIsEnabled() && tab->IsVisible() && tab->GetIsMouseOver())
                return z + 1;
        }
    return 0;
}

namespace {

// While the pointer is on a half of a seat tab, the zone pane that half would show (the left
// half's under the table, the right half's in the right area) is lit.
void LightZonePaneOfPointedSeatTab()
{
    for (const auto& seat : ScreenWidgets().seatZoneButtons)
        for (const TabClass* tab : seat)
            if (tab != nullptr && tab->GetIsMouseOver()) {
                // Both panes are set from the same tab, so the one whose half is not pointed at
                // loses its light. With no tab under the mouse neither pane is touched.
                if (ZoneViewportClass* first = GetZoneViewer())
                    first->SetIsHoverHighlighted(tab->GetIsLeftHalfOver());
                if (ZoneViewportClass* second = GetRightZoneViewer())
                    second->SetIsHoverHighlighted(tab->GetIsRightHalfOver());
                return;
            }
}

}  // namespace

// The stat rows of a seat are highlighted while the mouse is over its panel; once it has left,
// their highlight goes. The zone pane of a pointed seat tab's half is lit again after the hover
// cleared it.
void UntoggleSeatZoneButtons()
{
    LightZonePaneOfPointedSeatTab();
    StatsAreaWidgets& stats = ScreenWidgets().stats;
    for (int seat = 0; seat < kNumSeats; ++seat) {
        const BoxClass* box = stats.boxes[seat];
        if (box == nullptr || box->GetIsMouseOver())
            continue;
        for (int j = 0; j < NumPlayerStats(); ++j) {
            LabelClass* label = stats.statLabels[seat][j];
            if (label != nullptr && label->GetIsSelected()) {
                label->SetIsSelected(false);
                SetNeedsRedraw();
            }
        }
    }
}

void SetSeatPosition(int playerId, int seat)
{
    if (seat > 9)
        return;
    // Both owners are stored before RefreshPlayerSelectors runs, because FillPlayerSelector reads
    // them to choose its entry.
    gState->SetZoneListOwnerId(playerId);
    gState->SetZoneListSelectedOwnerId(playerId);
    SitDownAtSeat(seat);
    for (int i = 0; i < kNumSeats; ++i)
        if (BoxClass* box = ScreenWidgets().stats.boxes[i])
            box->SetIsSelected(i == seat);
    RefreshPlayerSelectors();
    // A seat already taken (a solitaire seat taken over) changes no seat, so nothing announced
    // follows the panes' new owner: their tab counts, visibility buttons and owner picture do here.
    RefreshZoneOwnerAvatar();
    RefreshZoneVisibilityButtons();
}
