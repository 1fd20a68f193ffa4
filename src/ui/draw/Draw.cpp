// The drawing library's lines, grids, rectangles, boxes, bevelled and tab panels and 3-D boxes.
#include "ui/draw/Draw.h"

#include "ui/draw/Color.h"
#include "ui/draw/DrawLocal.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How far a bevel's light and dark edges are from the fill colour, per channel.
constexpr float kBevelShade = 0.2f;
// How far a tab's cut corners reach along each side.
constexpr int kTabCorner = 4;
// The dotted line's stipple: one pixel on, three off.
constexpr GLushort kDotPattern = 0x1111;
// Steps from one dot to the next in the gathered form. It has to match the distance between the
// set bits of kDotPattern (bits 0, 4, 8 and 12), or the two ways of drawing a dotted line would
// give different dots.
constexpr int kDotSpacing = 4;

// A colour as plain floats that may leave 0 to 1, which a shade often does. A ColorClass could not
// hold one: 1.2 would be stored as 306 - 256 = 50 and turn a light edge dark.
struct Rgb
{
    float red;
    float green;
    float blue;
};

// A positive amount lightens, a negative one darkens. Nothing is clamped here, so on a channel
// that is already 1.0 the light shade of 1.2 ends up looking like the fill, and on black the dark
// shade vanishes the same way.
Rgb Shade(float red, float green, float blue, float amount)
{
    return {red + amount, green + amount, blue + amount};
}

// One line as part of a GL_LINES shape.
void LineVertices(DrawShape& shape, int x1, int y1, int x2, int y2)
{
    // GL_LINES takes its vertices two by two, so both ends are added together; a single extra
    // vertex would shift the pairing of every line after it in the shape.
    shape.Vertex(x1, y1);
    shape.Vertex(x2, y2);
}

}  // namespace

// ---- Lines and grids ----

void DrawLine(int x1, int y1, int x2, int y2, float red, float green, float blue)
{
    DrawShape line(GL_LINES, red, green, blue);
    LineVertices(line, x1, y1, x2, y2);
}

void DrawLineF(float x1, float y1, float x2, float y2, float red, float green, float blue)
{
    DrawShape line(GL_LINES, red, green, blue);
    line.Vertex(x1, y1);
    line.Vertex(x2, y2);
}

void DrawLineFColor(float x1, float y1, float x2, float y2, const ColorClass& color)
{
    // The channels come out of ColorClass as byte / 255. The other forms that take a ColorClass
    // unpack it the same way and leave the drawing to their float form.
    DrawLineF(x1, y1, x2, y2, color.GetRed(), color.GetGreen(), color.GetBlue());
}

void DrawDottedLine(int x1, int y1, int x2, int y2, float red, float green, float blue)
{
    // Where object coordinates are window pixels, the dots are gathered as the one-pixel pieces
    // that the stipple leaves of the line (a piece per lit step along the longer axis), drawn in
    // the state of every other line: a software renderer compiles each new state on first use.
    if (IsDrawBatchOpen() && GetDrawKnownState().isPixelMapped) {
        const float dx = static_cast<float>(x2 - x1);
        const float dy = static_cast<float>(y2 - y1);
        // The longer axis counts the steps, as in OpenGL's own stippling, so a diagonal has as
        // many dots as its longer side calls for. When both ends are the same point, length is 0,
        // the loop does not run and the divisions by length are never reached.
        const float length = std::max(std::fabs(dx), std::fabs(dy));
        DrawShape dots(GL_LINES, red, green, blue);
        // A horizontal line of 10 pixels gets the pieces 0 to 1, 4 to 5 and 8 to 9. start and end
        // are fractions of the whole line, so the same two values place a piece on both axes.
        for (int step = 0; static_cast<float>(step) < length; step += kDotSpacing) {
            const float start = static_cast<float>(step) / length;
            const float end = std::min(static_cast<float>(step + 1), length) / length;
            dots.Vertex(static_cast<float>(x1) + start * dx, static_cast<float>(y1) + start * dy);
            dots.Vertex(static_cast<float>(x1) + end * dx, static_cast<float>(y1) + end * dy);
        }
        return;
    }
    // The stipple is a state of its own, so this line is drawn at once. The line attributes hold
    // the stipple switch and pattern; both go back as they were.
    DrawImmediately immediately;
    glPushAttrib(GL_LINE_BIT);
    glLineStipple(1, kDotPattern);
    glEnable(GL_LINE_STIPPLE);
    // DrawLine ends its shape before it returns, so the line is drawn while the stipple is still
    // on. The glPopAttrib must stay after it, and each glPushAttrib needs its glPopAttrib.
    DrawLine(x1, y1, x2, y2, red, green, blue);
    glPopAttrib();
}

void DrawDirectionTick3D(float x, float y, float z, float dx, float dy, const ColorClass& color)
{
    DrawShape line(GL_LINES, color.GetRed(), color.GetGreen(), color.GetBlue());
    line.Vertex(x, y, z);
    // The direction is not brought to unit length, so the tick grows with it: (1, 0) gives a tick
    // 0.09 long, (2, 0) one of 0.18. Only x and y move; the tick stays at depth z.
    line.Vertex(x - 0.09f * dx, y - 0.09f * dy, z);
}

void DrawGrid(int x, int y, int width, int height, int step, float red, float green, float blue)
{
    // A step below one pixel would never finish the grid.
    if (step < 1)
        return;
    // The test is strict, so the far edge gets no line of its own: width 8 with step 4 gives lines
    // at 0 and 4, width 10 gives 0, 4 and 8. A width of zero or less gives no vertical lines.
    for (int k = 0; k * step < width; ++k) {
        // Each grid line is a shape of its own because a loop joins all of its vertices; two lines
        // in one loop would be connected to each other. With two vertices the loop runs there and
        // back over the same line.
        DrawShape line(GL_LINE_LOOP, red, green, blue);
        line.Vertex(x + k * step, y);
        line.Vertex(x + k * step, y + height);
    }
    for (int k = 0; k * step < height; ++k) {
        DrawShape line(GL_LINE_LOOP, red, green, blue);
        line.Vertex(x, y + k * step);
        line.Vertex(x + width, y + k * step);
    }
}

void DrawGrid3D(float x, float y, float z, float width, float height, float step, float red, float green, float blue)
{
    // The test is negated so that a step that is not a number is turned away along with zero and
    // negative ones. With a step of zero, k * step would stay 0 and the loops would not end.
    if (!(step > 0.0f))
        return;
    // Each position is worked out from the whole number k instead of adding step again and again,
    // so rounding errors do not pile up across the grid.
    for (int k = 0; static_cast<float>(k) * step < width; ++k) {
        float lineX = x + static_cast<float>(k) * step;
        DrawShape line(GL_LINE_LOOP, red, green, blue);
        line.Vertex(lineX, y, z);
        line.Vertex(lineX, y + height, z);
    }
    for (int k = 0; static_cast<float>(k) * step < height; ++k) {
        float lineY = y + static_cast<float>(k) * step;
        DrawShape line(GL_LINE_LOOP, red, green, blue);
        line.Vertex(x, lineY, z);
        line.Vertex(x + width, lineY, z);
    }
}

// ---- Rectangles ----

namespace {

// One axis-aligned rectangle at depth z (0 for the flat forms), filled (GL_QUADS) or as an
// outline (GL_LINE_LOOP).
void DrawRectShape(GLenum mode, float x, float y, float z, float width, float height, float red, float green,
                   float blue)
{
    // The corners go round the edge from the lower left: right, up, then back left. Both modes
    // rely on this order; swapping two corners would make the filled form and the outline cross
    // themselves. GL_LINE_LOOP adds the closing edge, so the first corner is not repeated.
    DrawShape shape(mode, red, green, blue);
    shape.Vertex(x, y, z);
    shape.Vertex(x + width, y, z);
    shape.Vertex(x + width, y + height, z);
    shape.Vertex(x, y + height, z);
}

}  // namespace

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

void DrawFilledRect3D(float x, float y, float z, float width, float height, float red, float green, float blue)
{
    DrawRectShape(GL_QUADS, x, y, z, width, height, red, green, blue);
}

void DrawFilledRect3DColor(float x, float y, float z, float width, float height, const ColorClass& color)
{
    DrawFilledRect3D(x, y, z, width, height, color.GetRed(), color.GetGreen(), color.GetBlue());
}

void DrawFilledQuad3D(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                      float x4, float y4, float z4, float red, float green, float blue)
{
    // The points are passed on as given, so the caller has to list them in order round the edge.
    // OpenGL fills a quad dependably only when it is flat and convex.
    DrawShape quad(GL_QUADS, red, green, blue);
    quad.Vertex(x1, y1, z1);
    quad.Vertex(x2, y2, z2);
    quad.Vertex(x3, y3, z3);
    quad.Vertex(x4, y4, z4);
}

void DrawShadedQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r1, float g1,
                    float b1, float r2, float g2, float b2, float r3, float g3, float b3, float r4, float g4, float b4)
{
    // Colours that vary across the quad are drawn as they always were: picking reads them back.
    DrawImmediately immediately;
    glBegin(GL_QUADS);
    // OpenGL gives a vertex the colour that is current when it is added, so each colour must come
    // before its corner. DrawShape takes a single colour for the whole shape, hence the direct
    // calls. The colour of corner 4 stays current afterwards.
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

void DrawStandingOutline(float x, float y, float z, float width, float height, float marginX, float marginZ,
                         const ColorClass& color)
{
    // The card's height serves twice: half of it finds the middle line of the flat card, and all
    // of it becomes the height of the standing one. With y 0, height 2, z 0 and marginZ 0.1 the
    // outline stands in the plane 1 and reaches from 0 to 2.2. The lower edge stays at z, since
    // marginZ is added only at the top.
    const float plane = y + height / 2.0f;
    const float left = x - marginX * width;
    const float right = x + width + marginX * width;
    DrawShape loop(GL_LINE_LOOP, color.GetRed(), color.GetGreen(), color.GetBlue());
    loop.Vertex(left, plane, z);
    loop.Vertex(right, plane, z);
    loop.Vertex(right, plane, z + height + marginZ * height);
    loop.Vertex(left, plane, z + height + marginZ * height);
}

// ---- Boxes ----

void DrawBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
             float outlineGreen, float outlineBlue)
{
    // The fill comes first because the outline runs along the same edges; in the other order the
    // fill would paint over part of it.
    DrawFilledRect(x, y, width, height, fillRed, fillGreen, fillBlue);
    DrawRectOutline(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
}

void DrawBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawBox(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(), outline.GetGreen(),
            outline.GetBlue());
}

void DrawBoxF(float x, float y, float width, float height, float fillRed, float fillGreen, float fillBlue,
              float outlineRed, float outlineGreen, float outlineBlue)
{
    DrawFilledRectF(x, y, width, height, fillRed, fillGreen, fillBlue);
    DrawRectOutlineF(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
}

void DrawBoxFColor(float x, float y, float width, float height, const ColorClass& fill, const ColorClass& outline)
{
    DrawBoxF(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(), outline.GetGreen(),
             outline.GetBlue());
}

void DrawFrameRect(int x, int y, int width, int height, int innerX, int innerY, int innerWidth, int innerHeight,
                   float fillRed, float fillGreen, float fillBlue, float outlineRed, float outlineGreen,
                   float outlineBlue)
{
    // Expects the inner rectangle to lie within the outer one; otherwise a band would turn inside
    // out or reach past the outer edge.
    const int top = y + height;
    const int right = x + width;
    {
        // Four quads share one shape. For an outer rectangle 0, 0, 100, 50 and an inner one 10,
        // 10, 80, 30, the bands are y 0 to 10, y 40 to 50, x 0 to 10 and x 90 to 100. The corners
        // are covered by two bands each, which does not show in one opaque colour.
        DrawShape bands(GL_QUADS, fillRed, fillGreen, fillBlue);
        // Lower band across the full width.
        bands.Vertex(x, y);
        bands.Vertex(right, y);
        bands.Vertex(right, innerY);
        bands.Vertex(x, innerY);
        // Upper band.
        bands.Vertex(x, innerY + innerHeight);
        bands.Vertex(right, innerY + innerHeight);
        bands.Vertex(right, top);
        bands.Vertex(x, top);
        // Left band across the full height.
        bands.Vertex(x, y);
        bands.Vertex(innerX, y);
        bands.Vertex(innerX, top);
        bands.Vertex(x, top);
        // Right band.
        bands.Vertex(innerX + innerWidth, y);
        bands.Vertex(right, y);
        bands.Vertex(right, top);
        bands.Vertex(innerX + innerWidth, top);
    }
    // The braces above end the bands before the outlines start, so both outlines lie over the
    // fill.
    DrawRectOutline(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
    DrawRectOutline(innerX, innerY, innerWidth, innerHeight, outlineRed, outlineGreen, outlineBlue);
}

void DrawFrameRectColor(int x, int y, int width, int height, int innerX, int innerY, int innerWidth, int innerHeight,
                        const ColorClass& fill, const ColorClass& outline)
{
    DrawFrameRect(x, y, width, height, innerX, innerY, innerWidth, innerHeight, fill.GetRed(), fill.GetGreen(),
                  fill.GetBlue(), outline.GetRed(), outline.GetGreen(), outline.GetBlue());
}

void DrawRaisedBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                   float outlineRed, float outlineGreen, float outlineBlue)
{
    const int top = y + height;
    const int right = x + width;
    const Rgb light = Shade(fillRed, fillGreen, fillBlue, kBevelShade);
    const Rgb dark = Shade(fillRed, fillGreen, fillBlue, -kBevelShade);
    DrawFilledRect(x, y, width, height, fillRed, fillGreen, fillBlue);
    // The bevel lines run one pixel inside the box, leaving the edge itself to the outline. The
    // light pair comes before the dark pair, so where they cross, at the upper left of neither but
    // at the lower left and upper right corners, the dark colour wins.
    DrawLine(x + 1, y, x + 1, top, light.red, light.green, light.blue);
    DrawLine(x, top - 1, right, top - 1, light.red, light.green, light.blue);
    DrawLine(right - 1, y, right - 1, top, dark.red, dark.green, dark.blue);
    DrawLine(x, y + 1, right, y + 1, dark.red, dark.green, dark.blue);
    // Last, because the bevel lines run the full width and height and their ends touch the edge;
    // the outline covers those ends.
    DrawRectOutline(x, y, width, height, outlineRed, outlineGreen, outlineBlue);
}

void DrawRaisedBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawRaisedBox(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                  outline.GetGreen(), outline.GetBlue());
}

void DrawMenuBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
                 float outlineGreen, float outlineBlue)
{
    const int top = y + height;
    const int right = x + width;
    DrawFilledRect(x, y, width, height, fillRed, fillGreen, fillBlue);
    {
        DrawShape edges(GL_LINES, outlineRed, outlineGreen, outlineBlue);
        // Right, upper and left edges as separate lines instead of a closed loop, which would also
        // draw a solid lower edge where the dots belong.
        LineVertices(edges, right, y, right, top);
        LineVertices(edges, right, top, x, top);
        LineVertices(edges, x, top, x, y);
    }
    {
        const Rgb light = Shade(fillRed, fillGreen, fillBlue, kBevelShade);
        DrawShape lines(GL_LINES, light.red, light.green, light.blue);
        LineVertices(lines, x + 1, y, x + 1, top);
        LineVertices(lines, x + 1, top - 1, right, top - 1);
    }
    {
        // Only the right side is dark. DrawRaisedBox also has a dark line above its lower edge,
        // which is left out here.
        const Rgb dark = Shade(fillRed, fillGreen, fillBlue, -kBevelShade);
        DrawShape line(GL_LINES, dark.red, dark.green, dark.blue);
        LineVertices(line, right - 1, y, right - 1, top);
    }
    // Drawn after the fill so that the dots lie on it: with width 10 they start at x, x + 4 and x
    // + 8, and the fill's colour shows between them.
    DrawDottedLine(x, y, right, y, outlineRed, outlineGreen, outlineBlue);
}

void DrawMenuBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    DrawMenuBox(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                outline.GetGreen(), outline.GetBlue());
}

// ---- Tabs ----

void DrawTabShape(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
                  float outlineGreen, float outlineBlue, int part)
{
    // An unknown part leaves before anything is drawn, so the choices below may treat every value
    // other than 0 and 1 as the right half.
    if (part < 0 || part > 2)
        return;
    const int top = y + height;
    const int right = x + width;
    // The division drops an odd pixel: width 51 puts mid at x + 25. Both halves use the same mid,
    // so they meet without a gap or an overlap, the right one being a pixel wider.
    const int mid = x + width / 2;
    // The tab should be at least twice this wide and at least this high. Below 8 pixels of width,
    // x + c passes right - c and the corners no longer go round in order.
    const int c = kTabCorner;
    const Rgb light = Shade(fillRed, fillGreen, fillBlue, kBevelShade);
    const Rgb dark = Shade(fillRed, fillGreen, fillBlue, -kBevelShade);
    // The outline of the whole tab, or of its half from the middle of the upper edge round to the
    // middle of the lower one.
    const int whole[6][2] = {{x, top}, {x, y + c}, {x + c, y}, {right - c, y}, {right, y + c}, {right, top}};
    // Each half starts and ends on mid, so that the open side is the seam. For a tab at 0, 0 of 40
    // by 20, the left half is (20, 20), (0, 20), (0, 4), (4, 0), (20, 0).
    const int leftHalf[5][2] = {{mid, top}, {x, top}, {x, y + c}, {x + c, y}, {mid, y}};
    const int rightHalf[5][2] = {{mid, y}, {right - c, y}, {right, y + c}, {right, top}, {mid, top}};
    // The three arrays differ in length, so cornerCount has to be chosen by the same test as
    // corners; a count of 6 with a half would read past its end.
    const int(*corners)[2] = part == 0 ? whole : part == 1 ? leftHalf : rightHalf;
    const int cornerCount = part == 0 ? 6 : 5;

    {
        // GL_POLYGON needs a convex outline, which the cut corners keep. It closes itself, so a
        // half is filled right up to the seam.
        DrawShape fill(GL_POLYGON, fillRed, fillGreen, fillBlue);
        for (int i = 0; i < cornerCount; ++i)
            fill.Vertex(corners[i][0], corners[i][1]);
    }
    {
        DrawShape lines(GL_LINES, light.red, light.green, light.blue);
        if (part == 0) {
            // The whole tab is light down its left side, round the lower left cut and along the
            // lower edge, with no line under the upper edge. The halves are lit differently, light
            // above and dark below, so the two of them side by side do not look the same as part
            // 0.
            LineVertices(lines, x + 1, top, x + 1, y + c);
            LineVertices(lines, x + 1, y + c, x + c, y + 1);
            LineVertices(lines, x + c, y + 1, right - c, y + 1);
        } else if (part == 1) {
            LineVertices(lines, x + 1, top - 1, mid, top - 1);
            LineVertices(lines, x + 1, top - 1, x + 1, y + c);
            LineVertices(lines, x + 1, y + c, x + c, y + 1);
        } else {
            // The right half has only the upper edge in the light colour, carrying on the line
            // that the left half draws at top - 1. Its other bevel lines are all dark.
            LineVertices(lines, right, top - 1, mid, top - 1);
        }
    }
    {
        DrawShape lines(GL_LINES, dark.red, dark.green, dark.blue);
        if (part == 0) {
            LineVertices(lines, right - c, y + 1, right, y + c + 1);
            LineVertices(lines, right - 1, y + c + 1, right, top);
        } else if (part == 1) {
            // The left half's dark line stops at mid at height y + 1, where the right half takes
            // it up, so both must keep the same height.
            LineVertices(lines, x + c, y + 1, mid, y + 1);
        } else {
            LineVertices(lines, mid, y + 1, right - c, y + 1);
            LineVertices(lines, right - c, y + 1, right, y + c + 1);
            LineVertices(lines, right - 1, y + c, right - 1, top - 1);
        }
    }
    // A loop closes the whole tab, while a strip leaves a half open between its last and first
    // corner; a loop there would draw a vertical line down the seam.
    DrawShape outline(part == 0 ? GL_LINE_LOOP : GL_LINE_STRIP, outlineRed, outlineGreen, outlineBlue);
    for (int i = 0; i < cornerCount; ++i)
        outline.Vertex(corners[i][0], corners[i][1]);
}

void DrawTabShapeColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline)
{
    // Part 0 is the whole tab.
    DrawTabShapePartColor(x, y, width, height, fill, outline, 0);
}

void DrawTabShapePartColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline,
                           int part)
{
    DrawTabShape(x, y, width, height, fill.GetRed(), fill.GetGreen(), fill.GetBlue(), outline.GetRed(),
                 outline.GetGreen(), outline.GetBlue(), part);
}

void DrawUpperTabShape(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                       float outlineRed, float outlineGreen, float outlineBlue)
{
    const int top = y + height;
    const int right = x + width;
    const int c = kTabCorner;
    // Counterclockwise from the lower left. A tab at 0, 0 of 40 by 20 has the corners (0, 0), (40,
    // 0), (40, 16), (36, 20), (4, 20) and (0, 16). The fill and the outline both use this list, so
    // their shapes stay alike.
    const int corners[6][2] = {{x, y}, {right, y}, {right, top - c}, {right - c, top}, {x + c, top}, {x, top - c}};

    {
        DrawShape fill(GL_POLYGON, fillRed, fillGreen, fillBlue);
        for (const auto& corner : corners)
            fill.Vertex(corner[0], corner[1]);
    }
    {
        const Rgb dark = Shade(fillRed, fillGreen, fillBlue, -kBevelShade);
        DrawShape line(GL_LINES, dark.red, dark.green, dark.blue);
        // The straight right side is the only dark edge; the left side, the top and both cuts are
        // light, and the lower edge has no bevel line.
        LineVertices(line, right - 1, y + 1, right - 1, top - c - 1);
    }
    {
        const Rgb light = Shade(fillRed, fillGreen, fillBlue, kBevelShade);
        DrawShape lines(GL_LINES, light.red, light.green, light.blue);
        LineVertices(lines, x + 1, y + 1, x + 1, top - c);
        // Runs beside the cut, one pixel inside it: in a tab of 40 by 20 at 0, 0 the cut goes from
        // (0, 16) to (4, 20) and this line from (0, 15) to (5, 20). The outline is drawn later and
        // covers the ends that touch the edge.
        LineVertices(lines, x, top - c - 1, x + c + 1, top);
        LineVertices(lines, x + 3, top - 1, right - c, top - 1);
        LineVertices(lines, right - c, top - 1, right, top - c - 1);
    }
    DrawShape edges(GL_LINES, outlineRed, outlineGreen, outlineBlue);
    for (int i = 0; i < 6; ++i) {
        const auto& from = corners[i];
        // The remainder brings the last corner back to the first: for i = 5 the line runs from
        // corner 5 to corner 0 and closes the outline.
        const auto& to = corners[(i + 1) % 6];
        LineVertices(edges, from[0], from[1], to[0], to[1]);
    }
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
    // x and y give the lower left corner, but z is the middle of the depth: z 1 with depth 0.5
    // spans 0.75 to 1.25.
    const float nearZ = z - depth / 2.0f;
    const float farZ = z + depth / 2.0f;
    const float right = x + width;
    const float top = y + height;
    for (float faceZ : {nearZ, farZ}) {
        DrawShape loop(GL_LINE_LOOP, red, green, blue);
        loop.Vertex(x, y, faceZ);
        loop.Vertex(right, y, faceZ);
        loop.Vertex(right, top, faceZ);
        loop.Vertex(x, top, faceZ);
    }
    // The loops at the two depths leave out the four edges that run along z; these two loops add
    // them. They also draw the four edges along x a second time, in the same place and colour.
    for (float faceY : {y, top}) {
        DrawShape loop(GL_LINE_LOOP, red, green, blue);
        loop.Vertex(x, faceY, nearZ);
        loop.Vertex(right, faceY, nearZ);
        loop.Vertex(right, faceY, farZ);
        loop.Vertex(x, faceY, farZ);
    }
}

void DrawBox3D(float x, float y, float z, float width, float height, float depth, float fillRed, float fillGreen,
               float fillBlue, float outlineRed, float outlineGreen, float outlineBlue)
{
    const float nearZ = z - depth / 2.0f;
    const float farZ = z + depth / 2.0f;
    const float right = x + width;
    const float top = y + height;
    {
        // The lower and upper faces share a shade and so fit into one shape. A fill channel of 0.5
        // gives 0.4 here, 0.2 on the left face and 0.3 on the right.
        const Rgb shade = Shade(fillRed, fillGreen, fillBlue, -0.1f);
        DrawShape faces(GL_QUADS, shade.red, shade.green, shade.blue);
        for (float faceY : {y, top}) {
            faces.Vertex(x, faceY, nearZ);
            faces.Vertex(right, faceY, nearZ);
            faces.Vertex(right, faceY, farZ);
            faces.Vertex(x, faceY, farZ);
        }
    }
    // Each side pairs its x with its own shade, and since a shape has one colour, each face needs
    // a shape of its own. A low channel can go below zero, such as 0.1 - 0.3, and is then drawn as
    // 0.
    for (const auto& [faceX, amount] : {std::pair{x, -0.3f}, std::pair{right, -0.2f}}) {
        const Rgb shade = Shade(fillRed, fillGreen, fillBlue, amount);
        DrawShape face(GL_QUADS, shade.red, shade.green, shade.blue);
        face.Vertex(faceX, y, nearZ);
        face.Vertex(faceX, top, nearZ);
        face.Vertex(faceX, top, farZ);
        face.Vertex(faceX, y, farZ);
    }
    // The outline takes the same position and size as the faces, so its lines lie exactly on their
    // edges. It works out the two depths again in the same way, and the two calculations have to
    // stay in step.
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
    // The edges still stand out although one colour is given for both, because the faces are
    // darkened by 0.1 to 0.3 and the outline is not. For black there is no difference left to see.
    DrawBox3D(x, y, z, width, height, depth, red, green, blue, red, green, blue);
}

void DrawBox3DOneColorColor(float x, float y, float z, float width, float height, float depth, float unused,
                            const ColorClass& color)
{
    DrawBox3DOneColor(x, y, z, width, height, depth, unused, color.GetRed(), color.GetGreen(), color.GetBlue());
}
