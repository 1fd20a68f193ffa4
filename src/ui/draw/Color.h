// ColorClass: a colour of three bytes (red, green, blue), read and written as bytes or as floats
// from 0 to 1, with the palette of the colour kinds.
#pragma once

#include <cstdint>
#include <string>

// Copied by value. A float x is stored as the low 8 bits of x * 255 truncated toward zero, so 1.0
// gives 255 and values outside 0 to 1 wrap (-0.03 gives 249); a byte reads as byte / 255.
class ColorClass
{
public:
    static constexpr int kNumPaletteColors = 10;

    // Red: 255, 0, 0.
    ColorClass() = default;

    void SetRed(float x) { mRed = FloatToByte(x); }
    void SetGreen(float x) { mGreen = FloatToByte(x); }
    void SetBlue(float x) { mBlue = FloatToByte(x); }
    float GetRed() const { return ByteToFloat(mRed); }
    float GetGreen() const { return ByteToFloat(mGreen); }
    float GetBlue() const { return ByteToFloat(mBlue); }
    void SetRedByte(uint8_t value) { mRed = value; }
    void SetGreenByte(uint8_t value) { mGreen = value; }
    void SetBlueByte(uint8_t value) { mBlue = value; }
    uint8_t GetRedByte() const { return mRed; }
    uint8_t GetGreenByte() const { return mGreen; }
    uint8_t GetBlueByte() const { return mBlue; }

    // The three float setters.
    void SetRGB(float red, float green, float blue);
    // Each channel set from other's float value.
    void Copy(const ColorClass& other);
    // The palette colour of kind index: 0 none and 1 black (0, 0, 0), 2 white, 3 red, 4 orange,
    // 5 yellow, 6 green, 7 blue, 8 indigo, 9 violet. Another index changes nothing.
    void SetFromPalette(int index);
    // Each channel becomes 1 minus its float value.
    void Invert();
    // A dark colour (every channel below 0.2) gets 0.08 added to each channel, any other colour
    // 0.08 taken off each; through the float setters, so small channels of a light colour wrap.
    void ShiftForContrast();
    // Reads six hexadecimal digits, two per channel, red first (a pair that is no hexadecimal
    // gives 0). Any text that is not exactly 6 characters changes nothing.
    void SetFromHexString(const char* text);
    // The colour as six upper-case hexadecimal digits, red first (255, 128, 0 gives FF8000).
    void GetHexString(std::string& out) const;

    bool operator==(const ColorClass& other) const = default;

    // byte / 255 in single precision.
    static float ByteToFloat(uint8_t value) { return static_cast<float>(value) / 255.0f; }
    // The low 8 bits of x * 255 truncated toward zero; 0 for a value that is not a number.
    static uint8_t FloatToByte(float x);

private:
    uint8_t mRed = 255;
    uint8_t mGreen = 0;
    uint8_t mBlue = 0;
};

// A colour of the three float parts 0 to 1.
ColorClass MakeColor(float red, float green, float blue);
