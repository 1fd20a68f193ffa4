// The drawing library's marks, triangles, ticks, arrows, text cursors and the legacy build's sphere.
#include "ui/draw/Draw.h"

#include "core/EditionTraits.h"
#include "ui/draw/Color.h"
#include "ui/draw/DrawLocal.h"
#include "ui/WidgetLegacyOverrides.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cmath>

namespace {

// The program's own rounding of pi and its half.
constexpr float kPi = 3.1416f;
constexpr float kHalfPi = 1.5708f;

struct Point
{
    float x;
    float y;
};

// Fills the points as one polygon, then draws the closed line through the same points over it. The
// order of the points matters for shapes that are not convex: a gathered polygon becomes a fan of
// triangles from points[0], so that point must see the whole shape without crossing its edge.
void PolygonThenLoop(const Point* points, int count, float red, float green, float blue, float outlineRed,
                     float outlineGreen, float outlineBlue)
{
    {
        // The block ends the fill's life before the outline is made: one primitive has to be
        // finished before the next begins, and the outline has to come second to stay visible.
        DrawShape fill(GL_POLYGON, red, green, blue);
        for (int i = 0; i < count; ++i)
            fill.Vertex(points[i].x, points[i].y);
    }
    DrawShape outline(GL_LINE_LOOP, outlineRed, outlineGreen, outlineBlue);
    for (int i = 0; i < count; ++i)
        outline.Vertex(points[i].x, points[i].y);
}

}  // namespace

// Uses the rounded kPi, so 180 gives 3.1416 and 90 gives 1.5708. Angles are not wrapped: 720 gives
// 12.5664.
float DegreesToRadians(float degrees)
{
    return degrees * kPi / 180.0f;
}

// r is the reach along each axis, not the length of an arm: the diagonal cross runs to the corners
// of the square of side 2r, so its arms are about 1.41 times as long as the upright one's.
void DrawCrossMark(float cx, float cy, float r, bool diagonal, float red, float green, float blue)
{
    DrawShape lines(GL_LINES, red, green, blue);
    if (diagonal) {
        lines.Vertex(cx - r, cy - r);
        lines.Vertex(cx + r, cy + r);
        lines.Vertex(cx - r, cy + r);
        lines.Vertex(cx + r, cy - r);
    } else {
        lines.Vertex(cx, cy - r);
        lines.Vertex(cx, cy + r);
        lines.Vertex(cx - r, cy);
        lines.Vertex(cx + r, cy);
    }
}

void DrawStarMark(float cx, float cy, float r, bool diagonal, float red, float green, float blue)
{
    // Four spikes, each leaving the centre and coming back to it, ended by a short crossbar.
    Point points[12];
    if (diagonal) {
        // An offset per axis, about 0.212 r; taken along both axes it puts each end of the
        // crossbar 0.3 r from the tip. With r = 10 and the centre at (0, 0), the first tip (10,
        // 10) gets ends near (7.88, 12.12) and (12.12, 7.88).
        const float bar = 0.3f * r * std::sin(0.7854f);
        const float signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int spike = 0; spike < 4; ++spike) {
            const float sx = signs[spike][0];
            const float sy = signs[spike][1];
            const Point tip = {cx + sx * r, cy + sy * r};
            // The crossbar runs across the diagonal, along (-sy, sx).
            points[spike * 3] = {cx, cy};
            points[spike * 3 + 1] = {tip.x - sy * bar, tip.y + sx * bar};
            points[spike * 3 + 2] = {tip.x + sy * bar, tip.y - sx * bar};
        }
    } else {
        // The upright spikes are narrower: their crossbars reach only 0.1 r to each side of the
        // tip.
        const float bar = 0.1f * r;
        const Point spikes[12] = {
            {cx, cy}, {cx + bar, cy + r}, {cx - bar, cy + r},  // up
            {cx, cy}, {cx - r, cy + bar}, {cx - r, cy - bar},  // left
            {cx, cy}, {cx + bar, cy - r}, {cx - bar, cy - r},  // down
            {cx, cy}, {cx + r, cy + bar}, {cx + r, cy - bar},  // right
        };
        for (int i = 0; i < 12; ++i)
            points[i] = spikes[i];
    }
    // The star is not convex, but its first point is the centre: the fan from there gives one
    // triangle for each spike, and those between the spikes have no area because the centre is
    // repeated.
    PolygonThenLoop(points, 12, red, green, blue, 0.0f, 0.0f, 0.0f);
}

void DrawStarMarkColor(float cx, float cy, float r, bool diagonal, const ColorClass& color)
{
    DrawStarMark(cx, cy, r, diagonal, color.GetRed(), color.GetGreen(), color.GetBlue());
}

// Eight whole-number corners, the four tips and a point between each pair. With even radii these
// lie on the straight edges; halving an odd radius drops the fraction, so 5 gives 2 and the point
// sits slightly inside the edge.
void DrawFilledDiamond(int cx, int cy, int rx, int ry, float red, float green, float blue)
{
    DrawShape fill(GL_POLYGON, red, green, blue);
    fill.Vertex(cx - rx, cy);
    fill.Vertex(cx - rx / 2, cy - ry / 2);
    fill.Vertex(cx, cy - ry);
    fill.Vertex(cx + rx / 2, cy - ry / 2);
    fill.Vertex(cx + rx, cy);
    fill.Vertex(cx + rx / 2, cy + ry / 2);
    fill.Vertex(cx, cy + ry);
    fill.Vertex(cx - rx / 2, cy + ry / 2);
}

// The corners are worked out in whole numbers, y growing upwards, and halves drop their fraction:
// direction 0 at (10, 20), 8 wide and 9 high, gives (10, 20), (18, 24) and (10, 29).
void DrawTriangle(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
                  float outlineGreen, float outlineBlue, int direction)
{
    const int top = y + height;
    const int right = x + width;
    int corners[3][2];
    switch (direction) {
    case 0:  // right
        corners[0][0] = x, corners[0][1] = y;
        corners[1][0] = right, corners[1][1] = y + height / 2;
        corners[2][0] = x, corners[2][1] = top;
        break;
    case 1:  // left
        corners[0][0] = x, corners[0][1] = y + height / 2;
        corners[1][0] = right, corners[1][1] = y;
        corners[2][0] = right, corners[2][1] = top;
        break;
    case 2:  // down
        // The left corner starts one unit in, so this triangle is not an exact mirror of the one
        // pointing up.
        corners[0][0] = x + 1, corners[0][1] = top;
        corners[1][0] = x + width / 2, corners[1][1] = y;
        corners[2][0] = right, corners[2][1] = top;
        break;
    case 3:  // up
        corners[0][0] = x, corners[0][1] = y;
        corners[1][0] = right, corners[1][1] = y;
        corners[2][0] = x + width / 2, corners[2][1] = top;
        break;
    // Any other direction draws nothing and leaves the current colour as it was.
    default:
        return;
    }
    const Point points[3] = {
        {static_cast<float>(corners[0][0]), static_cast<float>(corners[0][1])},
        {static_cast<float>(corners[1][0]), static_cast<float>(corners[1][1])},
        {static_cast<float>(corners[2][0]), static_cast<float>(corners[2][1])},
    };
    PolygonThenLoop(points, 3, fillRed, fillGreen, fillBlue, outlineRed, outlineGreen, outlineBlue);
}

void DrawTriangleColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline,
                       int direction)
{
    DrawTriangle(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                 outline.GetGreen(), outline.GetBlue(), direction);
}

namespace {

// The six corners of the tick for the rectangle (x, y, width, height).
void CheckMarkPoints(int x, int y, int width, int height, Point points[6])
{
    const int right = x + width;
    const int top = y + height;
    // The casts drop the fraction: for a 12 by 12 rectangle at (0, 0), a is 5, b is 8 and c is 6.
    const int a = static_cast<int>(static_cast<float>(x) + static_cast<float>(width) / 3.0f + 1.0f);
    const int b = static_cast<int>(static_cast<float>(y) + static_cast<float>(height) / 2.0f + 2.0f);
    const int c = static_cast<int>(static_cast<float>(y) + static_cast<float>(height) / 3.0f + 2.0f);
    // The tick sticks out of its rectangle: 2 to the left, 4 to the right, 2 above and 1 below. It
    // starts at the bottom point, straight below the notch at (a, y + 2), from where a fan covers
    // both arms without filling the gap between them.
    const int corners[6][2] = {{a, y - 1}, {right + 4, top - 2}, {right + 2, top + 2}, {a, y + 2}, {x, b}, {x - 2, c}};
    for (int i = 0; i < 6; ++i)
        points[i] = {static_cast<float>(corners[i][0]), static_cast<float>(corners[i][1])};
}

}  // namespace

void DrawCheckMark(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                   float outlineRed, float outlineGreen, float outlineBlue)
{
    Point points[6];
    CheckMarkPoints(x, y, width, height, points);
    PolygonThenLoop(points, 6, fillRed, fillGreen, fillBlue, outlineRed, outlineGreen, outlineBlue);
}

void DrawCheckMarkOutline(int x, int y, int width, int height, float red, float green, float blue)
{
    Point points[6];
    CheckMarkPoints(x, y, width, height, points);
    DrawShape outline(GL_LINE_LOOP, red, green, blue);
    for (const Point& point : points)
        outline.Vertex(point.x, point.y);
}

// The head and shaft have fixed sizes in the caller's units, whatever the arrow's length: the head
// is 0.07 long and 0.06 wide, the shaft 0.02 wide at the tail and 0.016 at the head. The whole
// arrow lies at the one depth z.
void DrawArrow3D(float x1, float y1, float z, float x2, float y2, float unused, float red, float green, float blue,
                 bool outlineOnly)
{
    // atan covers only directions to the right, so an arrow pointing left is turned by half a
    // circle. For a vertical arrow the quotient is infinite and atan gives a quarter turn up or
    // down.
    float angle = std::atan((y2 - y1) / (x2 - x1));
    if (x1 > x2)
        angle += kPi;
    const float across = kHalfPi - angle;
    // Unit steps along the arrow and across it.
    const float alongX = std::cos(angle);
    const float alongY = std::sin(angle);
    // This comes to (sin angle, -cos angle), a quarter turn clockwise from the arrow's direction.
    // For an arrow from (0, 0) to (1, 0), headA is about (0.93, -0.03) and headB (0.93, 0.03).
    const float acrossX = std::cos(across);
    const float acrossY = -std::sin(across);
    const float baseX = x2 - 0.07f * alongX;
    const float baseY = y2 - 0.07f * alongY;

    auto side = [&](float fromX, float fromY, float offset) {
        return Point{fromX + offset * acrossX, fromY + offset * acrossY};
    };
    const Point tip = {x2, y2};
    const Point tailA = side(x1, y1, 0.01f);
    const Point tailB = side(x1, y1, -0.01f);
    const Point shaftA = side(baseX, baseY, 0.008f);
    const Point shaftB = side(baseX, baseY, -0.008f);
    const Point headA = side(baseX, baseY, 0.03f);
    const Point headB = side(baseX, baseY, -0.03f);

    auto drawOutline = [&](float outlineRed, float outlineGreen, float outlineBlue) {
        DrawShape outline(GL_LINE_LOOP, outlineRed, outlineGreen, outlineBlue);
        // Up one side to the tip and back down the other; the loop closes across the tail.
        for (const Point& point : {tailA, shaftA, headA, tip, headB, shaftB, tailB})
            outline.Vertex(point.x, point.y, z);
    };
    if (outlineOnly) {
        drawOutline(red, green, blue);
        return;
    }
    {
        // The full outline is not convex where the head meets the shaft, so the fill is made of
        // two convex pieces. The shaft runs on to the tip, beneath the head, which leaves no seam
        // between them.
        DrawShape shaft(GL_POLYGON, red, green, blue);
        for (const Point& point : {tailA, shaftA, tip, shaftB, tailB})
            shaft.Vertex(point.x, point.y, z);
    }
    {
        DrawShape head(GL_TRIANGLES, red, green, blue);
        for (const Point& point : {tip, headA, headB})
            head.Vertex(point.x, point.y, z);
    }
    drawOutline(0.0f, 0.0f, 0.0f);
}

void DrawFilledArrow3D(float x1, float y1, float z, float x2, float y2, float unused, float red, float green,
                       float blue)
{
    DrawArrow3D(x1, y1, z, x2, y2, unused, red, green, blue, false);
}

void DrawFilledArrow3DColor(float x1, float y1, float z, float x2, float y2, float unused, const ColorClass& color)
{
    DrawFilledArrow3D(x1, y1, z, x2, y2, unused, color.GetRed(), color.GetGreen(), color.GetBlue());
}

// Stem and bars are each doubled one unit apart to look thicker. With y = 10 and height = 12 the
// bars lie at 10, 11, 20 and 21, and the stem runs from 11 to 22.
void DrawVerticalIBeam(int x, int y, int halfWidth, int height)
{
    DrawShape lines(GL_LINES, 0.0f, 1.0f, 0.0f);
    for (int stemX : {x, x + 1}) {
        lines.Vertex(stemX, y + 1);
        lines.Vertex(stemX, y + height);
    }
    for (int barY : {y, y + 1, y + height - 1, y + height - 2}) {
        lines.Vertex(x - halfWidth, barY);
        lines.Vertex(x + halfWidth, barY);
    }
}

void DrawHorizontalIBeam(int x, int y, int width, int halfHeight)
{
    DrawShape lines(GL_LINES, 0.0f, 1.0f, 0.0f);
    for (int beamY : {y, y + 1}) {
        lines.Vertex(x, beamY);
        lines.Vertex(x + width, beamY);
    }
    // The end bars are set in from the beam's ends, at 1 and 2 units from each.
    for (int barX : {x + 1, x + 2, x + width - 1, x + width - 2}) {
        lines.Vertex(barX, y - halfHeight);
        lines.Vertex(barX, y + halfHeight);
    }
}

// Sets no colour of its own: the sphere takes the current colour and lighting state.
void DrawSolidSphere(float x, float y, float z, float diameter, int slices, int stacks)
{
    // GLUT ends the process when its shapes are drawn before it was readied.
    if (!GetWidgetLegacyOverrides().drawsCounterBalls || !InitBitmapFonts())
        return;
    // Shapes gathered so far are drawn before the matrix changes and before the sphere, which GLUT
    // draws with its own OpenGL calls, outside the batch.
    DrawImmediately immediately;
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, z);
    glutSolidSphere(diameter / 2.0f, slices, stacks);
    // The pop must come before the caller's matrix mode is put back, since it acts on the stack of
    // the current mode.
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
}
