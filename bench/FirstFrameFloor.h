// The start-up benchmark's floor: a fresh process that does the useful work of the program's first
// frame in the README's run folder the plainest way. It opens a window of the same size with SDL,
// reads the bitmap fonts' glyphs from GLUT into one alpha texture, reads the same picture files
// with SDL_image and uploads them as textures of the same sizes, then draws one frame with raw
// OpenGL: the same number of flat fills, text glyphs (textured quads, alpha-tested), lines and
// triangles from the glyph texture as the program's batch draws, the table's background in the
// same perspective, and the same textured, blended picture quads. It runs as a child process (the
// benchmark program started again with FirstFrameFloorArguments).
//
// What the frame holds was taken from a trace of the program's first frame in the run folder
// (1024 x 700, the game window with the sample plug-in): 30 fills, 553 glyphs of about 9 x 8
// pixels, 1017 lines of about 68 pixels, 461 triangles of about 45 pixels, the table background
// (an unblended 256 x 256 texture) and 5 blended picture quads; 15 pictures are uploaded before
// the frame and the glyphs make a 512 x 512 alpha texture. Take it again when that frame changes.
//
// Include this header in one source file of a benchmark program only: it defines glBitmap.
#pragma once

#include "RealProgram.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace bench_first_frame {

inline constexpr char kFirstFrameFloorFlag[] = "--first-frame-floor";

// The coordinates the frame is laid out in; the window's own size scales them.
constexpr float kFrameWidth = 1024.0f;
constexpr float kFrameHeight = 700.0f;

inline std::vector<std::string> FirstFrameFloorArguments(int width, int height)
{
    return {kFirstFrameFloorFlag, std::to_string(width), std::to_string(height)};
}

inline bool IsFirstFrameFloorRun(int argc, char** argv)
{
    return argc == 4 && std::strcmp(argv[1], kFirstFrameFloorFlag) == 0;
}

// One bitmap GLUT hands to glBitmap, one byte a pixel, rows from the bottom.
struct GlyphBitmap
{
    bool isTaken = false;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// Where glBitmap calls go while the glyphs are read; null the rest of the time.
inline GlyphBitmap*& GlyphSink()
{
    static GlyphBitmap* sink = nullptr;
    return sink;
}

// A glyph's place in the atlas and its size.
struct AtlasGlyph
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The glyphs of GLUT's seven bitmap fonts in rows across one 512-wide alpha texture, a solid
// texel at (0, 0) for the flat shapes.
struct GlyphAtlas
{
    static constexpr int kWidth = 512;
    int height = 1;
    std::vector<unsigned char> texels;
    std::vector<AtlasGlyph> glyphs;  // every font's characters 1 to 255 in turn
};

inline GlyphAtlas ReadGlyphAtlas()
{
    void* const fonts[] = {GLUT_BITMAP_HELVETICA_10,  GLUT_BITMAP_HELVETICA_12, GLUT_BITMAP_HELVETICA_18,
                           GLUT_BITMAP_8_BY_13,       GLUT_BITMAP_9_BY_15,      GLUT_BITMAP_TIMES_ROMAN_10,
                           GLUT_BITMAP_TIMES_ROMAN_24};
    std::vector<GlyphBitmap> bitmaps;
    for (void* font : fonts) {
        for (int c = 1; c < 256; ++c) {
            GlyphBitmap bitmap;
            GlyphSink() = &bitmap;
            glutBitmapCharacter(font, c);
            GlyphSink() = nullptr;
            bitmaps.push_back(std::move(bitmap));
        }
    }
    // Each glyph keeps only the rectangle of its lit pixels; a blank one takes no room.
    GlyphAtlas atlas;
    std::vector<std::array<int, 2>> litCorners;
    int x = 2;
    int y = 0;
    int rowHeight = 1;
    for (const GlyphBitmap& bitmap : bitmaps) {
        int left = bitmap.width, bottom = bitmap.height, right = -1, top = -1;
        for (int j = 0; j < bitmap.height; ++j)
            for (int i = 0; i < bitmap.width; ++i)
                if (bitmap.pixels[static_cast<size_t>(j * bitmap.width + i)] != 0) {
                    left = std::min(left, i);
                    right = std::max(right, i);
                    bottom = std::min(bottom, j);
                    top = std::max(top, j);
                }
        AtlasGlyph glyph{0, 0, right < 0 ? 0 : right - left + 1, right < 0 ? 0 : top - bottom + 1};
        litCorners.push_back({left, bottom});
        if (glyph.width > 0 && x + glyph.width > GlyphAtlas::kWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        if (glyph.width > 0) {
            x += glyph.width + 1;
            rowHeight = std::max(rowHeight, glyph.height);
        }
        atlas.glyphs.push_back(glyph);
    }
    while (atlas.height < y + rowHeight)
        atlas.height *= 2;
    atlas.texels.assign(static_cast<size_t>(GlyphAtlas::kWidth * atlas.height), 0);
    atlas.texels[0] = 255;
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const AtlasGlyph& glyph = atlas.glyphs[i];
        const auto [left, bottom] = litCorners[i];
        for (int j = 0; j < glyph.height; ++j)
            for (int k = 0; k < glyph.width; ++k)
                atlas.texels[static_cast<size_t>((glyph.y + j) * GlyphAtlas::kWidth + glyph.x + k)] =
                    bitmaps[i].pixels[static_cast<size_t>((bottom + j) * bitmaps[i].width + left + k)] != 0 ? 255 : 0;
    }
    return atlas;
}

// A picture's texture and the share of it the picture fills.
struct PictureTexture
{
    GLuint id = 0;
    float right = 1.0f;
    float bottom = 1.0f;
};

// Reads a picture file with SDL_image and uploads it as an RGBA texture padded to powers of two.
inline PictureTexture LoadPicture(const char* path)
{
    PictureTexture texture;
    SDL_Surface* picture = IMG_Load(path);
    if (picture == nullptr)
        return texture;
    int width = 1;
    int height = 1;
    while (width < picture->w)
        width *= 2;
    while (height < picture->h)
        height *= 2;
    SDL_Surface* padded =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    SDL_SetAlpha(picture, 0, 0);
    SDL_BlitSurface(picture, nullptr, padded, nullptr);
    texture.right = static_cast<float>(picture->w) / static_cast<float>(width);
    texture.bottom = static_cast<float>(picture->h) / static_cast<float>(height);
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded->pixels);
    SDL_FreeSurface(padded);
    SDL_FreeSurface(picture);
    return texture;
}

// The pictures start-up uploads, in its order, relative to the run folder.
inline constexpr const char* kPictures[] = {
    "plugins/Quillmoor/images/cardback.jpg",    "plugins/Quillmoor/images/spawned.jpg",
    "plugins/Quillmoor/images/counterred.png",  "plugins/Quillmoor/images/countergreen.png",
    "plugins/Quillmoor/images/counterblue.png", "plugins/Quillmoor/images/arrow.png",
    "plugins/Quillmoor/images/ex.png",          "images/backgrounds/default.jpg",
    "images/zonebackgrounds/default.jpg",       "images/avatars/unknown.jpg",
    "plugins/Quillmoor/images/Phase1.jpg",      "plugins/Quillmoor/images/Phase2.jpg",
    "plugins/Quillmoor/images/Phase3.jpg",      "plugins/Quillmoor/images/Phase4.jpg",
    "plugins/Quillmoor/images/Phase5.jpg",
};
enum PictureIndex { kCardBack = 0, kTableBackground = 7, kZoneBackground = 8, kAvatar = 9, kFirstPhase = 10 };

// The flat fills of the frame (x, y, width, height, top down); the last two cover the window's
// bottom row and right column, by which the frame is found.
inline constexpr std::array<std::array<float, 4>, 30> kFills = {{
    {0, 0, 1024, 700}, {0, 406, 200, 280}, {0, 0, 200, 170}, {0, 388, 200, 14}, {0, 350, 200, 38}, {0, 260, 200, 90},
    {0, 170, 200, 90}, {0, 0, 816, 2},     {0, 16, 816, 2},  {0, 18, 2, 77},    {815, 18, 1, 77},  {0, 2, 2, 14},
    {814, 2, 2, 14},   {0, 95, 816, 14},   {0, 121, 816, 1}, {0, 192, 816, 4},  {0, 83, 816, 14},  {0, 9, 816, 70},
    {0, 0, 816, 11},   {0, 0, 12, 11},     {804, 0, 12, 11}, {0, 0, 816, 30},   {0, 458, 14, 14},  {0, 15, 31, 14},
    {0, 210, 816, 4},  {0, 109, 816, 4},   {200, 0, 4, 686}, {0, 686, 62, 14},  {1020, 0, 4, 686}, {0, 686, 1024, 14},
}};
constexpr int kGlyphs = 553;
constexpr int kLines = 1017;
constexpr float kLineLength = 68.0f;
constexpr int kTriangles = 461;
constexpr float kTriangleSide = 9.5f;  // half of its square: about 45 pixels

struct Vertex
{
    GLfloat s, t;
    GLfloat r, g, b;
    GLfloat x, y, z;
};

// Draws the frame and swaps.
inline void DrawFirstFrame(int width, int height, GLuint atlasTexture, const GlyphAtlas& atlas,
                           const std::vector<PictureTexture>& pictures)
{
    glViewport(0, 0, width, height);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kFrameWidth, kFrameHeight, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // The flat shapes and the text, from the glyph texture, in one vertex array.
    std::vector<Vertex> quads;
    const auto addQuad = [&quads](float x, float y, float w, float h, float s0, float t0, float s1, float t1,
                                  float shade) {
        quads.push_back({s0, t0, shade, shade, shade, x, y, 0});
        quads.push_back({s1, t0, shade, shade, shade, x + w, y, 0});
        quads.push_back({s1, t1, shade, shade, shade, x + w, y + h, 0});
        quads.push_back({s0, t1, shade, shade, shade, x, y + h, 0});
    };
    for (size_t i = 0; i < kFills.size(); ++i) {
        const auto& fill = kFills[i];
        addQuad(fill[0], fill[1], fill[2], fill[3], 0, 0, 0, 0, 0.55f + 0.01f * static_cast<float>(i % 20));
    }
    const size_t fillVertices = quads.size();
    const float atlasHeight = static_cast<float>(atlas.height);
    const std::string text = "Quillmoor sample table: Player 1 life 20 hand 7 library 53 graveyard 0 ";
    // Helvetica 12's glyphs, laid out in lines across the left panel and the table's bar.
    const size_t firstGlyph = 255;
    float penX = 6.0f;
    float penY = 360.0f;
    for (int i = 0; i < kGlyphs; ++i) {
        const AtlasGlyph& glyph = atlas.glyphs[firstGlyph + static_cast<unsigned char>(text[i % text.size()]) - 1];
        if (penX + static_cast<float>(glyph.width) > 800.0f) {
            penX = 6.0f;
            penY += 14.0f;
        }
        addQuad(penX, penY, static_cast<float>(glyph.width), static_cast<float>(glyph.height),
                static_cast<float>(glyph.x) / GlyphAtlas::kWidth, static_cast<float>(glyph.y) / atlasHeight,
                static_cast<float>(glyph.x + glyph.width) / GlyphAtlas::kWidth,
                static_cast<float>(glyph.y + glyph.height) / atlasHeight, 0.0f);
        penX += static_cast<float>(std::max(glyph.width, 3)) + 1.0f;
    }
    const size_t glyphVertices = quads.size() - fillVertices;
    std::vector<Vertex> lines;
    for (int i = 0; i < kLines; ++i) {
        const float x = static_cast<float>((i * 37) % 940);
        const float y = static_cast<float>((i * 13) % 680) + 10.0f;
        lines.push_back({0, 0, 0.2f, 0.2f, 0.2f, x, y, 0});
        lines.push_back({0, 0, 0.2f, 0.2f, 0.2f, x + kLineLength, y, 0});
    }
    std::vector<Vertex> triangles;
    for (int i = 0; i < kTriangles; ++i) {
        const float x = static_cast<float>((i * 29) % 990);
        const float y = static_cast<float>((i * 17) % 670) + 10.0f;
        triangles.push_back({0, 0, 0.3f, 0.4f, 0.8f, x, y, 0});
        triangles.push_back({0, 0, 0.3f, 0.4f, 0.8f, x + kTriangleSide, y, 0});
        triangles.push_back({0, 0, 0.3f, 0.4f, 0.8f, x, y + kTriangleSide, 0});
    }

    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const auto point = [](const std::vector<Vertex>& vertices) {
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].s);
        glColorPointer(3, GL_FLOAT, sizeof(Vertex), &vertices[0].r);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
    };
    point(quads);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(fillVertices));
    glEnable(GL_ALPHA_TEST);
    glDrawArrays(GL_QUADS, static_cast<GLint>(fillVertices), static_cast<GLsizei>(glyphVertices));
    point(lines);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    point(triangles);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glDisable(GL_ALPHA_TEST);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    const float scaleX = static_cast<float>(width) / kFrameWidth;
    const float scaleY = static_cast<float>(height) / kFrameHeight;
    // The table's background, tilted back in the table's own viewport.
    glViewport(static_cast<GLint>(204 * scaleX), static_cast<GLint>(244 * scaleY), static_cast<GLsizei>(816 * scaleX),
               static_cast<GLsizei>(442 * scaleY));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.05, 0.05, -0.05, 0.05, 0.1, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-1.0f, -1.0f, -2.0f);
    glRotatef(-40.0f, 1.0f, 0.0f, 0.0f);
    glBindTexture(GL_TEXTURE_2D, pictures[kTableBackground].id);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3f(0, 0, 0);
    glTexCoord2f(1, 1);
    glVertex3f(2, 0, 0);
    glTexCoord2f(1, 0);
    glVertex3f(2, 2, 0);
    glTexCoord2f(0, 0);
    glVertex3f(0, 2, 0);
    glEnd();

    // The pictures, blended: the card back, a phase, the avatar twice and the zone's background.
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kFrameWidth, kFrameHeight, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const struct
    {
        int picture;
        float x, y, w, h;
    } pictureQuads[] = {{kCardBack, 0, 14, 120, 168},
                        {kFirstPhase, 100, 568, 100, 100},
                        {kAvatar, 2, 352, 50, 50},
                        {kAvatar, 2, 442, 50, 50},
                        {kZoneBackground, 204, 508, 816, 70}};
    for (const auto& quad : pictureQuads) {
        const PictureTexture& picture = pictures[static_cast<size_t>(quad.picture)];
        glBindTexture(GL_TEXTURE_2D, picture.id);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex3f(quad.x, quad.y, 0);
        glTexCoord2f(picture.right, 0);
        glVertex3f(quad.x + quad.w, quad.y, 0);
        glTexCoord2f(picture.right, picture.bottom);
        glVertex3f(quad.x + quad.w, quad.y + quad.h, 0);
        glTexCoord2f(0, picture.bottom);
        glVertex3f(quad.x, quad.y + quad.h, 0);
        glEnd();
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    SDL_GL_SwapBuffers();
}

// The floor's run in the run folder: the window, the glyphs, the pictures, one frame, then it
// takes its events until it is asked to quit. Returns the exit code.
inline int RunFirstFrameFloor(char** argv)
{
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    if (SDL_SetVideoMode(width, height, 32, SDL_OPENGL) == nullptr) {
        std::fprintf(stderr, "the floor's window did not open: %s\n", SDL_GetError());
        return 1;
    }
    // GLUT only lends its fonts: its connection needs no renderer of its own, as in the program.
    setenv("LIBGL_ALWAYS_INDIRECT", "1", 1);
    char name[] = "floor";
    char* glutArgv[] = {name, nullptr};
    int glutArgc = 1;
    glutInit(&glutArgc, glutArgv);
    unsetenv("LIBGL_ALWAYS_INDIRECT");
    const GlyphAtlas atlas = ReadGlyphAtlas();
    std::vector<PictureTexture> pictures;
    for (const char* path : kPictures)
        pictures.push_back(LoadPicture(path));
    if (pictures[kTableBackground].id == 0) {
        std::fprintf(stderr, "the floor read no pictures: %s\n", IMG_GetError());
        return 1;
    }
    GLuint atlasTexture = 0;
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, GlyphAtlas::kWidth, atlas.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.texels.data());
    DrawFirstFrame(width, height, atlasTexture, atlas, pictures);
    for (bool isQuitting = false; !isQuitting;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            isQuitting = isQuitting || event.type == SDL_QUIT;
        std::this_thread::sleep_for(std::chrono::milliseconds(83));
    }
    SDL_Quit();
    return 0;
}

// Waits for the floor's frame: its last row and last column lit all along (a new window is black
// until its first frame reaches it).
inline bool WaitForFloorFrame(Display* display, pid_t pid, std::chrono::seconds limit)
{
    return bench_program::WaitUntilShown(display, pid, limit, [](Display* display, pid_t pid) {
        bench_program::WindowEdges now;
        if (!bench_program::ReadWindowEdges(display, pid, now) || now.row.empty())
            return false;
        for (const std::vector<unsigned long>* edge : {&now.row, &now.column})
            for (unsigned long pixel : *edge)
                if (pixel == 0)
                    return false;
        return true;
    });
}

}  // namespace bench_first_frame

// GLUT's glyphs come through here while they are read; every other call goes on to the GL library.
extern "C" void glBitmap(GLsizei width, GLsizei height, GLfloat originX, GLfloat originY, GLfloat moveX, GLfloat moveY,
                         const GLubyte* bitmap)
{
    using Function = void (*)(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*);
    bench_first_frame::GlyphBitmap* sink = bench_first_frame::GlyphSink();
    if (sink == nullptr) {
        static const auto real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "glBitmap"));
        real(width, height, originX, originY, moveX, moveY, bitmap);
        return;
    }
    // GLUT sets the unpack alignment to 1 and the rest to their defaults around its glyphs.
    sink->isTaken = true;
    sink->width = std::max(width, 0);
    sink->height = std::max(height, 0);
    const int rowBytes = (sink->width + 7) / 8;
    sink->pixels.assign(static_cast<size_t>(sink->width * sink->height), 0);
    for (int j = 0; bitmap != nullptr && j < sink->height; ++j)
        for (int i = 0; i < sink->width; ++i)
            sink->pixels[static_cast<size_t>(j * sink->width + i)] = (bitmap[j * rowBytes + i / 8] >> (7 - i % 8)) & 1;
}
