// Picture files made byte by byte for tests: PNGs of one colour of any size, compressed as their
// maker would compress a picture of one colour, so that one of 16383 x 32767 pixels (1.6 GB once
// decoded) takes 1.6 MB and is made in a moment, and whose data may run on past their rows; GIFs
// of one colour that clear their code table as often as asked; a grey progressive JPEG that
// repeats a scan as often as asked, and a baseline JPEG of one colour; and TIFFs of black pixels
// in any layout of samples, strips and tiles.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

// The last five bytes of a PNG's header: bit depth, colour type, compression, filter, interlace.
inline const std::string kPngRgb8(std::string("\x08\x02\x00\x00\x00", 5));
inline const std::string kPngPalette8(std::string("\x08\x03\x00\x00\x00", 5));

// A PNG of width x height pixels of the kind given by the header's last five bytes, whose data
// inflates to zeroBytes zero bytes (each row is its filter byte and its samples); chunks come
// between the header and the data.
inline std::string ZeroPng(uint32_t width, uint32_t height, const std::string& kind, uint64_t zeroBytes,
                           const std::string& chunks = "")
{
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", Be32(width) + Be32(height) + kind) + chunks +
           PngChunk("IDAT", ZlibZeros(zeroBytes)) + PngChunk("IEND", "");
}

// A black 8-bit RGB PNG of width x height pixels, its data running on by extraBytes zeros past
// its rows.
inline std::string BlackPng(uint32_t width, uint32_t height, uint64_t extraBytes = 0)
{
    return ZeroPng(width, height, kPngRgb8, uint64_t{height} * (1 + uint64_t{width} * 3) + extraBytes);
}

// An 8-bit palette PNG of width x height pixels of the colour red, green, blue.
inline std::string FlatPng(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue)
{
    const std::string colour = {static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)};
    return ZeroPng(width, height, kPngPalette8, uint64_t{height} * (1 + width), PngChunk("PLTE", colour));
}

// ---- GIF ----

inline std::string Le16(uint32_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string Le32(uint32_t value)
{
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}

// The codes of a GIF's image data, each as wide as the decoder reads it: its table gains an entry
// with each code but the first after a clear, and its codes grow a bit when the table reaches the
// next power of two, up to 12 bits.
class GifCodeWriter
{
public:
    explicit GifCodeWriter(int minimumSize) : mMinimumSize(minimumSize), mClear(1 << minimumSize) { Reset(); }

    void Clear()
    {
        Put(mClear);
        Reset();
    }
    void Literal(int value)
    {
        Put(value);
        if (mFirst) {
            mFirst = false;
            return;
        }
        if (mNext < 4096 && ++mNext >= mLimit && mLimit < 4096) {
            mLimit *= 2;
            ++mWidth;
        }
    }
    // The minimum code size, the codes and the end code in sub-blocks of 255 bytes, and the empty
    // block.
    std::string Finish()
    {
        Put(mClear + 1);
        if (mUsed != 0)
            mBytes += static_cast<char>(mCurrent);
        std::string data(1, static_cast<char>(mMinimumSize));
        for (size_t at = 0; at < mBytes.size(); at += 255) {
            const size_t count = std::min<size_t>(255, mBytes.size() - at);
            data += static_cast<char>(count) + mBytes.substr(at, count);
        }
        return data + std::string(1, '\0');
    }

private:
    void Reset()
    {
        mWidth = mMinimumSize + 1;
        mNext = mClear + 2;
        mLimit = 2 * mClear;
        mFirst = true;
    }
    // Bits from the least significant end of each byte.
    void Put(int code)
    {
        for (int i = 0; i < mWidth; ++i) {
            mCurrent |= static_cast<uint8_t>(((code >> i) & 1) << mUsed);
            if (++mUsed == 8) {
                mBytes += static_cast<char>(mCurrent);
                mCurrent = 0;
                mUsed = 0;
            }
        }
    }

    int mMinimumSize;
    int mClear;
    int mWidth = 0;
    int mNext = 0;
    int mLimit = 0;
    bool mFirst = true;
    std::string mBytes;
    uint8_t mCurrent = 0;
    int mUsed = 0;
};

// A GIF of width x height pixels of the colour red, green, blue (its palette's first of four
// entries), each pixel a code of its own as an encoder that does not compress writes them, and a
// clear code before the first pixel and then before every pixelsPerClear pixels.
inline std::string ClearingGif(uint32_t width, uint32_t height, uint32_t pixelsPerClear, uint8_t red = 0,
                               uint8_t green = 0, uint8_t blue = 0)
{
    GifCodeWriter codes(2);
    const uint64_t pixels = uint64_t{width} * height;
    for (uint64_t i = 0; i < pixels; ++i) {
        if (i % pixelsPerClear == 0)
            codes.Clear();
        codes.Literal(0);
    }
    const std::string palette =
        std::string{static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)} + std::string(9, '\0');
    return "GIF89a" + Le16(width) + Le16(height) + std::string("\x81\x00\x00", 3) + palette + "," + Le16(0) + Le16(0) +
           Le16(width) + Le16(height) + std::string(1, '\0') + codes.Finish() + ";";
}

// ---- JPEG ----

inline std::string Be16(uint32_t value)
{
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// A marker segment: the marker, its length and its bytes.
inline std::string JpegSegment(uint8_t marker, const std::string& data)
{
    return std::string{'\xFF', static_cast<char>(marker)} + Be16(static_cast<uint32_t>(data.size() + 2)) + data;
}

// Entropy-coded bits, most significant first, with a 0 after every 0xFF byte as the format stuffs
// them; the last byte is filled with ones.
class JpegBitWriter
{
public:
    void Bits(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            mCurrent = static_cast<uint8_t>((mCurrent << 1) | ((value >> i) & 1));
            if (++mUsed == 8)
                Flush();
        }
    }
    std::string Finish()
    {
        while (mUsed != 0)
            Bits(1, 1);
        return mBytes;
    }

private:
    void Flush()
    {
        mBytes += static_cast<char>(mCurrent);
        if (mCurrent == 0xFF)
            mBytes += '\0';
        mCurrent = 0;
        mUsed = 0;
    }

    std::string mBytes;
    uint8_t mCurrent = 0;
    int mUsed = 0;
};

// A grey progressive JPEG of width x height pixels (sides multiples of 8): a first scan of the DC
// values, every block 0, then acScans scans of the first AC band, every block ending at once. Each
// of those is a few bytes, and each costs its decoder a pass over every block of the picture; the
// decoder only warns that the band comes again.
inline std::string ProgressiveGreyJpeg(uint32_t width, uint32_t height, uint32_t acScans)
{
    const uint32_t blocks = (width / 8) * (height / 8);
    std::string out = "\xFF\xD8";
    out += JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    out += JpegSegment(0xC2, "\x08" + Be16(height) + Be16(width) + std::string("\x01\x01\x11\x00", 4));
    // DC: the one code "0" for a difference of 0. AC: "0" for a run of 2^14 and 14 more bits of
    // blocks ending, "10" for a run of 1 and none.
    std::string dcCounts(16, '\0');
    dcCounts[0] = 1;
    out += JpegSegment(0xC4, std::string(1, '\x00') + dcCounts + std::string(1, '\0'));
    std::string acCounts(16, '\0');
    acCounts[0] = 1;
    acCounts[1] = 1;
    out += JpegSegment(0xC4, std::string(1, '\x10') + acCounts + std::string("\xE0\x00", 2));
    JpegBitWriter dc;
    for (uint32_t i = 0; i < blocks; ++i)
        dc.Bits(0, 1);
    out += JpegSegment(0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6)) + dc.Finish();
    JpegBitWriter ac;
    for (uint32_t left = blocks; left > 0;) {
        if (left >= 16384) {
            const uint32_t run = std::min<uint32_t>(left, 32767);
            ac.Bits(0, 1);
            ac.Bits(run - 16384, 14);
            left -= run;
        } else {
            ac.Bits(2, 2);
            --left;
        }
    }
    const std::string acScan = JpegSegment(0xDA, std::string("\x01\x01\x00\x01\x3F\x00", 6)) + ac.Finish();
    out.reserve(out.size() + acScan.size() * acScans + 2);
    for (uint32_t i = 0; i < acScans; ++i)
        out += acScan;
    return out + "\xFF\xD9";
}

// A baseline JPEG of width x height pixels (sides multiples of 8) of the colour red, green, blue:
// one interleaved scan of three full-size components, where the first block of each holds the
// colour's luma or chroma and every other block the same, with no AC coefficient anywhere.
inline std::string FlatJpeg(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue)
{
    const double luma = 0.299 * red + 0.587 * green + 0.114 * blue;
    const double levels[3] = {luma, 128 + (blue - luma) / 1.772, 128 + (red - luma) / 1.402};
    std::string out = "\xFF\xD8";
    out += JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    out += JpegSegment(0xC0, "\x08" + Be16(height) + Be16(width) +
                                 std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10));
    // DC: the twelve sizes of difference, each a 4-bit code of its own. AC: the end of the block, "0".
    std::string dcCounts(16, '\0');
    dcCounts[3] = 12;
    std::string dcSizes;
    for (char size = 0; size < 12; ++size)
        dcSizes += size;
    out += JpegSegment(0xC4, std::string(1, '\x00') + dcCounts + dcSizes);
    std::string acCounts(16, '\0');
    acCounts[0] = 1;
    out += JpegSegment(0xC4, std::string(1, '\x10') + acCounts + std::string(1, '\0'));
    out += JpegSegment(0xDA, std::string("\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 10));
    JpegBitWriter data;
    const uint32_t blocks = (width / 8) * (height / 8);
    for (uint32_t i = 0; i < blocks; ++i) {
        for (double level : levels) {
            // The first block's difference from 0 is its DC coefficient, 8 times the level's distance
            // from mid-grey; later blocks differ by nothing.
            const int difference = i == 0 ? static_cast<int>(std::lround((level - 128) * 8)) : 0;
            int size = 0;
            while ((std::abs(difference) >> size) != 0)
                ++size;
            data.Bits(static_cast<uint32_t>(size), 4);
            if (size > 0)
                data.Bits(static_cast<uint32_t>(difference > 0 ? difference : difference + (1 << size) - 1), size);
            data.Bits(0, 1);
        }
    }
    return out + data.Finish() + "\xFF\xD9";
}

// ---- TIFF ----

// How a TIFF of black pixels is laid out.
struct TiffLayout
{
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t samples = 1;       // a pixel's
    uint32_t bits = 8;          // a sample's
    uint32_t compression = 1;   // 1 none, 8 deflate; any other number is written with raw zeros
    uint32_t rowsPerStrip = 0;  // 0: the whole picture in one strip
    uint32_t tileWidth = 0;     // 0 with tileLength 0: strips
    uint32_t tileLength = 0;
    int32_t extraPieces = 0;   // pieces listed beyond (or, negative, short of) what the size asks
    bool sharedPiece = false;  // every piece at one offset, its bytes written once
    bool byteCounts = true;    // the pieces' byte counts listed
};

// A little-endian TIFF: the header, the strips or tiles from offset 8, one directory after them and
// the values that do not fit in their entries after it. piece is every piece's bytes; "" for black
// ones in the layout's compression.
inline std::string BlackTiff(const TiffLayout& layout, const std::string& piece = "")
{
    const bool tiled = layout.tileWidth != 0 || layout.tileLength != 0;
    auto across = [](uint64_t side, uint64_t part) { return part == 0 ? 0 : (side + part - 1) / part; };
    const uint64_t pieceWidth = tiled ? layout.tileWidth : layout.width;
    const uint64_t rows = layout.rowsPerStrip == 0 ? layout.height : std::min(layout.rowsPerStrip, layout.height);
    const uint64_t pieceRows = tiled ? layout.tileLength : rows;
    const uint64_t pieces = (tiled ? across(layout.width, layout.tileWidth) * across(layout.height, layout.tileLength)
                                   : across(layout.height, rows)) +
                            static_cast<uint64_t>(static_cast<int64_t>(layout.extraPieces));
    const uint64_t pieceBytes = pieceRows * ((pieceWidth * layout.samples * layout.bits + 7) / 8);
    const std::string bytes = !piece.empty()            ? piece
                              : layout.compression == 8 ? ZlibZeros(pieceBytes)
                                                        : std::string(pieceBytes, '\0');
    std::vector<uint32_t> offsets;
    std::string data;
    for (uint64_t i = 0; i < pieces; ++i) {
        offsets.push_back(static_cast<uint32_t>(8 + (layout.sharedPiece ? 0 : data.size())));
        if (!layout.sharedPiece || i == 0)
            data += bytes;
    }
    if (data.size() % 2 != 0)
        data += '\0';
    struct Entry
    {
        uint16_t tag;
        uint16_t type;  // 3 SHORT, 4 LONG
        std::vector<uint32_t> values;
    };
    std::vector<Entry> entries = {
        {256, 4, {layout.width}},
        {257, 4, {layout.height}},
        {258, 3, std::vector<uint32_t>(layout.samples, layout.bits)},
        {259, 3, {layout.compression}},
        {262, 3, {layout.samples >= 3 ? 2u : 1u}},
        {277, 3, {layout.samples}},
        {284, 3, {1}},
    };
    // Four samples are red, green, blue and alpha.
    if (layout.samples == 4)
        entries.push_back({338, 3, {2}});
    const std::vector<uint32_t> counts(offsets.size(), static_cast<uint32_t>(bytes.size()));
    if (tiled) {
        entries.push_back({322, 4, {layout.tileWidth}});
        entries.push_back({323, 4, {layout.tileLength}});
        entries.push_back({324, 4, offsets});
        if (layout.byteCounts)
            entries.push_back({325, 4, counts});
    } else {
        entries.push_back({273, 4, offsets});
        entries.push_back({278, 4, {static_cast<uint32_t>(rows)}});
        if (layout.byteCounts)
            entries.push_back({279, 4, counts});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    const uint32_t directory = static_cast<uint32_t>(8 + data.size());
    uint32_t after = directory + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    std::string table = Le16(static_cast<uint32_t>(entries.size()));
    std::string values;
    for (const Entry& entry : entries) {
        std::string bytes;
        for (uint32_t value : entry.values)
            bytes += entry.type == 3 ? Le16(value) : Le32(value);
        table += Le16(entry.tag) + Le16(entry.type) + Le32(static_cast<uint32_t>(entry.values.size()));
        if (bytes.size() <= 4) {
            table += bytes + std::string(4 - bytes.size(), '\0');
        } else {
            table += Le32(after + static_cast<uint32_t>(values.size()));
            values += bytes;
        }
    }
    table += Le32(0);
    return std::string("II*\0", 4) + Le32(directory) + data + table + values;
}

}  // namespace picture_files
