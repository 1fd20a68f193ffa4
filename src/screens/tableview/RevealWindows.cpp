// The ten reveal windows of the game table: filling, showing and hiding, stacking, keeping them on
// the screen, finding the one under the mouse and moving one by its title bar.
#include "screens/tableview/RevealWindows.h"
#include "screens/ScreenWidgets.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/RevealSlots.h"
#include "plugin/Plugin.h"
#include "table/RevealedView.h"
#include "ui/widgets/Button.h"
#include "ui/images/ImageRef.h"
#include "ui/Input.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the reveal windows once their contents are built. SetupRevealWindow writes a reveal's
// texts, choices and viewers, then RefreshRevealWindowToggles redraws the seat rows from the
// slot's zone, which holds the true viewer list. Placing, or the end of a drag, leads to
// ArrangeRevealWindows, which restacks the shown windows when they collide. On closing,
// TakePutBackChoices copies the selectors into the shared RevealState. Widget pointers may be null
// while a window is not built, so they are tested before use; y grows upward from the bottom of
// the screen.
constexpr int kNumWindows = StateWidgets::kNumRevealWindows;

// Gives null both for an index out of range and for a window not built yet, so callers need a
// single test.
ViewportClass* RevealWindow(int i)
{
    if (i < 0 || i >= kNumWindows)
        return nullptr;
    return GetWidgets().revealWindows[i].window;
}

// The send-to label; the three choices lie over its blank runs.
std::string SendToText(bool sharedZone)
{
    // The 17 blanks lie under the side choice, the next run under the zone choice and the last 25
    // under the shuffle choice. BuildBottomRow places the selectors at fixed pixel offsets, so
    // altering a word or a run shifts the text from under them.
    const std::string side = "When done, send to" + std::string(17, ' ');
    const std::string tail = "and" + std::string(25, ' ') + ".";
    if (sharedZone && GetEditionTraits().hasSharedZones)
        return side + "of the" + std::string(31, ' ') + tail;
    // "owner's" takes more room than "the", so this form has its own gap, which depends on the
    // edition.
    return side + "of owner's" + std::string(static_cast<size_t>(GetEditionTraits().sendToOwnerGap), ' ') + tail;
}

// "You revealed the top 3 cards from your Hand..." and its other forms.
std::string TitleText(int revealerId, int owner, int zone, bool fromTop, int count)
{
    const GameClass& game = gState->GetGame();
    const PlayerRecordClass& players = game.GetPlayerList();
    // Needs a loaded plug-in, as does FillZoneSelector.
    const PluginClass& plugin = *gState->GetPlugin();
    const int you = game.GetYourIdOnNetwork();
    std::string title = revealerId == you ? "You" : players.GetNameById(revealerId);
    title += std::string(" revealed the ") + (fromTop ? "top " : "bottom ") + std::to_string(count) + " cards from ";
    // The shared owner is not a player and has no name to look up, so it is tested before the
    // owner is compared with players.
    if (owner == kSharedOwner)
        title += plugin.GetSharedZoneName(zone);
    else if (owner == you)
        title += std::string("your ") + plugin.GetGameZoneName(zone);
    else
        title += std::string(players.GetNameById(owner)) + "'s " + plugin.GetGameZoneName(zone);
    return title + "...";
}

// The zone choice: the plug-in's shared or game zones in order, the slot's zone selected.
void FillZoneSelector(PullDownSelectorClass& selector, bool sharedZone, int zone)
{
    const PluginClass& plugin = *gState->GetPlugin();
    // The old list may hold the other kind of zone from an earlier reveal, so it is emptied before
    // filling and the selection is made last.
    selector.Clear();
    const int count = sharedZone ? plugin.GetNumSharedZones() : plugin.GetNumGameZones();
    for (int z = 0; z < count; ++z)
        selector.FindOrAddEntry(sharedZone ? plugin.GetSharedZoneName(z) : plugin.GetGameZoneName(z));
    selector.SelectEntryByName(sharedZone ? plugin.GetSharedZoneName(zone) : plugin.GetGameZoneName(zone));
}

// Row k shows the player in seat k with his toggle on when he may see the slot; rows of empty
// seats hide, and each shown row follows the last row's toggle.
void LayOutSeatRows(RevealWindowWidgets& widgets, const ItemClass& zone)
{
    const GameClass& game = gState->GetGame();
    // Room for the "Visible to" label at the row's left.
    int x = 70;
    for (int k = 0; k < RevealWindowWidgets::kNumSeats; ++k) {
        LabelClass* label = widgets.seatLabels[k];
        ButtonClass* toggle = widgets.seatToggles[k];
        if (label == nullptr || toggle == nullptr)
            continue;
        // A seat is matched to its player anew on each refresh, so a player who joins or leaves
        // changes the row without the window being rebuilt.
        const int playerId = game.GetSeatPlayerId(k);
        const bool shown = IsListed(playerId);
        label->SetIsVisible(shown);
        toggle->SetIsVisible(shown);
        if (shown) {
            label->SetText(game.GetPlayerList().GetNameById(playerId));
            toggle->SetToggleState(zone.GetIsVisibleToPlayer(playerId));
            label->SetX(x);
            // The toggle follows the name's real width. With x 70 and a name 40 pixels wide it
            // goes to 112; if it is 16 wide, the next name starts at 148.
            toggle->SetX(x + label->GetTextPixelWidth() + 2);
        }
        if (k + 1 < RevealWindowWidgets::kNumSeats)
            x = toggle->GetX() + toggle->GetWidth() + 20;
    }
}

// Ranges [a, a + aSize] and [b, b + bSize] touch or overlap.
bool RangesMeet(int a, int aSize, int b, int bSize)
{
    // Both ends count: 55 to 665 meets a range that starts at 665. StackRevealWindows leaves gaps
    // of 10 pixels, so windows it has just placed do not meet.
    return (a >= b && b + bSize >= a) || (b >= a && a + aSize >= b);
}

// The window's "x" button has the mouse over it.
bool IsMouseOverCloseButton(int i)
{
    const ObjectClass* closeButton = GetWidgets().revealWindows[i].closeButton;
    return closeButton != nullptr && closeButton->GetIsMouseOver();
}

}  // namespace

void StackRevealWindows()
{
    const int screenHeight = gState->GetScreenHeight();
    const ViewportClass* previous = nullptr;
    for (int i = 0; i < kNumWindows; ++i) {
        ViewportClass* window = RevealWindow(i);
        if (!IsShown(window))
            continue;
        // Leaves 5 pixels to the left of the avatar, which hangs 50 pixels outside the window.
        window->SetX(55);
        // A lower y is further down. With a screen 1000 high and windows of 200, the first gets y
        // 780 and the second 780 - 200 - 10 = 570.
        if (previous == nullptr)
            window->SetY(screenHeight - window->GetHeight() - 20);
        else
            window->SetY(previous->GetY() - window->GetHeight() - 10);
        previous = window;
    }
    SetNeedsRedraw();
}

void ArrangeRevealWindows()
{
    const int screenWidth = gState->GetScreenWidth();
    const int screenHeight = gState->GetScreenHeight();
    bool mustStack = false;
    for (int i = 0; i < kNumWindows && !mustStack; ++i) {
        const ViewportClass* a = RevealWindow(i);
        if (a == nullptr)
            continue;
        if (a->GetX() > screenWidth || a->GetY() > screenHeight) {
            mustStack = true;
            break;
        }
        for (int j = 0; j < kNumWindows; ++j) {
            const ViewportClass* b = RevealWindow(j);
            // Hidden windows cannot collide; they keep their places and may lie over others.
            if (j == i || !IsShown(a) || !IsShown(b))
                continue;
            if (RangesMeet(a->GetX(), a->GetWidth(), b->GetX(), b->GetWidth()) &&
                RangesMeet(a->GetY(), a->GetHeight(), b->GetY(), b->GetHeight())) {
                mustStack = true;
                // Leaves only the inner loop; the outer one ends through its own test of
                // mustStack.
                break;
            }
        }
    }
    if (mustStack)
        StackRevealWindows();
}

void RevealSlotKeepOnScreen(int i)
{
    ViewportClass* window = RevealWindow(i);
    if (!IsShown(window))
        return;
    const int screenHeight = gState->GetScreenHeight();
    if (window->GetX() < 0)
        window->SetX(5);
    // The top edge is y plus height. At a screen height of 1000, a window of 200 at y 850 would
    // reach 1050 and is moved to 785, which keeps its title bar within reach.
    if (window->GetY() + window->GetHeight() > screenHeight)
        window->SetY(screenHeight - window->GetHeight() - 15);
}

void KeepAllRevealWindowsOnScreen()
{
    for (int i = 0; i < kNumWindows; ++i)
        RevealSlotKeepOnScreen(i);
}

void AddRevealWindowsToInput()
{
    std::vector<ViewportClass* const*> windows;
    // Hands over the address of each stored pointer, not the window itself, so a window built or
    // replaced later is found without registering again. The widget records must therefore stay
    // where they are.
    for (const RevealWindowWidgets& reveal : GetWidgets().revealWindows)
        windows.push_back(&reveal.window);
    SetFloatingWindows(std::move(windows));
}

void ToggleRevealWindowDrag(int i)
{
    ViewportClass* window = RevealWindow(i);
    if (window == nullptr)
        return;
    // The "x" lies inside the title bar, so a click meant to close the window must not start a
    // move as well.
    if (IsMouseOverCloseButton(i))
        return;
    RevealState& reveal = gState->GetRevealState();
    // One callback serves both ends of the move, and the flag tells which it is. It is cleared
    // before the window is put back and arranged.
    if (reveal.isMoving[i]) {
        reveal.isMoving[i] = false;
        // Clear of the revealer's avatar left of the window.
        KeepMovedWindowOnScreen(window, 50);
        // A window dropped on another one makes all shown windows stack again, so it may not stay
        // where it was released.
        ArrangeRevealWindows();
    } else {
        const InputState& input = gState->GetInputState();
        // Keeps the grabbed point under the mouse: with the mouse at 300 and the window at 55 the
        // offset is 245, and the mouse position less the offset gives the window's x again.
        reveal.grabOffsetX[i] = input.mouseX - window->GetX();
        reveal.grabOffsetY[i] = input.mouseY - window->GetY();
        reveal.isMoving[i] = true;
    }
    SetNeedsRedraw();
}

bool IsRevealWindowShown(int i)
{
    if (!IsValidRevealSlot(i))
        return false;
    // Once built, the window's flag decides, even where it differs from the slot's.
    if (const ViewportClass* window = RevealWindow(i))
        return window->IsVisible();
    return gState->GetRevealState().isOpen[i];
}

void ShowRevealWindow(int i, bool shown)
{
    if (ViewportClass* window = RevealWindow(i))
        window->SetIsVisible(shown);
}

void RevealWindowClosed(int i)
{
    if (!IsValidRevealSlot(i))
        return;
    RevealWindowWidgets& widgets = GetWidgets().revealWindows[i];
    // Hover flags steer other code here: ToggleRevealWindowDrag does nothing while the "x" reports
    // the mouse over it, so a flag left on from the closing click would block the title bar when
    // the window is shown again.
    for (ObjectClass* control :
         {static_cast<ObjectClass*>(widgets.window), static_cast<ObjectClass*>(widgets.closeButton),
          static_cast<ObjectClass*>(widgets.doneButton), static_cast<ObjectClass*>(widgets.sideSelector),
          static_cast<ObjectClass*>(widgets.zoneSelector), static_cast<ObjectClass*>(widgets.shuffleSelector)})
        if (control != nullptr)
            control->ClearMouseOver();
}

void TakePutBackChoices(int i)
{
    if (!IsValidRevealSlot(i))
        return;
    RevealState& reveal = gState->GetRevealState();
    const RevealWindowWidgets& widgets = GetWidgets().revealWindows[i];
    const PluginClass& plugin = *gState->GetPlugin();
    // Entry 0 is read as the current choice, in all three selectors.
    if (widgets.sideSelector != nullptr)
        reveal.putBackToTop[i] = std::string(widgets.sideSelector->GetEntryName(0)) == "top" ? 1 : 0;
    if (widgets.zoneSelector != nullptr) {
        const char* name = widgets.zoneSelector->GetEntryName(0);
        // The owner decides which zone list the name is looked up in, and it must be the same kind
        // that FillZoneSelector offered. The slot must therefore still hold its owner, so the
        // choices are taken before it is closed.
        reveal.putBackZone[i] =
            reveal.zoneOwnerId[i] == kSharedOwner ? plugin.GetSharedZoneIndex(name) : plugin.GetGameZoneIndex(name);
    }
    if (widgets.shuffleSelector != nullptr)
        reveal.putBackShuffle[i] = std::string(widgets.shuffleSelector->GetEntryName(0)) == "shuffle";
}

void PlaceRevealWindows()
{
    const ViewportClass* zoneList = GetWidgets().zoneListPanel;
    // The 60 pixels hold the avatar's 50 and a gap of 10. With a zone list 120 wide the windows go
    // to x 180, and one of 610 needs a screen at least 790 wide; otherwise it goes to 70.
    const int besideZoneList = (zoneList != nullptr ? zoneList->GetWidth() : 0) + 60;
    for (int k = 0; k < kNumWindows; ++k)
        if (ViewportClass* window = RevealWindow(k))
            window->SetX(besideZoneList + window->GetWidth() <= gState->GetScreenWidth() ? besideZoneList : 70);
    // Only x was set above, so windows now sharing a column may overlap in height; this stacks
    // them if they do.
    ArrangeRevealWindows();
}

void SetupRevealWindow(int i, int revealerId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                       int count)
{
    if (!IsValidRevealSlot(i))
        return;
    const bool sharedZone = owner == kSharedOwner;
    RevealWindowWidgets& widgets = GetWidgets().revealWindows[i];
    if (widgets.sendToLabel != nullptr)
        widgets.sendToLabel->SetText(SendToText(sharedZone));
    const GameClass& game = gState->GetGame();
    // A shared zone has no owning player, so the owner test is waived for it. When this returns,
    // the title, the choices and also the slot's viewers stay as they were.
    if (!IsListed(game.GetYourIdOnNetwork()) || (!sharedZone && !IsListed(owner)) || !IsListed(revealerId))
        return;
    if (widgets.titleLabel != nullptr)
        widgets.titleLabel->SetText(TitleText(revealerId, owner, zone, fromTop, count));
    if (widgets.sideSelector != nullptr)
        widgets.sideSelector->SelectEntryByName(fromTop ? "top" : "bottom");
    if (widgets.zoneSelector != nullptr)
        FillZoneSelector(*widgets.zoneSelector, sharedZone, zone);
    if (widgets.avatar != nullptr) {
        const PlayerRecordClass& players = game.GetPlayerList();
        // The revealer was found to be listed above, which is why his record is used without a
        // further test.
        widgets.avatar->SetImageSlot(players.GetEntry(players.FindIndexById(revealerId))->GetAvatarImageId());
    }
    // The viewers go into the slot's zone first, because the refresh that follows reads the
    // toggles back from there.
    FindRevealSlotZone(i)->SetVisibleToList(numViewers, viewers);
    RefreshRevealWindowToggles(i);
    RevealSlotKeepOnScreen(i);
}

void RefreshRevealWindowToggles(int i)
{
    if (!IsValidRevealSlot(i))
        return;
    RevealWindowWidgets& widgets = GetWidgets().revealWindows[i];
    // The zone is the only source for the toggles: a click changes the zone and then comes here,
    // so the boxes cannot drift from what players may see.
    const ItemClass& slotZone = *FindRevealSlotZone(i);
    LayOutSeatRows(widgets, slotZone);
    if (widgets.visibleToOwnerToggle != nullptr)
        widgets.visibleToOwnerToggle->SetToggleState(slotZone.GetIsVisibleToOwner());
    if (widgets.visibleToOthersToggle != nullptr)
        widgets.visibleToOthersToggle->SetToggleState(slotZone.GetIsVisibleToOthers());
}

// The outputs are zeroed before anything else, so each early return reports an empty scroll bar.
void RevealSlotGetScrollInfo(int i, int* count, int* first, int* visible)
{
    *count = 0;
    *first = 0;
    *visible = 0;
    RevealedViewportClass* view = GetRevealedView(i);
    if (!gState->GetIsPluginLoaded() || view == nullptr || view->GetNumCards() == 0)
        return;
    // The distance from one card to the next. A view 600 wide with a step of 80 gives 7.5, cut to
    // 7, so a card that is only partly in view is not counted.
    const float step = view->GetCardStep();
    // Stops a division by zero, or by a step so small that the result would not fit an int.
    if (step <= 0.000001f)
        return;
    *first = std::max(view->GetScrollPosition(), 0);
    *count = view->GetNumCards();
    *visible = static_cast<int>(static_cast<float>(view->GetWidth()) / step);
}

bool FindRevealSlotWithMouseOver(int& slot, int& seat)
{
    // Set before the search, so the caller gets -1 in both when no toggle is hit.
    slot = -1;
    seat = -1;
    for (int i = 0; i < kNumWindows; ++i)
        for (int k = 0; k < RevealWindowWidgets::kNumSeats; ++k) {
            // The toggles' shared callback is not told which one was clicked, so hover identifies
            // it; the first match in slot order wins.
            const ButtonClass* toggle = GetWidgets().revealWindows[i].seatToggles[k];
            if (toggle != nullptr && toggle->GetIsMouseOver()) {
                slot = i;
                seat = k;
                return true;
            }
        }
    return false;
}
