// Bit-level writing and reading of network messages.
#include "net/BitStream.h"

#include <algorithm>

// Whole bytes are taken over, so all length * 8 bits count as written and reading starts at bit 0.
BitStream::BitStream(const unsigned char* data, size_t length) : mData(data, data + length), mBitsUsed(length * 8) {}

void BitStream::WriteBits(uint64_t value, unsigned bitCount)
{
    bitCount = std::min(bitCount, 64u);
    while (bitCount > 0) {
        // Each pass fills what is left of one byte. Writing value 5 in 3 bits after 6 used bits
        // puts 10 into the last two bits of byte 0, then 1 into the top bit of byte 1.
        const size_t byteIndex = mBitsUsed / 8;
        const unsigned room = 8 - static_cast<unsigned>(mBitsUsed % 8);
        if (byteIndex == mData.size())
            mData.push_back(0);
        const unsigned take = std::min(room, bitCount);
        const unsigned chunk = static_cast<unsigned>(value >> (bitCount - take)) & ((1u << take) - 1);
        mData[byteIndex] |= static_cast<unsigned char>(chunk << (room - take));
        bitCount -= take;
        mBitsUsed += take;
    }
}

void BitStream::WriteBytes(const unsigned char* data, size_t length)
{
    // On a byte boundary mData holds exactly mBitsUsed / 8 bytes, so inserting at its end
    // continues the stream without a gap.
    if (mBitsUsed % 8 == 0) {
        mData.insert(mData.end(), data, data + length);
        mBitsUsed += length * 8;
        return;
    }
    mData.reserve(mData.size() + length);
    for (size_t i = 0; i < length; ++i)
        WriteBits(data[i], 8);
}

unsigned char* BitStream::AppendBytes(size_t length)
{
    const size_t start = GetNumberOfBytesUsed();
    // The returned pointer goes into the vector's storage; a later write may reallocate it and
    // leave the pointer dangling.
    mData.resize(start + length);
    mBitsUsed = (start + length) * 8;
    return mData.data() + start;
}

bool BitStream::ReadBits(unsigned bitCount, uint64_t* value)
{
    if (bitCount > 64 || bitCount > GetNumberOfUnreadBits())
        return false;
    uint64_t result = 0;
    while (bitCount > 0) {
        const unsigned char byte = mData[mReadOffset / 8];
        const unsigned room = 8 - static_cast<unsigned>(mReadOffset % 8);
        const unsigned take = std::min(room, bitCount);
        const unsigned chunk = (byte >> (room - take)) & ((1u << take) - 1);
        // Earlier bits move up to make room, so pieces 10 and 1 from two bytes join to 101, which
        // is 5.
        result = (result << take) | chunk;
        bitCount -= take;
        mReadOffset += take;
    }
    *value = result;
    return true;
}

bool BitStream::ReadBytes(unsigned char* out, size_t length)
{
    // Dividing the unread bits avoids an overflow of length * 8; 20 unread bits allow 2 bytes.
    if (length > GetNumberOfUnreadBits() / 8)
        return false;
    if (mReadOffset % 8 == 0) {
        std::copy_n(mData.begin() + static_cast<std::ptrdiff_t>(mReadOffset / 8), length, out);
        mReadOffset += length * 8;
        return true;
    }
    for (size_t i = 0; i < length; ++i) {
        uint64_t byte = 0;
        ReadBits(8, &byte);
        out[i] = static_cast<unsigned char>(byte);
    }
    return true;
}

bool BitStream::IgnoreBits(size_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    mReadOffset += bitCount;
    return true;
}

void BitStream::Reset()
{
    mData.clear();
    mBitsUsed = 0;
    mReadOffset = 0;
}
