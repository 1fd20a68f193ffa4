// The reveal windows' callbacks, one per control and slot.
#include "screens/tableview/RevealWindowCallbacks.h"

#include "screens/tableview/RevealWindows.h"
#include "table/RevealSlotPlay.h"

#include <utility>

namespace {

template <void (*Action)(int), int I>
void SlotCallback()
{
    Action(I);
}

// Action bound once per slot.
template <void (*Action)(int), size_t... I>
constexpr RevealSlotCallbacks Family(std::index_sequence<I...>)
{
    return {&SlotCallback<Action, static_cast<int>(I)>...};
}

template <void (*Action)(int)>
constexpr RevealSlotCallbacks Family()
{
    return Family<Action>(std::make_index_sequence<kNumRevealSlots>());
}

template <int I>
void SlotScrollInfo(int* count, int* first, int* visible)
{
    RevealSlotGetScrollInfo(I, count, first, visible);
}

template <size_t... I>
constexpr std::array<ScrollMetricsCallback, kNumRevealSlots> ScrollFamily(std::index_sequence<I...>)
{
    return {&SlotScrollInfo<static_cast<int>(I)>...};
}

// A check box click changes the slot's viewers, and the boxes follow the slot.
template <void (*Action)(int)>
void ToggleAndRefresh(int slot)
{
    Action(slot);
    RefreshRevealWindowToggles(slot);
}

// "Done" and "x" put the cards back where the window's choices say.
void CloseWithChoices(int slot)
{
    TakePutBackChoices(slot);
    ToggleRevealSlot(slot);
}

}  // namespace

const RevealSlotCallbacks kRevealWindowDragFunctions = Family<ToggleRevealWindowDrag>();
const RevealSlotCallbacks kRevealWindowCloseFunctions = Family<CloseWithChoices>();
const RevealSlotCallbacks kRevealSlotPlayFunctions = Family<RevealSlotPlayRandomCard>();
const RevealSlotCallbacks kRevealSlotDiscardFunctions = Family<RevealSlotDiscardRandomCard>();
const RevealSlotCallbacks kRevealSlotOwnerBoxFunctions = Family<ToggleAndRefresh<RevealSlotSetVisibleToOwner>>();
const RevealSlotCallbacks kRevealSlotOthersBoxFunctions = Family<ToggleAndRefresh<RevealSlotSetVisibleToOthers>>();
const std::array<ScrollMetricsCallback, kNumRevealSlots> kRevealSlotScrollFunctions =
    ScrollFamily(std::make_index_sequence<kNumRevealSlots>());

void RevealSeatToggleFunction()
{
    int slot = -1;
    int seat = -1;
    if (FindRevealSlotWithMouseOver(slot, seat)) {
        ToggleRevealSeatViewer(slot, seat);
        RefreshRevealWindowToggles(slot);
    }
}
