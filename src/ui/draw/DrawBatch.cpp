// The drawing library's batch: gathered vertices, the runs they are drawn in, and what is known of
// the caller's OpenGL state while gathering.
#include "ui/draw/DrawBatch.h"

#include "ui/draw/DrawLocal.h"
#include "ui/draw/Frame.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct BatchVertex
{
    float x, y, z;
    float s, t;
    float red, green, blue;
};

// Consecutive vertices drawn with one call.
struct BatchRun
{
    GLenum mode;
    GLint first;
    GLsizei count;
    // In window pixels, drawn over the whole window whatever the caller's viewport and matrices.
    bool isWindowSpace = false;
    // Glyphs, drawn with the alpha test; shapes pass it at every pixel (see IsDrawnUntested).
    bool isGlyph = false;
    // Its vertices map one to one onto pixels (window space, or the interface's own view), and
    // the box they span there.
    bool isPixelMapped = false;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

struct Batch
{
    bool isOn = true;
    bool isOpen = false;
    // Set while DrawImmediately lets calls through.
    bool isSuspended = false;
    std::vector<BatchVertex> vertices;
    std::vector<BatchRun> runs;
    bool isStateKnown = false;
    DrawKnownState state;
    // The glyph atlas as a texture, made once and kept across frames (made and deleted in every
    // frame, each one's memory stayed with the software renderer) until ReleaseGlyphTexture.
    GLuint texture = 0;
    // The atlas revision its texels hold.
    int textureRevision = -1;
    // Found to be ours in the current context during this frame: a window closed and opened anew
    // without ReleaseGlyphTexture has a context of its own.
    bool isTextureChecked = false;
    // The window's size for this frame.
    int width = 0;
    int height = 0;
};

Batch gBatch;

// Pixels on a side of the square tiles a software renderer fills whole.
constexpr float kRendererTile = 64.0f;

// A shape's vertices sample the atlas's solid texel, so the alpha test passes at every pixel of it
// and only the cost differs. A software renderer fills the tiles a shape covers whole faster
// without the test, but copies its whole state at each switch of the test: shapes that cannot
// cover a tile keep the test as the glyphs around them left it.
bool IsDrawnUntested(const BatchRun& run)
{
    if (run.isGlyph)
        return false;
    if (run.mode == GL_POINTS || run.mode == GL_LINES || run.mode == GL_LINE_STRIP || run.mode == GL_LINE_LOOP)
        return false;
    return !run.isPixelMapped || (run.right - run.left >= kRendererTile && run.top - run.bottom >= kRendererTile);
}

// The model-view matrix is the identity and the projection maps the viewport's pixels one to one
// (to a millionth, far inside the half pixel that would move a glyph's quad), with depth 0 inside
// the depth range: the interface's own view.
bool IsPixelProjection(const GLint viewport[4])
{
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    GLfloat modelView[16];
    GLfloat projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i) {
        if (modelView[i] != (i % 5 == 0 ? 1.0f : 0.0f))
            return false;
    }
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11}) {
        if (projection[i] != 0.0f)
            return false;
    }
    auto near = [](float value, float wanted) { return std::fabs(value - wanted) <= 1e-6f * std::fabs(wanted); };
    return near(projection[0], 2.0f / static_cast<float>(viewport[2])) &&
           near(projection[5], 2.0f / static_cast<float>(viewport[3])) && near(projection[12], -1.0f) &&
           near(projection[13], -1.0f) && projection[15] == 1.0f && projection[10] != 0.0f &&
           std::fabs(projection[14]) < 1.0f;
}

void ReadKnownState()
{
    DrawKnownState& state = gBatch.state;
    state.isPlain = !glIsEnabled(GL_TEXTURE_2D) && !glIsEnabled(GL_ALPHA_TEST) && !glIsEnabled(GL_TEXTURE_GEN_S) &&
                    !glIsEnabled(GL_TEXTURE_GEN_T);
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    state.isBitmapLike = state.isPlain && !glIsEnabled(GL_DEPTH_TEST) && !glIsEnabled(GL_FOG) &&
                         !glIsEnabled(GL_LIGHTING) && !glIsEnabled(GL_CULL_FACE) && !glIsEnabled(GL_POLYGON_STIPPLE) &&
                         !glIsEnabled(GL_POLYGON_SMOOTH) && polygonMode[0] == GL_FILL && polygonMode[1] == GL_FILL;
    state.isPixelMapped = state.isBitmapLike && IsPixelProjection(state.viewport);
    gBatch.isStateKnown = true;
}

// True when texture names the atlas texture in the current context, and binds it. A window
// opened anew has a context of its own, where the name may be free or another texture's: only
// the atlas is an alpha texture.
bool IsAtlasTexture(GLuint texture)
{
    if (texture == 0 || !glIsTexture(texture))
        return false;
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format == GL_ALPHA8;
}

// The atlas texture, made on first use, its texels uploaded again when the atlas has changed, and
// bound.
void BindAtlasTexture()
{
    if (!gBatch.isTextureChecked && !IsAtlasTexture(gBatch.texture)) {
        glGenTextures(1, &gBatch.texture);
        gBatch.textureRevision = -1;
        glBindTexture(GL_TEXTURE_2D, gBatch.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    } else {
        glBindTexture(GL_TEXTURE_2D, gBatch.texture);
    }
    gBatch.isTextureChecked = true;
    int width = 0;
    int height = 0;
    int revision = 0;
    const unsigned char* texels = GetGlyphAtlas(width, height, revision);
    if (revision == gBatch.textureRevision)
        return;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
    glPopClientAttrib();
    gBatch.textureRevision = revision;
}

void SetEnabled(GLenum capability, GLboolean isEnabled)
{
    if (isEnabled)
        glEnable(capability);
    else
        glDisable(capability);
}

void SetClientEnabled(GLenum array, GLboolean isEnabled)
{
    if (isEnabled)
        glEnableClientState(array);
    else
        glDisableClientState(array);
}

// One client array's settings.
struct SavedArray
{
    GLenum array;
    GLboolean isEnabled = GL_FALSE;
    GLint size = 0;
    GLint type = 0;
    GLint stride = 0;
    GLvoid* pointer = nullptr;
};

// What a flush changes, read before and put back after. Saved one by one: the attribute stacks
// copy far more than this on every push.
class SavedFlushState
{
public:
    SavedFlushState()
    {
        glGetFloatv(GL_CURRENT_COLOR, mColor);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, mTexCoord);
        mIsTextured = glIsEnabled(GL_TEXTURE_2D);
        mIsAlphaTested = glIsEnabled(GL_ALPHA_TEST);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &mTexture);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mEnvMode);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &mAlphaFunc);
        glGetFloatv(GL_ALPHA_TEST_REF, &mAlphaRef);
        for (GLenum array : {GL_NORMAL_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY})
            mOtherArrays.push_back({array, glIsEnabled(array)});
        Save(mVertices, GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
             GL_VERTEX_ARRAY_POINTER);
        Save(mTexCoords, GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
             GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER);
        Save(mColors, GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
             GL_COLOR_ARRAY_POINTER);
    }

    ~SavedFlushState()
    {
        glVertexPointer(mVertices.size, static_cast<GLenum>(mVertices.type), mVertices.stride, mVertices.pointer);
        glTexCoordPointer(mTexCoords.size, static_cast<GLenum>(mTexCoords.type), mTexCoords.stride, mTexCoords.pointer);
        glColorPointer(mColors.size, static_cast<GLenum>(mColors.type), mColors.stride, mColors.pointer);
        for (const SavedArray* saved : {&mVertices, &mTexCoords, &mColors})
            SetClientEnabled(saved->array, saved->isEnabled);
        for (const auto& [array, isEnabled] : mOtherArrays)
            SetClientEnabled(array, isEnabled);
        glAlphaFunc(static_cast<GLenum>(mAlphaFunc), mAlphaRef);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mEnvMode);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(mTexture));
        SetEnabled(GL_ALPHA_TEST, mIsAlphaTested);
        SetEnabled(GL_TEXTURE_2D, mIsTextured);
        glTexCoord4fv(mTexCoord);
        glColor4fv(mColor);
    }

    SavedFlushState(const SavedFlushState&) = delete;
    SavedFlushState& operator=(const SavedFlushState&) = delete;

    bool IsAlphaTested() const { return mIsAlphaTested != GL_FALSE; }

private:
    static void Save(SavedArray& saved, GLenum array, GLenum size, GLenum type, GLenum stride, GLenum pointer)
    {
        saved.array = array;
        saved.isEnabled = glIsEnabled(array);
        glGetIntegerv(size, &saved.size);
        glGetIntegerv(type, &saved.type);
        glGetIntegerv(stride, &saved.stride);
        glGetPointerv(pointer, &saved.pointer);
    }

    GLfloat mColor[4] = {};
    GLfloat mTexCoord[4] = {};
    GLboolean mIsTextured = GL_FALSE;
    GLboolean mIsAlphaTested = GL_FALSE;
    GLint mTexture = 0;
    GLint mEnvMode = GL_MODULATE;
    GLint mAlphaFunc = GL_ALWAYS;
    GLfloat mAlphaRef = 0.0f;
    std::vector<std::pair<GLenum, GLboolean>> mOtherArrays;
    SavedArray mVertices;
    SavedArray mTexCoords;
    SavedArray mColors;
};

// The window's pixel projection over the whole window while it lives; the caller's viewport,
// matrices and matrix mode come back after.
class WindowProjection
{
public:
    WindowProjection(int width, int height)
    {
        glGetIntegerv(GL_VIEWPORT, mViewport);
        glGetIntegerv(GL_MATRIX_MODE, &mMatrixMode);
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }

    ~WindowProjection()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(mMatrixMode));
        glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
    }

    WindowProjection(const WindowProjection&) = delete;
    WindowProjection& operator=(const WindowProjection&) = delete;

private:
    GLint mViewport[4] = {};
    GLint mMatrixMode = GL_MODELVIEW;
};

}  // namespace

// ---- Switch, frame and flushes ----

void SetDrawBatching(bool isOn)
{
    gBatch.isOn = isOn;
}

void BeginDrawBatch(int width, int height)
{
    if (!gBatch.isOn || gBatch.isOpen)
        return;
    CaptureGlyphs();
    gBatch.width = width;
    gBatch.height = height;
    gBatch.isOpen = true;
    gBatch.isStateKnown = false;
    gBatch.isTextureChecked = false;
}

void EndDrawBatch()
{
    if (!gBatch.isOpen)
        return;
    FlushGathered();
    gBatch.isOpen = false;
}

void FlushDrawBatch()
{
    // The caller draws on its own next.
    NoteUnboundedDraw();
    FlushGathered();
    gBatch.isStateKnown = false;
}

void FlushGathered()
{
    if (gBatch.vertices.empty())
        return;
    // Everything set here goes back as it was; the current colour too, since drawing from a colour
    // array leaves it undefined.
    SavedFlushState saved;
    // Glyphs and shapes are drawn in one state: a shape's vertices sample the atlas's solid texel,
    // which leaves its colour as it is. A software renderer builds one pipeline for each distinct
    // state and set of shader inputs, each costing milliseconds in the first frame.
    BindAtlasTexture();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Alpha texels leave the colour alone; the atlas's clear texels drop the pixels around a glyph.
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const BatchVertex* first = gBatch.vertices.data();
    glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), &first->x);
    glColorPointer(3, GL_FLOAT, sizeof(BatchVertex), &first->red);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &first->s);
    // The alpha test changes only where a run needs it changed.
    bool isAlphaTesting = saved.IsAlphaTested();
    auto draw = [&isAlphaTesting](const BatchRun& run) {
        const bool isTested = run.isGlyph || (isAlphaTesting && !IsDrawnUntested(run));
        if (isTested != isAlphaTesting) {
            isAlphaTesting = isTested;
            SetEnabled(GL_ALPHA_TEST, isTested);
        }
        glDrawArrays(run.mode, run.first, run.count);
    };
    for (size_t i = 0; i < gBatch.runs.size();) {
        if (!gBatch.runs[i].isWindowSpace) {
            draw(gBatch.runs[i]);
            ++i;
            continue;
        }
        WindowProjection window(gBatch.width, gBatch.height);
        for (; i < gBatch.runs.size() && gBatch.runs[i].isWindowSpace; ++i)
            draw(gBatch.runs[i]);
    }
    gBatch.vertices.clear();
    gBatch.runs.clear();
}

void ReleaseGlyphTexture()
{
    // In a context other than the texture's, the name may be another texture's; the check binds
    // what it looks at, and the binding in force comes back.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const bool isOurs = IsAtlasTexture(gBatch.texture);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (isOurs)
        glDeleteTextures(1, &gBatch.texture);
    gBatch.texture = 0;
    gBatch.textureRevision = -1;
    gBatch.isTextureChecked = false;
}

void SetDrawViewport(int x, int y, int width, int height)
{
    if (IsDrawBatchOpen()) {
        const int* known = gBatch.state.viewport;
        if (gBatch.isStateKnown && known[0] == x && known[1] == y && known[2] == width && known[3] == height)
            return;
        FlushGathered();
        gBatch.isStateKnown = false;
    }
    glViewport(x, y, width, height);
}

// ---- What the primitives use ----

bool IsDrawBatchOpen()
{
    return gBatch.isOpen && !gBatch.isSuspended;
}

const DrawKnownState& GetDrawKnownState()
{
    if (!gBatch.isStateKnown)
        ReadKnownState();
    return gBatch.state;
}

namespace {

void GatherInRun(GLenum mode, bool isWindowSpace, bool isGlyph, const BatchVertex& vertex)
{
    if (gBatch.runs.empty() || gBatch.runs.back().mode != mode || gBatch.runs.back().isWindowSpace != isWindowSpace ||
        gBatch.runs.back().isGlyph != isGlyph) {
        const bool isPixelMapped = isWindowSpace || GetDrawKnownState().isPixelMapped;
        gBatch.runs.push_back({mode, static_cast<GLint>(gBatch.vertices.size()), 0, isWindowSpace, isGlyph,
                               isPixelMapped, vertex.x, vertex.y, vertex.x, vertex.y});
    }
    BatchRun& run = gBatch.runs.back();
    run.left = std::min(run.left, vertex.x);
    run.right = std::max(run.right, vertex.x);
    run.bottom = std::min(run.bottom, vertex.y);
    run.top = std::max(run.top, vertex.y);
    gBatch.vertices.push_back(vertex);
    ++run.count;
    NoteGatheredVertex(mode, isWindowSpace, vertex.x, vertex.y, run.count);
}

}  // namespace

void GatherVertex(GLenum mode, float x, float y, float z, float s, float t, const float color[3])
{
    GatherInRun(mode, false, true, {x, y, z, s, t, color[0], color[1], color[2]});
}

void GatherWindowVertex(GLenum mode, float x, float y, float s, float t, const float color[3])
{
    GatherInRun(mode, true, true, {x, y, 0.0f, s, t, color[0], color[1], color[2]});
}

void GatherFlatVertex(GLenum mode, float x, float y, float z, const float color[3])
{
    float s = 0.0f;
    float t = 0.0f;
    GetSolidTexel(s, t);
    GatherInRun(mode, false, false, {x, y, z, s, t, color[0], color[1], color[2]});
}

void GetDrawWindowSize(int& width, int& height)
{
    width = gBatch.width;
    height = gBatch.height;
}

void DropGatheredVertices(GLenum mode, int count)
{
    for (; count > 0 && !gBatch.runs.empty() && gBatch.runs.back().mode == mode && !gBatch.runs.back().isWindowSpace &&
           !gBatch.runs.back().isGlyph;
         --count) {
        gBatch.vertices.pop_back();
        if (--gBatch.runs.back().count == 0)
            gBatch.runs.pop_back();
    }
}

DrawImmediately::DrawImmediately() : mWasOpen(IsDrawBatchOpen())
{
    NoteUnboundedDraw();
    if (mWasOpen) {
        FlushGathered();
        gBatch.isSuspended = true;
    }
}

DrawImmediately::~DrawImmediately()
{
    if (mWasOpen)
        gBatch.isSuspended = false;
}

// ---- Shapes ----

DrawShape::DrawShape(GLenum mode, float red, float green, float blue) : mMode(mode), mColor{red, green, blue}
{
    glColor3f(red, green, blue);
    mIsGathered = IsDrawBatchOpen() && GetDrawKnownState().isPlain;
    if (!mIsGathered) {
        NoteUnboundedDraw();
        // Whatever was gathered comes first.
        if (IsDrawBatchOpen())
            FlushGathered();
        glBegin(mode);
    }
}

DrawShape::~DrawShape()
{
    if (!mIsGathered) {
        glEnd();
        return;
    }
    if (mMode == GL_LINE_LOOP && mCount >= 2) {
        Gather(GL_LINES, mPrevious);
        Gather(GL_LINES, mFirst);
    }
    // Like glEnd, drop what does not make a whole primitive.
    const int incomplete = mMode == GL_LINES       ? mCount % 2
                           : mMode == GL_TRIANGLES ? mCount % 3
                           : mMode == GL_QUADS     ? mCount % 4
                                                   : 0;
    DropGatheredVertices(mMode, incomplete);
}

void DrawShape::Gather(GLenum mode, const float* point)
{
    GatherFlatVertex(mode, point[0], point[1], point[2], mColor);
}

void DrawShape::Vertex(float x, float y, float z)
{
    if (!mIsGathered) {
        glVertex3f(x, y, z);
        return;
    }
    const float point[3] = {x, y, z};
    switch (mMode) {
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        if (mCount >= 1) {
            Gather(GL_LINES, mPrevious);
            Gather(GL_LINES, point);
        }
        break;
    case GL_POLYGON:
        if (mCount >= 2) {
            Gather(GL_TRIANGLES, mFirst);
            Gather(GL_TRIANGLES, mPrevious);
            Gather(GL_TRIANGLES, point);
        }
        break;
    default:
        Gather(mMode, point);
        break;
    }
    if (mCount == 0) {
        for (int i = 0; i < 3; ++i)
            mFirst[i] = point[i];
    }
    for (int i = 0; i < 3; ++i)
        mPrevious[i] = point[i];
    ++mCount;
}
