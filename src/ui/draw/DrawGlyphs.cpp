// The bitmap fonts' glyphs as an alpha texture: read once from the bitmaps GLUT hands to glBitmap,
// without drawing them, then gathered into the frame's batch as textured quads that light exactly
// the same pixels.
#include "ui/draw/DrawBatch.h"
#include "ui/draw/DrawLocal.h"
#include "ui/draw/Textures.h"

#include <GL/freeglut.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kFirstFontKind = 1;
constexpr int kLastFontKind = 7;
constexpr int kCharacters = 256;
// The gap around each glyph.
constexpr int kGap = 1;
constexpr int kAtlasWidth = 512;
constexpr unsigned char kSolidTexel = 255;

struct Glyph
{
    // How far the raster position moves on.
    int advance = 0;
    // The bitmap's origin, in whole pixels.
    int xOrigin = 0;
    int yOrigin = 0;
    // The lit pixels' rectangle, its lower-left corner relative to the bitmap's; empty for a
    // glyph that lights nothing.
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    // Its place in the atlas.
    int atlasX = 0;
    int atlasY = 0;
    std::vector<unsigned char> mask;
};

struct FontGlyphs
{
    bool isReady = false;
    std::array<Glyph, kCharacters> glyphs;
};

struct GlyphAtlas
{
    // Read, or found not to be readable; fonts that could not be read are drawn as bitmaps.
    bool isSettled = false;
    std::array<FontGlyphs, kLastFontKind + 1> fonts;
    // The solid texel is at (0, 0), the glyphs after it; before any read it is all there is.
    int width = 1;
    int height = 1;
    std::vector<unsigned char> texels = std::vector<unsigned char>(1, kSolidTexel);
    // Counts the packings: the texture made from the texels is uploaded again only when it moves.
    int revision = 0;
    // The GL is Mesa, whose bitmaps floor the raster position in a way known to the float.
    bool isMesa = false;
};

GlyphAtlas gAtlas;

// One glBitmap call as GLUT made it, its bitmap unpacked to one byte a pixel (rows from the
// bottom).
struct BitmapCall
{
    bool isMade = false;
    int width = 0;
    int height = 0;
    float xOrigin = 0.0f;
    float yOrigin = 0.0f;
    float xMove = 0.0f;
    float yMove = 0.0f;
    std::vector<unsigned char> pixels;
    // The lit pixels' rectangle; maxX is -1 when none is lit.
    int minX = 0;
    int minY = 0;
    int maxX = -1;
    int maxY = -1;
};

// Where glBitmap calls go while the glyphs are read; null the rest of the time.
BitmapCall* gBitmapSink = nullptr;

// Unpacks a bitmap under the client's unpack settings, as glBitmap reads it.
void UnpackBitmap(const GLubyte* bitmap, BitmapCall& call)
{
    GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0;
    GLint isLsbFirst = GL_FALSE;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
    glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
    glGetIntegerv(GL_UNPACK_LSB_FIRST, &isLsbFirst);
    const int rowPixels = rowLength > 0 ? rowLength : call.width;
    const int rowBytes = ((rowPixels + 7) / 8 + alignment - 1) / alignment * alignment;
    call.pixels.assign(static_cast<size_t>(call.width) * static_cast<size_t>(call.height), 0);
    call.minX = call.width;
    call.minY = call.height;
    call.maxX = -1;
    call.maxY = -1;
    if (bitmap == nullptr)
        return;
    const int width = call.width;
    int minX = width, minY = call.height, maxX = -1, maxY = -1;
    for (int j = 0; j < call.height; ++j) {
        const GLubyte* row = bitmap + static_cast<size_t>(skipRows + j) * static_cast<size_t>(rowBytes);
        unsigned char* out = &call.pixels[static_cast<size_t>(j * width)];
        bool isRowLit = false;
        for (int i = 0; i < width; ++i) {
            const int bit = skipPixels + i;
            const unsigned byte = row[bit / 8];
            // Most of a glyph's bytes are blank: a whole blank byte is passed over at once.
            if (byte == 0 && bit % 8 == 0 && i + 8 <= width) {
                i += 7;
                continue;
            }
            const int shift = isLsbFirst ? bit % 8 : 7 - bit % 8;
            if (((byte >> shift) & 1U) == 0)
                continue;
            out[i] = 1;
            minX = std::min(minX, i);
            maxX = std::max(maxX, i);
            isRowLit = true;
        }
        if (isRowLit) {
            minY = std::min(minY, j);
            maxY = j;
        }
    }
    call.minX = minX;
    call.minY = minY;
    call.maxX = maxX;
    call.maxY = maxY;
}

using BitmapFunction = void (*)(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*);

// True when glBitmap calls made through the dynamic linker, as GLUT's are, come to
// TakeGlyphBitmap. A call with nothing to draw and no move tries it: should it reach the GL
// library instead, it changes nothing.
bool IsBitmapCallTaken()
{
    const auto bound = reinterpret_cast<BitmapFunction>(dlsym(RTLD_DEFAULT, "glBitmap"));
    if (bound == nullptr)
        return false;
    BitmapCall probe;
    gBitmapSink = &probe;
    bound(0, 0, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    gBitmapSink = nullptr;
    return probe.isMade;
}

// Reads the font's glyphs from the bitmaps GLUT gives glBitmap for them. Each glyph lands where
// a bitmap would light it; false, with out unchanged, for a font whose bitmaps do not fit that
// (an origin off a whole pixel, a move other than its width).
bool ReadFont(void* font, FontGlyphs& out)
{
    FontGlyphs read;
    // One call's record serves them all, keeping its buffer.
    BitmapCall call;
    for (int c = 1; c < kCharacters; ++c) {
        call.isMade = false;
        gBitmapSink = &call;
        glutBitmapCharacter(font, c);
        gBitmapSink = nullptr;
        Glyph& glyph = read.glyphs[static_cast<size_t>(c)];
        glyph.advance = glutBitmapWidth(font, c);
        if (!call.isMade)
            return false;
        if (call.xOrigin != std::floor(call.xOrigin) || call.yOrigin != std::floor(call.yOrigin) ||
            call.xMove != static_cast<float>(glyph.advance) || call.yMove != 0.0f)
            return false;
        const int minX = call.minX, minY = call.minY, maxX = call.maxX, maxY = call.maxY;
        if (maxX < 0)
            continue;
        glyph.xOrigin = static_cast<int>(call.xOrigin);
        glyph.yOrigin = static_cast<int>(call.yOrigin);
        glyph.left = minX;
        glyph.bottom = minY;
        glyph.width = maxX - minX + 1;
        glyph.height = maxY - minY + 1;
        glyph.mask.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
        for (int j = 0; j < glyph.height; ++j) {
            const unsigned char* from = &call.pixels[static_cast<size_t>((minY + j) * call.width + minX)];
            for (int i = 0; i < glyph.width; ++i)
                glyph.mask[static_cast<size_t>(j * glyph.width + i)] = from[i] != 0 ? 255 : 0;
        }
    }
    read.isReady = true;
    out = std::move(read);
    return true;
}

// Places the solid texel and every captured glyph in rows across the atlas.
void PackAtlas()
{
    int x = 1 + kGap;
    int y = 0;
    int rowHeight = 1;
    for (FontGlyphs& font : gAtlas.fonts) {
        if (!font.isReady)
            continue;
        for (Glyph& glyph : font.glyphs) {
            if (glyph.width == 0)
                continue;
            if (x + glyph.width > kAtlasWidth) {
                x = 0;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            glyph.atlasX = x;
            glyph.atlasY = y;
            x += glyph.width + kGap;
            rowHeight = std::max(rowHeight, glyph.height);
        }
    }
    gAtlas.width = kAtlasWidth;
    gAtlas.height = NextPowerOfTwo(y + rowHeight);
    gAtlas.texels.assign(static_cast<size_t>(gAtlas.width) * static_cast<size_t>(gAtlas.height), 0);
    gAtlas.texels[0] = kSolidTexel;
    for (const FontGlyphs& font : gAtlas.fonts) {
        if (!font.isReady)
            continue;
        for (const Glyph& glyph : font.glyphs) {
            for (int j = 0; j < glyph.height; ++j)
                std::copy_n(glyph.mask.begin() + j * glyph.width, glyph.width,
                            gAtlas.texels.begin() + (glyph.atlasY + j) * gAtlas.width + glyph.atlasX);
        }
    }
}

}  // namespace

bool TakeGlyphBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                     const GLubyte* bitmap)
{
    if (gBitmapSink == nullptr)
        return false;
    BitmapCall& call = *gBitmapSink;
    call.isMade = true;
    call.width = std::max(width, 0);
    call.height = std::max(height, 0);
    call.xOrigin = xorig;
    call.yOrigin = yorig;
    call.xMove = xmove;
    call.yMove = ymove;
    UnpackBitmap(bitmap, call);
    return true;
}

// GLUT draws each glyph with one glBitmap call, which the dynamic linker binds to this one ahead
// of the GL library's: while the glyphs are read, the call is taken and nothing is drawn (no pass
// of drawing and reading back, and the first frame's text is gathered like any other's); the
// rest of the time it goes on to the GL library. Weak, so that a program with a glBitmap of its
// own (a benchmark recording the calls) keeps it; that one passes calls to TakeGlyphBitmap first.
extern "C" __attribute__((weak)) void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig,
                                              GLfloat xmove, GLfloat ymove, const GLubyte* bitmap)
{
    if (TakeGlyphBitmap(width, height, xorig, yorig, xmove, ymove, bitmap))
        return;
    static const auto library = reinterpret_cast<BitmapFunction>(dlsym(RTLD_NEXT, "glBitmap"));
    if (library != nullptr)
        library(width, height, xorig, yorig, xmove, ymove, bitmap);
}

void CaptureGlyphs()
{
    if (gAtlas.isSettled || !AreBitmapFontsReady())
        return;
    gAtlas.isSettled = true;
    if (!IsBitmapCallTaken())
        return;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    gAtlas.isMesa = version != nullptr && std::strstr(version, "Mesa") != nullptr;
    bool isAnyRead = false;
    for (int kind = kFirstFontKind; kind <= kLastFontKind; ++kind)
        isAnyRead = ReadFont(GetGlutFont(kind), gAtlas.fonts[static_cast<size_t>(kind)]) || isAnyRead;
    if (isAnyRead) {
        PackAtlas();
        ++gAtlas.revision;
    }
}

namespace {

// A raster coordinate's fraction this close below a whole pixel may floor either way (GL
// implementations add a small epsilon before they floor), so the bitmaps draw it.
constexpr float kUnsureFraction = 1e-3f;

// Mesa adds this to the raster position before it floors a bitmap's corner (as SGI's GL did, for
// the conformance tests).
constexpr float kMesaBitmapEpsilon = 0.0001f;

bool IsSurelyFloored(float value)
{
    return value - std::floor(value) < 1.0f - kUnsureFraction;
}

// The window column (or row) where a bitmap with the given origin drawn at the raster coordinate
// value begins; false when it is not sure.
bool FindBitmapCorner(float value, int origin, int& corner)
{
    if (gAtlas.isMesa) {
        // Worked out in floats in the same order as Mesa does, so a position a rounding error
        // below a whole pixel lands where the bitmap lands.
        corner = static_cast<int>(std::floor(value + kMesaBitmapEpsilon - static_cast<float>(origin)));
        return true;
    }
    // GLUT's origins are whole: flooring the position and then moving by the origin is the same.
    if (!IsSurelyFloored(value))
        return false;
    corner = static_cast<int>(std::floor(value)) - origin;
    return true;
}

}  // namespace

bool GatherText(const char* text, int x, int y, float red, float green, float blue, int fontKind)
{
    glColor3f(red, green, blue);
    glRasterPos2i(x, y);
    return GatherTextAtRasterPosition(text, red, green, blue, fontKind);
}

bool GatherTextAtRasterPosition(const char* text, float red, float green, float blue, int fontKind)
{
    void* font = GetGlutFont(fontKind);
    // Without a font nothing is drawn; the colour and raster position are all there is.
    if (font == nullptr || !AreBitmapFontsReady())
        return true;
    if (fontKind < kFirstFontKind || fontKind > kLastFontKind || !gAtlas.fonts[static_cast<size_t>(fontKind)].isReady)
        return false;
    const DrawKnownState& state = GetDrawKnownState();
    if (!state.isBitmapLike)
        return false;
    GLboolean isValid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &isValid);
    if (!isValid)
        return true;
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    // Each glyph lands where its bitmap's corner does. The position moves on by each advance in
    // floats, as the bitmaps move it.
    const auto& glyphs = gAtlas.fonts[static_cast<size_t>(fontKind)].glyphs;

    // Bitmaps are cut only at the window's edges, quads at the viewport's too: the text must lie
    // inside the viewport. Under other matrices (the table's) the quads are drawn in window pixels
    // over the whole window, and the text must lie inside the window.
    const bool isWindowSpace = !state.isPixelMapped;
    int window[4] = {};
    GetDrawWindowSize(window[2], window[3]);
    const int* viewport = isWindowSpace ? window : state.viewport;
    float pen = position[0];
    for (const char* c = text; *c != '\0'; ++c) {
        const Glyph& glyph = glyphs[static_cast<unsigned char>(*c)];
        if (glyph.width > 0) {
            int left = 0;
            int bottom = 0;
            if (!FindBitmapCorner(pen, glyph.xOrigin, left) || !FindBitmapCorner(position[1], glyph.yOrigin, bottom))
                return false;
            left += glyph.left;
            bottom += glyph.bottom;
            if (left < viewport[0] || bottom < viewport[1] || left + glyph.width > viewport[0] + viewport[2] ||
                bottom + glyph.height > viewport[1] + viewport[3])
                return false;
        }
        pen += static_cast<float>(glyph.advance);
    }

    const float color[3] = {red, green, blue};
    const float atlasWidth = static_cast<float>(gAtlas.width);
    const float atlasHeight = static_cast<float>(gAtlas.height);
    pen = position[0];
    for (const char* c = text; *c != '\0'; ++c) {
        const Glyph& glyph = glyphs[static_cast<unsigned char>(*c)];
        if (glyph.width > 0) {
            int cornerX = 0;
            int cornerY = 0;
            FindBitmapCorner(pen, glyph.xOrigin, cornerX);
            FindBitmapCorner(position[1], glyph.yOrigin, cornerY);
            // Window pixels back to the viewport's own, which the projection maps one to one.
            const float left = static_cast<float>(cornerX + glyph.left - viewport[0]);
            const float bottom = static_cast<float>(cornerY + glyph.bottom - viewport[1]);
            const float right = left + static_cast<float>(glyph.width);
            const float top = bottom + static_cast<float>(glyph.height);
            const float s0 = static_cast<float>(glyph.atlasX) / atlasWidth;
            const float t0 = static_cast<float>(glyph.atlasY) / atlasHeight;
            const float s1 = static_cast<float>(glyph.atlasX + glyph.width) / atlasWidth;
            const float t1 = static_cast<float>(glyph.atlasY + glyph.height) / atlasHeight;
            const float corners[4][4] = {
                {left, bottom, s0, t0}, {right, bottom, s1, t0}, {right, top, s1, t1}, {left, top, s0, t1}};
            for (const auto& corner : corners) {
                if (isWindowSpace)
                    GatherWindowVertex(GL_QUADS, corner[0], corner[1], corner[2], corner[3], color);
                else
                    GatherVertex(GL_QUADS, corner[0], corner[1], 0.0f, corner[2], corner[3], color);
            }
        }
        pen += static_cast<float>(glyph.advance);
    }
    return true;
}

const unsigned char* GetGlyphAtlas(int& width, int& height, int& revision)
{
    width = gAtlas.width;
    height = gAtlas.height;
    revision = gAtlas.revision;
    return gAtlas.texels.data();
}

void GetSolidTexel(float& s, float& t)
{
    s = 0.5f / static_cast<float>(gAtlas.width);
    t = 0.5f / static_cast<float>(gAtlas.height);
}

void ForgetGlyphsForTests()
{
    // The revision moves on: a texture holding the old texels is uploaded again.
    const int revision = gAtlas.revision;
    gAtlas = GlyphAtlas{};
    gAtlas.revision = revision + 1;
}
