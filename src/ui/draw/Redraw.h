// The redraw flag: set by every change that must become visible, tested by the main loop.
#pragma once

// Asks for the window to be drawn again on the next main-loop pass. Safe from any thread.
void SetNeedsRedraw();

// True when a redraw was asked for since the last ClearNeedsRedraw.
bool GetNeedsRedraw();

// Forgets the request once the frame has been drawn.
void ClearNeedsRedraw();
