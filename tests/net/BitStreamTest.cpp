#include "net/BitStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const BitStream& stream)
{
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// The program message layout: marker, time, id, sub-type, three 32-bit integers, the broadcast bit,
// the 32-bit length and the text bytes with their NUL, all as one unbroken string of bits.
BitStream ProgramMessage(uint64_t time, unsigned char id, unsigned char subType, int32_t sender, int32_t addressee,
                         int32_t value, bool broadcast, const std::string& text)
{
    BitStream stream;
    stream.Write<unsigned char>(27);
    stream.Write(time);
    stream.Write(id);
    stream.Write(subType);
    stream.Write(sender);
    stream.Write(addressee);
    stream.Write(value);
    stream.Write(broadcast);
    stream.Write(static_cast<uint32_t>(text.size() + 1));
    for (char c : text)
        stream.Write(c);
    stream.Write('\0');
    return stream;
}

}  // namespace

TEST(BitStream, LaysOutAProgramMessageBitForBit)
{
    BitStream stream = ProgramMessage(0x0102030405060708ull, 190, 29, 3, -1, 0, true, "abc");

    const std::vector<unsigned char> expected = {
        27,
        1,
        2,
        3,
        4,
        5,
        6,
        7,
        8,
        190,
        29,
        0x00,
        0x00,
        0x00,
        0x03,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0x00,
        0x00,
        0x00,
        0x00,
        // flag 1, then length 4 as 32 bits: 1 0000000 | 00000000 | 00000000 | 0000010 0
        0x80,
        0x00,
        0x00,
        0x02,
        // "a" (0x61), "b", "c", NUL, each shifted one bit right behind the length's last bit
        0x30,
        0xB1,
        0x31,
        0x80,
        0x00,
    };
    EXPECT_EQ(Bytes(stream), expected);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 23 * 8 + 1 + 32 + 4 * 8u);
}

TEST(BitStream, EmptyTextStillCarriesItsNul)
{
    BitStream stream = ProgramMessage(0, 131, 0, 0, 0, 0, false, "");
    EXPECT_EQ(stream.GetNumberOfBytesUsed(), 29u);
    const std::vector<unsigned char> bytes = Bytes(stream);
    EXPECT_EQ(bytes[23], 0x00);
    EXPECT_EQ(bytes[26], 0x00);
    EXPECT_EQ(bytes[27], 0x80);  // the length's last bit (1) stands at the top of byte 27
    EXPECT_EQ(bytes[28], 0x00);
}

TEST(BitStream, ReadsBackWhatItWroteAtAnyBitOffset)
{
    BitStream stream;
    stream.Write(true);
    stream.Write(static_cast<int32_t>(-2));
    stream.Write(false);
    stream.Write(static_cast<uint64_t>(0xFEDCBA9876543210ull));
    stream.WriteBits(5, 3);
    const unsigned char text[] = {'x', 'y', 0};
    stream.WriteBytes(text, sizeof(text));
    stream.Write(static_cast<uint16_t>(0xBEEF));

    BitStream reader(stream.GetData(), stream.GetNumberOfBytesUsed());
    bool first = false, second = true;
    int32_t negative = 0;
    uint64_t wide = 0, three = 0;
    unsigned char readText[3] = {};
    uint16_t last = 0;
    ASSERT_TRUE(reader.Read(first));
    ASSERT_TRUE(reader.Read(negative));
    ASSERT_TRUE(reader.Read(second));
    ASSERT_TRUE(reader.Read(wide));
    ASSERT_TRUE(reader.ReadBits(3, &three));
    ASSERT_TRUE(reader.ReadBytes(readText, 3));
    ASSERT_TRUE(reader.Read(last));
    EXPECT_TRUE(first);
    EXPECT_EQ(negative, -2);
    EXPECT_FALSE(second);
    EXPECT_EQ(wide, 0xFEDCBA9876543210ull);
    EXPECT_EQ(three, 5u);
    EXPECT_STREQ(reinterpret_cast<const char*>(readText), "xy");
    EXPECT_EQ(last, 0xBEEF);
    // Only the zero padding of the last byte is left.
    EXPECT_LT(reader.GetNumberOfUnreadBits(), 8u);
}

TEST(BitStream, ReadsPastTheEndFailAndChangeNothing)
{
    const unsigned char bytes[] = {0xAB, 0xCD, 0xEF};
    BitStream reader(bytes, sizeof(bytes));
    ASSERT_TRUE(reader.IgnoreBits(4));

    int32_t wide = 77;
    EXPECT_FALSE(reader.Read(wide));
    EXPECT_EQ(wide, 77);
    unsigned char out[3] = {1, 2, 3};
    EXPECT_FALSE(reader.ReadBytes(out, 3));
    EXPECT_EQ(out[0], 1);
    EXPECT_FALSE(reader.IgnoreBits(21));
    uint64_t tooMany = 9;
    EXPECT_FALSE(reader.ReadBits(65, &tooMany));
    EXPECT_EQ(tooMany, 9u);
    EXPECT_EQ(reader.GetNumberOfUnreadBits(), 20u);

    // The position did not move: the next reads still see the bits after the first four.
    uint16_t middle = 0;
    ASSERT_TRUE(reader.Read(middle));
    EXPECT_EQ(middle, 0xBCDE);
    uint64_t lastFour = 0;
    ASSERT_TRUE(reader.ReadBits(4, &lastFour));
    EXPECT_EQ(lastFour, 0xFu);
    bool nothing = true;
    EXPECT_FALSE(reader.Read(nothing));
    EXPECT_TRUE(nothing);
}

TEST(BitStream, EmptyStreamReadsNothing)
{
    BitStream empty(nullptr, 0);
    unsigned char byte = 5;
    EXPECT_FALSE(empty.Read(byte));
    EXPECT_EQ(byte, 5);
    EXPECT_TRUE(empty.ReadBytes(nullptr, 0));
    EXPECT_EQ(empty.GetNumberOfBytesUsed(), 0u);
}
