// Picture files made byte by byte for tests: a black PNG of any size, compressed as its maker would
// compress a picture of one colour, so that one of 16383 x 32767 pixels (1.6 GB once decoded)
// takes 1.6 MB and is made in a moment; and the smallest headers of every kind SDL_image reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace picture_files {

// Bits written from the least significant end of each byte, as deflate packs them.
class BitWriter
{
public:
    void Bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    // A Huffman code, sent from its most significant bit.
    void Code(uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    // count zero bits, quickly for long runs.
    void Zeros(uint64_t count)
    {
        while (count > 0 && mUsed != 0) {
            Bit(0);
            --count;
        }
        mBytes.append(static_cast<size_t>(count / 8), '\0');
        for (uint64_t i = 0; i < count % 8; ++i)
            Bit(0);
    }
    std::string Finish()
    {
        if (mUsed != 0)
            mBytes += static_cast<char>(mCurrent);
        mUsed = 0;
        mCurrent = 0;
        return mBytes;
    }

private:
    void Bit(uint32_t bit)
    {
        mCurrent |= static_cast<uint8_t>(bit << mUsed);
        if (++mUsed == 8) {
            mBytes += static_cast<char>(mCurrent);
            mUsed = 0;
            mCurrent = 0;
        }
    }

    std::string mBytes;
    uint8_t mCurrent = 0;
    int mUsed = 0;
};

// A zlib stream of count zero bytes in one dynamic-Huffman block whose codes hold only the
// literal 0 (2 bits), the end of the block (2 bits), the longest match (1 bit) and the distance
// 1 (1 bit): every further 258 zeros take two bits.
inline std::string ZlibZeros(uint64_t count)
{
    BitWriter out;
    out.Bits(1, 1);   // last block
    out.Bits(2, 2);   // dynamic codes
    out.Bits(29, 5);  // 286 literal and length codes
    out.Bits(0, 5);   // 1 distance code
    out.Bits(14, 4);  // 18 code-length codes
    // Their lengths in the format's order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1: symbol 18
    // (a run of zeros) 1 bit, symbols 2 and 1 2 bits; codes 18 "0", 1 "10", 2 "11".
    const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    for (int symbol : order)
        out.Bits(symbol == 18 ? 1 : (symbol == 1 || symbol == 2) ? 2 : 0, 3);
    auto zeroRun = [&](int length) {
        out.Code(0, 1);
        out.Bits(static_cast<uint32_t>(length - 11), 7);
    };
    // Literal and length lengths: 0 and 256 two bits, 285 one bit; the distance 0 one bit.
    out.Code(3, 2);  // symbol 0: 2
    zeroRun(138);
    zeroRun(117);    // symbols 1 to 255
    out.Code(3, 2);  // symbol 256: 2
    zeroRun(28);     // symbols 257 to 284
    out.Code(2, 2);  // symbol 285: 1
    out.Code(2, 2);  // distance 0: 1
    // Codes: 285 "0", literal 0 "10", end "11"; distance 0 "0".
    if (count > 0) {
        out.Code(2, 2);
        const uint64_t rest = count - 1;
        out.Zeros(rest / 258 * 2);
        for (uint64_t i = 0; i < rest % 258; ++i)
            out.Code(2, 2);
    }
    out.Code(3, 2);
    std::string stream = "\x78\x01" + out.Finish();
    // Adler-32 of zeros: the first sum stays 1, the second grows by 1 a byte.
    const uint32_t adler = (static_cast<uint32_t>(count % 65521) << 16) | 1;
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += static_cast<char>((adler >> shift) & 0xFF);
    return stream;
}

inline uint32_t Crc32(const std::string& bytes)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline std::string Be32(uint32_t value)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

inline std::string PngChunk(const std::string& type, const std::string& data)
{
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// A black 8-bit RGB PNG of width x height pixels.
inline std::string BlackPng(uint32_t width, uint32_t height)
{
    const std::string header = Be32(width) + Be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
    const uint64_t rows = uint64_t{height} * (1 + uint64_t{width} * 3);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", ZlibZeros(rows)) +
           PngChunk("IEND", "");
}

}  // namespace picture_files
