// The colour picker: its gradients, picking with the mouse, and the fields it keeps up to date.
#include "ui/widgets/ColorWheel.h"

#include "core/NumberText.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The six hue corners, red again at the end.
constexpr float kHues[7][3] = {
    {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f},
};

// Goes with the 10 in BandHeight: two bands and this strip fill the height. At 200 they are 90, 90
// and 20; an odd height leaves one row over. Change both together.
constexpr int kGreyStripHeight = 20;

// The hue of column px of a picker width wide, taken at the column's centre as OpenGL shades it.
void HueOfColumn(int px, int width, float hue[3])
{
    // Width must be above 0. Column 150 of 600 gives 1.505: segment 1, yellow to green, 0.505 of
    // the way, so red is 0.495.
    const float at = (static_cast<float>(px) + 0.5f) / static_cast<float>(width) * 6.0f;
    // Stops at 5 because the next corner is read too, and the table ends at index 6.
    const int segment = std::clamp(static_cast<int>(at), 0, 5);
    const float f = at - static_cast<float>(segment);
    for (int c = 0; c < 3; ++c)
        hue[c] = kHues[segment][c] + (kHues[segment + 1][c] - kHues[segment][c]) * f;
}

int BandHeight(int height)
{
    // Heights up to 21 give 0, which leaves only the grey strip.
    return std::max(0, height / 2 - 10);
}

int ToByte(float x)
{
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, not 127.
    return std::clamp(static_cast<int>(x * 255.0f + 0.5f), 0, 255);
}

}  // namespace

ColorWheelClass::ColorWheelClass()
{
    SetResizeMode(2);
    SetIsSelected(false);
    SetFontKind(1);
}

ColorWheelClass::~ColorWheelClass()
{
    mPickFunction = nullptr;
}

void ColorWheelClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
    // Puts the marker in the centre without picking; the colour and the fields keep their values
    // until PickAt or SetIntegers runs.
    mMarkerX = width / 2;
    mMarkerY = height / 2;
}

void ColorWheelClass::SetFloatField(ObjectClass* field, int channel)
{
    // Channels are 0 red, 1 green and 2 blue; any other number is ignored rather than written
    // outside the array.
    if (channel >= 0 && channel < 3)
        mFloatFields[channel] = field;
}

void ColorWheelClass::SetIntegerField(ObjectClass* field, int channel)
{
    if (channel >= 0 && channel < 3)
        mIntegerFields[channel] = field;
}

void ColorWheelClass::GradientColorAt(int px, int py, int width, int height, int rgb[3])
{
    px = std::clamp(px, 0, std::max(0, width - 1));
    // Rows count upwards from the lower edge: black to hue, hue to white, then the grey strip; a
    // row above that stays black. DrawGradients uses the same layout, and the two must agree or a
    // pick returns a colour other than the one on screen.
    const int band = BandHeight(height);
    float color[3] = {0.0f, 0.0f, 0.0f};
    if (band > 0 && py < 2 * band) {
        float hue[3];
        HueOfColumn(px, width, hue);
        // Rows are shaded at their centres.
        if (py < band) {
            // At height 200 the band is 90, so row 45 has t = 45.5 / 90, about 0.506, and a full
            // red channel becomes byte 129.
            const float t = (static_cast<float>(py) + 0.5f) / static_cast<float>(band);
            for (int c = 0; c < 3; ++c)
                color[c] = hue[c] * t;
        } else {
            const float t = (static_cast<float>(py - band) + 0.5f) / static_cast<float>(band);
            for (int c = 0; c < 3; ++c)
                color[c] = hue[c] + (1.0f - hue[c]) * t;
        }
    } else if (py >= 2 * band && py < 2 * band + kGreyStripHeight) {
        // Taken at the column's centre, so a narrow picker never reaches pure black or white: 100
        // columns run from 0.005 to 0.995, bytes 1 to 254.
        const float grey = (static_cast<float>(px) + 0.5f) / static_cast<float>(std::max(1, width));
        color[0] = color[1] = color[2] = grey;
    }
    for (int c = 0; c < 3; ++c)
        rgb[c] = ToByte(color[c]);
}

void ColorWheelClass::RecomputeFromIntegers()
{
    char text[64];
    for (int c = 0; c < 3; ++c) {
        // Cuts to three decimals instead of rounding: 128 / 255 is 0.50196 and becomes 0.501,
        // while 255 gives exactly 1.
        colorFloats[c] = std::floor(static_cast<float>(colorIntegers[c]) / 255.0f * 1000.0f) / 1000.0f;
        if (mFloatFields[c] != nullptr) {
            FloatToText(colorFloats[c], text);
            // Keeps at most five characters, enough for "0.501". With shorter text this writes
            // behind its end, still inside the buffer.
            text[5] = '\0';
            mFloatFields[c]->SetText(text);
        }
        if (mIntegerFields[c] != nullptr)
            mIntegerFields[c]->SetTextInt(colorIntegers[c]);
    }
    if (mHexField != nullptr) {
        std::string hex;
        GetIntegerColor().GetHexString(hex);
        mHexField->SetText(hex);
    }
}

ColorClass ColorWheelClass::GetIntegerColor() const
{
    ColorClass color;
    // Without the clamp, 300 would wrap to 44 in a byte. The integers themselves stay unclamped,
    // so the integer field shows 300 while the hex field gets 255 for that channel.
    color.SetRedByte(static_cast<uint8_t>(std::clamp(colorIntegers[0], 0, 255)));
    color.SetGreenByte(static_cast<uint8_t>(std::clamp(colorIntegers[1], 0, 255)));
    color.SetBlueByte(static_cast<uint8_t>(std::clamp(colorIntegers[2], 0, 255)));
    return color;
}

void ColorWheelClass::SetIntegers(int red, int green, int blue)
{
    // Updates the values and fields only; calling the pick function and asking for a redraw is
    // left to the mouse handlers.
    colorIntegers[0] = red;
    colorIntegers[1] = green;
    colorIntegers[2] = blue;
    RecomputeFromIntegers();
}

void ColorWheelClass::PickAt()
{
    int rgb[3];
    // The colour is computed from the marker's position, not read back from the screen, so it does
    // not depend on anything having been drawn.
    GradientColorAt(mMarkerX, mMarkerY, GetWidth(), GetHeight(), rgb);
    SetIntegers(rgb[0], rgb[1], rgb[2]);
}

// ---- Input ----

bool ColorWheelClass::IsHit(int x, int y) const
{
    const ObjectClass* parent = GetParent();
    const bool inParent = parent == nullptr || GetX() < parent->GetWidth();
    return inParent && !IsWidgetListOpen() && IsPointOver(x, y);
}

bool ColorWheelClass::MoveMarkerTo(int x, int y)
{
    // Makes the position relative to the picker and holds it on the last column. The inner maximum
    // matters at width 0, since std::clamp needs an upper bound no lower than the lower one.
    const int markerX = std::clamp(x - GetScreenX(), 0, std::max(0, GetWidth() - 1));
    const int markerY = std::clamp(y - GetScreenY(), 0, std::max(0, GetHeight() - 1));
    const bool moved = markerX != mMarkerX || markerY != mMarkerY;
    mMarkerX = markerX;
    mMarkerY = markerY;
    return moved;
}

void ColorWheelClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!IsVisible() || !GetIsEnabled()) {
        // Hiding or disabling the picker ends the drag at the next button event, so it does not
        // resume later.
        mIsDragging = false;
        return;
    }
    const bool over = IsHit(x, y);
    UpdateWidgetMouseOver(*this, over);
    // The else branch also ends a drag on a release, on a press outside and on a press another
    // widget took.
    if (over && event.type == SDL_MOUSEBUTTONDOWN && TakeWidgetPress()) {
        mIsDragging = true;
        MoveMarkerTo(x, y);
        PickAt();
        // Runs after PickAt, so the function can already read the new colour.
        if (mPickFunction != nullptr)
            mPickFunction();
        SetNeedsRedraw();
    } else {
        mIsDragging = false;
    }
}

void ColorWheelClass::OnMouseDrag(int x, int y)
{
    // An open list only suspends a drag; the dragging flag stays set.
    if (!IsVisible() || !GetIsEnabled() || IsWidgetListOpen())
        return;
    // A drag that leaves the picker keeps picking along its edge rather than off it.
    if (mIsDragging && MoveMarkerTo(x, y)) {
        PickAt();
        if (mPickFunction != nullptr)
            mPickFunction();
        SetNeedsRedraw();
    }
    UpdateWidgetMouseOver(*this, IsHit(x, y));
}

void ColorWheelClass::OnMouseMotion(int x, int y)
{
    if (!IsVisible() || !GetIsEnabled() || IsWidgetListOpen())
        return;
    if (IsHit(x, y) != GetIsMouseOver())
        SetNeedsRedraw();
}

// ---- Drawing ----

void ColorWheelClass::DrawGradients(int x, int y, int width, int height) const
{
    const int band = BandHeight(height);
    const float left = static_cast<float>(x);
    const float bottom = static_cast<float>(y);
    const float middle = bottom + static_cast<float>(band);
    const float top = bottom + static_cast<float>(2 * band);
    // One column at a time, so that each column is shaded straight up and its pixels are the
    // colours GradientColorAt gives.
    for (int px = 0; px < width && band > 0; ++px) {
        float hue[3];
        HueOfColumn(px, width, hue);
        const float x0 = left + static_cast<float>(px);
        const float x1 = x0 + 1.0f;
        // Corners run lower left, lower right, upper right, upper left, and the four colours
        // follow in that order: black twice, then the hue twice.
        DrawShadedQuad(x0, bottom, x1, bottom, x1, middle, x0, middle, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, hue[0],
                       hue[1], hue[2], hue[0], hue[1], hue[2]);
        DrawShadedQuad(x0, middle, x1, middle, x1, top, x0, top, hue[0], hue[1], hue[2], hue[0], hue[1], hue[2], 1.0f,
                       1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Without this limit a picker less than 20 high would draw its strip past the top: at height
    // 12 the strip is cut to 12.
    const float greyTop = std::min(top + static_cast<float>(kGreyStripHeight), bottom + static_cast<float>(height));
    const float right = left + static_cast<float>(width);
    DrawShadedQuad(left, top, right, top, right, greyTop, left, greyTop, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                   1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
}

void ColorWheelClass::DrawMarker(int x, int y) const
{
    // The marker is kept relative to the picker, so it follows when the picker moves.
    const int mx = x + mMarkerX;
    const int my = y + mMarkerY;
    DrawRectOutline(mx - 3, my - 3, 6, 6, 1.0f, 1.0f, 1.0f);
    DrawLine(mx - 3, my, mx - 6, my, 0.0f, 0.0f, 0.0f);
    DrawLine(mx + 3, my, mx + 6, my, 0.0f, 0.0f, 0.0f);
    DrawLine(mx, my - 3, mx, my - 9, 0.0f, 0.0f, 0.0f);
    DrawLine(mx, my + 3, mx, my + 9, 0.0f, 0.0f, 0.0f);
}

void ColorWheelClass::Draw()
{
    const int width = GetWidth();
    const int height = GetHeight();
    if (!IsVisible() || width <= 0 || height <= 0)
        return;
    const int x = GetX();
    const int y = GetY();
    // Drawn first as a one-pixel black frame. It also blackens the row an odd height leaves above
    // the strip, matching GradientColorAt.
    DrawFilledRect(x - 1, y - 1, width + 2, height + 2, 0.0f, 0.0f, 0.0f);
    DrawGradients(x, y, width, height);
    // The swatch lies outside the picker's width, level with its top, so the parent needs room for
    // it on the right.
    DrawBox(x + width + kSwatchGap, y + height - kSwatchSize, kSwatchSize, kSwatchSize, colorFloats[0],
            colorFloats[1], colorFloats[2], 0.0f, 0.0f, 0.0f);
    DrawMarker(x, y);
}
