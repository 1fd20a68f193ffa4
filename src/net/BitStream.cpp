// Bit-level writing and reading of network messages.
#include "net/BitStream.h"

#include <algorithm>

BitStream::BitStream(const unsigned char* data, size_t length)
    : data_(data, data + length), bitsUsed_(length * 8)
{
}

void BitStream::WriteBits(uint64_t value, unsigned bitCount)
{
    bitCount = std::min(bitCount, 64u);
    while (bitCount > 0) {
        const size_t byteIndex = bitsUsed_ / 8;
        const unsigned room = 8 - static_cast<unsigned>(bitsUsed_ % 8);
        if (byteIndex == data_.size())
            data_.push_back(0);
        const unsigned take = std::min(room, bitCount);
        const unsigned chunk = static_cast<unsigned>(value >> (bitCount - take)) & ((1u << take) - 1);
        data_[byteIndex] |= static_cast<unsigned char>(chunk << (room - take));
        bitCount -= take;
        bitsUsed_ += take;
    }
}

void BitStream::WriteBytes(const unsigned char* data, size_t length)
{
    if (bitsUsed_ % 8 == 0) {
        data_.insert(data_.end(), data, data + length);
        bitsUsed_ += length * 8;
        return;
    }
    data_.reserve(data_.size() + length);
    for (size_t i = 0; i < length; ++i)
        WriteBits(data[i], 8);
}

bool BitStream::ReadBits(unsigned bitCount, uint64_t* value)
{
    if (bitCount > 64 || bitCount > GetNumberOfUnreadBits())
        return false;
    uint64_t result = 0;
    while (bitCount > 0) {
        const unsigned char byte = data_[readOffset_ / 8];
        const unsigned room = 8 - static_cast<unsigned>(readOffset_ % 8);
        const unsigned take = std::min(room, bitCount);
        const unsigned chunk = (byte >> (room - take)) & ((1u << take) - 1);
        result = (result << take) | chunk;
        bitCount -= take;
        readOffset_ += take;
    }
    *value = result;
    return true;
}

bool BitStream::ReadBytes(unsigned char* out, size_t length)
{
    if (length > GetNumberOfUnreadBits() / 8)
        return false;
    if (readOffset_ % 8 == 0) {
        std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(readOffset_ / 8), length, out);
        readOffset_ += length * 8;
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
    readOffset_ += bitCount;
    return true;
}

void BitStream::Reset()
{
    data_.clear();
    bitsUsed_ = 0;
    readOffset_ = 0;
}
