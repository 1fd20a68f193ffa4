// Tests of the drawing batch on a real OpenGL window: what is gathered comes out pixel for pixel
// as drawn call by call in immediate mode, in the order given, only when the batch is drawn, and
// the OpenGL state is left as found.
#include "ui/draw/DrawBatch.h"
#include "core/State.h"
#include "ui/draw/Color.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawLocal.h"

#include "DrawTestWindow.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Sides of powers of two put every whole pixel at an exactly whole raster position, so each text
// is gathered rather than left to the bitmaps.
constexpr int kWidth = 512;
constexpr int kHeight = 512;

bool IsNotBlack(const Rgb8& p)
{
    return p.red != 0 || p.green != 0 || p.blue != 0;
}

// A window with the program's pixel projection, a state object and a skin; batching on.
class DrawBatchTest : public DrawWindowTest<kWidth, kHeight>
{
protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        SetDrawBatching(true);
    }

    static void Clear() { DrawWindowTest::Clear(0.0f, 0.0f, 0.0f); }

    // The window after draw, drawn call by call.
    static std::vector<unsigned char> DrawnAtOnce(const std::function<void()>& draw)
    {
        Clear();
        draw();
        return ReadBackPixels(kWidth, kHeight);
    }

    // The window after draw, gathered into a batch.
    static std::vector<unsigned char> DrawnGathered(const std::function<void()>& draw)
    {
        BeginDrawBatch(kWidth, kHeight);
        Clear();
        draw();
        EndDrawBatch();
        return ReadBackPixels(kWidth, kHeight);
    }

    // Draws both ways and expects the same pixels.
    static void ExpectSamePixels(const char* name, const std::function<void()>& draw)
    {
        const std::vector<unsigned char> atOnce = DrawnAtOnce(draw);
        const std::vector<unsigned char> gathered = DrawnGathered(draw);
        int differing = 0;
        int firstX = -1;
        int firstY = -1;
        for (size_t i = 0; i < atOnce.size(); i += 3) {
            if (atOnce[i] == gathered[i] && atOnce[i + 1] == gathered[i + 1] && atOnce[i + 2] == gathered[i + 2])
                continue;
            if (differing++ == 0) {
                firstX = static_cast<int>(i / 3) % kWidth;
                firstY = static_cast<int>(i / 3) / kWidth;
            }
        }
        EXPECT_EQ(differing, 0) << name << ": first at (" << firstX << ", " << firstY << ")";
    }

    // Characters 1 to 255 in lines of 32, each font kind on its own, drawn both ways.
    static void ExpectEveryGlyphAsGLUTDrawsIt()
    {
        std::vector<std::string> lines;
        for (int first = 1; first < 256; first += 32) {
            std::string line;
            for (int c = first; c < first + 32 && c < 256; ++c)
                line += static_cast<char>(c);
            lines.push_back(line);
        }
        for (int fontKind = 1; fontKind <= 7; ++fontKind) {
            const int lineHeight = fontKind == 7 ? 40 : 22;
            ExpectSamePixels(("font kind " + std::to_string(fontKind)).c_str(), [&] {
                for (size_t i = 0; i < lines.size(); ++i)
                    DrawText(lines[i].c_str(), 4, kHeight - lineHeight * static_cast<int>(i + 1), 0.93f, 0.71f, 0.27f,
                             fontKind);
            });
        }
    }
};

// ---- Shapes ----

TEST_F(DrawBatchTest, ShapesComeOutAsDrawnAtOnceAndInTheirOrder)
{
    ColorClass fill;
    fill.SetRGB(0.37f, 0.81f, 0.13f);
    ColorClass outline;
    outline.SetRGB(0.9f, 0.05f, 0.66f);
    // Each draws overlapping shapes, so a change of order shows as well as a change of shape.
    const std::vector<std::pair<const char*, std::function<void()>>> scenes = {
        {"boxes and panels",
         [&] {
             DrawBox(10, 10, 120, 60, 0.2f, 0.3f, 0.4f, 1, 1, 0);
             DrawRaisedBoxColor(40, 30, 120, 50, fill, outline);
             DrawFrameRect(100, 20, 150, 100, 120, 40, 60, 40, 0.5f, 0.25f, 0.75f, 1, 1, 1);
             DrawMenuBoxColor(60, 60, 140, 70, fill, outline);
             DrawFilledRectF(30.5f, 90.25f, 80.5f, 20.75f, 0.1f, 0.9f, 0.5f);
             DrawBoxF(150.5f, 100.5f, 40.0f, 30.0f, 0.6f, 0.6f, 0.1f, 0, 0, 1);
             DrawFilledRect3DColor(200, 120, 0, 60, 30, outline);
         }},
        {"tabs",
         [&] {
             for (int part = 0; part < 3; ++part)
                 DrawTabShapePartColor(20 + part * 70, 20, 80, 40, fill, outline, part);
             DrawTabShapeColor(40, 40, 90, 50, outline, fill);
             DrawUpperTabShapeColor(60, 70, 120, 40, fill, outline);
             DrawUpperTabShape(10, 100, 30, 12, 0.8f, 0.2f, 0.2f, 0, 0, 0);
         }},
        {"lines and grids",
         [] {
             DrawGrid(10, 10, 200, 150, 7, 0.3f, 0.7f, 0.2f);
             DrawLine(5, 200, 300, 20, 1, 0.5f, 0);
             DrawLineF(10.5f, 3.25f, 250.75f, 180.5f, 0.2f, 0.4f, 1);
             DrawDottedLine(0, 100, 400, 101, 1, 1, 1);
             DrawRectOutline(30, 30, 100, 100, 1, 0, 1);
             DrawRectOutlineF(31.5f, 40.5f, 90.0f, 60.0f, 0, 1, 1);
             DrawCrossMark(150, 150, 30, false, 1, 1, 0);
             DrawCrossMark(150, 150, 20.5f, true, 0, 1, 0);
             DrawVerticalIBeam(220, 40, 4, 30);
             DrawHorizontalIBeam(200, 80, 40, 5);
             // Lines from pixel centre to pixel centre: drawn there and back, both ends show.
             DrawGrid3D(250.5f, 200.5f, 0, 100, 80, 12.5f, 0.5f, 0.5f, 1);
         }},
        {"dotted lines: each direction, lengths around the pattern's, a viewport of its own",
         [] {
             const int lengths[] = {0, 1, 3, 4, 5, 7, 8, 63, 64, 65, 301};
             for (int i = 0; i < 11; ++i) {
                 const int length = lengths[i];
                 const int at = 10 + i * 9;
                 DrawDottedLine(10 + i % 3, at, 10 + i % 3 + length, at, 1, 1, 1);
                 DrawDottedLine(450, at + 3, 450 - length, at + 3, 1, 0.5f, 0);
                 DrawDottedLine(at, 120, at, 120 + length, 0, 1, 1);
                 DrawDottedLine(at + 4, 500, at + 4, 500 - length, 1, 0, 1);
                 DrawDottedLine(120 + at, 130, 120 + at + length, 130 + length / 3, 0.5f, 1, 0);
             }
             DrawMenuBox(300, 400, 97, 20, 0.2f, 0.3f, 0.4f, 1, 1, 0);
             SetDrawViewport(37, 251, 200, 100);
             FlushDrawBatch();
             glMatrixMode(GL_PROJECTION);
             glPushMatrix();
             glLoadIdentity();
             glOrtho(0, 200, 0, 100, -1, 1);
             DrawDottedLine(3, 50, 190, 50, 1, 1, 1);
             DrawDottedLine(5, 2, 5, 97, 1, 1, 0);
             // A projection that does not map pixels one to one: the stipple is in window pixels.
             FlushDrawBatch();
             glLoadIdentity();
             glOrtho(0, 150, 0, 100, -1, 1);
             DrawDottedLine(3, 70, 140, 70, 0, 1, 0);
             FlushDrawBatch();
             glPopMatrix();
             glMatrixMode(GL_MODELVIEW);
             SetDrawViewport(0, 0, kWidth, kHeight);
         }},
        {"filled polygons and marks",
         [&] {
             DrawStarMark(80, 80, 60, false, 0.9f, 0.4f, 0.1f);
             DrawStarMarkColor(120, 90, 50, true, fill);
             DrawFilledDiamond(100, 100, 41, 27, 0.2f, 0.2f, 0.9f);
             for (int direction = 0; direction < 5; ++direction)
                 DrawTriangleColor(160 + direction * 30, 40, 25, 21, fill, outline, direction);
             DrawCheckMark(200, 100, 40, 30, 0.1f, 0.9f, 0.1f, 0, 0, 0);
             DrawCheckMarkOutline(230, 120, 30, 30, 1, 1, 1);
             DrawShadedQuad(100, 150, 200, 150, 200, 220, 100, 220, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1);
             DrawFilledRect(150, 180, 100, 60, 0.45f, 0.45f, 0.45f);
         }},
        {"shapes and text under the caller's blending",
         [] {
             // Blending reads what alpha a gathered shape comes out with.
             FlushDrawBatch();
             glEnable(GL_BLEND);
             glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
             DrawFilledRect(20, 20, 200, 100, 0.3f, 0.6f, 0.9f);
             DrawText("Tide and Renown", 30, 60, 1, 1, 0, 3);
             DrawLine(10, 10, 300, 200, 1, 0.5f, 0);
             DrawStarMark(250, 150, 60, false, 0.9f, 0.4f, 0.1f);
             FlushDrawBatch();
             glDisable(GL_BLEND);
         }},
        {"balloons",
         [] {
             DrawTooltip("A balloon above the mouse with words enough to wrap onto a second line", 100, 100, 200, 800);
             DrawTooltip("Below, near the top", 300, kHeight - 20, 400, 800);
         }},
        {"the table's 3-D view",
         [&] {
             // Own matrices, set as a table view sets them: after a flush.
             FlushDrawBatch();
             glMatrixMode(GL_PROJECTION);
             glPushMatrix();
             glLoadIdentity();
             glOrtho(-1.0, 1.0, -1.0, 1.0, -20.0, 20.0);
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
             DrawBox3DColor(-0.5f, -0.5f, 0.0f, 0.6f, 0.4f, 0.3f, fill, outline);
             DrawBox3DOneColor(0.2f, 0.1f, 0.2f, 0.5f, 0.5f, 0.2f, 0.0f, 0.3f, 0.5f, 0.9f);
             DrawFilledArrow3DColor(-0.8f, -0.8f, 0.1f, 0.6f, 0.7f, 0.0f, outline);
             DrawArrow3D(0.7f, -0.6f, 0.1f, -0.3f, 0.2f, 0.0f, 1, 1, 1, true);
             DrawFilledQuad3D(-0.9f, 0.5f, 0, -0.5f, 0.55f, 0.1f, -0.4f, 0.9f, 0, -0.95f, 0.8f, 0.1f, 0.8f, 0.8f, 0.2f);
             DrawRectOutline3DColor(-0.2f, -0.2f, 0.3f, 0.4f, 0.4f, fill);
             DrawDirectionTick3D(0.5f, 0.5f, 0.0f, 2.0f, 1.0f, outline);
             DrawText3DPalette("Deep", 0.1f, 0.1f, 0.0f, 3, 3, false);
             FlushDrawBatch();
             glPopMatrix();
             glMatrixMode(GL_PROJECTION);
             glPopMatrix();
             glMatrixMode(GL_MODELVIEW);
         }},
        {"names on a tilted table in a viewport of its own",
         [&] {
             // As the table sets its view: a smaller viewport, a perspective and a tilt; the names
             // between cards, one reaching out of the viewport and one out of the window.
             FlushDrawBatch();
             SetDrawViewport(40, 30, 300, 200);
             glMatrixMode(GL_PROJECTION);
             glPushMatrix();
             glLoadIdentity();
             gluPerspective(53.1, 1.0, 0.1, 20.0);
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glLoadIdentity();
             gluLookAt(1.0, -0.6, 2.2, 1.0, 1.0, 0.0, 0.0, 1.0, 0.0);
             for (int i = 0; i < 12; ++i) {
                 const float x = 0.1f + 0.15f * static_cast<float>(i % 4);
                 const float y = 0.2f + 0.4f * static_cast<float>(i / 4);
                 // A card's picture is drawn at once, as a textured image is.
                 FlushDrawBatch();
                 glColor3f(0.3f, 0.6f, 0.2f);
                 glBegin(GL_QUADS);
                 glVertex3f(x, y, 0.002f);
                 glVertex3f(x + 0.3f, y, 0.002f);
                 glVertex3f(x + 0.3f, y + 0.35f, 0.002f);
                 glVertex3f(x, y + 0.35f, 0.002f);
                 glEnd();
                 DrawText3DPalette("Moorland Scribe", x + 0.01f, y + 0.3f, 0.003f, 1 + i % 6, 1 + i % 7, i % 3 == 0);
             }
             DrawText3DPalette("Out of the viewport", 1.7f, 0.5f, 0.003f, 2, 3, false);
             DrawText3DPalette("Out of the window and past it", -1.2f, 0.6f, 0.003f, 3, 7, false);
             FlushDrawBatch();
             glPopMatrix();
             glMatrixMode(GL_PROJECTION);
             glPopMatrix();
             glMatrixMode(GL_MODELVIEW);
             SetDrawViewport(0, 0, kWidth, kHeight);
         }},
    };
    for (const auto& [name, draw] : scenes)
        ExpectSamePixels(name, draw);
}

// ---- Text ----

TEST_F(DrawBatchTest, EveryGlyphOfEveryFontComesOutAsGLUTDrawsIt)
{
    ExpectEveryGlyphAsGLUTDrawsIt();
}

// Bitmaps drawn at once are shaded within a scissor box of their own: it must stay inside the
// caller's box, and the caller's scissor state must come back as it was.
TEST_F(DrawBatchTest, TextDrawnAtOnceKeepsToTheScissorInForceAndLeavesItAsFound)
{
    const GLint box[4] = {60, 20, 50, 40};
    for (const bool isScissored : {true, false}) {
        SCOPED_TRACE(isScissored ? "scissored" : "unscissored");
        Clear();
        glScissor(box[0], box[1], box[2], box[3]);
        if (isScissored)
            glEnable(GL_SCISSOR_TEST);
        DrawText("A line that runs well past the box", 10, 35, 1, 1, 1, 5);
        GLint after[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, after);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), isScissored ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(std::vector<GLint>(after, after + 4), std::vector<GLint>(box, box + 4));
        glDisable(GL_SCISSOR_TEST);
        const int inside = CountBackPixels(box[0], box[1], box[2], box[3], IsWhite);
        const int all = CountBackPixels(0, 0, kWidth, kHeight, IsWhite);
        EXPECT_GT(inside, 20);
        if (isScissored)
            EXPECT_EQ(all, inside) << "lit outside the caller's box";
        else
            EXPECT_GT(all, 4 * inside);
    }
}

TEST_F(DrawBatchTest, ReadingTheGlyphsDrawsNothingAndLeavesTheStateAsFound)
{
    ForgetGlyphsForTests();
    DrawWindowTest::Clear(0.2f, 0.4f, 0.6f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glRasterPos2i(100, 100);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    BeginDrawBatch(kWidth, kHeight);
    EndDrawBatch();
    const int cleared = CountBackPixels(0, 0, kWidth, kHeight, [](const Rgb8& p) {
        return p.red == 51 && p.green == 102 && p.blue == 153;
    });
    EXPECT_EQ(cleared, kWidth * kHeight) << "a glyph drawn while reading";
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_EQ(position[0], 100.0f) << "moved by a glyph's advance";
    EXPECT_EQ(position[1], 100.0f);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ExpectEveryGlyphAsGLUTDrawsIt();
}

TEST_F(DrawBatchTest, TextComesOutAsDrawnAtOnceWhereverItIs)
{
    gState->GetDisplaySettings().isTransparent = true;
    // Where a text begins, in which viewport: on its edges, partly outside the window, where the
    // raster position is off a whole pixel, and where it is not valid at all.
    struct Case
    {
        const char* name;
        int viewportX;
        int viewportY;
        std::function<void()> draw;
    };
    auto sweep = [](int fontKind) {
        for (int i = 0; i < 40; ++i)
            DrawText("Qjy|", -3 + i * 13, -5 + i * 11, 1, 1, 1, fontKind);
    };
    const std::vector<Case> cases = {
        {"at the viewport's edges", 37, 23,
         [] {
             for (int fontKind = 1; fontKind <= 7; ++fontKind) {
                 DrawText("jQ_", 0, fontKind * 30, 1, 1, 0, fontKind);
                 DrawText("jQ_", 1, fontKind * 30 + 12, 1, 0.5f, 0, fontKind);
                 DrawText("gypsy", 50 * fontKind, 0, 0, 1, 1, fontKind);
                 DrawText("gypsy", 50 * fontKind, 2, 0, 1, 0.5f, fontKind);
             }
         }},
        {"off the viewport's start", 60, 40,
         [] {
             DrawText("Not drawn", -1, 50, 1, 1, 1, 2);
             DrawText("Not drawn", 50, -1, 1, 1, 1, 2);
         }},
        {"past the window's edges", 0, 0,
         [] {
             DrawText("Running off the right edge", kWidth - 60, 100, 1, 1, 1, 3);
             DrawText("Over the top", 100, kHeight - 5, 1, 1, 1, 7);
             DrawText("Not drawn", kWidth + 10, 100, 1, 1, 1, 3);
         }},
        {"in odd viewports, font 1", 101, 77, [&] { sweep(1); }},
        {"in odd viewports, font 7", 13, 211, [&] { sweep(7); }},
        {"without a font or a text", 10, 10,
         [] {
             DrawText("Kind nine", 20, 20, 1, 1, 1, 9);
             DrawText("", 20, 40, 1, 1, 1, 1);
             DrawText(nullptr, 20, 60, 1, 1, 1, 1);
             DrawFilledRect(100, 100, 20, 20, 0.5f, 0.5f, 0.5f);
         }},
        {"outlined, coloured and in three colours", 5, 5,
         [] {
             DrawFilledRect(0, 0, 300, 200, 0.3f, 0.35f, 0.4f);
             DrawTextAt("White around black", 10, 20, 0, 0, 0, 2, true);
             DrawTextAt("Black around green", 10, 50, 0.005f, 0.5f, 0, 3, true);
             DrawTextPalette("Palette", 10, 80, 6, 4);
             DrawTextString(std::string("A string"), 10, 100, 0.2f, 0.9f, 0.9f, 5, true);
             DrawTextThreeColors(10, 130, 6, "one ", 1, 0, 0, "two ", 0, 1, 0, "three", 0, 0, 1);
             DrawTextFPalette("Float", 10.0f, 160.0f, 3, 1, true);
         }},
        {"off whole pixels, flat and outlined", 19, 7,
         [] {
             // Fractions either side of a whole pixel and just below one, where implementations
             // may floor differently (Mesa's bitmaps move up from about 0.9999); advances that
             // carry the position across a power of two.
             const float fractions[] = {0.0f, 0.25f, 0.5f, 0.9f, 0.9995f, 0.9999f, 0.99991f, 0.99999f, 0.00001f};
             float y = 10.0f;
             for (float fraction : fractions) {
                 DrawTextAtF("Fraction Wj|", 3.0f + fraction, y + fraction, 1, 0.5f, 0.25f, 3, true);
                 DrawTextAtF("Left over", 250.0f - fraction, y, 0, 1, 0, 1, false);
                 DrawTextAtF("Across the middle of the window", 480.0f + fraction, y + 4.0f - fraction, 0, 1, 1, 2,
                             false);
                 y += 24.0f;
             }
             // A zone card's name: whole pixels above depth 0, outlined.
             DrawText3DPalette("Moorland Scribe", 40.0f, 300.0f, 0.0008f, 4, 2, true);
             DrawText3DPalette("Moorland Scribe", 40.0f, 330.0f, 0.0008f, 1, 5, true);
         }},
        {"between boxes", 0, 0,
         [] {
             DrawFilledRect(20, 20, 200, 30, 0.2f, 0.2f, 0.8f);
             DrawText("Under the next box", 25, 30, 1, 1, 1, 3);
             DrawFilledRect(100, 25, 200, 30, 0.8f, 0.2f, 0.2f);
             DrawText("Over it", 150, 35, 0, 0, 0, 2);
         }},
    };
    for (const Case& c : cases) {
        ExpectSamePixels(c.name, [&] {
            SetDrawViewport(c.viewportX, c.viewportY, kWidth, kHeight);
            c.draw();
            SetDrawViewport(0, 0, kWidth, kHeight);
        });
    }
}

// ---- Order and flushing ----

TEST_F(DrawBatchTest, GatheredDrawingAppearsWhenFlushedInTheOrderGiven)
{
    // From the first frame on, as in a process's first: the glyphs are read as it begins.
    ForgetGlyphsForTests();
    BeginDrawBatch(kWidth, kHeight);
    Clear();
    DrawFilledRect(20, 20, 200, 40, 1, 0, 0);
    DrawText("Waiting for the flush", 30, 35, 1, 1, 1, 3);
    DrawTextAtF("Off a whole pixel", 40.5f, 300.25f, 1, 1, 1, 3, true);
    EXPECT_EQ(CountBackPixels(0, 0, kWidth, kHeight, IsNotBlack), 0) << "nothing drawn before the flush";

    FlushDrawBatch();
    EXPECT_GT(CountBackPixels(20, 20, 200, 40, IsRed), 4000);
    EXPECT_GT(CountBackPixels(20, 20, 200, 40, IsWhite), 50) << "the text on the box";

    // A box over the left half hides the text there; the text on the right stays.
    DrawFilledRect(20, 20, 100, 40, 0, 0, 1);
    EndDrawBatch();
    EXPECT_EQ(CountBackPixels(20, 20, 100, 40, IsBlue), 100 * 40);
    EXPECT_GT(CountBackPixels(120, 20, 100, 40, IsWhite), 20);
}

TEST_F(DrawBatchTest, ABatchLeavesTheOpenGLStateAsItFoundIt)
{
    ColorClass color;
    color.SetRGB(0.2f, 0.6f, 0.9f);
    auto draw = [&] {
        DrawRaisedBoxColor(10, 10, 60, 30, color, color);
        DrawText("Text", 10, 50, 1, 1, 1, 2);
        DrawMenuBox(10, 10, 60, 30, 0.5f, 0.5f, 0.5f, 1, 1, 1);
        DrawShadedQuad(0, 0, 10, 0, 10, 10, 0, 10, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1);
        SetDrawViewport(40, 40, kWidth, kHeight);
        DrawTooltip("A balloon", 100, 100, 400, 800);
        DrawTextAt("Outlined", 0, 0, 0, 0, 0, 1, true);
        SetDrawViewport(0, 0, kWidth, kHeight);
        DrawFilledRect(5, 5, 5, 5, 0.25f, 0.5f, 0.75f);
    };
    // The current colour is the last one set, as call by call.
    draw();
    GLfloat colorAtOnce[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colorAtOnce);

    // A caller's own arrays, texture and alpha test, none of which the batch may keep.
    const GLfloat points[6] = {};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 12, points);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, points);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glAlphaFunc(GL_LESS, 0.25f);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);

    const GLStateSnapshot before = GLStateSnapshot::Take();
    BeginDrawBatch(kWidth, kHeight);
    draw();
    EndDrawBatch();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(GLStateSnapshot::Take() == before);
    GLfloat colorGathered[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colorGathered);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(colorGathered[i], colorAtOnce[i]) << i;

    glDisableClientState(GL_VERTEX_ARRAY);
    glDeleteTextures(1, &texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

TEST_F(DrawBatchTest, WithBatchingOffAFrameDrawsCallByCall)
{
    SetDrawBatching(false);
    BeginDrawBatch(kWidth, kHeight);
    Clear();
    DrawFilledRect(20, 20, 40, 40, 1, 0, 0);
    EXPECT_EQ(CountBackPixels(20, 20, 40, 40, IsRed), 40 * 40) << "drawn at once";
    EndDrawBatch();
    SetDrawBatching(true);
}

}  // namespace
