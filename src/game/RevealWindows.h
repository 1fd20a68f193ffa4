// The ten reveal windows of the game table: stacking, keeping them on the screen, finding the one
// under the mouse and moving one by its title bar. Their contents arrive with the game model.
#pragma once

#include "ui/InputServices.h"

// Puts the shown reveal windows, in slot order, in one column at x 55: the first 20 pixels below
// the top of the window, each further one 10 pixels below the previous.
void StackRevealWindows();
// Stacks the reveal windows when one lies beyond the window or two shown ones overlap (edges that
// only touch count as overlapping).
void ArrangeRevealWindows();
// For a shown window i: x below 0 becomes 5; a top above the window's top is moved down to
// 15 pixels below it. Nothing for an invalid slot.
void RevealSlotKeepOnScreen(int i);
// RevealSlotKeepOnScreen for every slot.
void KeepAllRevealWindowsOnScreen();
// FindRevealWindowAt, ToggleRevealWindowDrag and RevealSlotDeselectAll, which the input dispatch
// calls, are declared with its services.
