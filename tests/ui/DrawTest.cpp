// Tests of the drawing library: what the primitives put into the back buffer of a real OpenGL
// window, that they leave the OpenGL state alone, the text wrapper and the tooltip balloon.
#include "ui/draw/Draw.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "ui/draw/Color.h"
#include "ui/draw/DrawLocal.h"
#include "ui/draw/Skin.h"

#include "DrawTestWindow.h"
#include "support/TestFolder.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kDrawWidth = 320;
constexpr int kDrawHeight = 240;

// The limit of 8 per channel is inclusive: (8, 8, 8) still counts as black, (9, 0, 0) does not.
bool IsBlack(const Rgb8& p)
{
    return IsNear(p, 0, 0, 0, 8);
}

// A window with the program's pixel projection, a state object and a skin, cleared to black.
class DrawTest : public DrawWindowTest<kDrawWidth, kDrawHeight>
{
protected:
    // The base SetUp can stop early, by a skip without a display or a failed assertion when the
    // window does not open. Either one returns only from the base function, so control comes back
    // here and the result must be asked for before Clear makes an OpenGL call that needs the
    // window.
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            Clear(0.0f, 0.0f, 0.0f);
    }

    // Reads the whole window back in one piece and calls match once for each of its 320 x 240 =
    // 76800 pixels. Comparing this total with the count of a smaller rectangle shows whether
    // something was painted outside that rectangle.
    static int CountAll(const std::function<bool(const Rgb8&)>& match)
    {
        return CountBackPixels(0, 0, kDrawWidth, kDrawHeight, match);
    }
};

// ---- Rectangles and boxes ----

TEST_F(DrawTest, FilledFormsCoverTheirRectangleAndNothingElse)
{
    // Some of the entries below capture these two colours by reference, so they have to stay in
    // scope as long as forms is used.
    ColorClass red;
    red.SetRGB(1.0f, 0.0f, 0.0f);
    ColorClass blue;
    blue.SetRGB(0.0f, 0.0f, 1.0f);
    // Each draws the rectangle (20, 20, 60, 40) with a red inside.
    const std::vector<std::pair<const char*, std::function<void()>>> forms = {
        {"DrawFilledRect", [] { DrawFilledRect(20, 20, 60, 40, 1, 0, 0); }},
        {"DrawFilledRectColor", [&] { DrawFilledRectColor(20, 20, 60, 40, red); }},
        {"DrawFilledRectF", [] { DrawFilledRectF(20.0f, 20.0f, 60.0f, 40.0f, 1, 0, 0); }},
        {"DrawFilledRect3D", [] { DrawFilledRect3D(20.0f, 20.0f, 0.0f, 60.0f, 40.0f, 1, 0, 0); }},
        {"DrawFilledQuad3D", [] { DrawFilledQuad3D(20, 20, 0, 80, 20, 0, 80, 60, 0, 20, 60, 0, 1, 0, 0); }},
        {"DrawBox", [] { DrawBox(20, 20, 60, 40, 1, 0, 0, 0, 0, 1); }},
        {"DrawBoxColor", [&] { DrawBoxColor(20, 20, 60, 40, red, blue); }},
        {"DrawBoxF", [] { DrawBoxF(20.0f, 20.0f, 60.0f, 40.0f, 1, 0, 0, 0, 0, 1); }},
        {"DrawRaisedBox", [] { DrawRaisedBox(20, 20, 60, 40, 1, 0, 0, 0, 0, 1); }},
        {"DrawMenuBox", [] { DrawMenuBox(20, 20, 60, 40, 1, 0, 0, 0, 0, 1); }},
    };
    for (const auto& [name, draw] : forms) {
        // All forms paint the same place, so without this clear the red of one form would let the
        // next pass even if it drew nothing.
        Clear(0, 0, 0);
        draw();
        EXPECT_TRUE(IsRed(ReadBackPixel(50, 40))) << name << ' ' << ReadBackPixel(50, 40);
        // Columns 23 to 76 and rows 23 to 56 stay about three pixels inside the edges, where the
        // forms with a blue outline are not red. The rectangle has 54 * 34 = 1836 pixels, so
        // reaching that number means that not one of them is missing.
        EXPECT_GE(CountBackPixels(23, 23, 54, 34, IsRed), 54 * 34) << name << ": the whole inside";
        // The smaller rectangle covers columns 19 to 80 and rows 19 to 60, one pixel more than the
        // shape on each side. The two counts are equal only when no red pixel lies beyond that
        // margin.
        EXPECT_EQ(CountAll(IsRed), CountBackPixels(19, 19, 62, 42, IsRed)) << name << ": nothing outside";
        EXPECT_TRUE(IsBlack(ReadBackPixel(10, 40))) << name;
        EXPECT_TRUE(IsBlack(ReadBackPixel(50, 70))) << name;
    }

    Clear(0, 0, 0);
    DrawBox(20, 20, 60, 40, 1, 0, 0, 0, 0, 1);
    // The 4 x 4 block covers columns 18 to 21, around the edge at x = 20, so the outline may fall
    // a pixel to either side and still be found.
    EXPECT_GE(CountBackPixels(18, 38, 4, 4, IsBlue), 1) << "the outline on the left edge";
    EXPECT_GE(CountBackPixels(78, 38, 4, 4, IsBlue), 1) << "and on the right edge";
}

TEST_F(DrawTest, FrameRectPaintsTheBandAndLeavesTheInsideAlone)
{
    // The background is blue instead of black so that a blue pixel inside the frame proves that
    // the frame did not paint there.
    Clear(0, 0, 1);
    // The outer rectangle runs from (20, 20) to (120, 100), the inner one from (40, 40) to (100,
    // 80), which leaves a band 20 pixels wide on all four sides. The points tested below lie in
    // the middle of the left, right, lower and upper band.
    DrawFrameRect(20, 20, 100, 80, 40, 40, 60, 40, 0, 1, 0, 1, 1, 1);
    EXPECT_TRUE(IsBlue(ReadBackPixel(70, 60))) << "inside the inner rectangle";
    for (auto [x, y] : std::vector<std::pair<int, int>>{{30, 60}, {110, 60}, {70, 30}, {70, 90}})
        EXPECT_TRUE(IsGreen(ReadBackPixel(x, y))) << x << ',' << y << ' ' << ReadBackPixel(x, y);
    EXPECT_GE(CountBackPixels(38, 58, 4, 4, IsWhite), 1) << "the inner outline";
    EXPECT_TRUE(IsBlue(ReadBackPixel(10, 60))) << "outside the outer rectangle";
}

TEST_F(DrawTest, BevelsAreLightUpperLeftAndDarkLowerRight)
{
    // Fill grey 0.5: light edges 0.7, dark 0.3.
    auto isLight = [](const Rgb8& p) { return IsNearF(p, 0.7f, 0.7f, 0.7f, 4); };
    // With the tolerance of 4 the dark edge matches 73 to 81, the fill 124 to 132 and the light
    // edge 175 to 183. The ranges do not overlap, so a pixel cannot be taken for two of them.
    auto isDark = [](const Rgb8& p) { return IsNearF(p, 0.3f, 0.3f, 0.3f, 4); };
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        // The raised box is expected to have a dark lower edge and the menu box is not; the other
        // edges are tested alike for both.
        bool darkLowerEdge;
    } cases[] = {
        {"raised box", [] { DrawRaisedBox(20, 20, 100, 80, 0.5f, 0.5f, 0.5f, 0, 0, 1); }, true},
        {"menu box", [] { DrawMenuBox(20, 20, 100, 80, 0.5f, 0.5f, 0.5f, 0, 0, 1); }, false},
    };
    for (const Case& c : cases) {
        Clear(0, 0, 0);
        c.draw();
        EXPECT_TRUE(IsNearF(ReadBackPixel(70, 60), 0.5f, 0.5f, 0.5f, 4)) << c.name << ": the fill";
        // The block is four columns wide and ten rows high, so the exact column of the bevel does
        // not matter. Five pixels are half the length of a one-pixel line through it.
        EXPECT_GE(CountBackPixels(20, 55, 4, 10, isLight), 5) << c.name << ": left edge light";
        // Rows count upward from the bottom of the window, so the upper edge is at the high rows,
        // 96 to 99, just under y = 100.
        EXPECT_GE(CountBackPixels(65, 96, 10, 4, isLight), 5) << c.name << ": upper edge light";
        EXPECT_GE(CountBackPixels(116, 55, 4, 10, isDark), 5) << c.name << ": right edge dark";
        EXPECT_EQ(CountBackPixels(20, 55, 4, 10, isDark), 0) << c.name << ": no dark on the left";
        EXPECT_EQ(CountBackPixels(116, 55, 4, 10, isLight), 0) << c.name << ": no light on the right";
        // Compares two truth values: five dark pixels or more must be there for the raised box,
        // and fewer than five for the menu box.
        EXPECT_EQ(CountBackPixels(65, 20, 10, 4, isDark) >= 5, c.darkLowerEdge) << c.name << ": lower edge";
    }
}

TEST_F(DrawTest, TabShapesCutTheirCornersAndDrawTheHalfAskedFor)
{
    // Tab over (40, 40, 80, 40) in red; samples in the left and right halves and at the corners.
    auto isTab = [](const Rgb8& p) { return p.red > 150 && p.green < 90 && p.blue < 90; };
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        // The corner flags are true when the corner is square, that is, its pixel belongs to the
        // shape. They speak of the whole shape; the checks below combine them with left and right,
        // because a half that is not drawn has no corners either.
        bool left, right, lowerCorners, upperCorners;
    } cases[] = {
        {"whole lower tab", [] { DrawTabShape(40, 40, 80, 40, 1, 0, 0, 1, 0, 0, 0); }, true, true, false, true},
        {"left half", [] { DrawTabShape(40, 40, 80, 40, 1, 0, 0, 1, 0, 0, 1); }, true, false, false, true},
        {"right half", [] { DrawTabShape(40, 40, 80, 40, 1, 0, 0, 1, 0, 0, 2); }, false, true, false, true},
        {"no such part", [] { DrawTabShape(40, 40, 80, 40, 1, 0, 0, 1, 0, 0, 3); }, false, false, false, false},
        {"upper tab", [] { DrawUpperTabShape(40, 40, 80, 40, 1, 0, 0, 1, 0, 0); }, true, true, true, false},
    };
    for (const Case& c : cases) {
        Clear(0, 0, 0);
        c.draw();
        // The tab's middle is at x = 80, so x = 55 and x = 105 each lie well inside one half, at
        // mid-height.
        EXPECT_EQ(isTab(ReadBackPixel(55, 60)), c.left) << c.name;
        EXPECT_EQ(isTab(ReadBackPixel(105, 60)), c.right) << c.name;
        // Each corner's own pixel is inside the shape only when that corner is not cut.
        const bool lowerLeft = c.lowerCorners && c.left;
        const bool lowerRight = c.lowerCorners && c.right;
        // The lower corners are tested at the outermost pixels, 40 and 40 + 80 - 1 = 119. The
        // upper ones below are tested one pixel further in, at columns 41 and 118 and row 78.
        EXPECT_EQ(isTab(ReadBackPixel(40, 40)), lowerLeft) << c.name << ": lower left corner";
        EXPECT_EQ(isTab(ReadBackPixel(119, 40)), lowerRight) << c.name << ": lower right corner";
        EXPECT_EQ(isTab(ReadBackPixel(41, 78)), c.upperCorners && c.left) << c.name << ": upper left corner";
        EXPECT_EQ(isTab(ReadBackPixel(118, 78)), c.upperCorners && c.right) << c.name << ": upper right corner";
    }
}

// ---- Marks ----

TEST_F(DrawTest, TrianglePointsWhereItsDirectionSays)
{
    // In the box (40, 40, 40, 40): points near the tip side's middle are filled, the corners the
    // triangle leaves out are not.
    struct Case
    {
        int direction;
        // Direction 0 as an example: the base is on the left at x = 40 and the tip at (80, 60). At
        // x = 76 the triangle is only about 20 * 4 / 40 = 2 pixels high on either side of row 60,
        // so (76, 60) is filled while (76, 44) and (76, 76) are empty. A triangle pointing left
        // would fill those two, so a mixed-up direction is noticed.
        std::array<std::pair<int, int>, 2> filled;
        std::array<std::pair<int, int>, 2> empty;
    } cases[] = {
        {0, {{{44, 60}, {76, 60}}}, {{{76, 44}, {76, 76}}}},  // right
        {1, {{{44, 60}, {76, 60}}}, {{{44, 44}, {44, 76}}}},  // left
        {2, {{{60, 44}, {60, 76}}}, {{{44, 44}, {76, 44}}}},  // down
        {3, {{{60, 44}, {60, 76}}}, {{{44, 76}, {76, 76}}}},  // up
    };
    for (const Case& c : cases) {
        Clear(0, 0, 0);
        // Both colours passed are green, so it makes no difference whether a tested point is hit
        // by the inside or the outline.
        DrawTriangle(40, 40, 40, 40, 0, 1, 0, 0, 1, 0, c.direction);
        for (auto [x, y] : c.filled)
            EXPECT_TRUE(IsGreen(ReadBackPixel(x, y))) << c.direction << ": " << x << ',' << y;
        for (auto [x, y] : c.empty)
            EXPECT_TRUE(IsBlack(ReadBackPixel(x, y))) << c.direction << ": " << x << ',' << y;
    }
    Clear(0, 0, 0);
    DrawTriangle(40, 40, 40, 40, 0, 1, 0, 0, 1, 0, 4);
    EXPECT_EQ(CountAll(IsGreen), 0) << "direction 4 draws nothing";
}

TEST_F(DrawTest, DottedLineIsOneOnThreeOffAndLeavesStipplingOff)
{
    DrawDottedLine(20, 50, 100, 50, 1, 1, 1);
    // The line is 80 pixels long and one pixel in four is lit, which gives 80 / 4 = 20 dots. The
    // limits 16 and 24 leave room for how the pattern meets the ends.
    const int dots = CountBackPixels(10, 48, 100, 4, IsWhite);
    EXPECT_GE(dots, 16);
    EXPECT_LE(dots, 24) << "a quarter of the 80 pixels";
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    // Drawn without clearing first: the rows counted here, 78 to 81, are far from the dotted
    // line's rows 48 to 51. Had stippling stayed on, only about 20 pixels would be lit; 78 of 80
    // allows for the ends.
    DrawLine(20, 80, 100, 80, 1, 1, 1);
    EXPECT_GE(CountBackPixels(10, 78, 100, 4, IsWhite), 78) << "the next line is solid";
}

// ---- The OpenGL state ----

TEST_F(DrawTest, EveryPrimitiveLeavesTheOpenGLStateAsItFoundIt)
{
    ColorClass color;
    color.SetRGB(0.2f, 0.6f, 0.9f);
    ColorClass other;
    // The text outlines are drawn only while this setting is on, so without it the outlined texts
    // below would not run that part.
    gState->GetDisplaySettings().isTransparent = true;
    // A stipple pattern of the caller's own, which the dotted line must not keep.
    glLineStipple(3, 0xF0F0);
    // The calls are grouped, so a failure names the group and not the single primitive. Nothing
    // here looks at pixels; a primitive that draws nothing passes too, as long as the state is
    // unchanged.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"lines",
         [&] {
             DrawLine(1, 2, 30, 40, 1, 0, 0);
             DrawLineF(1, 2, 30, 40, 1, 0, 0);
             DrawLineFColor(1, 2, 30, 40, color);
             DrawDirectionTick3D(0.1f, 0.1f, 0, 1, 1, color);
         }},
        {"dotted line", [] { DrawDottedLine(5, 5, 90, 5, 1, 1, 1); }},
        {"grids",
         [] {
             DrawGrid(0, 0, 100, 80, 10, 0, 1, 0);
             // The 3-D forms get coordinates of about 0 to 1, which under the window's pixel
             // projection is about one pixel. That is enough, since only the state is compared.
             DrawGrid3D(0, 0, 0, 1, 1, 0.25f, 0, 1, 0);
         }},
        {"rectangles",
         [&] {
             DrawShadedQuad(0, 0, 10, 0, 10, 10, 0, 10, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1);
             DrawRectOutline(5, 5, 40, 30, 1, 1, 0);
             DrawRectOutlineColor(5, 5, 40, 30, color);
             DrawRectOutlineF(5, 5, 40, 30, 1, 1, 0);
             DrawRectOutline3D(0, 0, 0, 1, 1, 1, 1, 0);
             DrawRectOutline3DColor(0, 0, 0, 1, 1, color);
             DrawFilledRect3DColor(0, 0, 0, 1, 1, color);
             DrawFrameRectColor(0, 0, 50, 50, 10, 10, 30, 30, color, other);
         }},
        {"panels",
         [&] {
             DrawRaisedBoxColor(10, 10, 60, 30, color, other);
             DrawMenuBoxColor(10, 10, 60, 30, color, other);
             DrawTabShapeColor(10, 10, 60, 30, color, other);
             DrawTabShapePartColor(10, 10, 60, 30, color, other, 2);
             DrawUpperTabShapeColor(10, 10, 60, 30, color, other);
         }},
        {"3-D boxes",
         [&] {
             DrawBoxOutline3D(0, 0, 0, 1, 1, 1, 1, 1, 1);
             DrawBox3DColor(0, 0, 0, 1, 1, 1, color, other);
             DrawBox3DOneColorColor(0, 0, 0, 1, 1, 1, 0, color);
         }},
        {"marks",
         [&] {
             DrawCrossMark(50, 50, 10, false, 1, 1, 1);
             DrawCrossMark(50, 50, 10, true, 1, 1, 1);
             DrawStarMark(50, 50, 20, false, 1, 1, 0);
             DrawStarMarkColor(50, 50, 20, true, color);
             DrawFilledDiamond(50, 50, 20, 10, 1, 0, 1);
             DrawTriangleColor(10, 10, 20, 20, color, other, 2);
             DrawCheckMark(10, 10, 20, 20, 0, 1, 0, 0, 0, 0);
             DrawCheckMarkOutline(10, 10, 20, 20, 0, 1, 0);
             DrawArrow3D(0.1f, 0.1f, 0, 0.5f, 0.4f, 0, 1, 0, 0, true);
             DrawFilledArrow3DColor(0.5f, 0.4f, 0, 0.1f, 0.1f, 0, color);
             DrawVerticalIBeam(30, 30, 3, 14);
             DrawHorizontalIBeam(30, 30, 14, 3);
             DrawSolidSphere(0, 0, 0, 1, 8, 8);
         }},
        {"text",
         [&] {
             DrawTextAt("Outlined", 10, 10, 0, 0, 0, 2, true);
             DrawTextAtF("Float", 10.5f, 30.5f, 1, 1, 1, 1, true);
             DrawTextAt3D("Deep", 0.1f, 0.1f, 0, 1, 1, 1, 3, true);
             DrawTextPalette("Palette", 10, 50, 6, 4);
             DrawText3DPalette("Palette", 0.1f, 0.1f, 0, 3, 5, true);
             DrawTextThreeColors(10, 70, 6, "one", 1, 0, 0, "two", 0, 1, 0, "three", 0, 0, 1);
         }},
        {"tooltip", [] { DrawTooltip("A balloon with some words in it", 100, 100, 400, 800); }},
    };
    for (const auto& [name, call] : calls) {
        // Taken anew for each group, so a state that one group leaves changed is reported once and
        // not again for those after it.
        const GLStateSnapshot before = GLStateSnapshot::Take();
        call();
        // Reading the error also clears it, so an error of one group does not show up under the
        // next group's name.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
        EXPECT_TRUE(GLStateSnapshot::Take() == before) << name;
    }
}

// ---- Text ----

TEST_F(DrawTest, TextDrawsInItsColourInEveryFontKindAndNotInOthers)
{
    // The range holds valid and invalid kinds, and IsValidFontKind decides which result is
    // expected. The drawing and that function must agree on the kinds.
    for (int kind = 0; kind <= 8; ++kind) {
        Clear(0, 0, 0);
        DrawText("Wg", 20, 100, 0, 1, 0, kind);
        const int green = CountAll(IsGreen);
        if (IsValidFontKind(kind)) {
            EXPECT_GT(green, 5) << "kind " << kind;
            // No green pixel may lie outside columns 18 to 77 and rows 90 to 129, the surroundings
            // of the baseline at row 100.
            EXPECT_EQ(green, CountBackPixels(18, 90, 60, 40, IsGreen)) << "kind " << kind << ": near (20, 100)";
        } else {
            EXPECT_EQ(green, 0) << "kind " << kind;
        }
    }

    ColorClass green;
    green.SetRGB(0, 1, 0);
    // All forms must give green text in font kind 2 at the same place. The palette forms pass the
    // colour number 6, which therefore has to come out as green.
    const std::vector<std::pair<const char*, std::function<void()>>> forms = {
        {"DrawTextAt", [] { DrawTextAt("Wg", 20, 100, 0, 1, 0, 2, false); }},
        {"DrawTextAtF", [] { DrawTextAtF("Wg", 20.0f, 100.0f, 0, 1, 0, 2, false); }},
        {"DrawTextAt3D", [] { DrawTextAt3D("Wg", 20.0f, 100.0f, 0.0f, 0, 1, 0, 2, false); }},
        {"DrawTextColor", [&] { DrawTextColor("Wg", 20, 100, green, 2); }},
        {"DrawTextPalette", [] { DrawTextPalette("Wg", 20, 100, 6, 2); }},
        {"DrawTextString", [] { DrawTextString(std::string("Wg"), 20, 100, 0, 1, 0, 2, false); }},
        {"DrawTextFPalette", [] { DrawTextFPalette("Wg", 20.0f, 100.0f, 6, 2, false); }},
        {"DrawTextFPalettePlain", [] { DrawTextFPalettePlain("Wg", 20.0f, 100.0f, 6, 2); }},
        {"DrawText3DPalette", [] { DrawText3DPalette("Wg", 20.0f, 100.0f, 0.0f, 6, 2, false); }},
    };
    for (const auto& [name, draw] : forms) {
        Clear(0, 0, 0);
        draw();
        EXPECT_GT(CountBackPixels(18, 90, 60, 40, IsGreen), 5) << name;
    }
}

// What a frame's watch on a field's box takes for bitmap text drawn outside the batch: nothing
// below the baseline by a third of a line or more, in any font, for any character.
TEST_F(DrawTest, NoGlyphReachesAThirdOfALineBelowTheBaseline)
{
    // Half the window's height, which leaves 120 rows under the baseline in which a glyph reaching
    // too low would show.
    const int baseline = 120;
    for (int kind = 0; kind <= 8; ++kind) {
        if (!IsValidFontKind(kind))
            continue;
        // A third of the line height, rounded up: a height of 13 gives (13 + 2) / 3 = 5. Rows 0 to
        // 114 must then stay clear.
        const int below = (glutBitmapHeight(GetGlutFont(kind)) + 2) / 3;
        int drawn = 0;
        // Characters go out sixteen at a time, 1 to 16, 17 to 32 and so on; the last batch, 241 to
        // 255, has fifteen. Character 0 is left out because it would end the C string passed to
        // DrawText.
        for (int first = 1; first < 256; first += 16) {
            Clear(0, 0, 0);
            std::string text;
            for (int c = first; c < first + 16 && c < 256; ++c)
                text += static_cast<char>(c);
            DrawText(text.c_str(), 4, baseline, 0, 1, 0, kind);
            // Summed over the batches because a single batch, such as one of control characters,
            // may show nothing. The check after the loop needs only one visible glyph per font;
            // without it a font that drew nothing would pass.
            drawn += CountAll(IsGreen);
            EXPECT_EQ(CountBackPixels(0, 0, kDrawWidth, baseline - below, IsGreen), 0)
                << "kind " << kind << " from " << first;
        }
        EXPECT_GT(drawn, 0) << "kind " << kind;
    }
}

TEST_F(DrawTest, OutlineFollowsTheTransparenciesSettingAndTheTextColour)
{
    // Black text must get a white outline and other text a black one. The second case has almost
    // no red but a green of 0.5, so it fails if red alone decides what counts as black.
    struct Case
    {
        const char* name;
        bool transparencies;
        bool outline;
        float red, green, blue;
        bool whiteOutline, blackOutline;
    } cases[] = {
        {"black text", true, true, 0, 0, 0, true, false},
        {"nearly black but green", true, true, 0.005f, 0.5f, 0, false, true},
        {"setting off", false, true, 0, 0, 0, false, false},
        {"no outline asked", true, false, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        gState->GetDisplaySettings().isTransparent = c.transparencies;
        // On mid-grey, a white and a black outline both stand out from the background.
        Clear(0.5f, 0.5f, 0.5f);
        DrawTextAt("Mom", 20, 100, c.red, c.green, c.blue, 3, c.outline);
        const int white = CountAll(IsWhite);
        const int black = CountAll([](const Rgb8& p) { return IsNear(p, 0, 0, 0, 2); });
        const int text = CountAll([&](const Rgb8& p) { return IsNearF(p, c.red, c.green, c.blue, 2); });
        EXPECT_GT(text, 10) << c.name << ": the text itself";
        EXPECT_EQ(white > 0, c.whiteOutline) << c.name;
        // With black text the letters themselves count as black pixels, so blackOutline says
        // nothing there and is tested only for coloured text.
        if (c.red > 0.0f || c.green > 0.0f) {
            EXPECT_EQ(black > 0, c.blackOutline) << c.name;
        }
    }
}

TEST_F(DrawTest, ThreeColouredTextsFollowOneAnother)
{
    DrawTextThreeColors(20, 100, 2, "AAA", 1, 0, 0, "BBB", 0, 1, 0, "CCC", 0, 0, 1);
    // Scans the window column by column over rows 90 to 119 and returns the first and last column
    // with a match. Without a match it returns (320, -1), first greater than last, which the
    // assertions below detect.
    auto columns = [](const std::function<bool(const Rgb8&)>& match) {
        int first = kDrawWidth;
        int last = -1;
        for (int x = 0; x < kDrawWidth; ++x) {
            if (CountBackPixels(x, 90, 1, 30, match) > 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        return std::pair<int, int>(first, last);
    };
    const auto red = columns(IsRed);
    const auto green = columns(IsGreen);
    const auto blue = columns(IsBlue);
    // Fatal, because the order of the colours means nothing when one of them was not found.
    ASSERT_LE(red.first, red.second);
    ASSERT_LE(green.first, green.second);
    ASSERT_LE(blue.first, blue.second);
    EXPECT_GE(red.first, 20);
    // Strictly less: the red and green texts may not share a column.
    EXPECT_LT(red.second, green.first);
    EXPECT_LT(green.second, blue.first);
    EXPECT_GE(green.first, 20 + GetTextWidthInFont(2, "AAA") - 1) << "the second starts after the first's width";
}

// ---- Wrapping ----

TEST(WrapTextToWidthTest, BreaksAtBlanksAndLineFeedsAndSplitsOverlongWords)
{
    // The width is the limit handed in, and lines is the wrapped text expected, each line closed
    // by a line feed. The blank at a break is dropped whether or not it would still fit, as the
    // two "alpha beta gamma" cases show. A word longer than the limit is split where it is full:
    // with room for eight letters, "abcdefghijklmnop" becomes "abcdefgh" and "ijklmnop".
    struct Case
    {
        std::string text;
        int width;
        std::string lines;
    } cases[] = {
        {"", 300, ""},
        {"  \n\t ", 300, ""},
        {"  one two three", 300, "one two three\n"},
        {"first\nsecond", 300, "first\nsecond\n"},
        {"first\r\n\r\nsecond", 300, "first\r\nsecond\n"},
        {"alpha beta gamma", GetTextWidth("alpha beta") + 3, "alpha beta\ngamma\n"},
        {"alpha beta gamma", GetTextWidth("alpha beta ") + 3, "alpha beta\ngamma\n"},
        {"abcdefghijklmnop", GetTextWidth("abcdefgh") + 2, "abcdefgh\nijklmnop\n"},
        {"abc", 2, ""},  // not even one character fits
    };
    for (const Case& c : cases) {
        // WrapTextToWidth rewrites text and width in place, so both are copies and the case keeps
        // its original values for the comparisons.
        std::string text = c.text;
        int width = c.width;
        int height = 0;
        const int lines = WrapTextToWidth(text, width, height);
        EXPECT_EQ(text, c.lines) << '"' << c.text << '"';
        const int expectedLines = static_cast<int>(std::count(c.lines.begin(), c.lines.end(), '\n'));
        EXPECT_EQ(lines, expectedLines) << '"' << c.text << '"';
        // Twelve pixels per line and 2 more for the whole: two lines give 26, and a text without
        // lines still gives 2.
        EXPECT_EQ(height, expectedLines * 12 + 2) << '"' << c.text << '"';
        int widest = 0;
        // Takes the expected lines apart at their line feeds and measures each without its line
        // feed. With no lines the loop does not run and widest stays 0.
        for (size_t start = 0, end; (end = c.lines.find('\n', start)) != std::string::npos; start = end + 1)
            widest = std::max(widest, GetTextWidth(c.lines.substr(start, end - start)));
        // The width comes back as the widest line plus 2, but not above the limit given. Blank
        // text with a limit of 300 therefore gives 2.
        EXPECT_EQ(width, std::min(c.width, widest + 2)) << '"' << c.text << '"';
    }
}

TEST(DegreesToRadiansTest, UsesTheProgramsPi)
{
    // The comparison allows only a few units in the last place, so 3.1416 is told apart from a
    // more exact pi: 3.14159265 would differ by about 0.000007 and fail.
    EXPECT_FLOAT_EQ(DegreesToRadians(180.0f), 3.1416f);
    EXPECT_FLOAT_EQ(DegreesToRadians(90.0f), 1.5708f);
}

// ---- Tooltip ----

class TooltipTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // The base creates gSkin only after the window has opened, so a skipped or failed set-up
        // must not go on to the colours.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Body, border and text get three pure colours, so that IsGreen, IsBlue and IsRed can tell
        // the parts of the balloon apart. The base makes a new skin for each test, so the change
        // does not outlast this one.
        gSkin->GetColor(kSkinList, kSkinDefault, kSkinBody)->SetRGB(0, 1, 0);
        gSkin->GetColor(kSkinList, kSkinDefault, kSkinBorder)->SetRGB(0, 0, 1);
        gSkin->GetColor(kSkinList, kSkinDefault, kSkinText)->SetRGB(1, 0, 0);
    }

    // Pixel columns (first, last) of the balloon's body on row y; (-1, -1) when none.
    static std::pair<int, int> BodyColumns(int y)
    {
        // Only the outermost green columns are kept, so letters or other gaps between them do not
        // matter. A row that crosses letters can still be measured.
        int first = -1;
        int last = -1;
        for (int x = 0; x < kDrawWidth; ++x) {
            if (IsGreen(ReadBackPixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }
};

TEST_F(TooltipTest, EmptyTextDrawsNothing)
{
    EXPECT_EQ(DrawTooltip("", 100, 100, 400, 800), 0);
    EXPECT_EQ(CountAll([](const Rgb8& p) { return !IsBlack(p); }), 0);
}

TEST_F(TooltipTest, BalloonSitsAboveTheMouseInTheSkinsListColours)
{
    const char* text = "Hello tooltip";
    EXPECT_EQ(DrawTooltip(text, 100, 100, 400, 800), 13);
    // The text's width plus the same 2 pixels that WrapTextToWidth adds to its widest line.
    const int width = GetTextWidth(text) + 2;
    // Box from (90, 125) to (90 + width, 139): one line is 14 pixels high; row 137 is above the
    // letters.
    const auto columns = BodyColumns(137);
    // The box begins 10 pixels left of the mouse at x = 100, and its lower edge is 25 above the
    // mouse.
    EXPECT_NEAR(columns.first, 90, 1);
    EXPECT_NEAR(columns.second, 90 + width, 2);
    EXPECT_GT(CountBackPixels(90, 125, width, 14, IsRed), 5) << "the text inside the box";
    EXPECT_GT(CountBackPixels(85, 120, width + 10, 25, IsBlue), 20) << "the border";
    // Row 115 lies between the mouse at 100 and the box at 125, so green there can only be the
    // pointer.
    EXPECT_TRUE(IsGreen(ReadBackPixel(102, 115))) << "the pointer down to the mouse";
    // Covers rows 0 to 98, which lets the pointer's tip touch row 99, one below the mouse.
    EXPECT_EQ(CountBackPixels(0, 0, kDrawWidth, 99, IsGreen), 0) << "nothing below the mouse";
}

TEST_F(TooltipTest, NearTheRightEdgeTheBoxStaysOnePixelInside)
{
    const char* text = "Hello tooltip";
    // The mouse is at x = 315. Placed as usual, the box would begin at 305 and run over the
    // window's edge at 320, so it has to move left.
    DrawTooltip(text, kDrawWidth - 5, 100, 400, 800);
    const int width = GetTextWidth(text) + 2;
    const auto columns = BodyColumns(137);
    EXPECT_NEAR(columns.first, kDrawWidth - width - 1, 1);
    EXPECT_LE(columns.second, kDrawWidth - 2) << "the last column stays clear of the body";
}

TEST_F(TooltipTest, NearTheTopTheBoxHangsBelowTheMouse)
{
    // The mouse is at row 230. A box above it would begin at 255, outside the window's 240 rows,
    // so it must hang below, from row 191 to row 205.
    const int mouseY = kDrawHeight - 10;
    DrawTooltip("Hello tooltip", 100, mouseY, 400, 800);
    // Box from mouse y - 14 - 25 up to mouse y - 25; its row under the upper edge is clear of letters.
    EXPECT_TRUE(IsGreen(ReadBackPixel(95, mouseY - 27)));
    // Covers the rows over the mouse, 231 to 239.
    EXPECT_EQ(CountBackPixels(0, mouseY + 1, kDrawWidth, kDrawHeight - mouseY - 1, IsGreen), 0) << "nothing above the mouse";
    EXPECT_TRUE(IsGreen(ReadBackPixel(102, mouseY - 15))) << "the pointer rises to the mouse";
}

TEST_F(TooltipTest, LongTextWrapsIntoTheMaximumWidth)
{
    const std::string text = "This help text is far too long to fit on one line of a narrow balloon";
    std::string lines = text;
    int width = 120;
    int height = 0;
    // Wraps a copy of the text with the balloon's own limit of 120 to learn how high the box must
    // be. The check relies on DrawTooltip wrapping in the same way.
    const int count = WrapTextToWidth(lines, width, height);
    ASSERT_GT(count, 2);
    DrawTooltip(text.c_str(), 20, 20, 120, 800);
    // The box's lower edge is at 20 + 25 = 45, so this row runs through its middle.
    const auto columns = BodyColumns(20 + 25 + height / 2);
    EXPECT_LE(columns.second - columns.first, 120);
    // Column 15 is 5 pixels inside the left edge at 20 - 10 = 10. With three lines the height is 3
    // * 12 + 2 = 38 and the upper edge is at 83, so row 81 must be green and row 85 must not.
    EXPECT_TRUE(IsGreen(ReadBackPixel(15, 20 + 25 + height - 2))) << "the box is as high as its lines";
    EXPECT_FALSE(IsGreen(ReadBackPixel(15, 20 + 25 + height + 2)));
}

}  // namespace
