// The ten reveal windows of the game table: filling one for its slot, showing and hiding,
// stacking, keeping them on the screen, finding the one under the mouse and moving one by its
// title bar. A window is shown while its slot is open (game/RevealSlots.h).
#pragma once

// Puts the shown reveal windows, in slot order, in one column at x 55: the first 20 pixels below
// the top of the window, each further one 10 pixels below the previous.
void StackRevealWindows();
// Stacks the shown windows when two of them meet or one lies beyond the window.
void ArrangeRevealWindows();
// For a shown window i: x below 0 becomes 5; a top above the window's top is moved down to
// 15 pixels below it. Nothing for an invalid slot.
void RevealSlotKeepOnScreen(int i);
// RevealSlotKeepOnScreen for every window.
void KeepAllRevealWindowsOnScreen();
// Makes the ten windows, in slot order, the floating windows that the input hands the events over
// them to and the table looks under the mouse for (ui/Input.h).
void AddRevealWindowsToInput();
// Starts moving window i by its title bar (the grab offset from the mouse), or ends the move,
// keeping the window inside; nothing while the mouse is over its "x".
void ToggleRevealWindowDrag(int i);
// Whether window i is shown: the window's own flag, or the slot's while the window is not built.
bool IsRevealWindowShown(int i);
// Shows or hides window i as it stands: no placing. Nothing while it is not built.
void ShowRevealWindow(int i, bool shown);
// Slot i closed: the window's own controls lose the pointer's hover.
void RevealWindowClosed(int i);
// The window's side, zone and shuffle choices become slot i's put-back choices; a choice whose
// control is not built stays. A zone name the plug-in lacks gives zone -1.
void TakePutBackChoices(int i);
// Places every window beside the zone list (at x 70 where there is no room for it), then
// arranges them; a window just shown.
void PlaceRevealWindows();
// Fills window i for its slot: the send-to label, the title ("You revealed the top 3 cards from
// your Hand..."), the side and zone choices, the avatar, the seat rows with their toggles and
// layout; the slot's zone takes the viewers. Nothing past the send-to label for an invalid slot or
// a revealer, owner or local player who is not listed.
void SetupRevealWindow(int i, int revealerId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                       int count);
// The seat rows and check boxes of window i shown again from its slot's viewers.
void RefreshRevealWindowToggles(int i);
// The figures of slot i's scroll bar: the cards, the first shown and how many fit the view's width;
// all 0 without a plug-in, without cards or before the cards have a size.
void RevealSlotGetScrollInfo(int i, int* count, int* first, int* visible);
// The first seat toggle with the mouse over it, slot by slot and seat by seat: its slot and seat
// position and true; else both -1 and false.
bool FindRevealSlotWithMouseOver(int& slot, int& seat);
