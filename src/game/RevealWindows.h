// The ten reveal windows of the game table: stacking, keeping them on the screen, finding the one
// under the mouse and moving one by its title bar. Their contents arrive with the game model.
#pragma once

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
// The first existing, shown reveal window (0 to 9) whose rectangle holds (x, y); -1 when none.
int FindRevealWindowAt(int x, int y);
// Begins or ends moving window i by its title bar: ending puts it back inside the window and
// arranges the windows; beginning records the grab offsets. Nothing for a slot over 9 or while the
// mouse is over the window's "x" button. Requests a redraw.
void ToggleRevealWindowDrag(int i);
// Deselects the cards shown in reveal window i; the windows hold no cards yet.
void RevealSlotDeselectAll(int i);
