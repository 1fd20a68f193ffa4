// ImageClass drawing: flat in window coordinates, and flat, standing or on four points in the
// table's 3D space, with the transparency and highlight handling.
#include "ui/images/Image.h"

#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Textures.h"
#include "ui/draw/Video.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A picture corner as texture coordinates.
struct TexturePoint
{
    float s, t;
};

// The picture's corners in the order lower-left, lower-right, upper-right, upper-left.
void GetPictureCorners(const ImageClass& image, TexturePoint corners[4])
{
    corners[0] = {image.GetTextureLeft(), image.GetTextureBottom()};
    corners[1] = {image.GetTextureRight(), image.GetTextureBottom()};
    corners[2] = {image.GetTextureRight(), image.GetTextureTop()};
    corners[3] = {image.GetTextureLeft(), image.GetTextureTop()};
}

// Emits one textured quad in the current colour: the first count vertices (4, or 0 for an empty
// quad sequence), vertex i with texture point i. Every picture, in the window or on the table, is
// given with the colour per vertex and three coordinates: one vertex layout for all pictures, and
// the text drawn after a picture reads its colour as after a shape, so a software renderer builds
// fewer pipelines (each costs milliseconds the first time, in the first frame).
void EmitQuad(const TexturePoint texture[4], const ImagePoint3D vertices[4], int count)
{
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    glBegin(GL_QUADS);
    glColor4fv(color);
    for (int i = 0; i < count; ++i) {
        glTexCoord2f(texture[i].s, texture[i].t);
        glVertex3f(vertices[i].x, vertices[i].y, vertices[i].z);
    }
    glEnd();
}

// Emits the quad through vertices (lower-left, lower-right, upper-right, upper-left), giving vertex
// i the picture corner rotation + i: each quarter turn turns the picture clockwise. Any other
// rotation emits an empty quad sequence.
void EmitRotatedQuad(const ImageClass& image, const ImagePoint3D vertices[4], int rotation)
{
    TexturePoint corners[4];
    GetPictureCorners(image, corners);
    const bool isValid = rotation >= 0 && rotation <= 3;
    TexturePoint texture[4];
    for (int i = 0; i < 4; ++i)
        texture[i] = corners[isValid ? (rotation + i) % 4 : i];
    EmitQuad(texture, vertices, isValid ? 4 : 0);
}

bool IsTransparenciesOn()
{
    return gState->GetDisplaySettings().isTransparent;
}

int GetWindowHeight()
{
    if (gScreenSurface != nullptr)
        return gScreenSurface->h;
    return gState->GetScreenHeight();
}

void DrawGreyQuad(const ImagePoint3D corners[4])
{
    DrawFilledQuad3D(corners[0].x, corners[0].y, corners[0].z, corners[1].x, corners[1].y, corners[1].z, corners[2].x,
                     corners[2].y, corners[2].z, corners[3].x, corners[3].y, corners[3].z, 0.8f, 0.8f, 0.8f);
}

}  // namespace

void ImageClass::DrawAt(int x, int y, int width, int height, int unused)
{
    Touch();
    // The quad lies on the window's pixels from (x, y), rows counted upward.
    const BoundedDraw bounded({std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height)},
                              false);
    BeginImageDrawing();
    if (mIsTransparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    } else {
        // Untinted: the colour left by earlier drawing would otherwise modulate the picture.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    glBindTexture(GL_TEXTURE_2D, mTextureId);
    // The drawing state counts y downward from the top of the window.
    const float top = static_cast<float>(GetWindowHeight() - y - height);
    const float bottom = static_cast<float>(GetWindowHeight() - y);
    const float left = static_cast<float>(x);
    const float right = static_cast<float>(x + width);
    const TexturePoint texture[4] = {{mTextureLeft, mTextureTop},
                                     {mTextureRight, mTextureTop},
                                     {mTextureRight, mTextureBottom},
                                     {mTextureLeft, mTextureBottom}};
    const ImagePoint3D vertices[4] = {
        {left, top, 0.0f}, {right, top, 0.0f}, {right, bottom, 0.0f}, {left, bottom, 0.0f}};
    EmitQuad(texture, vertices, 4);
    if (mIsTransparent) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    }
    EndImageDrawing();
}

void ImageClass::DrawAtNaturalSize(int x, int y, int unused)
{
    DrawAt(x, y, GetWidth(), GetHeight(), unused);
}

void ImageClass::DrawStretched(int x, int y, int width, int height)
{
    DrawAt(x, y, width, height, 0);
}

void ImageClass::BeginHighlight(bool highlight) const
{
    if (!IsTransparenciesOn()) {
        glColor3f(0.0f, 0.0f, 0.0f);
        return;
    }
    if (mIsTransparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (highlight) {
            glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        } else {
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        }
        return;
    }
    if (highlight) {
        glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void ImageClass::BeginTexturedDraw(bool highlight)
{
    FlushDrawBatch();
    Touch();
    BeginHighlight(highlight);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTextureId);
}

void ImageClass::DrawFlat3D(float x, float y, float z, float width, float height, int rotation, bool highlight,
                            float red, float green, float blue)
{
    if (mTextureId == 0) {
        const float grey = highlight ? 0.4f : 0.8f;
        DrawFilledRect3D(x, y, z, width, height, grey, grey, grey);
        return;
    }
    BeginTexturedDraw(highlight);
    glColor3f(red, green, blue);
    const ImagePoint3D vertices[4] = {{x, y, z}, {x + width, y, z}, {x + width, y + height, z}, {x, y + height, z}};
    EmitRotatedQuad(*this, vertices, rotation);
    glDisable(GL_TEXTURE_2D);
    if (highlight && IsTransparenciesOn()) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_BLEND);
    }
}

void ImageClass::DrawFlat3DWhite(float x, float y, float z, float width, float height, int rotation, bool highlight)
{
    DrawFlat3D(x, y, z, width, height, rotation, highlight, 1.0f, 1.0f, 1.0f);
}

void ImageClass::DrawFlat(float x, float y, float width, float height, int rotation, bool highlight)
{
    DrawFlat3DWhite(x, y, 0.0f, width, height, rotation, highlight);
}

void ImageClass::DrawFlatRotated(float x, float y, float width, float height, int rotation)
{
    DrawFlat(x, y, width, height, rotation, false);
}

void ImageClass::DrawFlatUpright(float x, float y, float width, float height)
{
    DrawFlatRotated(x, y, width, height, 0);
}

void ImageClass::DrawStanding3D(float x, float y, float z, float width, float height, int rotation, bool highlight,
                                bool mirrored)
{
    if (mTextureId == 0) {
        const float grey = highlight ? 0.4f : 0.8f;
        DrawFilledRect3D(x, y, z, width, height, grey, grey, grey);
        return;
    }
    BeginTexturedDraw(highlight);
    // In its own colours, whatever outline or text was drawn before it.
    glColor3f(1.0f, 1.0f, 1.0f);
    const float plane = y + height / 2.0f;
    const float startX = mirrored ? x + width : x;
    const float endX = mirrored ? x : x + width;
    const ImagePoint3D vertices[4] = {
        {startX, plane, z}, {endX, plane, z}, {endX, plane, z + height}, {startX, plane, z + height}};
    EmitRotatedQuad(*this, vertices, rotation);
    glDisable(GL_TEXTURE_2D);
    if (highlight && IsTransparenciesOn()) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
    }
}

void ImageClass::DrawQuad3D(const ImagePoint3D corners[4], bool highlight, float red, float green, float blue)
{
    if (mTextureId == 0) {
        DrawGreyQuad(corners);
        return;
    }
    BeginTexturedDraw(highlight);
    glColor3f(red, green, blue);
    EmitRotatedQuad(*this, corners, 0);
    glDisable(GL_TEXTURE_2D);
    if (highlight && IsTransparenciesOn()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
    }
}

void ImageClass::DrawQuad3DWhite(const ImagePoint3D corners[4], bool highlight)
{
    DrawQuad3D(corners, highlight, 1.0f, 1.0f, 1.0f);
}

void ImageClass::DrawQuad3DPlain(const ImagePoint3D corners[4])
{
    DrawQuad3DWhite(corners, false);
}

void ImageClass::DrawQuad3DMirrored(const ImagePoint3D corners[4])
{
    if (mTextureId == 0) {
        DrawGreyQuad(corners);
        return;
    }
    FlushDrawBatch();
    Touch();
    glColor3f(0.0f, 0.0f, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mTextureId);
    // Each pair of points swaps its x, so the picture's left and right trade places.
    const ImagePoint3D vertices[4] = {{corners[1].x, corners[0].y, corners[0].z},
                                      {corners[0].x, corners[1].y, corners[1].z},
                                      {corners[3].x, corners[2].y, corners[2].z},
                                      {corners[2].x, corners[3].y, corners[3].z}};
    EmitRotatedQuad(*this, vertices, 0);
    glDisable(GL_TEXTURE_2D);
}
