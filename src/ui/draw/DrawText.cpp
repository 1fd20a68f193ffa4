// The drawing library's bitmap text, the text wrapper and the tooltip balloon.
#include "ui/draw/Draw.h"

#include "core/FontKinds.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "ui/draw/Color.h"
#include "ui/draw/DrawLocal.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Skin.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdarg>
#include <cstring>

namespace {

// The outline copies' offset in the float and 3-D forms.
constexpr float kFloatOutlineOffset = 0.0022f;
// The tooltip's line height and font.
constexpr int kTooltipLineHeight = 12;
constexpr int kTooltipFont = 1;

bool gIsGlutReady = false;
std::jmp_buf gGlutFailure;

// GLUT reports a failed start (its own X connection refused) by ending the process unless given
// a handler; this one returns to InitBitmapFonts, which tries again.
[[noreturn]] void OnGlutError(const char* format, va_list arguments)
{
    std::longjmp(gGlutFailure, 1);
}

bool TryGlutInit()
{
    if (setjmp(gGlutFailure) != 0)
        return false;
    char programName[] = "tavvikard";
    char* argv[] = {programName, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    return true;
}

// The scissor box in force, or none.
struct ScissorState
{
    GLboolean isEnabled = GL_FALSE;
    GLint box[4] = {};
};

// Sets a scissor box around text of the given advance at the raster position, within any box
// already in force, and returns what was in force. The bitmaps' glyphs may reach past their
// advances and below the baseline, never by a whole line height, as the glyph capture checks.
ScissorState ScissorAroundText(const GLfloat position[4], int advance, int lineHeight)
{
    ScissorState old;
    glGetBooleanv(GL_SCISSOR_TEST, &old.isEnabled);
    glGetIntegerv(GL_SCISSOR_BOX, old.box);
    int left = static_cast<int>(std::floor(position[0])) - lineHeight;
    int bottom = static_cast<int>(std::floor(position[1])) - lineHeight;
    int right = left + advance + 2 * lineHeight;
    int top = bottom + 3 * lineHeight;
    if (old.isEnabled) {
        left = std::max(left, old.box[0]);
        bottom = std::max(bottom, old.box[1]);
        right = std::min(right, old.box[0] + old.box[2]);
        top = std::min(top, old.box[1] + old.box[3]);
    }
    glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
    glEnable(GL_SCISSOR_TEST);
    return old;
}

void RestoreScissor(const ScissorState& old)
{
    glScissor(old.box[0], old.box[1], old.box[2], old.box[3]);
    if (!old.isEnabled)
        glDisable(GL_SCISSOR_TEST);
}

// Draws the characters at the raster position set by the caller; each advances it. Mesa gathers
// bitmaps into a cache and draws it as one quad of a fixed size (512 by 32 pixels) whatever the
// text covers: the text's own scissor box keeps that quad's shading to the text's cells.
void DrawCharacters(const char* text, int fontKind)
{
    void* font = GetGlutFont(fontKind);
    if (font == nullptr || !gIsGlutReady)
        return;
    GLboolean isValid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &isValid);
    if (!isValid)
        return;
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    int advance = 0;
    for (const char* c = text; *c != '\0'; ++c)
        advance += glutBitmapWidth(font, static_cast<unsigned char>(*c));
    const ScissorState old = ScissorAroundText(position, advance, glutBitmapHeight(font));
    for (const char* c = text; *c != '\0'; ++c)
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));
    RestoreScissor(old);
}

// The viewport's pixels that DrawCharacters may paint for text at (x, y): its scissor box, less
// what lies a third of a line or more below the baseline, which GLUT's glyphs never reach (a
// drawing test checks every font).
PixelRect TextReach(const char* text, int x, int y, int fontKind)
{
    void* font = GetGlutFont(fontKind);
    if (font == nullptr || !AreBitmapFontsReady())
        return {};
    int advance = 0;
    for (const char* c = text; *c != '\0'; ++c)
        advance += glutBitmapWidth(font, static_cast<unsigned char>(*c));
    const int lineHeight = glutBitmapHeight(font);
    const int below = (lineHeight + 2) / 3;
    return {x - lineHeight, y - below, advance + 2 * lineHeight, 2 * lineHeight + below};
}

bool IsOutlineWanted(bool outline)
{
    return outline && gState->GetDisplaySettings().isTransparent;
}

// White around near-black text, black around any other.
float OutlineShade(float red, float green, float blue)
{
    return red < 0.01f && green < 0.01f && blue < 0.01f ? 1.0f : 0.0f;
}

ColorClass PaletteColor(int index)
{
    ColorClass color;
    color.SetFromPalette(index);
    return color;
}

// A tooltip colour, LIST in the DEFAULT state of the skin in force; plain white body and black lines without one.
ColorClass TooltipColor(int component)
{
    if (gSkin != nullptr)
        if (const ColorClass* color = gSkin->GetColor(kSkinList, kSkinDefault, component))
            return *color;
    return PaletteColor(component == kSkinBody ? 2 : 1);
}

}  // namespace

void* GetGlutFont(int fontKind)
{
    switch (fontKind) {
    case 1:
        return GLUT_BITMAP_HELVETICA_10;
    case 2:
        return GLUT_BITMAP_HELVETICA_12;
    case 3:
        return GLUT_BITMAP_HELVETICA_18;
    case 4:
        return GLUT_BITMAP_8_BY_13;
    case 5:
        return GLUT_BITMAP_9_BY_15;
    case 6:
        return GLUT_BITMAP_TIMES_ROMAN_10;
    case 7:
        return GLUT_BITMAP_TIMES_ROMAN_24;
    default:
        return nullptr;
    }
}

bool AreBitmapFontsReady()
{
    return gIsGlutReady;
}

bool InitBitmapFonts()
{
    if (gIsGlutReady)
        return true;
    // GLUT opens its own connection to the X display; without an X window there is none to open.
    char driver[32] = {};
    if (SDL_GetVideoSurface() == nullptr || SDL_VideoDriverName(driver, sizeof driver) == nullptr ||
        std::strcmp(driver, "x11") != 0)
        return false;
    // The X server now and then refuses a connection that comes close on another.
    glutInitErrorFunc(OnGlutError);
    for (int attempt = 0; attempt < 20 && !gIsGlutReady; ++attempt) {
        gIsGlutReady = TryGlutInit();
        if (!gIsGlutReady)
            usleep(50000);
    }
    glutInitErrorFunc(nullptr);
    return gIsGlutReady;
}

// ---- Bitmap text ----

void DrawTextAt(const char* text, int x, int y, float red, float green, float blue, int fontKind, bool outline)
{
    if (text == nullptr)
        return;
    if (IsOutlineWanted(outline)) {
        const float shade = OutlineShade(red, green, blue);
        const int offsets[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& offset : offsets)
            DrawTextAt(text, x + offset[0], y + offset[1], shade, shade, shade, fontKind, false);
    }
    if (IsDrawBatchOpen() && GatherText(text, x, y, red, green, blue, fontKind))
        return;
    const BoundedDraw bounded(TextReach(text, x, y, fontKind), true);
    DrawImmediately immediately;
    glColor3f(red, green, blue);
    glRasterPos2i(x, y);
    DrawCharacters(text, fontKind);
}

void DrawTextAtF(const char* text, float x, float y, float red, float green, float blue, int fontKind, bool outline)
{
    // A 2-D raster position is the 3-D one at depth 0.
    DrawTextAt3D(text, x, y, 0.0f, red, green, blue, fontKind, outline);
}

void DrawTextAt3D(const char* text, float x, float y, float z, float red, float green, float blue, int fontKind,
                  bool outline)
{
    if (text == nullptr)
        return;
    if (IsOutlineWanted(outline)) {
        const float shade = OutlineShade(red, green, blue);
        const float d = kFloatOutlineOffset;
        const float offsets[4][2] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
        for (const auto& offset : offsets)
            DrawTextAt3D(text, x + offset[0], y + offset[1], z, shade, shade, shade, fontKind, false);
    }
    if (IsDrawBatchOpen()) {
        glColor3f(red, green, blue);
        glRasterPos3f(x, y, z);
        if (GatherTextAtRasterPosition(text, red, green, blue, fontKind))
            return;
    }
    DrawImmediately immediately;
    glColor3f(red, green, blue);
    glRasterPos3f(x, y, z);
    DrawCharacters(text, fontKind);
}

void DrawText(const char* text, int x, int y, float red, float green, float blue, int fontKind)
{
    DrawTextAt(text, x, y, red, green, blue, fontKind, false);
}

void DrawTextColor(const char* text, int x, int y, const ColorClass& color, int fontKind)
{
    DrawTextAt(text, x, y, color.GetRed(), color.GetGreen(), color.GetBlue(), fontKind, false);
}

void DrawTextPalette(const char* text, int x, int y, int paletteIndex, int fontKind)
{
    DrawTextColor(text, x, y, PaletteColor(paletteIndex), fontKind);
}

void DrawTextString(const std::string& text, int x, int y, float red, float green, float blue, int fontKind,
                    bool outline)
{
    DrawTextAt(text.c_str(), x, y, red, green, blue, fontKind, outline);
}

void DrawTextFPalette(const char* text, float x, float y, int paletteIndex, int fontKind, bool outline)
{
    const ColorClass color = PaletteColor(paletteIndex);
    DrawTextAtF(text, x, y, color.GetRed(), color.GetGreen(), color.GetBlue(), fontKind, outline);
}

void DrawTextFPalettePlain(const char* text, float x, float y, int paletteIndex, int fontKind)
{
    DrawTextFPalette(text, x, y, paletteIndex, fontKind, false);
}

void DrawText3DPalette(const char* text, float x, float y, float z, int paletteIndex, int fontKind, bool outline)
{
    const ColorClass color = PaletteColor(paletteIndex);
    DrawTextAt3D(text, x, y, z, color.GetRed(), color.GetGreen(), color.GetBlue(), fontKind, outline);
}

void DrawTextThreeColors(int x, int y, int fontKind, const char* text1, float red1, float green1, float blue1,
                         const char* text2, float red2, float green2, float blue2, const char* text3, float red3,
                         float green3, float blue3)
{
    DrawText(text1, x, y, red1, green1, blue1, fontKind);
    x += GetTextWidthInFont(fontKind, text1 != nullptr ? text1 : "");
    DrawText(text2, x, y, red2, green2, blue2, fontKind);
    x += GetTextWidthInFont(fontKind, text2 != nullptr ? text2 : "");
    DrawText(text3, x, y, red3, green3, blue3, fontKind);
}

// ---- Wrapping and the tooltip ----

int WrapTextToWidth(std::string& text, int& width, int& height)
{
    std::string rest;
    rest.swap(text);
    TrimLeadingWhitespace(rest);
    int widest = 0;
    int lines = 0;
    while (!rest.empty()) {
        TrimLeadingWhitespace(rest);
        std::string line = rest.substr(0, static_cast<size_t>(CountCharactersThatFit(1, width - 2, rest)));
        const size_t lineFeed = line.find('\n');
        if (lineFeed != std::string::npos)
            line.resize(lineFeed);
        // Rather than split a word, end the line at its last blank.
        if (line.size() < rest.size()) {
            const char next = rest[line.size()];
            const size_t blank = line.rfind(' ');
            if (next != ' ' && next != '\n' && blank != std::string::npos)
                line.resize(blank);
        }
        rest.erase(0, line.size());
        // Nothing fits: stop rather than go round for ever.
        if (line.empty())
            break;
        widest = std::max(widest, GetTextWidth(line));
        text += line;
        text += '\n';
        ++lines;
    }
    if (widest + 2 < width)
        width = widest + 2;
    height = lines * kTooltipLineHeight + 2;
    return lines;
}

int DrawTooltip(const char* text, int mouseX, int mouseY, int maxWidth, int height)
{
    const int length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    if (length == 0)
        return 0;
    std::string lines = text;
    int width = maxWidth;
    const int lineCount = WrapTextToWidth(lines, width, height);
    height = kTooltipLineHeight * lineCount + 2;

    const int windowWidth = gState->GetScreenWidth();
    const int windowHeight = gState->GetScreenHeight();
    int left = mouseX - 10;
    if (windowWidth - 1 < left + width)
        left = windowWidth - width - 1;
    const bool above = mouseY + 25 + height <= windowHeight;
    const int bottom = above ? mouseY + 25 : mouseY - height - 25;
    const int top = bottom + height;
    const int right = left + width;
    // The box edge the pointer leaves from.
    const int edge = above ? bottom : top;

    const ColorClass body = TooltipColor(kSkinBody);
    {
        DrawShape box(GL_POLYGON, body.GetRed(), body.GetGreen(), body.GetBlue());
        box.Vertex(left, bottom);
        box.Vertex(right, bottom);
        box.Vertex(right, top);
        box.Vertex(left, top);
    }
    {
        DrawShape pointer(GL_TRIANGLES, body.GetRed(), body.GetGreen(), body.GetBlue());
        pointer.Vertex(mouseX, mouseY);
        pointer.Vertex(mouseX, edge);
        pointer.Vertex(mouseX + 10, edge);
    }
    {
        // One outline around box and pointer together.
        const ColorClass border = TooltipColor(kSkinBorder);
        DrawShape outline(GL_LINE_STRIP, border.GetRed(), border.GetGreen(), border.GetBlue());
        outline.Vertex(left, bottom);
        if (above) {
            outline.Vertex(mouseX, bottom);
            outline.Vertex(mouseX, mouseY);
            outline.Vertex(mouseX + 10, bottom);
            outline.Vertex(right, bottom);
            outline.Vertex(right, top);
        } else {
            outline.Vertex(right, bottom);
            outline.Vertex(right, top);
            outline.Vertex(mouseX + 10, top);
            outline.Vertex(mouseX, mouseY);
            outline.Vertex(mouseX, top);
        }
        outline.Vertex(left, top);
        outline.Vertex(left, bottom);
    }

    const ColorClass ink = TooltipColor(kSkinText);
    int y = bottom + height - 11;
    size_t start = 0;
    for (size_t end = lines.find('\n'); end != std::string::npos; end = lines.find('\n', start)) {
        DrawTextColor(lines.substr(start, end - start).c_str(), left + 2, y, ink, kTooltipFont);
        y -= kTooltipLineHeight;
        start = end + 1;
    }
    return length;
}
