// A stream of bits for network messages: most significant bit first, integers in network byte order.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Writes append at the end; reads take bits from the read position onward. A read that asks for
// more bits than are left fails and changes neither its output nor the read position.
class BitStream
{
public:
    // An empty stream for writing.
    BitStream() = default;

    // A stream for reading that holds its own copy of length bytes at data.
    BitStream(const unsigned char* data, size_t length);

    // Appends the low bitCount bits (at most 64) of value, most significant first.
    void WriteBits(uint64_t value, unsigned bitCount);

    // Appends an integer with all its bits, most significant first (network byte order);
    // a bool takes one bit.
    template <std::integral T>
    void Write(T value);

    // Appends length bytes of 8 bits each, wherever the stream's end lies.
    void WriteBytes(const unsigned char* data, size_t length);

    // Makes room for count more bytes, so that writing them moves nothing.
    void ReserveBytes(size_t count) { mData.reserve(GetNumberOfBytesUsed() + count); }

    // Pads the stream to a byte boundary with zero bits, appends length zero bytes and returns where
    // they start, for the caller to fill before the next write.
    unsigned char* AppendBytes(size_t length);

    // Reads bitCount bits (at most 64) into the low bits of value. Returns false when fewer are left.
    bool ReadBits(unsigned bitCount, uint64_t* value);

    // Reads an integer as Write wrote it. Returns false when too few bits are left.
    template <std::integral T>
    bool Read(T& value);

    // Reads length bytes into out. Returns false, reading nothing, when too few bits are left.
    bool ReadBytes(unsigned char* out, size_t length);

    // Skips bitCount bits. Returns false, skipping nothing, when fewer are left.
    bool IgnoreBits(size_t bitCount);

    // Bits written so far.
    size_t GetNumberOfBitsUsed() const { return mBitsUsed; }

    // Bytes that hold the written bits; the last one is padded with zero bits.
    size_t GetNumberOfBytesUsed() const { return (mBitsUsed + 7) / 8; }

    // Bits between the read position and the end.
    size_t GetNumberOfUnreadBits() const { return mBitsUsed - mReadOffset; }

    // The stream's bytes (GetNumberOfBytesUsed of them).
    const unsigned char* GetData() const { return mData.data(); }

    // Empties the stream and rewinds the read position.
    void Reset();

private:
    std::vector<unsigned char> mData;
    size_t mBitsUsed = 0;
    size_t mReadOffset = 0;
};

template <std::integral T>
void BitStream::Write(T value)
{
    if constexpr (std::same_as<T, bool>)
        WriteBits(value ? 1 : 0, 1);
    else
        WriteBits(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value)), sizeof(T) * 8);
}

template <std::integral T>
bool BitStream::Read(T& value)
{
    uint64_t bits = 0;
    if constexpr (std::same_as<T, bool>) {
        if (!ReadBits(1, &bits))
            return false;
        value = bits != 0;
    } else {
        if (!ReadBits(sizeof(T) * 8, &bits))
            return false;
        value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
    return true;
}
