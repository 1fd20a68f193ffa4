// What the drawing library's own files share: one primitive in one colour, drawn at once or
// gathered into the frame's batch, the batch's vertices, and the bitmap fonts' glyphs.
#pragma once

#include <GL/gl.h>

// ---- The batch (DrawBatch.cpp) ----

// The caller's OpenGL state as far as gathering depends on it; read once after every change the
// library is told of (a flush for foreign calls, a new viewport).
struct DrawKnownState
{
    // Nothing is textured or alpha-tested: a gathered shape, drawn later in the same state,
    // comes out as it would now.
    bool isPlain = false;
    // Plain, and nothing that treats a bitmap's pixels unlike a flat textured quad's (depth test,
    // fog, lighting, culling, polygon modes and stipples), whatever the matrices.
    bool isBitmapLike = false;
    // Bitmap-like, and the 2-D interface's projection over the whole viewport (object x and y are
    // viewport pixels).
    bool isPixelMapped = false;
    // The viewport's x, y, width and height.
    int viewport[4] = {};
};

// True between BeginDrawBatch and EndDrawBatch while gathering is on.
bool IsDrawBatchOpen();
// The caller's state, read now if not known yet; only while the batch is open.
const DrawKnownState& GetDrawKnownState();
// Adds one vertex of a glyph's quad to the batch (mode GL_QUADS, a quad's vertices one after the
// other); s, t are the texture coordinates in the glyph atlas.
void GatherVertex(GLenum mode, float x, float y, float z, float s, float t, const float color[3]);
// The same in window pixels: drawn with the window's pixel projection over the whole window, as a
// bitmap is, whatever the viewport and matrices in force.
void GatherWindowVertex(GLenum mode, float x, float y, float s, float t, const float color[3]);
// Adds one vertex of a shape filled with its colour alone (it samples the atlas's solid texel);
// mode is GL_LINES, GL_TRIANGLES or GL_QUADS, and a primitive's vertices are added one after the
// other.
void GatherFlatVertex(GLenum mode, float x, float y, float z, const float color[3]);
// The window's size given to BeginDrawBatch.
void GetDrawWindowSize(int& width, int& height);
// Drops the last count vertices, added for mode, again: an incomplete primitive.
void DropGatheredVertices(GLenum mode, int count);
// Draws what was gathered, keeping what is known of the caller's state.
void FlushGathered();

// Draws what was gathered, then lets the calls made while it lives draw at once: for drawing
// with a state of its own (a stipple), per-vertex colours, or GLUT's bitmap text.
class DrawImmediately
{
public:
    DrawImmediately();
    ~DrawImmediately();
    DrawImmediately(const DrawImmediately&) = delete;
    DrawImmediately& operator=(const DrawImmediately&) = delete;

private:
    bool mWasOpen;
};

// One OpenGL primitive in one colour: GL_LINES, GL_LINE_STRIP, GL_LINE_LOOP, GL_TRIANGLES,
// GL_QUADS or GL_POLYGON. Drawn as glBegin ... glEnd, or gathered while the batch is open: then
// line strips and loops become separate lines and a polygon a fan of triangles from its first
// vertex, which rasterise to the same pixels. The current colour is set either way.
class DrawShape
{
public:
    DrawShape(GLenum mode, float red, float green, float blue);
    ~DrawShape();
    DrawShape(const DrawShape&) = delete;
    DrawShape& operator=(const DrawShape&) = delete;

    void Vertex(float x, float y, float z = 0.0f);
    void Vertex(int x, int y) { Vertex(static_cast<float>(x), static_cast<float>(y)); }

private:
    void Gather(GLenum mode, const float* point);

    GLenum mMode;
    bool mIsGathered;
    float mColor[3];
    int mCount = 0;
    float mFirst[3] = {};
    float mPrevious[3] = {};
};

// ---- Bitmap fonts and their glyphs (DrawText.cpp, DrawGlyphs.cpp) ----

// GLUT's bitmap font of a font kind 1 to 7, or null for any other kind.
void* GetGlutFont(int fontKind);
// True once InitBitmapFonts has readied GLUT.
bool AreBitmapFontsReady();

// Reads every glyph of every font kind from the bitmaps GLUT draws them with, once, drawing
// nothing. A font it cannot read is drawn as bitmaps.
void CaptureGlyphs();
// Gathers text as textured quads when its pixels come out exactly as GLUT's bitmaps would draw
// them at (x, y); sets the colour and the raster position as the bitmap drawing does. False when
// the text must be drawn as bitmaps instead.
bool GatherText(const char* text, int x, int y, float red, float green, float blue, int fontKind);
// The same at the raster position and in the colour the caller has just set, wherever it lies.
bool GatherTextAtRasterPosition(const char* text, float red, float green, float blue, int fontKind);
// The glyph atlas: one alpha byte per texel, rows from the bottom. Width and height are powers of
// two. revision changes whenever the texels do (a font captured in a later frame).
const unsigned char* GetGlyphAtlas(int& width, int& height, int& revision);
// The atlas's texture coordinates at the centre of its solid texel, which is fully opaque: under
// the atlas's modulation a shape sampling it keeps its colour exactly, its alpha too.
void GetSolidTexel(float& s, float& t);
// For tests: forgets every captured glyph, so that the frames after capture them anew.
void ForgetGlyphsForTests();
