// The frame and the window: drawing one frame, its clear and the watch on the box it paints, laying
// the screen out and full-screen mode.
#include "ui/draw/Frame.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "platform/Display.h"
#include "ui/widgets/Button.h"
#include "ui/sound/ChatSounds.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/DrawLocal.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/PixelRect.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/draw/Textures.h"
#include "ui/ToolkitWindows.h"
#include "ui/UiHooks.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetLegacyOverrides.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

// Where the skins-missing line sits: 10 pixels from the left, 40 below the top.
constexpr int kErrorLineX = 10;
constexpr int kErrorLineBelowTop = 40;
constexpr int kErrorLineFont = 2;

std::vector<FrameOverlay> gFrameOverlays;
FrameOverlay gFrameRefresh = nullptr;

// True when the window's tree paints every pixel of the width x height window.
bool PaintsWholeWindow(const ViewportClass& tree, int width, int height)
{
    std::vector<PixelRect> covers;
    tree.AddOpaqueRects(covers);
    std::vector<PixelRect> unpainted = {{0, 0, width, height}};
    for (const PixelRect& cover : covers) {
        SubtractPixelRect(unpainted, cover);
        if (unpainted.empty())
            return true;
    }
    return unpainted.empty();
}

// Clears the frame to black, or, when the main window's tree paints every pixel of the window
// anyway, in the body colour of its largest text field: under a software renderer the field then
// leaves out its fill, the largest layer of a server's frame under a busy chat.
void ClearFrame(const ViewportClass* mainWindow, int width, int height)
{
    FlatBody largest;
    if (mainWindow != nullptr && PaintsWholeWindow(*mainWindow, width, height))
        mainWindow->OfferFlatBody(largest);
    StopWatchingClearedBody();
    if (WatchClearedBody(largest))
        glClearColor(largest.color.GetRed(), largest.color.GetGreen(), largest.color.GetBlue(), 1.0f);
    else
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

// ---- The watch on the cleared body ----
namespace {

struct ClearWatch
{
    bool isOn = false;
    FlatBody body;
    // The window-pixel corners' box of the primitive being gathered.
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    // Bounded draws under way, whose reach missed the box.
    int boundedDepth = 0;
};

ClearWatch gWatch;

bool HasSameBytes(const ColorClass& a, const ColorClass& b)
{
    return a.GetRedByte() == b.GetRedByte() && a.GetGreenByte() == b.GetGreenByte() &&
           a.GetBlueByte() == b.GetBlueByte();
}

bool IsSameRect(const PixelRect& a, const PixelRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A pixel edge as an int, held far outside any window so that the conversion stays defined.
int ToPixelEdge(float edge)
{
    constexpr float kFar = 1.0e8f;
    return static_cast<int>(std::fmax(-kFar, std::fmin(kFar, edge)));
}

}  // namespace

bool WatchClearedBody(const FlatBody& body)
{
    gWatch.boundedDepth = 0;
    gWatch.isOn = IsDrawBatchOpen() && !body.box.IsEmpty();
    gWatch.body = body;
    return gWatch.isOn;
}

void StopWatchingClearedBody()
{
    gWatch.isOn = false;
}

bool TakeClearedBody(const PixelRect& box, const ColorClass& color)
{
    if (!gWatch.isOn || !IsSameRect(box, gWatch.body.box) || !HasSameBytes(color, gWatch.body.color))
        return false;
    gWatch.isOn = false;
    return true;
}

BoundedDraw::BoundedDraw(const PixelRect& reach, bool isViewportRelative)
{
    if (!gWatch.isOn)
        return;
    PixelRect window = reach;
    if (isViewportRelative) {
        const DrawKnownState& state = GetDrawKnownState();
        if (!state.isPixelMapped) {
            gWatch.isOn = false;
            return;
        }
        window.x += state.viewport[0];
        window.y += state.viewport[1];
    }
    if (!IntersectPixelRects(window, gWatch.body.fillOnly).IsEmpty()) {
        gWatch.isOn = false;
        return;
    }
    ++gWatch.boundedDepth;
    mIsHolding = true;
}

BoundedDraw::~BoundedDraw()
{
    if (mIsHolding)
        --gWatch.boundedDepth;
}

void NoteUnboundedDraw()
{
    if (gWatch.boundedDepth > 0)
        return;
    gWatch.isOn = false;
}

void NoteGatheredVertex(GLenum mode, bool isWindowSpace, float x, float y, int countInRun)
{
    if (!gWatch.isOn)
        return;
    const int corners = mode == GL_LINES ? 2 : mode == GL_TRIANGLES ? 3 : mode == GL_QUADS ? 4 : 0;
    if (corners == 0) {
        gWatch.isOn = false;
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        gWatch.isOn = false;
        return;
    }
    if (!isWindowSpace) {
        // Only under the interface's own projection do a vertex's coordinates name its pixels.
        const DrawKnownState& state = GetDrawKnownState();
        if (!state.isPixelMapped) {
            gWatch.isOn = false;
            return;
        }
        x += static_cast<float>(state.viewport[0]);
        y += static_cast<float>(state.viewport[1]);
    }
    const int corner = (countInRun - 1) % corners;
    if (corner == 0) {
        gWatch.minX = gWatch.maxX = x;
        gWatch.minY = gWatch.maxY = y;
    } else {
        gWatch.minX = std::fmin(gWatch.minX, x);
        gWatch.maxX = std::fmax(gWatch.maxX, x);
        gWatch.minY = std::fmin(gWatch.minY, y);
        gWatch.maxY = std::fmax(gWatch.maxY, y);
    }
    if (corner + 1 < corners)
        return;
    // A filled primitive paints only pixels whose centres lie inside its corners' box; a line may
    // reach one pixel past its ends.
    const float margin = mode == GL_LINES ? 1.0f : 0.0f;
    const int left = ToPixelEdge(std::floor(gWatch.minX - margin));
    const int bottom = ToPixelEdge(std::floor(gWatch.minY - margin));
    const int right = ToPixelEdge(std::ceil(gWatch.maxX + margin));
    const int top = ToPixelEdge(std::ceil(gWatch.maxY + margin));
    const PixelRect reach = {left, bottom, right - left, top - bottom};
    if (!IntersectPixelRects(reach, gWatch.body.fillOnly).IsEmpty())
        gWatch.isOn = false;
}

// ---- The frame ----

void SetFrameRefresh(FrameOverlay refresh)
{
    gFrameRefresh = refresh;
}

void SetFrameOverlays(std::vector<FrameOverlay> overlays)
{
    gFrameOverlays = std::move(overlays);
}

void InstallPixelProjection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -500, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void DrawFrame()
{
    if (gFrameRefresh != nullptr)
        gFrameRefresh();
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    // The first batch reads the fonts' glyphs.
    BeginDrawBatch(width, height);
    ToolkitWindows& widgets = GetToolkitWindows();
    ClearFrame(widgets.mainWindow, width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    SetDrawViewport(0, 0, width, height);

    InputState& input = gState->GetInputState();
    // The display switch reads "use images during motion"; the Insert key turns images off.
    gState->SetIsImagesThisFrame(gState->GetProgramState().isDrawingCardImages &&
                                 (gState->GetDisplaySettings().isUsingNoImagesOnMotion || !input.isDragInProgress));

    if (ViewportClass* mainWindow = widgets.mainWindow) {
        mainWindow->Draw();
        StopWatchingClearedBody();
        mainWindow->DrawOverlay();
    }
    // The tree leaves the viewport at whichever widget it drew last.
    SetDrawViewport(0, 0, width, height);

    for (FrameOverlay overlay : gFrameOverlays)
        overlay();

    MenuPopRecordClass* popups = gState->GetPopupMenus();
    if (popups != nullptr) {
        popups->SetOpenOpensLeft(!popups->OpenFitsOnScreen());
        popups->DrawOpen();
    }

    if (GetWidgetLegacyOverrides().takesScreenshots) {
        if (gState->GetIsScreenshotRequested()) {
            // The screenshot reads back what has been drawn.
            FlushDrawBatch();
            std::string name;
            gUiHooks.SaveScreenshot(nullptr, false, name);
            gState->SetIsScreenshotRequested(false);
        }
    }

    if (GetIsSkinsMissing()) {
        SetDrawViewport(0, 0, width, height);
        DrawText(kSkinsMissingText, kErrorLineX, height - kErrorLineBelowTop, 1.0f, 0.0f, 0.0f, kErrorLineFont);
    }
    EndDrawBatch();
    glPopMatrix();
}

void ResizeWindow(int width, int height)
{
    const int dx = width - gState->GetScreenWidth();
    const int dy = height - gState->GetScreenHeight();
    ToolkitWindows& widgets = GetToolkitWindows();
    ViewportClass* mainWindow = widgets.mainWindow;
    if (mainWindow != nullptr)
        mainWindow->MoveByResizeMode(dx, dy);

    gState->SetScreenWidth(width);
    gState->SetScreenHeight(height);
    DisplaySettings& display = gState->GetDisplaySettings();
    if (!display.isFullScreen) {
        display.mainWindowWidth = width;
        display.mainWindowHeight = height;
    }

    if (MenuPopRecordClass* popups = gState->GetPopupMenus())
        popups->CloseOpen();

    InstallPixelProjection(width, height);

    gUiHooks.LayoutResizedWindow();
    LayoutSoundSharePanel();
    ViewportClass* messageWindow = widgets.messageBox.window;
    if (messageWindow != nullptr && messageWindow->IsVisible())
        LayoutMessageBox();
}

void ToggleFullScreen()
{
    DisplaySettings& display = gState->GetDisplaySettings();
    const int previousWidth = gState->GetScreenWidth();
    const int previousHeight = gState->GetScreenHeight();

    display.isFullScreen = !display.isFullScreen;
    gVideoFlags = ChooseVideoFlags(display.isFullScreen, SDL_GetVideoInfo());
    int width = display.mainWindowWidth;
    int height = display.mainWindowHeight;
    if (display.isFullScreen)
        GetDesktopSize(width, height);

    ReleaseTextures();
    if (!ChangeVideoMode(width, height, 0)) {
        // The mode in force before came back; so does the setting.
        display.isFullScreen = !display.isFullScreen;
        width = previousWidth;
        height = previousHeight;
    }
    RegenerateTextures();
    ResizeWindow(width, height);
    SetNeedsRedraw();
}
