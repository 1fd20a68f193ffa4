// The drawing library's lines, grids, rectangles, boxes, bevelled and tab panels and 3-D boxes.
#include "ui/Draw.h"

#include "ui/Color.h"

#include <GL/gl.h>

namespace {

// How far a bevel's light and dark edges are from the fill colour, per channel.
constexpr float kBevelShade = 0.2f;
// How far a tab's cut corners reach along each side.
constexpr int kTabCorner = 4;

// One colour as three channels, so that a shade can be computed once and used for several lines.
struct Rgb
{
    float red;
    float green;
    float blue;
};

Rgb Shade(float red, float green, float blue, float amount)
{
    return {red + amount, green + amount, blue + amount};
}

void SetColor(const Rgb& color)
{
    glColor3f(color.red, color.green, color.blue);
}

// Sends one vertex to the batch that is open, so it belongs between glBegin and glEnd.
void Vertex(int x, int y)
{
    glVertex2i(x, y);
}

// One line as part of a GL_LINES batch.
void LineVertices(int x1, int y1, int x2, int y2)
{
    // GL_LINES pairs up the vertices, so each call must add exactly two; an odd one would shift
    // all the pairs after it in the batch.
    glVertex2i(x1, y1);
    glVertex2i(x2, y2);
}

}  // namespace

// ---- Lines and grids ----

void DrawLine(int x1, int y1, int x2, int y2, float red, float green, float blue)
{
    // The colour stays current in GL after the call, as with the other functions here. Matrices,
    // texturing, blending and line width are taken as the caller left them.
    glColor3f(red, green, blue);
    glBegin(GL_LINES);
    LineVertices(x1, y1, x2, y2);
    glEnd();
}

// Takes float ends, for lines that need not start or stop on whole units.
void DrawLineF(float x1, float y1, float x2, float y2, float red, float green, float blue)
{
    glColor3f(red, green, blue);
    glBegin(GL_LINES);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
}

// The forms that take a ColorClass only unpack its three channels and forward, so a change to the
// drawing belongs in the form with separate channels.
void DrawLineFColor(float x1, float y1, float x2, float y2, const ColorClass& color)
{
    DrawLineF(x1, y1, x2, y2, color.GetRed(), color.GetGreen(), color.GetBlue());
}

void DrawDottedLine(int x1, int y1, int x2, int y2, float red, float green, float blue)
{
    // The line attributes hold the stipple switch and pattern; both go back as they were.
    glPushAttrib(GL_LINE_BIT);
    // The pattern has one bit set in every four and a factor of 1, so one pixel is drawn and three
    // are skipped along the line.
    glLineStipple(1, 0x1111);
    glEnable(GL_LINE_STIPPLE);
    // DrawLine opens and closes its own batch, which lets the attribute calls stay outside glBegin
    // and glEnd, where GL does not allow them.
    DrawLine(x1, y1, x2, y2, red, green, blue);
    glPopAttrib();
}

// The tick runs from the point backwards, against the direction (dx, dy), at constant z. Its
// length is 0.09 times that of the direction, so a unit vector gives 0.09: from (1, 1) with
// direction (1, 0) it ends at (0.91, 1).
void DrawDirectionTick3D(float x, float y, float z, float dx, float dy, const ColorClass& color)
{
    glColor3f(color.GetRed(), color.GetGreen(), color.GetBlue());
    glBegin(GL_LINES);
    glVertex3f(x, y, z);
    glVertex3f(x - 0.09f * dx, y - 0.09f * dy, z);
    glEnd();
}

// Lines start at the left and lower edges and stop before the far ones, because the loops test for
// strictly less. Width 10 with step 5 gives lines at x and x + 5 but none at x + 10; width 11 adds
// that third line. A width or height of zero or less gives no lines in that direction.
void DrawGrid(int x, int y, int width, int height, int step, float red, float green, float blue)
{
    // A step below one pixel would never finish the grid.
    if (step < 1)
        return;
    glColor3f(red, green, blue);
    for (int k = 0; k * step < width; ++k) {
        // A loop of two vertices is the segment drawn there and back, so it covers the same place
        // as a single line.
        glBegin(GL_LINE_LOOP);
        Vertex(x + k * step, y);
        Vertex(x + k * step, y + height);
        glEnd();
    }
    // The second pass draws the horizontal lines, each across the full width even when the last
    // vertical line falls short of it.
    for (int k = 0; k * step < height; ++k) {
        glBegin(GL_LINE_LOOP);
        Vertex(x, y + k * step);
        Vertex(x + width, y + k * step);
        glEnd();
    }
}

void DrawGrid3D(float x, float y, float z, float width, float height, float step, float red, float green,
                float blue)
{
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!(step > 0.0f))
        return;
    glColor3f(red, green, blue);
    // Each position is computed from the whole number k instead of by adding step repeatedly, so
    // rounding errors do not build up across the grid. As in DrawGrid, a line exactly at the far
    // edge is left out.
    for (int k = 0; static_cast<float>(k) * step < width; ++k) {
        float lineX = x + static_cast<float>(k) * step;
        glBegin(GL_LINE_LOOP);
        glVertex3f(lineX, y, z);
        glVertex3f(lineX, y + height, z);
        glEnd();
    }
    for (int k = 0; static_cast<float>(k) * step < height; ++k) {
        float lineY = y + static_cast<float>(k) * step;
        glBegin(GL_LINE_LOOP);
        glVertex3f(x, lineY, z);
        glVertex3f(x + width, lineY, z);
        glEnd();
    }
}

// ---- Rectangles ----

namespace {

// One axis-aligned rectangle at depth z (0 for the flat forms), filled (GL_QUADS) or as an
// outline (GL_LINE_LOOP).
void DrawRectShape(GLenum mode, float x, float y, float z, float width, float height, float red, float green,
    float blue)
{
    // The four corners go round the rectangle in order, which serves both modes: GL_QUADS fills
    // them, and GL_LINE_LOOP joins the last back to the first. The flat and 3-D rectangle
    // functions below all end here and differ only in mode, depth and number type.
    glColor3f(red, green, blue);
    glBegin(mode);
    glVertex3f(x, y, z);
    glVertex3f(x + width, y, z);
    glVertex3f(x + width, y + height, z);
    glVertex3f(x, y + height, z);
    glEnd();
}

}  // namespace

// The whole numbers become floats for the shared routine; pixel coordinates are far below the size
// at which a float stops holding them exactly.
void DrawFilledRect(int x, int y, int width, int height, float red, float green, float blue)
{
    DrawRectShape(GL_QUADS, static_cast<float>(x), static_cast<float>(y), 0.0f, static_cast<float>(width),
        static_cast<float>(height), red, green, blue);
}

void DrawFilledRectColor(int x, int y, int width, int height, const ColorClass& color)
{
    DrawFilledRect(x, y, width, height, color.GetRed(), color.GetGreen(), color.GetBlue());
}

void DrawFilledRectF(float x, float y, float width, float height, float red, float green, float blue)
{
    DrawRectShape(GL_QUADS, x, y, 0.0f, width, height, red, green, blue);
}

void DrawFilledRectFColor(float x, float y, float width, float height, const ColorClass& color)
{
    DrawFilledRectF(x, y, width, height, color.GetRed(), color.GetGreen(), color.GetBlue());
}

// The rectangle is parallel to the x-y plane, with one z for all four corners; DrawFilledQuad3D
// serves tilted ones.
void DrawFilledRect3D(float x, float y, float z, float width, float height, float red, float green, float blue)
{
    DrawRectShape(GL_QUADS, x, y, z, width, height, red, green, blue);
}

void DrawFilledRect3DColor(float x, float y, float z, float width, float height, const ColorClass& color)
{
    DrawFilledRect3D(x, y, z, width, height, color.GetRed(), color.GetGreen(), color.GetBlue());
}

// The corners must be given in order round the edge, and should form a flat, convex shape: GL does
// not promise a correct fill for crossed or dented quads.
void DrawFilledQuad3D(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                      float x4, float y4, float z4, float red, float green, float blue)
{
    glColor3f(red, green, blue);
    glBegin(GL_QUADS);
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
    glVertex3f(x3, y3, z3);
    glVertex3f(x4, y4, z4);
    glEnd();
}

void DrawShadedQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r1,
                    float g1, float b1, float r2, float g2, float b2, float r3, float g3, float b3, float r4,
                    float g4, float b4)
{
    // GL attaches the current colour to each vertex as it is sent, so each colour must come before
    // its corner. With smooth shading the four blend across the quad; with flat shading the last
    // corner's colour fills it. That last colour also stays current afterwards.
    glBegin(GL_QUADS);
    glColor3f(r1, g1, b1);
    glVertex2f(x1, y1);
    glColor3f(r2, g2, b2);
    glVertex2f(x2, y2);
    glColor3f(r3, g3, b3);
    glVertex2f(x3, y3);
    glColor3f(r4, g4, b4);
    glVertex2f(x4, y4);
    glEnd();
}

// Uses the same corner coordinates as the filled form, so an outline drawn with the same arguments
// runs along the edge of the fill.
void DrawRectOutline(int x, int y, int width, int height, float red, float green, float blue)
{
    DrawRectShape(GL_LINE_LOOP, static_cast<float>(x), static_cast<float>(y), 0.0f, static_cast<float>(width),
        static_cast<float>(height), red, green, blue);
}

void DrawRectOutlineColor(int x, int y, int width, int height, const ColorClass& color)
{
    DrawRectOutline(x, y, width, height, color.GetRed(), color.GetGreen(), color.GetBlue());
}

void DrawRectOutlineF(float x, float y, float width, float height, float red, float green, float blue)
{
    DrawRectShape(GL_LINE_LOOP, x, y, 0.0f, width, height, red, green, blue);
}

void DrawRectOutline3D(float x, float y, float z, float width, float height, float red, float green, float blue)
{
    DrawRectShape(GL_LINE_LOOP, x, y, z, width, height, red, green, blue);
}

void DrawRectOutline3DColor(float x, float y, float z, float width, float height, const ColorClass& color)
{
    DrawRectOutline3D(x, y, z, width, height, color.GetRed(), color.GetGreen(), color.GetBlue());
}

// ---- Boxes ----

void DrawBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
             float outlineRed, float outlineGreen, float outlineBlue)
{
    // The fill goes first; drawn after the outline, it would cover the part of the line that lies
    // inside the rectangle.
    DrawFilledRect(x, y, width, height, fillRed, fillGreen, fillBlue);
    DrawRectOutline(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
}

void DrawBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawBox(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
            outline.GetGreen(), outline.GetBlue());
}

void DrawBoxF(float x, float y, float width, float height, float fillRed, float fillGreen, float fillBlue,
              float outlineRed, float outlineGreen, float outlineBlue)
{
    DrawFilledRectF(x, y, width, height, fillRed, fillGreen, fillBlue);
    DrawRectOutlineF(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
}

void DrawBoxFColor(float x, float y, float width, float height, const ColorClass& fill, const ColorClass& outline)
{
    DrawBoxF(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
             outline.GetGreen(), outline.GetBlue());
}

// Fills only the space between the outer and the inner rectangle and leaves the middle as it was.
// The inner rectangle is given in the same coordinates as the outer one, not relative to it, and
// should lie inside it. Outer (0, 0) sized 100 by 80 with inner (10, 10) sized 80 by 60 gives
// bands for y from 0 to 10 and 70 to 80, and for x from 0 to 10 and 90 to 100.
void DrawFrameRect(int x, int y, int width, int height, int innerX, int innerY, int innerWidth, int innerHeight,
                   float fillRed, float fillGreen, float fillBlue, float outlineRed, float outlineGreen,
                   float outlineBlue)
{
    const int top = y + height;
    const int right = x + width;
    glColor3f(fillRed, fillGreen, fillBlue);
    // All four bands share one batch, four vertices each. They overlap in the corners, which does
    // not show because they have one colour and glColor3f sets full alpha.
    glBegin(GL_QUADS);
    // Lower band across the full width.
    Vertex(x, y);
    Vertex(right, y);
    Vertex(right, innerY);
    Vertex(x, innerY);
    // Upper band.
    Vertex(x, innerY + innerHeight);
    Vertex(right, innerY + innerHeight);
    Vertex(right, top);
    Vertex(x, top);
    // Left band across the full height.
    Vertex(x, y);
    Vertex(innerX, y);
    Vertex(innerX, top);
    Vertex(x, top);
    // Right band.
    Vertex(innerX + innerWidth, y);
    Vertex(right, y);
    Vertex(right, top);
    Vertex(innerX + innerWidth, top);
    glEnd();
    // Both outlines follow the fill, since the bands touch the two rectangles' edges.
    DrawRectOutline(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
    DrawRectOutline(innerX, innerY, innerWidth, innerHeight, outlineRed, outlineGreen, outlineBlue);
}

void DrawFrameRectColor(int x, int y, int width, int height, int innerX, int innerY, int innerWidth,
                        int innerHeight, const ColorClass& fill, const ColorClass& outline)
{
    DrawFrameRect(x, y, width, height, innerX, innerY, innerWidth, innerHeight, fill.GetRed(), fill.GetGreen(),
                  fill.GetBlue(), outline.GetRed(), outline.GetGreen(), outline.GetBlue());
}

// A bevel lit from the upper left: light lines on the left and top, dark ones on the right and
// bottom, each one pixel inside the edge. Y grows upwards, so top is the larger value. A box at
// (0, 0) sized 20 by 10 has its light lines at x = 1 and y = 9, its dark ones at x = 19 and y = 1.
void DrawRaisedBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                   float outlineRed, float outlineGreen, float outlineBlue)
{
    const int top = y + height;
    const int right = x + width;
    const Rgb light = Shade(fillRed, fillGreen, fillBlue, kBevelShade);
    const Rgb dark = Shade(fillRed, fillGreen, fillBlue, -kBevelShade);
    DrawFilledRect(x, y, width, height, fillRed, fillGreen, fillBlue);
    DrawLine(x + 1, y, x + 1, top, light.red, light.green, light.blue);
    DrawLine(x, top - 1, right, top - 1, light.red, light.green, light.blue);
    // Drawn after the light lines, so the dark colour wins where they cross.
    DrawLine(right - 1, y, right - 1, top, dark.red, dark.green, dark.blue);
    DrawLine(x, y + 1, right, y + 1, dark.red, dark.green, dark.blue);
    // The outline comes last because the bevel lines run the full length of the sides, and their
    // ends would otherwise show on it.
    DrawRectOutline(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
}

void DrawRaisedBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawRaisedBox(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                  outline.GetGreen(), outline.GetBlue());
}

void DrawMenuBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                 float outlineRed, float outlineGreen, float outlineBlue)
{
    // Unlike DrawRaisedBox, the outline is solid on three sides only, the lower edge is dotted,
    // and there is no dark line above it.
    const int top = y + height;
    const int right = x + width;
    DrawFilledRect(x, y, width, height, fillRed, fillGreen, fillBlue);
    glColor3f(outlineRed, outlineGreen, outlineBlue);
    glBegin(GL_LINES);
    LineVertices(right, y, right, top);
    LineVertices(right, top, x, top);
    LineVertices(x, top, x, y);
    glEnd();
    // The colour is set between batches; the light lines follow the left and top edges one pixel
    // inside, and the dark one below follows the right edge.
    SetColor(Shade(fillRed, fillGreen, fillBlue, kBevelShade));
    glBegin(GL_LINES);
    LineVertices(x + 1, y, x + 1, top);
    LineVertices(x + 1, top - 1, right, top - 1);
    glEnd();
    SetColor(Shade(fillRed, fillGreen, fillBlue, -kBevelShade));
    glBegin(GL_LINES);
    LineVertices(right - 1, y, right - 1, top);
    glEnd();
    // The dotted edge needs a batch of its own, as the stipple applies to whole lines and cannot
    // be switched inside an open batch.
    DrawDottedLine(x, y, right, y, outlineRed, outlineGreen, outlineBlue);
}

void DrawMenuBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawMenuBox(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                outline.GetGreen(), outline.GetBlue());
}

// ---- Tabs ----

void DrawTabShape(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                  float outlineRed, float outlineGreen, float outlineBlue, int part)
{
    // Part 0 is the whole tab, 1 its left half and 2 its right half; another value draws nothing.
    // The lower corners are cut and the upper ones square. Returning here also guarantees that the
    // plain else branches below mean part 2.
    if (part < 0 || part > 2)
        return;
    const int top = y + height;
    const int right = x + width;
    // Both halves use this same column, so they meet without a gap even for an odd width: width
    // 101 puts it at x + 50, leaving 50 to the left and 51 to the right.
    const int mid = x + width / 2;
    const int c = kTabCorner;
    const Rgb light = Shade(fillRed, fillGreen, fillBlue, kBevelShade);
    const Rgb dark = Shade(fillRed, fillGreen, fillBlue, -kBevelShade);

    glColor3f(fillRed, fillGreen, fillBlue);
    // GL_POLYGON fills convex shapes only. Cutting the corners keeps the outline convex as long as
    // the tab is at least two corners wide, 8 pixels, and one corner high, 4 pixels.
    glBegin(GL_POLYGON);
    if (part == 0) {
        Vertex(x, top);
        Vertex(x, y + c);
        Vertex(x + c, y);
        Vertex(right - c, y);
        Vertex(right, y + c);
        Vertex(right, top);
    } else if (part == 1) {
        Vertex(mid, top);
        Vertex(x, top);
        Vertex(x, y + c);
        Vertex(x + c, y);
        Vertex(mid, y);
    } else {
        Vertex(mid, y);
        Vertex(right - c, y);
        Vertex(right, y + c);
        Vertex(right, top);
        Vertex(mid, top);
    }
    glEnd();

    SetColor(light);
    glBegin(GL_LINES);
    // The whole tab has its light lines down the left side, along the cut corner and along the
    // lower edge; the left half has them along the top instead of the lower edge, and the right
    // half only along the top.
    if (part == 0) {
        LineVertices(x + 1, top, x + 1, y + c);
        LineVertices(x + 1, y + c, x + c, y + 1);
        LineVertices(x + c, y + 1, right - c, y + 1);
    } else if (part == 1) {
        LineVertices(x + 1, top - 1, mid, top - 1);
        LineVertices(x + 1, top - 1, x + 1, y + c);
        LineVertices(x + 1, y + c, x + c, y + 1);
    } else {
        LineVertices(right, top - 1, mid, top - 1);
    }
    glEnd();
    SetColor(dark);
    glBegin(GL_LINES);
    // In the halves the lower edge is dark, while the whole tab is dark only on its right side and
    // right cut corner.
    if (part == 0) {
        LineVertices(right - c, y + 1, right, y + c + 1);
        LineVertices(right - 1, y + c + 1, right, top);
    } else if (part == 1) {
        LineVertices(x + c, y + 1, mid, y + 1);
    } else {
        LineVertices(mid, y + 1, right - c, y + 1);
        LineVertices(right - c, y + 1, right, y + c + 1);
        LineVertices(right - 1, y + c, right - 1, top - 1);
    }
    glEnd();

    glColor3f(outlineRed, outlineGreen, outlineBlue);
    // Each branch opens its own batch, and the one glEnd below closes it. The whole tab is a
    // closed loop; the halves are open strips that start and end at mid, so no line is drawn down
    // the seam between them.
    if (part == 0) {
        glBegin(GL_LINE_LOOP);
        Vertex(x, top);
        Vertex(x, y + c);
        Vertex(x + c, y);
        Vertex(right - c, y);
        Vertex(right, y + c);
        Vertex(right, top);
    } else if (part == 1) {
        glBegin(GL_LINE_STRIP);
        Vertex(mid, top);
        Vertex(x, top);
        Vertex(x, y + c);
        Vertex(x + c, y);
        Vertex(mid, y);
    } else {
        glBegin(GL_LINE_STRIP);
        Vertex(mid, y);
        Vertex(right - c, y);
        Vertex(right, y + c);
        Vertex(right, top);
        Vertex(mid, top);
    }
    glEnd();
}

// Part 0 asks for the whole tab.
void DrawTabShapeColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawTabShapePartColor(x, y, width, height, fill, outline, 0);
}

void DrawTabShapePartColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline,
                           int part)
{
    DrawTabShape(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                 outline.GetGreen(), outline.GetBlue(), part);
}

// The tab with its cut corners at the top and a square lower edge. It has no halves.
void DrawUpperTabShape(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                       float outlineRed, float outlineGreen, float outlineBlue)
{
    const int top = y + height;
    const int right = x + width;
    const int c = kTabCorner;
    // The corners run round the shape from the lower left, and both the fill and the outline read
    // them, so the two cannot drift apart. For (0, 0) sized 50 by 20 they are (0, 0), (50, 0),
    // (50, 16), (46, 20), (4, 20) and (0, 16).
    const int corners[6][2] = {{x, y}, {right, y}, {right, top - c}, {right - c, top}, {x + c, top}, {x, top - c}};

    glColor3f(fillRed, fillGreen, fillBlue);
    glBegin(GL_POLYGON);
    for (const auto& corner : corners)
        Vertex(corner[0], corner[1]);
    glEnd();

    // Only the right side is dark; the left side, both cut corners and the top are light, and the
    // lower edge has no bevel line.
    SetColor(Shade(fillRed, fillGreen, fillBlue, -kBevelShade));
    glBegin(GL_LINES);
    LineVertices(right - 1, y + 1, right - 1, top - c - 1);
    glEnd();
    SetColor(Shade(fillRed, fillGreen, fillBlue, kBevelShade));
    glBegin(GL_LINES);
    LineVertices(x + 1, y + 1, x + 1, top - c);
    LineVertices(x, top - c - 1, x + c + 1, top);
    LineVertices(x + 3, top - 1, right - c, top - 1);
    LineVertices(right - c, top - 1, right, top - c - 1);
    glEnd();

    glColor3f(outlineRed, outlineGreen, outlineBlue);
    glBegin(GL_LINES);
    for (int i = 0; i < 6; ++i) {
        const auto& from = corners[i];
        // The remainder wraps the last corner to the first: i = 5 joins corner 5 to corner 0,
        // which closes the left side.
        const auto& to = corners[(i + 1) % 6];
        LineVertices(from[0], from[1], to[0], to[1]);
    }
    glEnd();
}

void DrawUpperTabShapeColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawUpperTabShape(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                      outline.GetGreen(), outline.GetBlue());
}

// ---- 3-D boxes ----

void DrawBoxOutline3D(float x, float y, float z, float width, float height, float depth, float red, float green,
                      float blue)
{
    // The box is centred on z but starts at x and y: z = 0 with depth 2 spans -1 to 1, while x = 0
    // with width 2 spans 0 to 2.
    const float nearZ = z - depth / 2.0f;
    const float farZ = z + depth / 2.0f;
    const float right = x + width;
    const float top = y + height;
    glColor3f(red, green, blue);
    // These two loops give eight of the box's twelve edges, the four sides of each face of
    // constant z.
    for (float faceZ : {nearZ, farZ}) {
        glBegin(GL_LINE_LOOP);
        glVertex3f(x, y, faceZ);
        glVertex3f(right, y, faceZ);
        glVertex3f(right, top, faceZ);
        glVertex3f(x, top, faceZ);
        glEnd();
    }
    // The lower and upper faces add the four edges that run along z. Their other four repeat edges
    // drawn above, in the same colour and place.
    for (float faceY : {y, top}) {
        glBegin(GL_LINE_LOOP);
        glVertex3f(x, faceY, nearZ);
        glVertex3f(right, faceY, nearZ);
        glVertex3f(right, faceY, farZ);
        glVertex3f(x, faceY, farZ);
        glEnd();
    }
}

void DrawBox3D(float x, float y, float z, float width, float height, float depth, float fillRed, float fillGreen,
               float fillBlue, float outlineRed, float outlineGreen, float outlineBlue)
{
    const float nearZ = z - depth / 2.0f;
    const float farZ = z + depth / 2.0f;
    const float right = x + width;
    const float top = y + height;
    // One batch holds all the quads, since GL allows colour changes between vertices. The four
    // faces round the sides are filled, each darker than the given colour so that they can be told
    // apart; the faces at nearZ and farZ get only the outline.
    glBegin(GL_QUADS);
    SetColor(Shade(fillRed, fillGreen, fillBlue, -0.1f));
    // The lower and upper faces are the least darkened, by 0.1 per channel.
    for (float faceY : {y, top}) {
        glVertex3f(x, faceY, nearZ);
        glVertex3f(right, faceY, nearZ);
        glVertex3f(right, faceY, farZ);
        glVertex3f(x, faceY, farZ);
    }
    // The left face is the darkest, by 0.3: a fill channel of 0.5 becomes 0.2, and one below 0.3
    // turns negative, which GL clamps to 0.
    SetColor(Shade(fillRed, fillGreen, fillBlue, -0.3f));
    glVertex3f(x, y, nearZ);
    glVertex3f(x, top, nearZ);
    glVertex3f(x, top, farZ);
    glVertex3f(x, y, farZ);
    // The right face lies between the two, darkened by 0.2.
    SetColor(Shade(fillRed, fillGreen, fillBlue, -0.2f));
    glVertex3f(right, y, nearZ);
    glVertex3f(right, top, nearZ);
    glVertex3f(right, top, farZ);
    glVertex3f(right, y, farZ);
    glEnd();
    // Drawn after glEnd, because the outline opens batches of its own, and after the fill, whose
    // faces share its edges.
    DrawBoxOutline3D(x, y, z, width, height, depth, outlineRed, outlineGreen, outlineBlue);
}

void DrawBox3DColor(float x, float y, float z, float width, float height, float depth, const ColorClass& fill,
                    const ColorClass& outline)
{
    DrawBox3D(x, y, z, width, height, depth, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
              outline.GetGreen(), outline.GetBlue());
}

void DrawBox3DOneColor(float x, float y, float z, float width, float height, float depth, float unused, float red,
                       float green, float blue)
{
    // Fill and outline get the same colour; the edges still stand out because DrawBox3D darkens
    // the faces and leaves the outline as given.
    DrawBox3D(x, y, z, width, height, depth, red, green, blue, red, green, blue);
}

void DrawBox3DOneColorColor(float x, float y, float z, float width, float height, float depth, float unused,
                            const ColorClass& color)
{
    DrawBox3DOneColor(x, y, z, width, height, depth, unused, color.GetRed(), color.GetGreen(), color.GetBlue());
}
