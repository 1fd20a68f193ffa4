// The frame and the window: drawing one frame, laying the screen out and full-screen mode.
#include "ui/Frame.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "platform/Display.h"
#include "ui/Button.h"
#include "ui/ChatSounds.h"
#include "ui/Draw.h"
#include "ui/DrawBatch.h"
#include "ui/MenuPopRecord.h"
#include "ui/MessageBox.h"
#include "ui/Redraw.h"
#include "ui/Skin.h"
#include "ui/Textures.h"
#include "ui/ToolkitWindows.h"
#include "ui/UiHooks.h"
#include "ui/Video.h"
#include "ui/Viewport.h"

#include <GL/gl.h>

#include <string>
#include <utility>

namespace {

// Where the skins-missing line sits: 10 pixels from the left, 40 below the top.
constexpr int kErrorLineX = 10;
constexpr int kErrorLineBelowTop = 40;
constexpr int kErrorLineFont = 2;

// Called in list order each frame, so a later overlay draws over an earlier one.
std::vector<FrameOverlay> gFrameOverlays;
FrameOverlay gFrameRefresh = nullptr;

}  // namespace

// Null switches the refresh off. The function pointer stays in use until the next call replaces
// it.
void SetFrameRefresh(FrameOverlay refresh)
{
    gFrameRefresh = refresh;
}

// Replaces the whole list rather than adding to it. DrawFrame calls each entry without a null
// check, so none may be null.
void SetFrameOverlays(std::vector<FrameOverlay> overlays)
{
    gFrameOverlays = std::move(overlays);
}

// Maps one unit to one pixel with the origin at the lower left and y growing upwards. Width and
// height must be above zero, since glOrtho rejects an empty range. Leaves the modelview matrix
// current and reset.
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
    // Runs before the size is read and anything is drawn, so what it changes already shows in this
    // frame.
    if (gFrameRefresh != nullptr)
        gFrameRefresh();
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    // The first batch reads the fonts' glyphs.
    BeginDrawBatch(width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    SetDrawViewport(0, 0, width, height);

    // Decided before the widgets draw, so one frame uses a single answer throughout.
    InputState& input = gState->GetInputState();
    // The display switch reads "use images during motion"; the Insert key turns images off.
    gState->SetIsImagesThisFrame(gState->GetProgramState().isDrawingCardImages &&
                                 (gState->GetDisplaySettings().isUsingNoImagesOnMotion || !input.isDragInProgress));

    ToolkitWindows& widgets = GetToolkitWindows();
    if (ViewportClass* mainWindow = widgets.mainWindow) {
        mainWindow->Draw();
        mainWindow->DrawOverlay();
    }
    // The tree leaves the viewport at whichever widget it drew last.
    SetDrawViewport(0, 0, width, height);

    // Overlays come after the widget tree and before the pop-up menus, which therefore cover both.
    for (FrameOverlay overlay : gFrameOverlays)
        overlay();

    MenuPopRecordClass* popups = gState->GetPopupMenus();
    if (popups != nullptr) {
        // The side is chosen anew each frame, just before drawing, so it follows a menu that has
        // moved or changed size.
        popups->SetOpenOpensLeft(!popups->OpenFitsOnScreen());
        popups->DrawOpen();
    }

    // Taken before the skins-missing line is drawn. Clearing the request afterwards gives one
    // picture per request.
    if (GetEditionTraits().takesScreenshots) {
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
        // Y counts from the bottom, so the offset is taken from the height: 600 high puts the line
        // at 560.
        DrawText(kSkinsMissingText, kErrorLineX, height - kErrorLineBelowTop, 1.0f, 0.0f, 0.0f, kErrorLineFont);
    }
    EndDrawBatch();
    // Balances the push at the start; a return in between would leave the matrix stack one level
    // deeper every frame.
    glPopMatrix();
}

void ResizeWindow(int width, int height)
{
    // Taken before the new size is stored, as the main window moves by the difference: from 1024
    // to 1280 wide gives dx 256.
    const int dx = width - gState->GetScreenWidth();
    const int dy = height - gState->GetScreenHeight();
    ToolkitWindows& widgets = GetToolkitWindows();
    ViewportClass* mainWindow = widgets.mainWindow;
    if (mainWindow != nullptr)
        mainWindow->MoveByResizeMode(dx, dy);

    gState->SetScreenWidth(width);
    gState->SetScreenHeight(height);
    DisplaySettings& display = gState->GetDisplaySettings();
    // A full-screen size is not kept here, so the windowed size survives for the way back.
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

// The setting is flipped first because both the video flags and ResizeWindow depend on it.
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

    // A mode change can discard the GL context and its textures, so they are released before it
    // and made again after it, whether or not it succeeded.
    ReleaseTextures();
    if (!ChangeVideoMode(width, height, 0)) {
        // The mode in force before came back; so does the setting.
        display.isFullScreen = !display.isFullScreen;
        // With the former size put back, ResizeWindow finds a difference of 0 and the main window
        // stays where it was.
        width = previousWidth;
        height = previousHeight;
    }
    RegenerateTextures();
    ResizeWindow(width, height);
    SetNeedsRedraw();
}
