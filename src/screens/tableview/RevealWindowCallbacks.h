// The reveal windows' callbacks: for each control one parameterless function per slot, which the
// revealed-cards panel builder binds.
#pragma once

#include "game/RevealSlots.h"
#include "ui/widgets/Object.h"
#include "ui/widgets/ScrollBar.h"

#include <array>

// Entry i is slot i's callback.
using RevealSlotCallbacks = std::array<ObjectCallback, kNumRevealSlots>;
extern const RevealSlotCallbacks kRevealWindowDragFunctions;     // the title bar
extern const RevealSlotCallbacks kRevealWindowCloseFunctions;    // "x" and "Done"
extern const RevealSlotCallbacks kRevealSlotPlayFunctions;       // "Randomly Play"
extern const RevealSlotCallbacks kRevealSlotDiscardFunctions;    // "Randomly Discard"
extern const RevealSlotCallbacks kRevealSlotOwnerBoxFunctions;   // the visible-to-owner check box
extern const RevealSlotCallbacks kRevealSlotOthersBoxFunctions;  // the visible-to-others check box
// The revealed view's scroll bar (RevealSlotGetScrollInfo).
extern const std::array<ScrollMetricsCallback, kNumRevealSlots> kRevealSlotScrollFunctions;
// Every seat toggle of every window: the toggle under the mouse adds or removes its viewer.
void RevealSeatToggleFunction();
