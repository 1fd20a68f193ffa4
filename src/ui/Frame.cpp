// The frame and the window: drawing one frame, laying the screen out and full-screen mode.
#include "ui/Frame.h"

#include "core/State.h"
#include "platform/Display.h"
#include "ui/Redraw.h"
#include "ui/Textures.h"
#include "ui/Video.h"

#include <GL/gl.h>

void DrawFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    if (gState != nullptr)
        glViewport(0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
    glPopMatrix();
}

void ResizeWindow(int width, int height)
{
    if (gState != nullptr)
    {
        gState->SetScreenWidth(width);
        gState->SetScreenHeight(height);
        DisplaySettings& display = gState->GetDisplaySettings();
        if (!display.isFullScreen)
        {
            display.mainWindowWidth = width;
            display.mainWindowHeight = height;
        }
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -500, 500);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ToggleFullScreen()
{
    if (gState == nullptr)
        return;
    DisplaySettings& display = gState->GetDisplaySettings();
    display.isFullScreen = !display.isFullScreen;
    gVideoFlags = ChooseVideoFlags(display.isFullScreen, SDL_GetVideoInfo());
    int width = display.mainWindowWidth;
    int height = display.mainWindowHeight;
    if (display.isFullScreen)
        GetDesktopSize(width, height);
    ReleaseTextures();
    ChangeVideoMode(width, height, 0);
    RegenerateTextures();
    ResizeWindow(width, height);
    SetNeedsRedraw();
}
