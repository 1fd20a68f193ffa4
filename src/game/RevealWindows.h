// The ten reveal windows of the game table: stacking, keeping them on the screen, finding the one
// under the mouse and moving one by its title bar. Their contents arrive with the game model.
#pragma once

#include "ui/InputServices.h"
#include "ui/WidgetServices.h"

// Puts the shown reveal windows, in slot order, in one column at x 55: the first 20 pixels below
// the top of the window, each further one 10 pixels below the previous.
void StackRevealWindows();
// For a shown window i: x below 0 becomes 5; a top above the window's top is moved down to
// 15 pixels below it. Nothing for an invalid slot.
void RevealSlotKeepOnScreen(int i);
// FindRevealWindowAt, ToggleRevealWindowDrag and RevealSlotDeselectAll, which the input dispatch
// calls, and ArrangeRevealWindows and KeepAllRevealWindowsOnScreen, which the frame calls, are
// declared with the widget layer's services.
