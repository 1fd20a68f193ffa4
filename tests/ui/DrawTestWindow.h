// An OpenGL window on the test display for the drawing and frame tests, and reading back what was
// drawn from the back buffer (after a swap the buffers' contents are undefined).
#pragma once

#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Skin.h"
#include "ui/draw/Video.h"

#include "WidgetTestHooks.h"
#include "support/BmpFile.h"
#include "support/GLWindow.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// One pixel as read back, 0 to 255 per channel.
struct Rgb8
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb8& pixel)
{
    return out << '(' << pixel.red << ", " << pixel.green << ", " << pixel.blue << ')';
}

// True when the pixel is within tolerance of (red, green, blue) on every channel.
inline bool IsNear(const Rgb8& pixel, int red, int green, int blue, int tolerance = 3)
{
    return std::abs(pixel.red - red) <= tolerance && std::abs(pixel.green - green) <= tolerance &&
           std::abs(pixel.blue - blue) <= tolerance;
}

// The same for a colour given as floats 0 to 1.
inline bool IsNearF(const Rgb8& pixel, float red, float green, float blue, int tolerance = 3)
{
    return IsNear(pixel, static_cast<int>(red * 255.0f + 0.5f), static_cast<int>(green * 255.0f + 0.5f),
                  static_cast<int>(blue * 255.0f + 0.5f), tolerance);
}

// Draws one frame of what draw draws on the colour (red, green, blue), through the program's batch
// and viewport over width by height, and waits until it is drawn.
inline void DrawFrameOn(int width, int height, float red, float green, float blue, const std::function<void()>& draw)
{
    BeginDrawBatch(width, height);
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetDrawViewport(0, 0, width, height);
    draw();
    EndDrawBatch();
    glFinish();
}

// The same on black.
inline void DrawFrameOnBlack(int width, int height, const std::function<void()>& draw)
{
    DrawFrameOn(width, height, 0.0f, 0.0f, 0.0f, draw);
}

// True when an X display is named for the tests.
inline bool DrawTestHasDisplay()
{
    const char* name = std::getenv("DISPLAY");
    return name != nullptr && *name != '\0';
}

// Opens the program's kind of window of width x height (OpenProgramGLWindow) with silent sound.
inline bool OpenDrawTestWindow(int width, int height)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return OpenProgramGLWindow(width, height);
}

inline void CloseDrawTestWindow()
{
    SDL_Quit();
    gScreenSurface = nullptr;
    gVideoFlags = 0;
}

// The interface's projection over the whole window of width x height: window pixels, y upward.
inline void SetPixelProjection(int width, int height)
{
    InstallPixelProjection(width, height);
}

// Opens the test window of width x height with the pixel projection; false when it could not open.
inline bool OpenProjectedDrawTestWindow(int width, int height)
{
    if (!OpenDrawTestWindow(width, height))
        return false;
    SetPixelProjection(width, height);
    return true;
}

// The back buffer's pixel at (x, y), counted from the window's lower-left corner.
inline Rgb8 ReadBackPixel(int x, int y)
{
    unsigned char rgb[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// How many pixels of the back buffer's rectangle (x, y, width, height) match.
inline int CountBackPixels(int x, int y, int width, int height, const std::function<bool(const Rgb8&)>& match)
{
    if (width <= 0 || height <= 0)
        return 0;
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int count = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (match(Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]}))
            ++count;
    }
    return count;
}

// What drawing must leave as it found it (the current colour and raster position apart, which
// drawing sets).
struct GLStateSnapshot
{
    std::vector<GLboolean> enabled;
    std::vector<GLint> integers;
    std::vector<GLfloat> floats;
    std::vector<GLvoid*> pointers;

    bool operator==(const GLStateSnapshot& other) const = default;

    static GLStateSnapshot Take()
    {
        GLStateSnapshot state;
        for (GLenum cap : {GL_BLEND, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_LINE_STIPPLE, GL_CULL_FACE, GL_LIGHTING,
                           GL_POLYGON_STIPPLE, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_LINE_SMOOTH, GL_VERTEX_ARRAY,
                           GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_NORMAL_ARRAY})
            state.enabled.push_back(glIsEnabled(cap));
        for (GLenum name : {GL_MATRIX_MODE, GL_LINE_STIPPLE_PATTERN, GL_LINE_STIPPLE_REPEAT, GL_BLEND_SRC, GL_BLEND_DST,
                            GL_TEXTURE_BINDING_2D, GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT, GL_MODELVIEW_STACK_DEPTH,
                            GL_PROJECTION_STACK_DEPTH, GL_ATTRIB_STACK_DEPTH, GL_CLIENT_ATTRIB_STACK_DEPTH,
                            GL_SHADE_MODEL, GL_ALPHA_TEST_FUNC, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE,
                            GL_VERTEX_ARRAY_STRIDE, GL_COLOR_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_STRIDE}) {
            GLint value = 0;
            glGetIntegerv(name, &value);
            state.integers.push_back(value);
        }
        GLint value = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
        state.integers.push_back(value);
        GLint quad[4] = {};
        glGetIntegerv(GL_VIEWPORT, quad);
        state.integers.insert(state.integers.end(), quad, quad + 4);
        glGetIntegerv(GL_POLYGON_MODE, quad);
        state.integers.insert(state.integers.end(), quad, quad + 2);
        GLfloat matrix[16] = {};
        for (GLenum name : {GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX}) {
            glGetFloatv(name, matrix);
            state.floats.insert(state.floats.end(), matrix, matrix + 16);
        }
        for (GLenum name : {GL_LINE_WIDTH, GL_ALPHA_TEST_REF}) {
            GLfloat number = 0;
            glGetFloatv(name, &number);
            state.floats.push_back(number);
        }
        for (GLenum name : {GL_VERTEX_ARRAY_POINTER, GL_COLOR_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_POINTER}) {
            GLvoid* pointer = nullptr;
            glGetPointerv(name, &pointer);
            state.pointers.push_back(pointer);
        }
        return state;
    }
};

// Tests on a window of Width x Height with the program's pixel projection, a state object for a
// screen of that size, the skin's built-in colours in gSkin and the widget tests' hooks.
template <int Width, int Height>
class DrawWindowTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(Width, Height)) << SDL_GetError();
        state.Renew();
        gState->SetScreenWidth(Width);
        gState->SetScreenHeight(Height);
        gSkin = new SkinClass();
        gSkin->SetDefaultColors();
    }

    void TearDown() override
    {
        state.Drop();
        delete gSkin;
        gSkin = nullptr;
        CloseDrawTestWindow();
    }

    static void Clear(float red, float green, float blue)
    {
        glClearColor(red, green, blue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Pure colours as read back, with room for the renderer's rounding.
    static bool IsRed(const Rgb8& p) { return p.red > 200 && p.green < 60 && p.blue < 60; }
    static bool IsGreen(const Rgb8& p) { return p.green > 200 && p.red < 60 && p.blue < 60; }
    static bool IsBlue(const Rgb8& p) { return p.blue > 200 && p.red < 60 && p.green < 60; }
    static bool IsWhite(const Rgb8& p) { return p.red > 200 && p.green > 200 && p.blue > 200; }

    WidgetTestHooks hooks;
    TestState state{TestState::Empty{}};
};
