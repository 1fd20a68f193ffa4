// Playing or discarding a revealed card at random, and the reveal windows' callbacks: for each
// control one parameterless function per slot, which the revealed-cards panel builder binds.
#pragma once

#include "game/RevealSlots.h"
#include "ui/Object.h"

#include <array>

// One of slot's cards, chosen at random, goes to a free place on the table, with its move line and
// message. Nothing for an invalid or empty slot or a spectator.
void RevealSlotPlayRandomCard(int slot);
// One of slot's cards, chosen at random, goes on top of the local player's game zone 2; the line and
// the message name the card's owner (the local player for a shared zone). Same guards.
void RevealSlotDiscardRandomCard(int slot);

// Entry i is slot i's callback.
using RevealSlotCallbacks = std::array<ObjectCallback, kNumRevealSlots>;
extern const RevealSlotCallbacks kRevealWindowDragFunctions;     // the title bar
extern const RevealSlotCallbacks kRevealWindowCloseFunctions;    // "x" and "Done"
extern const RevealSlotCallbacks kRevealSlotPlayFunctions;       // "Randomly Play"
extern const RevealSlotCallbacks kRevealSlotDiscardFunctions;    // "Randomly Discard"
extern const RevealSlotCallbacks kRevealSlotOwnerBoxFunctions;   // the visible-to-owner check box
extern const RevealSlotCallbacks kRevealSlotOthersBoxFunctions;  // the visible-to-others check box
// Every seat toggle of every window: the toggle under the mouse adds or removes its viewer.
void RevealSeatToggleFunction();
