// ColorClass: byte and float channels, the palette, contrast shift and the hexadecimal form.
#include "ui/draw/Color.h"

#include "core/NumberText.h"

#include <cmath>
#include <cstring>

namespace {

struct PaletteEntry
{
    float red, green, blue;
};

const PaletteEntry kPalette[ColorClass::kNumPaletteColors] = {
    {0.0f, 0.0f, 0.0f},  // none
    {0.0f, 0.0f, 0.0f},  // black
    {1.0f, 1.0f, 1.0f},  // white
    {1.0f, 0.0f, 0.0f},  // red
    {1.0f, 0.5f, 0.0f},  // orange
    {1.0f, 1.0f, 0.0f},  // yellow
    {0.0f, 1.0f, 0.0f},  // green
    {0.0f, 0.0f, 1.0f},  // blue
    {0.1f, 0.0f, 0.8f},  // indigo
    {0.5f, 0.0f, 1.0f},  // violet
};

// Two upper-case hexadecimal digits of a byte.
void AppendHexPair(std::string& out, int value)
{
    char digits[16] = {};
    IntToHexText(value, digits);
    const size_t length = std::strlen(digits);
    if (length < 2)
        out.append(2 - length, '0');
    out += digits;
}

}  // namespace

uint8_t ColorClass::FloatToByte(float x)
{
    // Truncate in single precision as the colour was always computed, then keep the low 8 bits;
    // fmod keeps values far outside 0 to 1 from overflowing the integer conversion.
    const float scaled = std::trunc(x * 255.0f);
    if (!std::isfinite(scaled))
        return 0;
    double wrapped = std::fmod(static_cast<double>(scaled), 256.0);
    if (wrapped < 0)
        wrapped += 256.0;
    return static_cast<uint8_t>(wrapped);
}

void ColorClass::SetRGB(float red, float green, float blue)
{
    SetRed(red);
    SetGreen(green);
    SetBlue(blue);
}

void ColorClass::Copy(const ColorClass& other)
{
    SetRGB(other.GetRed(), other.GetGreen(), other.GetBlue());
}

void ColorClass::SetFromPalette(int index)
{
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kNumPaletteColors))
        return;
    const PaletteEntry& entry = kPalette[index];
    SetRGB(entry.red, entry.green, entry.blue);
}

void ColorClass::Invert()
{
    SetRGB(1.0f - GetRed(), 1.0f - GetGreen(), 1.0f - GetBlue());
}

void ColorClass::ShiftForContrast()
{
    const float red = GetRed();
    const float green = GetGreen();
    const float blue = GetBlue();
    const float shift = (red < 0.2f && green < 0.2f && blue < 0.2f) ? 0.08f : -0.08f;
    SetRGB(red + shift, green + shift, blue + shift);
}

void ColorClass::SetFromHexString(const char* text)
{
    if (text == nullptr || std::strlen(text) != 6)
        return;
    mRed = static_cast<uint8_t>(HexTextToByte(text));
    mGreen = static_cast<uint8_t>(HexTextToByte(text + 2));
    mBlue = static_cast<uint8_t>(HexTextToByte(text + 4));
}

void ColorClass::GetHexString(std::string& out) const
{
    out.clear();
    AppendHexPair(out, mRed);
    AppendHexPair(out, mGreen);
    AppendHexPair(out, mBlue);
}

ColorClass MakeColor(float red, float green, float blue)
{
    ColorClass color;
    color.SetRGB(red, green, blue);
    return color;
}
