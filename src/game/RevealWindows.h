// The ten reveal windows of the game table: filling one for its slot, showing and hiding,
// stacking, keeping them on the screen, finding the one under the mouse and moving one by its
// title bar. A slot is open while its window is shown.
#pragma once

// Puts the shown reveal windows, in slot order, in one column at x 55: the first 20 pixels below
// the top of the window, each further one 10 pixels below the previous.
void StackRevealWindows();
// For a shown window i: x below 0 becomes 5; a top above the window's top is moved down to
// 15 pixels below it. Nothing for an invalid slot.
void RevealSlotKeepOnScreen(int i);
// Whether window i is shown: the window's own flag, or the slot's while the window is not built.
bool IsRevealWindowShown(int i);
// Shows or hides window i as it stands: no placing, no cards put back.
void SetRevealWindowShown(int i, bool shown);
// Shows a hidden window (placing every window beside the zone list, then arranging them) or hides
// a shown one, which puts the slot's cards back (PutBackRevealedCards; a zone without room for them
// keeps the window shown). Nothing for an invalid i.
void ToggleRevealWindow(int i);
// HideRevealWindows, which a new game calls, is declared with the game's services: every shown
// window hides without putting cards back.
// Fills window i for its slot: the send-to label, the title ("You revealed the top 3 cards from
// your Hand..."), the side and zone choices, the avatar, the seat rows with their toggles and
// layout; the slot's zone takes the viewers. Nothing past the send-to label for an invalid slot or
// a revealer, owner or local player who is not listed.
void SetupRevealWindow(int i, int revealerId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                       int count);
// The first seat toggle with the mouse over it, slot by slot and seat by seat: its slot and seat
// position and true; else both -1 and false.
bool FindRevealSlotWithMouseOver(int& slot, int& seat);
// The first existing, shown reveal window (0 to 9) whose rectangle holds (x, y); -1 when none.
int FindRevealWindowAt(int x, int y);
// Begins or ends moving window i by its title bar: ending puts it back inside the window and
// arranges the windows; beginning records the grab offsets. Nothing for a slot over 9 or while the
// mouse is over the window's "x" button. Requests a redraw.
void ToggleRevealWindowDrag(int i);
// Deselects the cards shown in reveal window i.
void RevealSlotDeselectAll(int i);
// Reveal windows after a change of the window's size: stacked again when one lies outside the
// window or two shown ones overlap (edges that only touch count as overlapping), and every shown
// one moved back inside the window.
void ArrangeRevealWindows();
void KeepAllRevealWindowsOnScreen();
