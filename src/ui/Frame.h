// The frame and the window: drawing one whole frame, laying the screen out for a window size and
// switching full-screen mode. So far a frame is the cleared background; the widget tree and the
// overlays are drawn once the widget set draws.
#pragma once

// Draws the whole frame into the back buffer; the main loop swaps the buffers and clears the
// redraw flag afterwards.
void DrawFrame();

// Lays the screen out for a drawing area of width x height: stores the size (also as the windowed
// size while not full screen) and installs the window's pixel projection.
void ResizeWindow(int width, int height);

// Switches between windowed and full-screen mode, keeping the windowed size to come back to.
void ToggleFullScreen();
