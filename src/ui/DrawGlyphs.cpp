// The bitmap fonts' glyphs as an alpha texture: read once off the back buffer as GLUT draws them,
// then gathered into the frame's batch as textured quads that light exactly the same pixels.
#include "ui/DrawLocal.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <array>
#include <cmath>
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
    // The lit pixels' rectangle, its lower-left corner relative to the raster position; empty
    // for a glyph that lights nothing.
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
    // Captured, or found not to be capturable; only a window too small to hold a font leaves it
    // to be tried again.
    bool isSettled = false;
    std::array<FontGlyphs, kLastFontKind + 1> fonts;
    // The solid texel is at (0, 0), the glyphs after it; before any capture it is all there is.
    int width = 1;
    int height = 1;
    std::vector<unsigned char> texels = std::vector<unsigned char>(1, kSolidTexel);
    // Counts the packings: the texture made from the texels is uploaded again only when it moves.
    int revision = 0;
    // The window's first frame shows without waiting for the capture: its text is drawn directly,
    // lighting the same pixels, and the capture runs at the next frame.
    bool isFirstFrameLeft = true;
    // Passes drawn so far: consecutive passes draw in different colours.
    int passes = 0;
    // Frames whose read-back did not show what was drawn; past kMostUnreadFrames the fonts not
    // captured by then are drawn as bitmaps for good.
    int unreadFrames = 0;
};

// A frame or two after a mode change is all that reads back wrong where the drawable lags the
// window; a renderer that never reads back what it drew is not tried on every frame for ever.
constexpr int kMostUnreadFrames = 30;

GlyphAtlas gAtlas;

int NextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// kNotYet: the read-back did not show what was drawn, as when the window's new size has not
// reached the buffer yet (until the first swap after a mode change) and cells lay past the buffer,
// whose pixels read back undefined; a later frame tries again.
enum class Capture { kDone, kTooSmall, kNotYet, kFailed };

// Each pass clears its cells to one colour and draws the glyphs in another, and the blue channel
// tells the pass from the one before. A pixel read back in neither colour was not drawn by this
// pass: whatever it held, the pass is not taken, so no glyph comes out blank for want of drawing.
struct PassColors
{
    unsigned char blue;

    void SetGround() const { glClearColor(0.0f, 1.0f, blue != 0 ? 1.0f : 0.0f, 0.0f); }
    void SetGlyph() const { glColor3f(1.0f, 0.0f, blue != 0 ? 1.0f : 0.0f); }
    // True when the pixel (red, green, blue) is one of the pass's colours.
    bool IsDrawn(const unsigned char* pixel) const
    {
        return pixel[2] == blue && ((pixel[0] == 255 && pixel[1] == 0) || (pixel[0] == 0 && pixel[1] == 255));
    }
    static bool IsLit(const unsigned char* pixel) { return pixel[0] != 0; }
};

// Draws the font's glyphs, as many at a time as the window holds, each in a cell of its own at an
// exact pixel position, and reads off which pixels each lights. out is changed only when done.
Capture CaptureFont(void* font, int windowWidth, int windowHeight, FontGlyphs& out)
{
    int maxAdvance = 0;
    for (int c = 1; c < kCharacters; ++c)
        maxAdvance = std::max(maxAdvance, glutBitmapWidth(font, c));
    // A glyph may reach past its advance and below the baseline; a margin of a whole line height
    // all round keeps it inside its cell, which is checked.
    const int lineHeight = std::max(glutBitmapHeight(font), 1);
    const int margin = lineHeight;
    const int cellWidth = maxAdvance + 2 * margin;
    const int cellHeight = lineHeight + 2 * margin;
    const int columns = windowWidth / cellWidth;
    const int windowRows = windowHeight / cellHeight;
    if (columns < 1 || windowRows < 1)
        return Capture::kTooSmall;
    // Only the rows the glyphs fill are read back.
    const int rows = std::min(windowRows, (kCharacters - 1 + columns - 1) / columns);
    const int areaWidth = columns * cellWidth;
    const int areaHeight = rows * cellHeight;
    std::vector<unsigned char> pixels(static_cast<size_t>(areaWidth) * static_cast<size_t>(areaHeight) * 3);
    auto pixelAt = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * areaWidth + x) * 3]; };
    const int perPass = columns * rows;
    FontGlyphs captured;
    glScissor(0, 0, areaWidth, areaHeight);
    for (int first = 1; first < kCharacters; first += perPass) {
        const PassColors colors{static_cast<unsigned char>(gAtlas.passes++ % 2 != 0 ? 255 : 0)};
        // The whole buffer is cleared: llvmpipe fills memory for that, but shades a scissored
        // clear as a quad (the area is most of the window, for every pass). The glyphs' bitmaps
        // stay inside the area.
        glDisable(GL_SCISSOR_TEST);
        colors.SetGround();
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        colors.SetGlyph();
        const int last = std::min(first + perPass, kCharacters);
        for (int c = first; c < last; ++c) {
            const int cell = c - first;
            const int x = (cell % columns) * cellWidth + margin;
            const int y = (cell / columns) * cellHeight + margin;
            glRasterPos2i(x, y);
            if (c == first) {
                GLfloat position[4] = {};
                glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
                if (position[0] != static_cast<float>(x) || position[1] != static_cast<float>(y))
                    return Capture::kFailed;
            }
            glutBitmapCharacter(font, c);
        }
        // Filled with a value of neither colour: where a read-back leaves pixels alone, they show.
        std::fill(pixels.begin(), pixels.end(), 0);
        glReadPixels(0, 0, areaWidth, areaHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        for (int y = 0; y < areaHeight; ++y) {
            for (int x = 0; x < areaWidth; ++x) {
                if (!colors.IsDrawn(pixelAt(x, y)))
                    return Capture::kNotYet;
            }
        }
        for (int c = first; c < last; ++c) {
            const int cell = c - first;
            const int cellX = (cell % columns) * cellWidth;
            const int cellY = (cell / columns) * cellHeight;
            int minX = cellWidth, minY = cellHeight, maxX = -1, maxY = -1;
            for (int j = 0; j < cellHeight; ++j) {
                for (int i = 0; i < cellWidth; ++i) {
                    if (!PassColors::IsLit(pixelAt(cellX + i, cellY + j)))
                        continue;
                    minX = std::min(minX, i);
                    maxX = std::max(maxX, i);
                    minY = std::min(minY, j);
                    maxY = std::max(maxY, j);
                }
            }
            Glyph& glyph = captured.glyphs[static_cast<size_t>(c)];
            glyph.advance = glutBitmapWidth(font, c);
            if (maxX < 0)
                continue;
            // Touching the cell's edge, the glyph may have been cut off.
            if (minX == 0 || minY == 0 || maxX == cellWidth - 1 || maxY == cellHeight - 1)
                return Capture::kFailed;
            glyph.left = minX - margin;
            glyph.bottom = minY - margin;
            glyph.width = maxX - minX + 1;
            glyph.height = maxY - minY + 1;
            glyph.mask.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
            for (int j = 0; j < glyph.height; ++j) {
                for (int i = 0; i < glyph.width; ++i)
                    glyph.mask[static_cast<size_t>(j * glyph.width + i)] =
                        PassColors::IsLit(pixelAt(cellX + minX + i, cellY + minY + j)) ? 255 : 0;
            }
        }
    }
    bool isAnyLit = false;
    for (const Glyph& glyph : captured.glyphs)
        isAnyLit = isAnyLit || glyph.width > 0;
    if (!isAnyLit)
        return Capture::kNotYet;
    captured.isReady = true;
    out = std::move(captured);
    return Capture::kDone;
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

void CaptureGlyphs(int width, int height)
{
    if (gAtlas.isSettled || !AreBitmapFontsReady() || width < 1 || height < 1)
        return;
    if (gAtlas.isFirstFrameLeft) {
        gAtlas.isFirstFrameLeft = false;
        return;
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // A viewport with sides of a power of two puts every whole pixel at an exactly whole raster
    // position; it may reach past the window.
    const int size = NextPowerOfTwo(std::max(width, height));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, size, 0, size, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, size, size);
    for (GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_TEXTURE_2D, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST,
                              GL_LIGHTING, GL_FOG, GL_COLOR_LOGIC_OP, GL_INDEX_LOGIC_OP, GL_DITHER})
        glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);

    bool isAgainLater = false;
    bool isUnread = false;
    bool isAnyNew = false;
    for (int kind = kFirstFontKind; kind <= kLastFontKind && !isUnread; ++kind) {
        FontGlyphs& font = gAtlas.fonts[static_cast<size_t>(kind)];
        if (font.isReady)
            continue;
        const Capture result = CaptureFont(GetGlutFont(kind), width, height, font);
        isAgainLater = isAgainLater || result == Capture::kTooSmall;
        // The other fonts' cells lie in the same buffer: they wait for the next frame too.
        isUnread = result == Capture::kNotYet;
        isAnyNew = isAnyNew || font.isReady;
    }
    if (isUnread)
        ++gAtlas.unreadFrames;
    gAtlas.isSettled = (!isAgainLater && !isUnread) || gAtlas.unreadFrames >= kMostUnreadFrames;

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    // A window too small for some font tries again every frame; the atlas changes only with a
    // font newly captured.
    if (isAnyNew) {
        PackAtlas();
        ++gAtlas.revision;
    }
}

namespace {

// A raster coordinate's fraction this close below a whole pixel may floor either way (GL
// implementations add a small epsilon before they floor), so the bitmaps draw it.
constexpr float kUnsureFraction = 1e-3f;

bool IsSurelyFloored(float value)
{
    return value - std::floor(value) < 1.0f - kUnsureFraction;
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
    // A bitmap's corner is the raster position floored, and GLUT's fonts have whole origins: each
    // glyph lands where it was captured from a whole pixel, moved by the floored position. The
    // position moves on by each advance in floats, as the bitmaps move it.
    if (!IsSurelyFloored(position[1]))
        return false;
    const auto& glyphs = gAtlas.fonts[static_cast<size_t>(fontKind)].glyphs;
    const int originY = static_cast<int>(std::floor(position[1]));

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
            if (!IsSurelyFloored(pen))
                return false;
            const int left = static_cast<int>(std::floor(pen)) + glyph.left;
            const int bottom = originY + glyph.bottom;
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
            // Window pixels back to the viewport's own, which the projection maps one to one.
            const float left = static_cast<float>(static_cast<int>(std::floor(pen)) + glyph.left - viewport[0]);
            const float bottom = static_cast<float>(originY + glyph.bottom - viewport[1]);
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
