// Tests of ColorClass: byte and float channels, the palette, the contrast shift and hex texts.
#include "ui/draw/Color.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>

namespace {

// Builds a colour from whole channel values. The casts keep the value modulo 256, so arguments are
// meant to lie in 0 to 255.
ColorClass Bytes(int red, int green, int blue)
{
    ColorClass color;
    color.SetRedByte(static_cast<uint8_t>(red));
    color.SetGreenByte(static_cast<uint8_t>(green));
    color.SetBlueByte(static_cast<uint8_t>(blue));
    return color;
}

// Returns the channels as ints, so that one comparison with a tuple of int literals covers all
// three.
std::tuple<int, int, int> BytesOf(const ColorClass& color)
{
    return {color.GetRedByte(), color.GetGreenByte(), color.GetBlueByte()};
}

TEST(ColorTest, NewColourIsRed)
{
    EXPECT_EQ(BytesOf(ColorClass()), std::make_tuple(255, 0, 0));
}

TEST(ColorTest, FloatsTruncateAndWrap)
{
    // The float is scaled by 255, cut toward zero and kept modulo 256. So 0.5 gives 127.5 and then
    // 127, -0.03 gives -7.65, then -7, then 249, and 1.5 gives 382, then 126.
    const std::pair<float, int> cases[] = {
        {1.0f, 255}, {0.999f, 254}, {0.5f, 127}, {0.0f, 0}, {-0.03f, 249}, {1.5f, 126}, {-1.0f, 1},
    };
    for (auto [x, byte] : cases) {
        ColorClass color;
        color.SetRed(x);
        EXPECT_EQ(color.GetRedByte(), byte) << x;
    }
    ColorClass color;
    color.SetGreen(1e30f);  // far outside: no overflow, still some byte
    color.SetBlue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(color.GetBlueByte(), 0);
}

TEST(ColorTest, EveryByteSurvivesTheRoundTripThroughFloat)
{
    // All 256 values are tried because the conversion to a byte truncates: a quotient that scaled
    // back to just under its whole number would come out one lower.
    for (int byte = 0; byte < 256; ++byte) {
        ColorClass color = Bytes(byte, 0, 0);
        ColorClass copy;
        copy.Copy(color);
        EXPECT_EQ(copy.GetRedByte(), byte);
        EXPECT_FLOAT_EQ(color.GetRed(), static_cast<float>(byte) / 255.0f);
    }
}

TEST(ColorTest, PaletteRows)
{
    const std::tuple<int, int, int, int> rows[] = {
        {0, 0, 0, 0},     {1, 0, 0, 0},   {2, 255, 255, 255}, {3, 255, 0, 0},  {4, 255, 127, 0},
        {5, 255, 255, 0}, {6, 0, 255, 0}, {7, 0, 0, 255},     {8, 25, 0, 204}, {9, 127, 0, 255},
    };
    for (auto [index, red, green, blue] : rows) {
        // No palette row holds 1, 2, 3, so an index that wrote nothing would show.
        ColorClass color = Bytes(1, 2, 3);
        color.SetFromPalette(index);
        EXPECT_EQ(BytesOf(color), std::make_tuple(red, green, blue)) << index;
    }
    ColorClass color = Bytes(1, 2, 3);
    // Valid indices are 0 to 9. One step outside at either end must leave the colour as it was.
    color.SetFromPalette(10);
    color.SetFromPalette(-1);
    EXPECT_EQ(BytesOf(color), std::make_tuple(1, 2, 3));
}

TEST(ColorTest, ShiftForContrastLightensDarkAndDarkensTheRest)
{
    // The results fit a shift of 20.4 byte steps, cut toward zero: 255 - 20.4 gives 234, while 10
    // - 20.4 gives -10, which wraps to 246 instead of stopping at 0. The row 12, 51, 0 shows that
    // one channel at 51 is enough to darken all three.
    const std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>> cases[] = {
        {{0, 0, 0}, {20, 20, 20}},          {{40, 40, 40}, {60, 60, 60}},     {{51, 51, 51}, {30, 30, 30}},
        {{255, 255, 255}, {234, 234, 234}}, {{255, 10, 10}, {234, 246, 246}}, {{12, 51, 0}, {248, 30, 236}},
    };
    for (auto [in, out] : cases) {
        ColorClass color = Bytes(std::get<0>(in), std::get<1>(in), std::get<2>(in));
        color.ShiftForContrast();
        EXPECT_EQ(BytesOf(color), out);
    }
}

TEST(ColorTest, InvertFlipsEachChannel)
{
    ColorClass color = Bytes(0, 255, 100);
    color.Invert();
    EXPECT_EQ(BytesOf(color), std::make_tuple(255, 0, 155));
}

TEST(ColorTest, HexStringsInAndOut)
{
    ColorClass color = Bytes(9, 9, 9);
    // A text that is not exactly six characters long changes nothing, even when its first six are
    // valid digits, as in the last one.
    for (const char* wrongLength : {"", "12345", "1234567", "666666 "}) {
        color.SetFromHexString(wrongLength);
        EXPECT_EQ(BytesOf(color), std::make_tuple(9, 9, 9)) << wrongLength;
    }
    color.SetFromHexString(nullptr);
    EXPECT_EQ(BytesOf(color), std::make_tuple(9, 9, 9));

    // Length is the only ground for refusal here: a pair that is not hexadecimal reads as 0 and
    // the other channels are still set.
    color.SetFromHexString("zz00ff");
    EXPECT_EQ(BytesOf(color), std::make_tuple(0, 0, 255));
    color.SetFromHexString("666666");
    EXPECT_EQ(BytesOf(color), std::make_tuple(102, 102, 102));
    color.SetFromHexString("aBcDeF");
    EXPECT_EQ(BytesOf(color), std::make_tuple(171, 205, 239));

    std::string hex;
    Bytes(0, 5, 255).GetHexString(hex);
    EXPECT_EQ(hex, "0005FF");
    // The same string is passed again, so the old text must be replaced and not appended to.
    Bytes(255, 128, 0).GetHexString(hex);
    EXPECT_EQ(hex, "FF8000");
}

}  // namespace
