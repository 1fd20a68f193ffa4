// The drawing library: lines, rectangles, boxes, bevelled and tab panels, marks, arrows, 3-D boxes
// and bitmap text in OpenGL, with the text wrapper and the tooltip balloon. Drawn in immediate
// mode, or gathered into the frame's batch (ui/draw/DrawBatch.h) with the same pixels.
#pragma once

#include <string>

class ColorClass;

// Every function sets its own colour and leaves the rest of the OpenGL state as it found it. The
// 2-D forms take window pixels (y upward) relative to the viewport being drawn, a rectangle as its
// lower-left corner and size; the 3-D forms take the table's world units and a depth z. Colours
// are red, green, blue floats (0 to 1, clamped by OpenGL) or ColorClass values. Light and dark
// bevel shades are the fill colour plus and minus 0.2 on each channel, not clamped.

// ---- Lines and grids ----

// One line from (x1, y1) to (x2, y2).
void DrawLine(int x1, int y1, int x2, int y2, float red, float green, float blue);
void DrawLineF(float x1, float y1, float x2, float y2, float red, float green, float blue);
void DrawLineFColor(float x1, float y1, float x2, float y2, const ColorClass& color);
// One line stippled one pixel on, three off; stippling is off again afterwards.
void DrawDottedLine(int x1, int y1, int x2, int y2, float red, float green, float blue);
// A short line at depth z from (x, y) back against the direction (dx, dy): to (x - 0.09 dx, y - 0.09 dy).
void DrawDirectionTick3D(float x, float y, float z, float dx, float dy, const ColorClass& color);
// Vertical lines every step pixels across width, then horizontal lines every step across height;
// step must be at least 1.
void DrawGrid(int x, int y, int width, int height, int step, float red, float green, float blue);
// The same grid in the plane of depth z; step must be positive.
void DrawGrid3D(float x, float y, float z, float width, float height, float step, float red, float green, float blue);

// ---- Rectangles and boxes ----

// A filled rectangle.
void DrawFilledRect(int x, int y, int width, int height, float red, float green, float blue);
void DrawFilledRectColor(int x, int y, int width, int height, const ColorClass& color);
void DrawFilledRectF(float x, float y, float width, float height, float red, float green, float blue);
void DrawFilledRectFColor(float x, float y, float width, float height, const ColorClass& color);
void DrawFilledRect3D(float x, float y, float z, float width, float height, float red, float green, float blue);
void DrawFilledRect3DColor(float x, float y, float z, float width, float height, const ColorClass& color);
// One filled quad through four points in the order given.
void DrawFilledQuad3D(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                      float x4, float y4, float z4, float red, float green, float blue);
// One quad whose four corners carry their own colours (r, g, b of corner 1, then corner 2, ...).
void DrawShadedQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r1, float g1,
                    float b1, float r2, float g2, float b2, float r3, float g3, float b3, float r4, float g4, float b4);
// The four edges of a rectangle as one closed line.
void DrawRectOutline(int x, int y, int width, int height, float red, float green, float blue);
void DrawRectOutlineColor(int x, int y, int width, int height, const ColorClass& color);
void DrawRectOutlineF(float x, float y, float width, float height, float red, float green, float blue);
void DrawRectOutline3D(float x, float y, float z, float width, float height, float red, float green, float blue);
void DrawRectOutline3DColor(float x, float y, float z, float width, float height, const ColorClass& color);
// The outline of a card standing on the table: the flat rectangle (x, y, width, height) stood up
// in the plane y + height / 2 from depth z to z + height, widened on each side by marginX of the
// width and raised by marginZ of the height.
void DrawStandingOutline(float x, float y, float z, float width, float height, float marginX, float marginZ,
                         const ColorClass& color);
// A filled rectangle with an outline.
void DrawBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
             float outlineGreen, float outlineBlue);
void DrawBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline);
void DrawBoxF(float x, float y, float width, float height, float fillRed, float fillGreen, float fillBlue,
              float outlineRed, float outlineGreen, float outlineBlue);
void DrawBoxFColor(float x, float y, float width, float height, const ColorClass& fill, const ColorClass& outline);
// Fills the band between the outer and the inner rectangle and outlines both; the inside of the
// inner rectangle is left untouched.
void DrawFrameRect(int x, int y, int width, int height, int innerX, int innerY, int innerWidth, int innerHeight,
                   float fillRed, float fillGreen, float fillBlue, float outlineRed, float outlineGreen,
                   float outlineBlue);
void DrawFrameRectColor(int x, int y, int width, int height, int innerX, int innerY, int innerWidth, int innerHeight,
                        const ColorClass& fill, const ColorClass& outline);
// A filled box with light left and upper inner edges, dark right and lower ones, and an outline.
void DrawRaisedBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                   float outlineRed, float outlineGreen, float outlineBlue);
void DrawRaisedBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline);
// A menu panel: filled, outlined on three sides, bevelled inside, with a dotted lower edge.
void DrawMenuBox(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
                 float outlineGreen, float outlineBlue);
void DrawMenuBoxColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline);
// A tab whose two lower corners are cut by 4-pixel diagonals, bevelled and outlined; part 0 draws
// the whole tab, 1 its left half, 2 its right half.
void DrawTabShape(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
                  float outlineGreen, float outlineBlue, int part);
void DrawTabShapeColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline);
void DrawTabShapePartColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline,
                           int part);
// A tab whose two upper corners are cut by 4-pixel diagonals, bevelled and outlined.
void DrawUpperTabShape(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                       float outlineRed, float outlineGreen, float outlineBlue);
void DrawUpperTabShapeColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline);
// The edges of a box spanning x..x + width, y..y + height and depth z - depth/2..z + depth/2.
void DrawBoxOutline3D(float x, float y, float z, float width, float height, float depth, float red, float green,
                      float blue);
// The same box with its lower, upper, left and right faces filled in shades of the fill colour
// (the faces at the two depths stay open), then outlined.
void DrawBox3D(float x, float y, float z, float width, float height, float depth, float fillRed, float fillGreen,
               float fillBlue, float outlineRed, float outlineGreen, float outlineBlue);
void DrawBox3DColor(float x, float y, float z, float width, float height, float depth, const ColorClass& fill,
                    const ColorClass& outline);
// DrawBox3D outlined in its fill colour; unused is ignored.
void DrawBox3DOneColor(float x, float y, float z, float width, float height, float depth, float unused, float red,
                       float green, float blue);
void DrawBox3DOneColorColor(float x, float y, float z, float width, float height, float depth, float unused,
                            const ColorClass& color);

// ---- Marks and arrows ----

// A plus sign of radius r around (cx, cy), or an x when diagonal is set.
void DrawCrossMark(float cx, float cy, float r, bool diagonal, float red, float green, float blue);
// A filled four-spiked star of radius r (spikes along the axes, or to the corners when diagonal is
// set) outlined in black.
void DrawStarMark(float cx, float cy, float r, bool diagonal, float red, float green, float blue);
void DrawStarMarkColor(float cx, float cy, float r, bool diagonal, const ColorClass& color);
// A filled eight-cornered diamond with radii rx and ry around (cx, cy).
void DrawFilledDiamond(int cx, int cy, int rx, int ry, float red, float green, float blue);
// A filled, outlined triangle inside the rectangle pointing right (direction 0), left (1), down
// (2) or up (3); any other direction draws nothing.
void DrawTriangle(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue, float outlineRed,
                  float outlineGreen, float outlineBlue, int direction);
void DrawTriangleColor(int x, int y, int width, int height, const ColorClass& fill, const ColorClass& outline,
                       int direction);
// A filled, outlined tick whose long stroke rises to the upper right, slightly past the rectangle.
void DrawCheckMark(int x, int y, int width, int height, float fillRed, float fillGreen, float fillBlue,
                   float outlineRed, float outlineGreen, float outlineBlue);
// The outline of the same tick only.
void DrawCheckMarkOutline(int x, int y, int width, int height, float red, float green, float blue);
// An arrow at depth z from (x1, y1) to its tip (x2, y2): a tapering shaft and a head 0.07 long;
// filled and outlined in black, or with outlineOnly just its outline in the colour. unused is
// ignored.
void DrawArrow3D(float x1, float y1, float z, float x2, float y2, float unused, float red, float green, float blue,
                 bool outlineOnly);
void DrawFilledArrow3D(float x1, float y1, float z, float x2, float y2, float unused, float red, float green,
                       float blue);
void DrawFilledArrow3DColor(float x1, float y1, float z, float x2, float y2, float unused, const ColorClass& color);
// The green two-pixel text cursor: a stem at x from y to y + height with bars halfWidth either side.
void DrawVerticalIBeam(int x, int y, int halfWidth, int height);
// The same cursor lying down: a beam at y from x to x + width with bars halfHeight either side.
void DrawHorizontalIBeam(int x, int y, int width, int halfHeight);
// A solid GLUT sphere of the given diameter centred on (x, y, z); only the legacy program draws
// spheres, the other draws nothing.
void DrawSolidSphere(float x, float y, float z, float diameter, int slices, int stacks);

// degrees * 3.1416 / 180.
float DegreesToRadians(float degrees);

// ---- Bitmap text ----
// Font kinds 1 to 7 are GLUT's Helvetica 10, 12, 18, 8 by 13, 9 by 15, Times Roman 10 and 24; any
// other kind draws nothing. With the outline flag and the TRANSPARENCIES setting on, the text is
// first drawn four times one pixel off each diagonal in white (for a text colour whose channels
// are all below 0.01) or black.

// Readies GLUT's bitmap fonts once per process; needs the window open on an X display (GLUT opens
// a connection of its own and is given several tries). True when the fonts can be drawn.
bool InitBitmapFonts();

// text with its first character's baseline origin at (x, y).
void DrawTextAt(const char* text, int x, int y, float red, float green, float blue, int fontKind, bool outline);
// The same at a float position; the outline copies are 0.0022 off.
void DrawTextAtF(const char* text, float x, float y, float red, float green, float blue, int fontKind, bool outline);
// The same at a position in the 3-D view; the outline copies are 0.0022 off.
void DrawTextAt3D(const char* text, float x, float y, float z, float red, float green, float blue, int fontKind,
                  bool outline);
// DrawTextAt without outline.
void DrawText(const char* text, int x, int y, float red, float green, float blue, int fontKind);
void DrawTextColor(const char* text, int x, int y, const ColorClass& color, int fontKind);
// Without outline in palette colour paletteIndex (ColorClass::SetFromPalette).
void DrawTextPalette(const char* text, int x, int y, int paletteIndex, int fontKind);
void DrawTextString(const std::string& text, int x, int y, float red, float green, float blue, int fontKind,
                    bool outline);
void DrawTextFPalette(const char* text, float x, float y, int paletteIndex, int fontKind, bool outline);
void DrawTextFPalettePlain(const char* text, float x, float y, int paletteIndex, int fontKind);
void DrawText3DPalette(const char* text, float x, float y, float z, int paletteIndex, int fontKind, bool outline);
// Three texts in their own colours, one after the other on one line starting at (x, y).
void DrawTextThreeColors(int x, int y, int fontKind, const char* text1, float red1, float green1, float blue1,
                         const char* text2, float red2, float green2, float blue2, const char* text3, float red3,
                         float green3, float blue3);

// Wraps text into lines that fit width - 2 pixels in font kind 1, breaking at blanks where it can
// and at line feeds always; text becomes the lines, each ended by "\n". width becomes the widest
// line + 2 when that is smaller, height 12 per line + 2. Returns the number of lines.
int WrapTextToWidth(std::string& text, int& width, int& height);

// Draws text wrapped into a balloon of at most maxWidth pixels in the skin's LIST DEFAULT colours,
// above the mouse with a pointer down to it, or below when it would not fit under the window's
// top; kept inside the window's right edge. height is computed here (callers pass 800). Returns
// the text's length; an empty text draws nothing.
int DrawTooltip(const char* text, int mouseX, int mouseY, int maxWidth, int height);
