// The drawing benchmarks' floor: raw OpenGL drawing exactly what one frame of the program drew.
// The program's calls into OpenGL pass through the recorder below (the benchmark program defines
// the entry points the drawing uses, and each hands the call on to the OpenGL library). While a
// frame is recorded, every primitive is kept with its vertices as given, their colours and texture
// coordinates, and the state it was drawn in (matrices, viewport, texture, blending, tests); the
// floor then draws them again in the same order from one vertex array, one call per run of
// primitives in the same state, setting only the state that changes between runs, and fills flat
// shapes without texturing (WithPlainFills). It uses the program's own textures, so it draws the
// same pixels, which the benchmarks check.
//
// Include this header in one source file of a benchmark program only: it defines the entry points.
#pragma once

#include "ui/draw/DrawBatch.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace raw_gl_floor {

// The state a primitive is drawn in, as far as it changes the pixels of this program's frames.
struct DrawState
{
    std::array<GLfloat, 16> projection{};
    std::array<GLfloat, 16> modelView{};
    std::array<GLint, 4> viewport{};
    GLboolean isTextured = GL_FALSE;
    GLint texture = 0;
    GLint envMode = GL_MODULATE;
    std::array<GLfloat, 4> envColor{};
    GLboolean isBlended = GL_FALSE;
    GLint blendSource = GL_ONE;
    GLint blendDestination = GL_ZERO;
    GLboolean isAlphaTested = GL_FALSE;
    GLint alphaFunction = GL_ALWAYS;
    GLfloat alphaReference = 0.0f;
    GLboolean isScissored = GL_FALSE;
    std::array<GLint, 4> scissor{};
    GLboolean isDepthTested = GL_FALSE;
    GLint depthFunction = GL_LESS;
    GLboolean isDepthWritten = GL_TRUE;
    GLboolean isStippled = GL_FALSE;
    GLint stipplePattern = 0xffff;
    GLint stippleRepeat = 1;
    GLfloat lineWidth = 1.0f;
    GLint shadeModel = GL_SMOOTH;
    // Drawn with lighting, culling, fog, a polygon stipple, texture coordinate generation or a
    // logic operation, which the floor does not draw again.
    bool isUnsupported = false;

    bool operator==(const DrawState& other) const = default;
};

// One vertex as the floor draws it: position, texture coordinates, colour.
struct FloorVertex
{
    std::array<GLfloat, 4> position{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<GLfloat, 4> texCoord{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<GLfloat, 4> color{1.0f, 1.0f, 1.0f, 1.0f};
};

// A bitmap (GLUT's text) at a window raster position.
struct FloorBitmap
{
    std::array<GLfloat, 4> rasterPosition{};
    std::array<GLfloat, 4> rasterColor{};
    GLsizei width = 0;
    GLsizei height = 0;
    GLfloat originX = 0.0f, originY = 0.0f, moveX = 0.0f, moveY = 0.0f;
    std::vector<GLubyte> bits;
};

// One step of the floor: a clear, a run of vertices drawn with one call, a bitmap, or a flush
// where the program flushed (a software renderer draws a long run of textured primitives far
// faster handed over in parts).
struct FloorStep
{
    enum Kind { kClear, kDraw, kBitmap, kFlush } kind = kDraw;
    GLenum mode = GL_QUADS;
    GLint first = 0;
    GLsizei count = 0;
    size_t state = 0;
    size_t bitmap = 0;
    GLbitfield clearMask = 0;
    std::array<GLfloat, 4> clearColor{};
};

// What one recorded frame drew.
struct Recording
{
    std::vector<DrawState> states;
    std::vector<FloorVertex> vertices;
    std::vector<FloorBitmap> bitmaps;
    std::vector<FloorStep> steps;
    // Primitives as the program gave them (glBegin ... glEnd, glDrawArrays, glBitmap, glClear).
    int programDraws = 0;
    int texturedQuads = 0;
    bool hasUnsupported = false;
    // A vertex buffer holding the vertices (PutInVertexBuffer), 0 for none: the floor then draws
    // from it rather than from client memory, which the renderer copies again at every call.
    GLuint vertexBuffer = 0;
};

// ---- The recorder ----

struct Recorder
{
    bool isRecording = false;
    bool isInside = false;
    GLenum mode = GL_QUADS;
    size_t beginVertex = 0;
    size_t beginState = 0;
    FloorVertex current;
    Recording recording;
};

inline Recorder& TheRecorder()
{
    static Recorder recorder;
    return recorder;
}

// The OpenGL library's own entry point of that name.
template <typename Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

inline bool IsEnabled(GLenum capability)
{
    return glIsEnabled(capability) == GL_TRUE;
}

inline DrawState ReadDrawState()
{
    DrawState state;
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, state.modelView.data());
    glGetIntegerv(GL_VIEWPORT, state.viewport.data());
    state.isTextured = IsEnabled(GL_TEXTURE_2D);
    if (state.isTextured) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &state.envMode);
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, state.envColor.data());
    }
    state.isBlended = IsEnabled(GL_BLEND);
    if (state.isBlended) {
        glGetIntegerv(GL_BLEND_SRC, &state.blendSource);
        glGetIntegerv(GL_BLEND_DST, &state.blendDestination);
    }
    state.isAlphaTested = IsEnabled(GL_ALPHA_TEST);
    if (state.isAlphaTested) {
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &state.alphaFunction);
        glGetFloatv(GL_ALPHA_TEST_REF, &state.alphaReference);
    }
    state.isScissored = IsEnabled(GL_SCISSOR_TEST);
    if (state.isScissored)
        glGetIntegerv(GL_SCISSOR_BOX, state.scissor.data());
    state.isDepthTested = IsEnabled(GL_DEPTH_TEST);
    if (state.isDepthTested) {
        glGetIntegerv(GL_DEPTH_FUNC, &state.depthFunction);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &state.isDepthWritten);
    }
    state.isStippled = IsEnabled(GL_LINE_STIPPLE);
    if (state.isStippled) {
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &state.stipplePattern);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &state.stippleRepeat);
    }
    glGetFloatv(GL_LINE_WIDTH, &state.lineWidth);
    glGetIntegerv(GL_SHADE_MODEL, &state.shadeModel);
    state.isUnsupported = IsEnabled(GL_LIGHTING) || IsEnabled(GL_CULL_FACE) || IsEnabled(GL_FOG) ||
                          IsEnabled(GL_POLYGON_STIPPLE) || IsEnabled(GL_TEXTURE_GEN_S) || IsEnabled(GL_COLOR_LOGIC_OP);
    return state;
}

inline size_t InternState(const DrawState& state)
{
    Recording& recording = TheRecorder().recording;
    recording.hasUnsupported = recording.hasUnsupported || state.isUnsupported;
    if (!recording.states.empty() && recording.states.back() == state)
        return recording.states.size() - 1;
    recording.states.push_back(state);
    return recording.states.size() - 1;
}

// Primitives that may be drawn together with the next of the same mode in one call.
inline bool IsSeparable(GLenum mode)
{
    return mode == GL_POINTS || mode == GL_LINES || mode == GL_TRIANGLES || mode == GL_QUADS;
}

// Keeps the vertices from first on as one primitive run, dropping what does not make a whole
// primitive as OpenGL does.
inline void AddDraw(GLenum mode, size_t first, size_t state)
{
    Recording& recording = TheRecorder().recording;
    size_t count = recording.vertices.size() - first;
    const size_t whole = mode == GL_LINES       ? count - count % 2
                         : mode == GL_TRIANGLES ? count - count % 3
                         : mode == GL_QUADS     ? count - count % 4
                                                : count;
    recording.vertices.resize(first + whole);
    ++recording.programDraws;
    if (whole == 0)
        return;
    if (mode == GL_QUADS && recording.states[state].isTextured)
        recording.texturedQuads += static_cast<int>(whole / 4);
    FloorStep* last = recording.steps.empty() ? nullptr : &recording.steps.back();
    if (last != nullptr && last->kind == FloorStep::kDraw && last->mode == mode && IsSeparable(mode) &&
        last->state == state && static_cast<size_t>(last->first + last->count) == first) {
        last->count += static_cast<GLsizei>(whole);
        return;
    }
    FloorStep step;
    step.kind = FloorStep::kDraw;
    step.mode = mode;
    step.first = static_cast<GLint>(first);
    step.count = static_cast<GLsizei>(whole);
    step.state = state;
    recording.steps.push_back(step);
}

inline void AddVertex(GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    Recorder& recorder = TheRecorder();
    if (!recorder.isInside)
        return;
    FloorVertex vertex = recorder.current;
    vertex.position = {x, y, z, w};
    recorder.recording.vertices.push_back(vertex);
}

// Reads element i of a client array of floats into out (size components, the rest kept).
inline void ReadArray(GLenum array, GLenum size, GLenum type, GLenum stride, GLenum pointer, GLint i,
                      std::array<GLfloat, 4>& out)
{
    if (!IsEnabled(array))
        return;
    GLint components = 0, kind = 0, step = 0;
    GLvoid* data = nullptr;
    glGetIntegerv(size, &components);
    glGetIntegerv(type, &kind);
    glGetIntegerv(stride, &step);
    glGetPointerv(pointer, &data);
    if (kind != GL_FLOAT || data == nullptr) {
        TheRecorder().recording.hasUnsupported = true;
        return;
    }
    const size_t bytes = step != 0 ? static_cast<size_t>(step) : sizeof(GLfloat) * static_cast<size_t>(components);
    const auto* element =
        reinterpret_cast<const GLfloat*>(static_cast<const char*>(data) + bytes * static_cast<size_t>(i));
    for (int c = 0; c < components && c < 4; ++c)
        out[static_cast<size_t>(c)] = element[c];
}

// ---- Recording a frame and drawing the floor ----

// Records what draw() draws.
template <typename Draw>
Recording RecordFrame(Draw draw)
{
    Recorder& recorder = TheRecorder();
    recorder.recording = Recording();
    recorder.isRecording = true;
    draw();
    recorder.isRecording = false;
    return std::move(recorder.recording);
}

// The number of vertices of one primitive of mode; 0 for the modes whose vertices make one
// primitive together (strips, loops, fans, polygons).
inline size_t VerticesPerPrimitive(GLenum mode)
{
    switch (mode) {
    case GL_POINTS:
        return 1;
    case GL_LINES:
        return 2;
    case GL_TRIANGLES:
        return 3;
    case GL_QUADS:
        return 4;
    default:
        return 0;
    }
}

// The alpha texels of an alpha-only texture, with its size; empty for any other texture.
struct AlphaTexels
{
    GLint width = 0;
    GLint height = 0;
    std::vector<GLubyte> alpha;
};

inline AlphaTexels ReadAlphaTexels(GLuint texture)
{
    AlphaTexels texels;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (format == GL_ALPHA8 || format == GL_ALPHA) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texels.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texels.height);
        texels.alpha.resize(static_cast<size_t>(texels.width) * static_cast<size_t>(texels.height));
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.alpha.data());
        glPopClientAttrib();
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return texels;
}

// True when the primitive of count vertices from first shows its vertex colour untouched by the
// texture: every vertex samples one and the same fully opaque texel of an alpha-only texture in
// modulate mode, with opaque vertex colours. Raw OpenGL fills it without texturing.
inline bool IsFlatFill(const Recording& recording, const DrawState& state, size_t first, size_t count,
                       std::vector<std::pair<GLint, AlphaTexels>>& textures)
{
    if (!state.isTextured || state.envMode != GL_MODULATE || count == 0)
        return false;
    auto found = std::find_if(textures.begin(), textures.end(),
                              [&state](const auto& entry) { return entry.first == state.texture; });
    if (found == textures.end()) {
        textures.emplace_back(state.texture, ReadAlphaTexels(static_cast<GLuint>(state.texture)));
        found = textures.end() - 1;
    }
    const AlphaTexels& texels = found->second;
    if (texels.alpha.empty())
        return false;
    const FloorVertex& vertex = recording.vertices[first];
    for (size_t i = first; i < first + count; ++i) {
        if (recording.vertices[i].texCoord != vertex.texCoord || recording.vertices[i].color[3] != 1.0f)
            return false;
    }
    // Nearest filtering samples the texel the coordinates fall in, clamped to the edge.
    const GLfloat q = vertex.texCoord[3] != 0.0f ? vertex.texCoord[3] : 1.0f;
    const int x = std::clamp(static_cast<int>(std::floor(vertex.texCoord[0] / q * static_cast<GLfloat>(texels.width))),
                             0, texels.width - 1);
    const int y = std::clamp(static_cast<int>(std::floor(vertex.texCoord[1] / q * static_cast<GLfloat>(texels.height))),
                             0, texels.height - 1);
    return texels.alpha[static_cast<size_t>(y) * static_cast<size_t>(texels.width) + static_cast<size_t>(x)] == 255;
}

// The recording as raw OpenGL draws it most simply: flat fills (IsFlatFill) without texturing
// or alpha test, each run split where that changes.
inline Recording WithPlainFills(const Recording& recording)
{
    Recording plain = recording;
    plain.steps.clear();
    std::vector<std::pair<GLint, AlphaTexels>> textures;
    std::vector<std::pair<size_t, size_t>> untextured;  // state index to its plain twin
    auto plainState = [&](size_t index) {
        for (const auto& [from, to] : untextured)
            if (from == index)
                return to;
        DrawState state = recording.states[index];
        state.isTextured = GL_FALSE;
        state.texture = 0;
        state.envMode = GL_MODULATE;
        state.envColor = {};
        state.isAlphaTested = GL_FALSE;
        state.alphaFunction = GL_ALWAYS;
        state.alphaReference = 0.0f;
        plain.states.push_back(state);
        untextured.emplace_back(index, plain.states.size() - 1);
        return plain.states.size() - 1;
    };
    for (const FloorStep& step : recording.steps) {
        const size_t each = VerticesPerPrimitive(step.mode);
        if (step.kind != FloorStep::kDraw || !recording.states[step.state].isTextured) {
            plain.steps.push_back(step);
            continue;
        }
        const size_t primitive = each == 0 ? static_cast<size_t>(step.count) : each;
        for (size_t first = static_cast<size_t>(step.first); first < static_cast<size_t>(step.first + step.count);
             first += primitive) {
            const bool isFlat = IsFlatFill(recording, recording.states[step.state], first, primitive, textures);
            const size_t state = isFlat ? plainState(step.state) : step.state;
            FloorStep* last = plain.steps.empty() ? nullptr : &plain.steps.back();
            if (each != 0 && last != nullptr && last->kind == FloorStep::kDraw && last->mode == step.mode &&
                last->state == state && static_cast<size_t>(last->first + last->count) == first) {
                last->count += static_cast<GLsizei>(primitive);
                continue;
            }
            FloorStep part = step;
            part.first = static_cast<GLint>(first);
            part.count = static_cast<GLsizei>(primitive);
            part.state = state;
            plain.steps.push_back(part);
        }
    }
    return plain;
}

// Sets what differs between from and to (everything when from is null).
inline void ApplyState(const DrawState* from, const DrawState& to)
{
    auto toggle = [](GLenum capability, GLboolean on) {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    };
    if (from == nullptr || from->projection != to.projection) {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(to.projection.data());
    }
    if (from == nullptr || from->modelView != to.modelView) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(to.modelView.data());
    }
    if (from == nullptr || from->viewport != to.viewport)
        glViewport(to.viewport[0], to.viewport[1], to.viewport[2], to.viewport[3]);
    if (from == nullptr || from->isTextured != to.isTextured)
        toggle(GL_TEXTURE_2D, to.isTextured);
    if (to.isTextured) {
        if (from == nullptr || from->texture != to.texture)
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(to.texture));
        if (from == nullptr || from->envMode != to.envMode)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, to.envMode);
        if (from == nullptr || from->envColor != to.envColor)
            glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, to.envColor.data());
    }
    if (from == nullptr || from->isBlended != to.isBlended)
        toggle(GL_BLEND, to.isBlended);
    if (to.isBlended &&
        (from == nullptr || from->blendSource != to.blendSource || from->blendDestination != to.blendDestination))
        glBlendFunc(static_cast<GLenum>(to.blendSource), static_cast<GLenum>(to.blendDestination));
    if (from == nullptr || from->isAlphaTested != to.isAlphaTested)
        toggle(GL_ALPHA_TEST, to.isAlphaTested);
    if (to.isAlphaTested &&
        (from == nullptr || from->alphaFunction != to.alphaFunction || from->alphaReference != to.alphaReference))
        glAlphaFunc(static_cast<GLenum>(to.alphaFunction), to.alphaReference);
    if (from == nullptr || from->isScissored != to.isScissored)
        toggle(GL_SCISSOR_TEST, to.isScissored);
    if (to.isScissored && (from == nullptr || from->scissor != to.scissor))
        glScissor(to.scissor[0], to.scissor[1], to.scissor[2], to.scissor[3]);
    if (from == nullptr || from->isDepthTested != to.isDepthTested)
        toggle(GL_DEPTH_TEST, to.isDepthTested);
    if (to.isDepthTested && (from == nullptr || from->depthFunction != to.depthFunction))
        glDepthFunc(static_cast<GLenum>(to.depthFunction));
    if (to.isDepthTested && (from == nullptr || from->isDepthWritten != to.isDepthWritten))
        glDepthMask(to.isDepthWritten);
    if (from == nullptr || from->isStippled != to.isStippled)
        toggle(GL_LINE_STIPPLE, to.isStippled);
    if (to.isStippled &&
        (from == nullptr || from->stipplePattern != to.stipplePattern || from->stippleRepeat != to.stippleRepeat))
        glLineStipple(to.stippleRepeat, static_cast<GLushort>(to.stipplePattern));
    if (from == nullptr || from->lineWidth != to.lineWidth)
        glLineWidth(to.lineWidth);
    if (from == nullptr || from->shadeModel != to.shadeModel)
        glShadeModel(static_cast<GLenum>(to.shadeModel));
}

// The program's OpenGL state, kept while it lives: the floor sets its own, which the program's
// next frame must not find.
class KeptProgramState
{
public:
    KeptProgramState()
    {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~KeptProgramState()
    {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
    }
    KeptProgramState(const KeptProgramState&) = delete;
    KeptProgramState& operator=(const KeptProgramState&) = delete;
};

// OpenGL 1.5's buffer functions.
struct BufferFunctions
{
    void (*gen)(GLsizei, GLuint*);
    void (*bind)(GLenum, GLuint);
    void (*data)(GLenum, ptrdiff_t, const void*, GLenum);
};

inline const BufferFunctions& Buffers()
{
    auto get = [](const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };
    static const BufferFunctions functions{
        reinterpret_cast<void (*)(GLsizei, GLuint*)>(get("glGenBuffers")),
        reinterpret_cast<void (*)(GLenum, GLuint)>(get("glBindBuffer")),
        reinterpret_cast<void (*)(GLenum, ptrdiff_t, const void*, GLenum)>(get("glBufferData"))};
    return functions;
}

// Uploads the recording's vertices once into a vertex buffer that DrawFloor then draws from.
inline void PutInVertexBuffer(Recording& recording)
{
    const BufferFunctions& buffers = Buffers();
    if (buffers.gen == nullptr || recording.vertices.empty())
        return;
    buffers.gen(1, &recording.vertexBuffer);
    buffers.bind(GL_ARRAY_BUFFER, recording.vertexBuffer);
    buffers.data(GL_ARRAY_BUFFER, static_cast<ptrdiff_t>(recording.vertices.size() * sizeof(FloorVertex)),
                 recording.vertices.data(), GL_STATIC_DRAW);
    buffers.bind(GL_ARRAY_BUFFER, 0);
}

// Draws the recording with raw OpenGL: the vertex arrays set once, then per step the state that
// changed and one draw call. Leaves its own state behind (see KeptProgramState).
inline void DrawFloor(const Recording& recording)
{
    for (GLenum array : {GL_NORMAL_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY})
        glDisableClientState(array);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (recording.vertexBuffer != 0) {
        Buffers().bind(GL_ARRAY_BUFFER, recording.vertexBuffer);
        const auto at = [](size_t offset) { return reinterpret_cast<const GLvoid*>(offset); };
        glVertexPointer(4, GL_FLOAT, sizeof(FloorVertex), at(offsetof(FloorVertex, position)));
        glTexCoordPointer(4, GL_FLOAT, sizeof(FloorVertex), at(offsetof(FloorVertex, texCoord)));
        glColorPointer(4, GL_FLOAT, sizeof(FloorVertex), at(offsetof(FloorVertex, color)));
    } else if (!recording.vertices.empty()) {
        const FloorVertex* first = recording.vertices.data();
        glVertexPointer(4, GL_FLOAT, sizeof(FloorVertex), first->position.data());
        glTexCoordPointer(4, GL_FLOAT, sizeof(FloorVertex), first->texCoord.data());
        glColorPointer(4, GL_FLOAT, sizeof(FloorVertex), first->color.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // OpenGL 1.4's: sets a bitmap's raster position in window pixels, whatever the matrices.
    static const auto windowPos = reinterpret_cast<void (*)(const GLfloat*)>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glWindowPos3fv")));
    const DrawState* applied = nullptr;
    for (const FloorStep& step : recording.steps) {
        const DrawState& state = recording.states[step.state];
        if (applied != &state) {
            ApplyState(applied, state);
            applied = &state;
        }
        switch (step.kind) {
        case FloorStep::kClear:
            glClearColor(step.clearColor[0], step.clearColor[1], step.clearColor[2], step.clearColor[3]);
            glClear(step.clearMask);
            break;
        case FloorStep::kDraw:
            glDrawArrays(step.mode, step.first, step.count);
            break;
        case FloorStep::kFlush:
            glFlush();
            break;
        case FloorStep::kBitmap: {
            const FloorBitmap& bitmap = recording.bitmaps[step.bitmap];
            glColor4fv(bitmap.rasterColor.data());
            windowPos(bitmap.rasterPosition.data());
            glBitmap(bitmap.width, bitmap.height, bitmap.originX, bitmap.originY, bitmap.moveX, bitmap.moveY,
                     bitmap.bits.data());
            break;
        }
        }
    }
    if (recording.vertexBuffer != 0)
        Buffers().bind(GL_ARRAY_BUFFER, 0);
}

// How many OpenGL draw calls the floor makes for the recording.
inline int CountFloorDraws(const Recording& recording)
{
    return static_cast<int>(std::count_if(recording.steps.begin(), recording.steps.end(),
                                          [](const FloorStep& step) { return step.kind != FloorStep::kFlush; }));
}

}  // namespace raw_gl_floor

// ---- The entry points the program's drawing uses, recorded and handed on ----

#define RAW_GL_FLOOR_REAL(name, type) static const auto real = raw_gl_floor::Real<type>(#name)

extern "C" {

void glBegin(GLenum mode)
{
    RAW_GL_FLOOR_REAL(glBegin, void (*)(GLenum));
    raw_gl_floor::Recorder& recorder = raw_gl_floor::TheRecorder();
    if (recorder.isRecording) {
        recorder.mode = mode;
        recorder.beginVertex = recorder.recording.vertices.size();
        recorder.current = raw_gl_floor::FloorVertex();
        glGetFloatv(GL_CURRENT_COLOR, recorder.current.color.data());
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, recorder.current.texCoord.data());
        recorder.beginState = raw_gl_floor::InternState(raw_gl_floor::ReadDrawState());
        recorder.isInside = true;
    }
    real(mode);
}

void glEnd()
{
    RAW_GL_FLOOR_REAL(glEnd, void (*)());
    real();
    raw_gl_floor::Recorder& recorder = raw_gl_floor::TheRecorder();
    if (recorder.isRecording && recorder.isInside) {
        recorder.isInside = false;
        raw_gl_floor::AddDraw(recorder.mode, recorder.beginVertex, recorder.beginState);
    }
}

void glVertex2f(GLfloat x, GLfloat y)
{
    RAW_GL_FLOOR_REAL(glVertex2f, void (*)(GLfloat, GLfloat));
    raw_gl_floor::AddVertex(x, y, 0.0f, 1.0f);
    real(x, y);
}

void glVertex2i(GLint x, GLint y)
{
    RAW_GL_FLOOR_REAL(glVertex2i, void (*)(GLint, GLint));
    raw_gl_floor::AddVertex(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0.0f, 1.0f);
    real(x, y);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    RAW_GL_FLOOR_REAL(glVertex3f, void (*)(GLfloat, GLfloat, GLfloat));
    raw_gl_floor::AddVertex(x, y, z, 1.0f);
    real(x, y, z);
}

void glVertex3fv(const GLfloat* v)
{
    RAW_GL_FLOOR_REAL(glVertex3fv, void (*)(const GLfloat*));
    raw_gl_floor::AddVertex(v[0], v[1], v[2], 1.0f);
    real(v);
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    RAW_GL_FLOOR_REAL(glColor3f, void (*)(GLfloat, GLfloat, GLfloat));
    raw_gl_floor::TheRecorder().current.color = {red, green, blue, 1.0f};
    real(red, green, blue);
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    RAW_GL_FLOOR_REAL(glColor4f, void (*)(GLfloat, GLfloat, GLfloat, GLfloat));
    raw_gl_floor::TheRecorder().current.color = {red, green, blue, alpha};
    real(red, green, blue, alpha);
}

void glColor4fv(const GLfloat* v)
{
    RAW_GL_FLOOR_REAL(glColor4fv, void (*)(const GLfloat*));
    raw_gl_floor::TheRecorder().current.color = {v[0], v[1], v[2], v[3]};
    real(v);
}

void glTexCoord2f(GLfloat s, GLfloat t)
{
    RAW_GL_FLOOR_REAL(glTexCoord2f, void (*)(GLfloat, GLfloat));
    raw_gl_floor::TheRecorder().current.texCoord = {s, t, 0.0f, 1.0f};
    real(s, t);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    RAW_GL_FLOOR_REAL(glNormal3f, void (*)(GLfloat, GLfloat, GLfloat));
    real(x, y, z);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    RAW_GL_FLOOR_REAL(glDrawArrays, void (*)(GLenum, GLint, GLsizei));
    raw_gl_floor::Recorder& recorder = raw_gl_floor::TheRecorder();
    if (recorder.isRecording) {
        const size_t state = raw_gl_floor::InternState(raw_gl_floor::ReadDrawState());
        raw_gl_floor::FloorVertex current;
        glGetFloatv(GL_CURRENT_COLOR, current.color.data());
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current.texCoord.data());
        const size_t begin = recorder.recording.vertices.size();
        for (GLint i = first; i < first + count; ++i) {
            raw_gl_floor::FloorVertex vertex = current;
            raw_gl_floor::ReadArray(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
                                    GL_VERTEX_ARRAY_POINTER, i, vertex.position);
            raw_gl_floor::ReadArray(GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
                                    GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER, i, vertex.texCoord);
            raw_gl_floor::ReadArray(GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
                                    GL_COLOR_ARRAY_POINTER, i, vertex.color);
            recorder.recording.vertices.push_back(vertex);
        }
        raw_gl_floor::AddDraw(mode, begin, state);
    }
    real(mode, first, count);
}

void glBitmap(GLsizei width, GLsizei height, GLfloat originX, GLfloat originY, GLfloat moveX, GLfloat moveY,
              const GLubyte* bits)
{
    RAW_GL_FLOOR_REAL(glBitmap, void (*)(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*));
    // The program reading its fonts' glyphs: nothing is drawn.
    if (TakeGlyphBitmap(width, height, originX, originY, moveX, moveY, bits))
        return;
    raw_gl_floor::Recorder& recorder = raw_gl_floor::TheRecorder();
    if (recorder.isRecording) {
        raw_gl_floor::Recording& recording = recorder.recording;
        ++recording.programDraws;
        GLboolean isValid = GL_FALSE;
        glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &isValid);
        GLint alignment = 0, rowLength = 0, skipRows = 0, skipPixels = 0, lsbFirst = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
        glGetIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows);
        glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels);
        glGetIntegerv(GL_UNPACK_LSB_FIRST, &lsbFirst);
        if (alignment != 1 || rowLength != 0 || skipRows != 0 || skipPixels != 0 || lsbFirst != 0)
            recording.hasUnsupported = true;
        if (isValid) {
            raw_gl_floor::FloorBitmap bitmap;
            glGetFloatv(GL_CURRENT_RASTER_POSITION, bitmap.rasterPosition.data());
            glGetFloatv(GL_CURRENT_RASTER_COLOR, bitmap.rasterColor.data());
            bitmap.width = width;
            bitmap.height = height;
            bitmap.originX = originX;
            bitmap.originY = originY;
            bitmap.moveX = moveX;
            bitmap.moveY = moveY;
            if (bits != nullptr)
                bitmap.bits.assign(bits, bits + static_cast<size_t>((width + 7) / 8) * static_cast<size_t>(height));
            raw_gl_floor::FloorStep step;
            step.kind = raw_gl_floor::FloorStep::kBitmap;
            step.state = raw_gl_floor::InternState(raw_gl_floor::ReadDrawState());
            step.bitmap = recording.bitmaps.size();
            recording.bitmaps.push_back(std::move(bitmap));
            recording.steps.push_back(step);
        }
    }
    real(width, height, originX, originY, moveX, moveY, bits);
}

void glFlush()
{
    RAW_GL_FLOOR_REAL(glFlush, void (*)());
    raw_gl_floor::Recorder& recorder = raw_gl_floor::TheRecorder();
    if (recorder.isRecording) {
        raw_gl_floor::FloorStep step;
        step.kind = raw_gl_floor::FloorStep::kFlush;
        step.state = raw_gl_floor::InternState(raw_gl_floor::ReadDrawState());
        recorder.recording.steps.push_back(step);
    }
    real();
}

void glClear(GLbitfield mask)
{
    RAW_GL_FLOOR_REAL(glClear, void (*)(GLbitfield));
    raw_gl_floor::Recorder& recorder = raw_gl_floor::TheRecorder();
    if (recorder.isRecording) {
        ++recorder.recording.programDraws;
        raw_gl_floor::FloorStep step;
        step.kind = raw_gl_floor::FloorStep::kClear;
        step.clearMask = mask;
        glGetFloatv(GL_COLOR_CLEAR_VALUE, step.clearColor.data());
        step.state = raw_gl_floor::InternState(raw_gl_floor::ReadDrawState());
        recorder.recording.steps.push_back(step);
    }
    real(mask);
}

}  // extern "C"

#undef RAW_GL_FLOOR_REAL
