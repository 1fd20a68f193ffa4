// The frame and the window: drawing one whole frame, laying the screen out for a window size and
// switching full-screen mode.
#pragma once

#include "ui/widgets/Object.h"

#include <GL/gl.h>

#include <vector>

// The line every frame shows while the skins/ folder is missing.
inline constexpr const char* kSkinsMissingText =
    "ERROR:You are either running Tavvik from outside the Tavvik Folder, or your skins/ folder is not present.";

// A step the frame draws over the window tree, in window pixels: the screens' card views, hints
// and tooltips.
using FrameOverlay = void (*)();

// The overlays every frame draws, in this order; the windows' builder installs them. None until
// then.
void SetFrameOverlays(std::vector<FrameOverlay> overlays);

// The step each frame takes before anything draws: the screens give their widgets the values they
// show. None until the windows' builder installs it.
void SetFrameRefresh(FrameOverlay refresh);

// Draws the whole frame into the back buffer: the frame refresh, the main window's tree, then its overlays (open
// lists), the installed frame overlays, the open pop-up menus, a requested screenshot, then the
// skins-missing line in red while skins/ is missing. The main loop swaps the buffers and clears
// the redraw flag afterwards.
void DrawFrame();

// Lays the screen out for a drawing area of width x height: the main window follows the change
// by its resize modes, the size is stored (also as the windowed size while not full screen), the
// window's pixel projection is installed and the panels are placed again.
void ResizeWindow(int width, int height);

// Installs the 2-D interface's only projection for a drawing area of width x height: the whole
// area as viewport, window pixels with y upward, depth -500 to 500, identity model-view matrix.
void InstallPixelProjection(int width, int height);

// Switches between windowed and full-screen mode, keeping the windowed size to come back to. The
// textures are released before the mode change and made again after it. When the new mode cannot
// be set, the previous mode, size and full-screen setting stay.
void ToggleFullScreen();

// ---- The clear in a text field's body colour ----
// The frame is cleared in the body colour of the main window's largest text field when the tree
// paints every pixel anyway; the field leaves its fill out unless something drawn before it
// reached its box.

// Starts watching body.fillOnly, in window pixels, for a frame about to be cleared in body.color:
// from here the batch notes every draw. False, and nothing watched, when the batch is not
// gathering (it alone sees where the frame's draws reach) or the box is empty.
bool WatchClearedBody(const FlatBody& body);

// Ends the watch; the frame's draws from here on reach no cleared body.
void StopWatchingClearedBody();

// True when the frame was cleared in color, box is the watched body's box and nothing drawn since
// the clear reached its fillOnly part: its pixels already hold color, and the caller need not fill
// them. The watch ends on a true answer, so only one fill is ever left out.
bool TakeClearedBody(const PixelRect& box, const ColorClass& color);

// A draw outside the batch whose pixels all lie inside reach, for as long as it lives: the batch's
// note of a draw outside it then reaches only reach. reach is in window pixels, or in the
// viewport's when isViewportRelative, which holds only under the interface's own projection
// (under any other the draw may reach anywhere).
class BoundedDraw
{
public:
    BoundedDraw(const PixelRect& reach, bool isViewportRelative);
    ~BoundedDraw();
    BoundedDraw(const BoundedDraw&) = delete;
    BoundedDraw& operator=(const BoundedDraw&) = delete;

private:
    bool mIsHolding = false;
};

// ---- What the batch tells the watch ----

// A vertex just gathered, the countInRun-th of its run of mode (GL_LINES, GL_TRIANGLES or
// GL_QUADS; another mode counts as reaching anywhere), in window pixels when isWindowSpace, else
// in the viewport's.
void NoteGatheredVertex(GLenum mode, bool isWindowSpace, float x, float y, int countInRun);
// A draw outside the batch, whose reach is not known.
void NoteUnboundedDraw();
