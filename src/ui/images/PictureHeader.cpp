// Picture headers: each kind's size read as its decoder reads it, and what beyond its size would
// make decoding it costly (a JPEG's scans, a TIFF's layout). Where this reader and the decoder
// could disagree (a size named twice, data cut short), the picture is refused: refusing a picture
// costs nothing, decoding a wrong guess may cost gigabytes.
#include "ui/images/PictureHeader.h"

#include <SDL/SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// ---- Bounded reads ----

class Bytes
{
public:
    explicit Bytes(std::string_view bytes) : mBytes(bytes) {}

    size_t Size() const { return mBytes.size(); }
    bool Has(size_t at, size_t count) const { return at <= mBytes.size() && count <= mBytes.size() - at; }
    bool Starts(size_t at, std::string_view text) const
    {
        return Has(at, text.size()) && mBytes.compare(at, text.size(), text) == 0;
    }
    // Where the byte value next comes at or after from; Size() when it does not.
    size_t Find(uint8_t value, size_t from) const
    {
        const size_t found = mBytes.find(static_cast<char>(value), from);
        return found == std::string_view::npos ? mBytes.size() : found;
    }
    // The count bytes from at, or as many of them as there are.
    std::string_view Range(size_t at, size_t count) const { return mBytes.substr(at, count); }
    uint8_t U8(size_t at) const { return static_cast<uint8_t>(mBytes[at]); }
    uint32_t Le16(size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    uint32_t Be16(size_t at) const { return (U8(at) << 8) | U8(at + 1); }
    uint32_t Le32(size_t at) const { return Le16(at) | (Le16(at + 2) << 16); }
    uint32_t Be32(size_t at) const { return (Be16(at) << 16) | Be16(at + 2); }

private:
    std::string_view mBytes;
};

PictureHeader Sized(PictureFormat format, int64_t width, int64_t height)
{
    PictureHeader header;
    header.format = format;
    if (width > 0 && height > 0) {
        header.width = width;
        header.height = height;
    }
    return header;
}

PictureHeader Unread(PictureFormat format)
{
    return Sized(format, 0, 0);
}

// Why a picture is refused whose header names a layout its decoder does not take, or cannot be
// read whole.
constexpr const char* kUnreadableLayout = "the layout of its picture cannot be read";

// Within the size the program decodes, so that what decoding it would cost is worth reading.
bool IsWithinCaps(const PictureHeader& header)
{
    return header.width > 0 && header.height > 0 && header.width <= kMaxPictureSide &&
           header.height <= kMaxPictureSide && header.width * header.height <= kMaxPicturePixels;
}

bool IsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// ---- One reader per kind ----

// The 18-byte header: width and height little-endian at 12 and 14.
PictureHeader ReadTga(const Bytes& b)
{
    if (!b.Has(0, 18))
        return Unread(PictureFormat::kTga);
    return Sized(PictureFormat::kTga, b.Le16(12), b.Le16(14));
}

// The info header after the 14-byte file header: the old OS/2 one (12 bytes) has 16-bit sides,
// every other one signed 32-bit sides, a negative height meaning rows from the top.
PictureHeader ReadBmp(const Bytes& b)
{
    if (!b.Has(14, 4))
        return Unread(PictureFormat::kBmp);
    if (b.Le32(14) == 12)
        return b.Has(18, 4) ? Sized(PictureFormat::kBmp, b.Le16(18), b.Le16(20)) : Unread(PictureFormat::kBmp);
    if (!b.Has(18, 8))
        return Unread(PictureFormat::kBmp);
    const int64_t width = static_cast<int32_t>(b.Le32(18));
    const int64_t height = static_cast<int32_t>(b.Le32(22));
    return Sized(PictureFormat::kBmp, width, height < 0 ? -height : height);
}

// Skips a run of data sub-blocks (each a length byte and that many bytes) up to and including the
// empty one; false when the bytes end first.
bool SkipGifSubBlocks(const Bytes& b, size_t& at)
{
    while (b.Has(at, 1)) {
        const size_t length = b.U8(at);
        if (!b.Has(at + 1, length))
            return false;
        at += 1 + length;
        if (length == 0)
            return true;
    }
    return false;
}

// Counts the clear codes in a GIF image's data (its minimum code size at at, 2 to 8, then its
// sub-blocks), reading each code as wide as the decoder reads it: its table gains an entry with
// each code but the one after a clear (or, at the start, after any clears), and its codes grow a
// bit when the table reaches the next power of two, up to 12 bits. Counts up to the end code or
// the end of the data.
int64_t CountGifClears(const Bytes& b, size_t at)
{
    const int minimum = b.U8(at);
    const int clear = 1 << minimum;
    int width = minimum + 1;
    int next = clear + 2;
    int limit = 2 * clear;
    bool atStart = true;
    bool afterClear = false;
    int64_t clears = 0;
    size_t block = at + 1;  // the next sub-block's length byte
    size_t left = 0;        // bytes left in the present sub-block
    size_t read = 0;
    uint32_t bits = 0;
    int held = 0;
    while (true) {
        while (held < width) {
            while (left == 0) {
                if (!b.Has(block, 1) || b.U8(block) == 0)
                    return clears;
                left = b.U8(block);
                read = block + 1;
                block = read + left;
            }
            if (!b.Has(read, 1))
                return clears;
            bits |= static_cast<uint32_t>(b.U8(read++)) << held;
            held += 8;
            --left;
        }
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        held -= width;
        if (atStart) {
            atStart = code == clear;
            continue;
        }
        if (afterClear) {
            afterClear = false;
            continue;
        }
        if (code == clear) {
            ++clears;
            width = minimum + 1;
            next = clear + 2;
            limit = 2 * clear;
            afterClear = true;
            continue;
        }
        if (code == clear + 1)
            return clears;
        if (next < 4096 && ++next >= limit && limit < 4096) {
            limit *= 2;
            ++width;
        }
    }
}

// Why a GIF of width x height pixels whose data clears its code table clears times would cost
// more than its size lets it; "" when it would not. The decoder empties its whole table of 4096
// codes at each clear, so that a clear before every pixel costs it a thousand times the pixel.
std::string WhyGifTooCostly(int64_t clears, int64_t width, int64_t height)
{
    const int64_t allowed = std::max(kPictureClearsAtLeast, width * height / kPicturePixelsPerClear);
    if (clears <= allowed)
        return "";
    return "its picture's data clears its code table " + std::to_string(clears) + " times, more than the " +
           std::to_string(allowed) + " a picture of its size may";
}

// The first image descriptor's size, found as the decoder finds it: past the screen descriptor
// and its colour table, over extensions, skipping any other byte; a trailer first means no image.
// What decoding the image would cost is read from its data's clear codes.
PictureHeader ReadGif(const Bytes& b)
{
    if (!b.Has(0, 13))
        return Unread(PictureFormat::kGif);
    size_t at = 13;
    if ((b.U8(10) & 0x80) != 0)
        at += 3u << ((b.U8(10) & 0x07) + 1);
    while (b.Has(at, 1)) {
        const uint8_t c = b.U8(at++);
        if (c == ';')
            break;
        if (c == '!') {
            if (!b.Has(at, 1))
                break;
            const uint8_t label = b.U8(at++);
            // The graphic control extension's first block is read whatever its length, then the rest.
            if (label == 0xF9) {
                if (!b.Has(at, 1) || !b.Has(at + 1, b.U8(at)))
                    break;
                at += 1 + b.U8(at);
            }
            if (!SkipGifSubBlocks(b, at))
                break;
            continue;
        }
        if (c != ',')
            continue;
        if (!b.Has(at, 9))
            break;
        // The decoder reads past the end of cut or odd image data for ever: the image must hold a
        // code size the format has and end its data with the empty block.
        const int64_t width = b.Le16(at + 4);
        const int64_t height = b.Le16(at + 6);
        size_t data = at + 9;
        if ((b.U8(at + 8) & 0x80) != 0)
            data += 3u << ((b.U8(at + 8) & 0x07) + 1);
        if (!b.Has(data, 1) || b.U8(data) < 2 || b.U8(data) > 8)
            break;
        const size_t codes = data++;
        if (!SkipGifSubBlocks(b, data))
            break;
        PictureHeader header = Sized(PictureFormat::kGif, width, height);
        if (IsWithinCaps(header))
            header.tooCostly = WhyGifTooCostly(CountGifClears(b, codes), width, height);
        return header;
    }
    return Unread(PictureFormat::kGif);
}

bool IsJpegFrameMarker(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsJpegRestartMarker(uint8_t marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Where the data of a scan that starts at at ends: at the next marker that is not a restart, as
// the decoder reads it (a 0xFF followed by 0 is a data byte).
size_t SkipJpegScanData(const Bytes& b, size_t at)
{
    while (true) {
        const size_t mark = b.Find(0xFF, at);
        size_t next = mark;
        while (b.Has(next, 1) && b.U8(next) == 0xFF)
            ++next;
        if (!b.Has(next, 1))
            return b.Size();
        if (b.U8(next) != 0x00 && !IsJpegRestartMarker(b.U8(next)))
            return mark;
        at = next + 1;
    }
}

// The frame header's size, walking the markers as the decoder does: bytes before a marker and
// fill bytes are skipped, restart markers have no length, a scan, an image end or a second image
// start before any frame means no picture. The walk goes on to the image end and counts the
// scans, each of which costs the decoder a pass over the whole picture. An arithmetic-coded frame
// is not decoded: its decoder makes many decisions for each byte of data, so that 28 MB of it
// at 2048 x 2048 cost seconds.
PictureHeader ReadJpeg(const Bytes& b)
{
    PictureHeader header = Unread(PictureFormat::kJpeg);
    int64_t scans = 0;
    bool arithmetic = false;
    size_t at = 2;
    while (true) {
        at = b.Find(0xFF, at);
        while (b.Has(at, 1) && b.U8(at) == 0xFF)
            ++at;
        if (!b.Has(at, 1))
            break;
        const uint8_t marker = b.U8(at++);
        if (marker == 0x00 || marker == 0x01 || IsJpegRestartMarker(marker))
            continue;
        const bool framed = header.width > 0;
        // A second image start or frame ends what the decoder reads, as the image end does.
        if (marker == 0xD8 || marker == 0xD9 || (framed && IsJpegFrameMarker(marker)) || !b.Has(at, 2))
            break;
        const size_t length = b.Be16(at);
        if (length < 2)
            break;
        if (marker == 0xDA) {
            if (!framed)
                break;
            ++scans;
            at = SkipJpegScanData(b, at + length);
            continue;
        }
        if (IsJpegFrameMarker(marker)) {
            if (length < 8 || !b.Has(at, 8))
                break;
            header = Sized(PictureFormat::kJpeg, b.Be16(at + 5), b.Be16(at + 3));
            if (header.width == 0)
                break;
            arithmetic = marker >= 0xC9;
        }
        at += length;
    }
    if (arithmetic)
        header.tooCostly = "its picture is arithmetic-coded, which is not decoded";
    else if (scans > kMaxPictureScans)
        header.tooCostly = "its picture has " + std::to_string(scans) + " scans, more than the " +
                           std::to_string(kMaxPictureScans) + " a picture may have";
    return header;
}

// What a PNG's rows inflate to, given its header: each row is its filter byte and its samples, row
// after row or, interlaced, pass after pass of its seven (a pass without pixels has no rows); -1
// when the header names a kind of picture the decoder does not take.
int64_t PngRowsBytes(int64_t width, int64_t height, int bitDepth, int colourType, int interlace)
{
    struct Kind
    {
        int colourType;
        int channels;
        int bitDepths;  // a bit for each depth the kind may have
    };
    static constexpr Kind kKinds[] = {
        {0, 1, 1 << 1 | 1 << 2 | 1 << 4 | 1 << 8 | 1 << 16},
        {2, 3, 1 << 8 | 1 << 16},
        {3, 1, 1 << 1 | 1 << 2 | 1 << 4 | 1 << 8},
        {4, 2, 1 << 8 | 1 << 16},
        {6, 4, 1 << 8 | 1 << 16},
    };
    const Kind* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [colourType](const Kind& k) { return k.colourType == colourType; });
    if (kind == std::end(kKinds) || bitDepth > 16 || (kind->bitDepths & (1 << bitDepth)) == 0 || interlace > 1)
        return -1;
    auto rows = [&](int64_t columns, int64_t count) {
        return columns == 0 ? 0 : count * (1 + (columns * kind->channels * bitDepth + 7) / 8);
    };
    if (interlace == 0)
        return rows(width, height);
    // Each pass's first column and row, and its steps across and down.
    static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    auto count = [](int64_t side, int first, int step) { return side > first ? (side - first + step - 1) / step : 0; };
    int64_t total = 0;
    for (const auto& pass : kPasses)
        total += rows(count(width, pass[0], pass[2]), count(height, pass[1], pass[3]));
    return total;
}

// Inflates a PNG's data a chunk at a time into a small buffer, counting what it makes up to one
// byte past what the picture's rows hold.
class PngDataInflater
{
public:
    explicit PngDataInflater(int64_t rowsBytes) : mRowsBytes(rowsBytes) { mGoing = inflateInit(&mStream) == Z_OK; }
    ~PngDataInflater() { inflateEnd(&mStream); }
    PngDataInflater(const PngDataInflater&) = delete;
    PngDataInflater& operator=(const PngDataInflater&) = delete;

    // Inflates the next chunk's data; false once the data has ended, failed or run on.
    bool Add(std::string_view data)
    {
        mStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        mStream.avail_in = static_cast<uInt>(data.size());
        while (mGoing) {
            unsigned char out[16384];
            const uInt room = static_cast<uInt>(std::min<int64_t>(sizeof out, mRowsBytes + 1 - mMade));
            mStream.next_out = out;
            mStream.avail_out = room;
            const int result = inflate(&mStream, Z_NO_FLUSH);
            mMade += room - mStream.avail_out;
            if (mMade > mRowsBytes || (result != Z_OK && result != Z_BUF_ERROR))
                mGoing = false;
            else if (result == Z_BUF_ERROR || (mStream.avail_in == 0 && mStream.avail_out != 0))
                break;
        }
        return mGoing;
    }
    // The data inflated to more than the rows hold.
    bool RunsOn() const { return mMade > mRowsBytes; }

private:
    z_stream mStream = {};
    int64_t mRowsBytes;
    int64_t mMade = 0;
    bool mGoing = false;
};

// Why decoding a PNG of width x height pixels would cost more than its size lets it; "" when it
// would not. Once the decoder has read the last row, it inflates whatever is left of the data
// before it returns the picture, so that a few megabytes of data running on past the rows cost it
// gigabytes of zeros: the data of the first run of IDAT chunks (the decoder reads no other) is
// inflated here up to one byte past what the rows hold. The chunks up to there must lie whole in
// the file: the decoder reads a chunk past the file's end as if it were there (see
// ReadPictureBytes), so that a chunk that claims more would have it inflate bytes that are not.
std::string WhyPngTooCostly(const Bytes& b, int64_t width, int64_t height)
{
    const int64_t rowsBytes = PngRowsBytes(width, height, b.U8(24), b.U8(25), b.U8(28));
    if (rowsBytes < 0)
        return kUnreadableLayout;
    PngDataInflater data(rowsBytes);
    bool inData = false;
    for (size_t at = 8; b.Has(at, 8); at += 8 + b.Be32(at) + 4) {
        const bool isData = b.Starts(at + 4, "IDAT");
        if ((inData && !isData) || b.Starts(at + 4, "IEND"))
            break;
        if (!b.Has(at + 8, size_t{b.Be32(at)} + 4))
            return kUnreadableLayout;
        inData = isData;
        if (isData && !data.Add(b.Range(at + 8, b.Be32(at))))
            break;
    }
    if (data.RunsOn())
        return "its picture's data runs on past its last row";
    return "";
}

// The header chunk, which must come first; what decoding the picture would cost is read from its
// data.
PictureHeader ReadPng(const Bytes& b)
{
    if (!b.Has(8, 21) || b.Be32(8) != 13 || !b.Starts(12, "IHDR"))
        return Unread(PictureFormat::kPng);
    PictureHeader header = Sized(PictureFormat::kPng, b.Be32(16), b.Be32(20));
    if (IsWithinCaps(header))
        header.tooCostly = WhyPngTooCostly(b, header.width, header.height);
    return header;
}

// The tags of a TIFF directory that its size and its decoder's work depend on.
enum TiffTag {
    kTiffWidth,
    kTiffLength,
    kTiffBits,
    kTiffCompression,
    kTiffStripOffsets,
    kTiffSamples,
    kTiffRowsPerStrip,
    kTiffStripByteCounts,
    kTiffPlanar,
    kTiffTileWidth,
    kTiffTileLength,
    kTiffTileOffsets,
    kTiffTileByteCounts,
    kTiffTagCount
};
constexpr uint32_t kTiffTagNumbers[kTiffTagCount] = {256, 257, 258, 259, 273, 277, 278, 279, 284, 322, 323, 324, 325};

// The compressions whose decoders work in proportion to the picture: none, LZW, deflate (under
// both its numbers) and PackBits.
constexpr int64_t kTiffCompressions[] = {1, 5, 8, 32946, 32773};

// A TIFF's first directory: where each tag of TiffTag has its entry.
class TiffDirectory
{
public:
    explicit TiffDirectory(const Bytes& b) : mBytes(b), mLittle(b.Starts(0, "II")) {}

    // Finds the tags' entries; false when the directory is cut short or names one of them twice.
    bool Read()
    {
        if (!mBytes.Has(4, 4))
            return false;
        const size_t directory = U32(4);
        if (!mBytes.Has(directory, 2))
            return false;
        const size_t entries = U16(directory);
        if (!mBytes.Has(directory + 2, entries * 12))
            return false;
        for (size_t i = 0; i < entries; ++i) {
            const size_t entry = directory + 2 + i * 12;
            const uint32_t* tag = std::find(std::begin(kTiffTagNumbers), std::end(kTiffTagNumbers), U16(entry));
            if (tag == std::end(kTiffTagNumbers))
                continue;
            size_t& found = mEntries[tag - std::begin(kTiffTagNumbers)];
            if (found != 0)
                return false;
            found = entry + 1;
        }
        return true;
    }

    bool Has(TiffTag tag) const { return mEntries[tag] != 0; }
    // How many values the tag has (0 when it is absent).
    int64_t Count(TiffTag tag) const { return Has(tag) ? U32(mEntries[tag] - 1 + 4) : 0; }
    // The tag's value at index, of one of the integer types the decoder reads sizes as (BYTE,
    // SHORT, LONG, SSHORT, SLONG); -1 when there is none such.
    int64_t Value(TiffTag tag, int64_t index) const
    {
        if (index < 0 || index >= Count(tag))
            return -1;
        const size_t entry = mEntries[tag] - 1;
        const uint32_t type = U16(entry + 2);
        const size_t size = type == 1 ? 1 : (type == 3 || type == 8) ? 2 : (type == 4 || type == 9) ? 4 : 0;
        if (size == 0)
            return -1;
        const uint64_t bytes = static_cast<uint64_t>(Count(tag)) * size;
        const uint64_t at = (bytes <= 4 ? entry + 8 : uint64_t{U32(entry + 8)}) + static_cast<uint64_t>(index) * size;
        if (at > mBytes.Size() || !mBytes.Has(static_cast<size_t>(at), size))
            return -1;
        const size_t where = static_cast<size_t>(at);
        switch (type) {
        case 1:
            return mBytes.U8(where);
        case 3:
            return U16(where);
        case 4:
            return U32(where);
        case 8:
            return static_cast<int16_t>(U16(where));
        default:
            return static_cast<int32_t>(U32(where));
        }
    }
    // The tag's one value: absent when the tag is, -1 when it has another count or type.
    int64_t Single(TiffTag tag, int64_t absent) const
    {
        if (!Has(tag))
            return absent;
        return Count(tag) == 1 ? Value(tag, 0) : -1;
    }

private:
    uint32_t U16(size_t at) const { return mLittle ? mBytes.Le16(at) : mBytes.Be16(at); }
    uint32_t U32(size_t at) const { return mLittle ? mBytes.Le32(at) : mBytes.Be32(at); }

    const Bytes& mBytes;
    bool mLittle;
    size_t mEntries[kTiffTagCount] = {};  // each entry's place plus 1; 0 when absent
};

// Why decoding a TIFF of width x height pixels with this directory, in a file of fileSize bytes,
// would cost more than its size lets it; "" when it would not. The decoder holds a whole strip or
// tile of samples at once and runs the compression's own decoder over each.
std::string WhyTiffTooCostly(const TiffDirectory& directory, int64_t width, int64_t height, size_t fileSize)
{
    const int64_t samples = directory.Single(kTiffSamples, 1);
    if (samples < 1)
        return kUnreadableLayout;
    if (samples > kMaxPictureSamples)
        return "its picture has " + std::to_string(samples) + " samples a pixel, more than the " +
               std::to_string(kMaxPictureSamples) + " a picture may have";
    // One value for all samples, or one for each.
    const int64_t bitValues = directory.Count(kTiffBits) == 1 ? 1 : samples;
    if (directory.Has(kTiffBits) && directory.Count(kTiffBits) < bitValues)
        return kUnreadableLayout;
    for (int64_t i = 0; i < bitValues; ++i) {
        const int64_t bits = directory.Has(kTiffBits) ? directory.Value(kTiffBits, i) : 1;
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16)
            return "its picture has " + std::to_string(bits) +
                   " bits a sample, where a picture may have 1, 2, 4, 8 or 16";
    }
    const int64_t compression = directory.Single(kTiffCompression, 1);
    if (std::find(std::begin(kTiffCompressions), std::end(kTiffCompressions), compression) ==
        std::end(kTiffCompressions))
        return "its picture's compression (" + std::to_string(compression) + ") is not one that is decoded";
    const int64_t planes = directory.Single(kTiffPlanar, 1) == 2 ? samples : 1;
    auto across = [](int64_t side, int64_t piece) { return (side + piece - 1) / piece; };
    int64_t pieces = 0;
    TiffTag offsets = kTiffStripOffsets;
    TiffTag byteCounts = kTiffStripByteCounts;
    if (directory.Has(kTiffTileWidth) || directory.Has(kTiffTileLength)) {
        const int64_t tileWidth = directory.Single(kTiffTileWidth, 0);
        const int64_t tileLength = directory.Single(kTiffTileLength, 0);
        if (tileWidth <= 0 || tileLength <= 0 || tileWidth % 16 != 0 || tileLength % 16 != 0 ||
            tileWidth * tileLength > kMaxPicturePixels)
            return "its picture's tiles of " + std::to_string(tileWidth) + " x " + std::to_string(tileLength) +
                   " pixels are not what a picture may have (sides a multiple of 16, " +
                   std::to_string(kMaxPicturePixels) + " pixels in all)";
        pieces = across(width, tileWidth) * across(height, tileLength) * planes;
        offsets = kTiffTileOffsets;
        byteCounts = kTiffTileByteCounts;
    } else {
        const int64_t rows = directory.Single(kTiffRowsPerStrip, height);
        if (rows < 1)
            return kUnreadableLayout;
        pieces = across(height, std::min(rows, height)) * planes;
    }
    if (directory.Count(offsets) != pieces)
        return "its picture's strips or tiles do not match its size";
    // The decoder reads each piece's bytes whole and runs its compression's decoder over all of
    // them, even when they make nothing (PackBits' no-ops), and pieces may share their bytes: the
    // pieces together may hold no more bytes than the file. Without their byte counts the decoder
    // guesses each piece to reach the file's end.
    if (directory.Count(byteCounts) != pieces)
        return kUnreadableLayout;
    int64_t total = 0;
    for (int64_t i = 0; i < pieces; ++i) {
        const int64_t count = directory.Value(byteCounts, i);
        if (count < 0)
            return kUnreadableLayout;
        total += count;
    }
    if (total > static_cast<int64_t>(fileSize))
        return "its picture's strips or tiles hold " + std::to_string(total) + " bytes, more than its file's " +
               std::to_string(fileSize);
    return "";
}

// The first directory's width and length, each one value of an integer type stored in its entry,
// and what decoding it would cost; a directory that names a tag read here twice is not read.
PictureHeader ReadTiff(const Bytes& b)
{
    TiffDirectory directory(b);
    if (!directory.Read())
        return Unread(PictureFormat::kTiff);
    PictureHeader header =
        Sized(PictureFormat::kTiff, directory.Single(kTiffWidth, 0), directory.Single(kTiffLength, 0));
    if (IsWithinCaps(header))
        header.tooCostly = WhyTiffTooCostly(directory, header.width, header.height, b.Size());
    return header;
}

// Reads from a picture's bytes as SDL's reader of memory does, and fills what a read wanted past
// their end with 0xFF bytes. The PNG decoder takes a short read for a whole one and goes on with
// what it read before, chunk after chunk for ever; a chunk length of 0xFFFFFFFF, which no PNG
// has, stops it at once. The other decoders see the short read itself.
int SDLCALL ReadPictureBytes(SDL_RWops* context, void* into, int size, int count)
{
    if (size <= 0 || count <= 0)
        return 0;
    const size_t wanted = static_cast<size_t>(size) * static_cast<size_t>(count);
    const size_t given = std::min(wanted, static_cast<size_t>(context->hidden.mem.stop - context->hidden.mem.here));
    std::memcpy(into, context->hidden.mem.here, given);
    std::memset(static_cast<Uint8*>(into) + given, 0xFF, wanted - given);
    context->hidden.mem.here += given;
    return static_cast<int>(given / static_cast<size_t>(size));
}

// Leaves out of a PNG the chunks its decoder does not make the picture from: the ancillary ones
// (text, colour profiles, times...) but its transparency, since the decoder inflates every
// compressed text and profile whole only to throw it away: 999 text chunks of 8 KB each inflate to
// 8 GB. Critical chunks stay in their order; from the end chunk, or a chunk that overruns the
// file, on, the bytes stay as they are. False, with picture untouched, when nothing is left out.
bool LeaveOutPngExtras(const std::string& bytes, std::string& picture)
{
    const Bytes b(bytes);
    std::vector<std::string_view> kept = {b.Range(0, 8)};
    bool leftOut = false;
    size_t at = 8;
    for (; b.Has(at, 12) && b.Be32(at) <= b.Size() - at - 12 && !b.Starts(at + 4, "IEND"); at += 12 + b.Be32(at)) {
        const bool critical = (b.U8(at + 4) & 0x20) == 0;
        if (critical || b.Starts(at + 4, "tRNS"))
            kept.push_back(b.Range(at, 12 + b.Be32(at)));
        else
            leftOut = true;
    }
    if (!leftOut)
        return false;
    kept.push_back(b.Range(at, b.Size() - at));
    picture.clear();
    for (std::string_view part : kept)
        picture += part;
    return true;
}

}  // namespace

PictureHeader ReadPictureHeader(std::string_view bytes, std::string_view extension)
{
    const Bytes b(bytes);
    if (IsNoCase(extension, "tga"))
        return ReadTga(b);
    if (b.Has(0, 6) && b.Le16(0) == 0 && (b.Le16(2) == 1 || b.Le16(2) == 2) && b.Le16(4) != 0)
        return Unread(PictureFormat::kUnsized);
    if (b.Starts(0, "BM"))
        return ReadBmp(b);
    if (b.Starts(0, "GIF87a") || b.Starts(0, "GIF89a"))
        return ReadGif(b);
    if (b.Starts(0, "\xFF\xD8"))
        return ReadJpeg(b);
    if (b.Starts(0, "FORM") && (b.Starts(8, "ILBM") || b.Starts(8, "PBM ")))
        return Unread(PictureFormat::kUnsized);
    if (b.Has(0, 3) && b.U8(0) == 10 && b.U8(1) == 5 && b.U8(2) == 1)
        return Unread(PictureFormat::kUnsized);
    if (b.Starts(0, "\x89PNG\r\n\x1A\n"))
        return ReadPng(b);
    if (b.Has(0, 2) && b.U8(0) == 'P' && b.U8(1) >= '1' && b.U8(1) <= '6')
        return Unread(PictureFormat::kUnsized);
    if (b.Starts(0, std::string_view("II*\0", 4)) || b.Starts(0, std::string_view("MM\0*", 4)))
        return ReadTiff(b);
    if (b.Starts(0, "gimp xcf") || b.Starts(0, "P7 332") || b.Starts(0, "/* XPM */"))
        return Unread(PictureFormat::kUnsized);
    if (b.Starts(0, "RIFF") && b.Starts(8, "WEBPVP8"))
        return Unread(PictureFormat::kUnsized);
    return Unread(PictureFormat::kNone);
}

std::string WhyPictureRefused(const PictureHeader& header, int maxTextureSide)
{
    if (header.format == PictureFormat::kUnsized)
        return "its kind of picture is not decoded";
    if (header.width <= 0 || header.height <= 0)
        return "the size of its picture cannot be read";
    const std::string size = std::to_string(header.width) + " x " + std::to_string(header.height);
    if (header.width > kMaxPictureSide || header.height > kMaxPictureSide ||
        header.width * header.height > kMaxPicturePixels)
        return "its picture of " + size + " pixels is larger than a picture may be (" +
               std::to_string(kMaxPictureSide) + " pixels a side, " + std::to_string(kMaxPicturePixels) + " in all)";
    if (!header.tooCostly.empty())
        return header.tooCostly;
    // Its texture's sides are rounded up to powers of two.
    auto rounded = [](int64_t side) {
        int64_t power = 1;
        while (power < side)
            power <<= 1;
        return power;
    };
    if (maxTextureSide > 0 && std::max(rounded(header.width), rounded(header.height)) > maxTextureSide)
        return "its picture of " + size + " pixels needs a larger texture than this display makes (" +
               std::to_string(maxTextureSide) + " pixels a side)";
    return "";
}

SDL_Surface* DecodePicture(const std::string& bytes, PictureFormat format)
{
    struct Decoder
    {
        PictureFormat format;
        SDL_Surface* (*decode)(SDL_RWops*);
    };
    static const Decoder kDecoders[] = {
        {PictureFormat::kBmp, IMG_LoadBMP_RW},  {PictureFormat::kGif, IMG_LoadGIF_RW},
        {PictureFormat::kJpeg, IMG_LoadJPG_RW}, {PictureFormat::kPng, IMG_LoadPNG_RW},
        {PictureFormat::kTga, IMG_LoadTGA_RW},  {PictureFormat::kTiff, IMG_LoadTIF_RW},
    };
    const Decoder* decoder = std::find_if(std::begin(kDecoders), std::end(kDecoders),
                                          [format](const Decoder& d) { return d.format == format; });
    if (decoder == std::end(kDecoders))
        return nullptr;
    std::string png;
    const std::string& picture = format == PictureFormat::kPng && LeaveOutPngExtras(bytes, png) ? png : bytes;
    SDL_RWops* source = SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size()));
    if (source == nullptr)
        return nullptr;
    source->read = ReadPictureBytes;
    SDL_Surface* surface = decoder->decode(source);
    SDL_RWclose(source);
    return surface;
}
