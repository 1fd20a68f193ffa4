// Picture headers: each kind's size read as its decoder reads it. Where this reader and the decoder
// could disagree (a size named twice, data cut short), the picture is refused: refusing a picture
// costs nothing, decoding a wrong guess may cost gigabytes.
#include "ui/PictureHeader.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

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
    uint8_t U8(size_t at) const { return static_cast<uint8_t>(mBytes[at]); }
    uint32_t Le16(size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    uint32_t Be16(size_t at) const { return (U8(at) << 8) | U8(at + 1); }
    uint32_t Le24(size_t at) const { return Le16(at) | (static_cast<uint32_t>(U8(at + 2)) << 16); }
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

// The first image descriptor's size, found as the decoder finds it: past the screen descriptor
// and its colour table, over extensions, skipping any other byte; a trailer first means no image.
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
        ++data;
        if (!SkipGifSubBlocks(b, data))
            break;
        return Sized(PictureFormat::kGif, width, height);
    }
    return Unread(PictureFormat::kGif);
}

bool IsJpegFrameMarker(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first frame header's size, walking the markers as the decoder does: bytes before a marker
// and fill bytes are skipped, restart markers have no length, a scan, an image end or a second
// image start before any frame means no picture.
PictureHeader ReadJpeg(const Bytes& b)
{
    size_t at = 2;
    while (true) {
        while (b.Has(at, 1) && b.U8(at) != 0xFF)
            ++at;
        while (b.Has(at, 1) && b.U8(at) == 0xFF)
            ++at;
        if (!b.Has(at, 1))
            break;
        const uint8_t marker = b.U8(at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || !b.Has(at, 2))
            break;
        const size_t length = b.Be16(at);
        if (length < 2)
            break;
        if (IsJpegFrameMarker(marker)) {
            if (length < 8 || !b.Has(at, 8))
                break;
            return Sized(PictureFormat::kJpeg, b.Be16(at + 5), b.Be16(at + 3));
        }
        at += length;
    }
    return Unread(PictureFormat::kJpeg);
}

// The last bitmap header before the body; the width is rounded up to 16 as the decoder rounds its
// rows.
PictureHeader ReadLbm(const Bytes& b)
{
    size_t at = 12;
    int64_t width = 0;
    int64_t height = 0;
    while (b.Has(at, 8)) {
        if (b.Starts(at, "BODY"))
            return Sized(PictureFormat::kLbm, (width + 15) & ~int64_t{15}, height);
        const uint64_t size = b.Be32(at + 4);
        if (b.Starts(at, "BMHD")) {
            if (!b.Has(at + 8, 20))
                break;
            width = b.Be16(at + 8);
            height = b.Be16(at + 10);
        }
        const uint64_t next = at + 8 + size + (size & 1);
        if (next > b.Size())
            break;
        at = static_cast<size_t>(next);
    }
    return Unread(PictureFormat::kLbm);
}

// The header chunk, which must come first.
PictureHeader ReadPng(const Bytes& b)
{
    if (!b.Has(8, 16) || b.Be32(8) != 13 || !b.Starts(12, "IHDR"))
        return Unread(PictureFormat::kPng);
    return Sized(PictureFormat::kPng, b.Be32(16), b.Be32(20));
}

// One decimal number after blanks and "#" comments, and the byte after it, which the decoder
// takes with the number; -1 when it is not there, longer than nine digits or the bytes end (the
// decoder would read any first character as a digit).
int64_t ReadPnmNumber(const Bytes& b, size_t& at)
{
    while (b.Has(at, 1)) {
        const uint8_t c = b.U8(at);
        if (c == '#') {
            while (b.Has(at, 1) && b.U8(at) != '\r' && b.U8(at) != '\n')
                ++at;
        } else if (std::isspace(c)) {
            ++at;
        } else {
            break;
        }
    }
    int64_t number = 0;
    int digits = 0;
    while (b.Has(at, 1) && std::isdigit(b.U8(at))) {
        number = number * 10 + (b.U8(at++) - '0');
        if (++digits > 9)
            return -1;
    }
    if (digits == 0 || !b.Has(at, 1))
        return -1;
    ++at;
    return number;
}

PictureHeader ReadPnm(const Bytes& b)
{
    size_t at = 2;
    const int64_t width = ReadPnmNumber(b, at);
    const int64_t height = width > 0 ? ReadPnmNumber(b, at) : -1;
    return Sized(PictureFormat::kPnm, width, height);
}

// The first directory's width and length, each one value of an integer type stored in its entry;
// a directory that names either twice is not read.
PictureHeader ReadTiff(const Bytes& b)
{
    const bool little = b.Starts(0, "II");
    auto u16 = [&](size_t at) { return little ? b.Le16(at) : b.Be16(at); };
    auto u32 = [&](size_t at) { return little ? b.Le32(at) : b.Be32(at); };
    if (!b.Has(4, 4))
        return Unread(PictureFormat::kTiff);
    const size_t directory = u32(4);
    if (!b.Has(directory, 2))
        return Unread(PictureFormat::kTiff);
    const size_t entries = u16(directory);
    if (!b.Has(directory + 2, entries * 12))
        return Unread(PictureFormat::kTiff);
    int64_t sides[2] = {0, 0};
    int found[2] = {0, 0};
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + i * 12;
        const uint32_t tag = u16(entry);
        if (tag != 256 && tag != 257)
            continue;
        const int which = tag == 256 ? 0 : 1;
        if (++found[which] > 1 || u32(entry + 4) != 1)
            return Unread(PictureFormat::kTiff);
        switch (u16(entry + 2)) {
        case 1:  // BYTE
            sides[which] = b.U8(entry + 8);
            break;
        case 3:  // SHORT
            sides[which] = u16(entry + 8);
            break;
        case 4:  // LONG
            sides[which] = u32(entry + 8);
            break;
        case 8:  // SSHORT
            sides[which] = static_cast<int16_t>(u16(entry + 8));
            break;
        case 9:  // SLONG
            sides[which] = static_cast<int32_t>(u32(entry + 8));
            break;
        default:
            return Unread(PictureFormat::kTiff);
        }
    }
    return Sized(PictureFormat::kTiff, sides[0], sides[1]);
}

// The canvas of an extended file, else the size in the lossy or lossless bitstream's header.
PictureHeader ReadWebp(const Bytes& b)
{
    // The decoder takes room for as many bytes as the first chunk's size says before it reads one.
    if (!b.Has(16, 4) || uint64_t{b.Le32(16)} + 20 > b.Size())
        return Unread(PictureFormat::kWebp);
    if (b.Starts(12, "VP8X") && b.Has(24, 6))
        return Sized(PictureFormat::kWebp, int64_t{b.Le24(24)} + 1, int64_t{b.Le24(27)} + 1);
    if (b.Starts(12, "VP8 ") && b.Has(20, 10) && (b.U8(20) & 1) == 0 && b.Starts(23, "\x9D\x01\x2A"))
        return Sized(PictureFormat::kWebp, b.Le16(26) & 0x3FFF, b.Le16(28) & 0x3FFF);
    if (b.Starts(12, "VP8L") && b.Has(20, 5) && b.U8(20) == 0x2F) {
        const uint32_t bits = b.Le32(21);
        return Sized(PictureFormat::kWebp, int64_t{bits & 0x3FFF} + 1, int64_t{(bits >> 14) & 0x3FFF} + 1);
    }
    return Unread(PictureFormat::kWebp);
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
        return ReadLbm(b);
    if (b.Has(0, 3) && b.U8(0) == 10 && b.U8(1) == 5 && b.U8(2) == 1)
        return Unread(PictureFormat::kUnsized);
    if (b.Starts(0, "\x89PNG\r\n\x1A\n"))
        return ReadPng(b);
    if (b.Has(0, 2) && b.U8(0) == 'P' && b.U8(1) >= '1' && b.U8(1) <= '6')
        return ReadPnm(b);
    if (b.Starts(0, std::string_view("II*\0", 4)) || b.Starts(0, std::string_view("MM\0*", 4)))
        return ReadTiff(b);
    if (b.Starts(0, "gimp xcf") || b.Starts(0, "P7 332") || b.Starts(0, "/* XPM */"))
        return Unread(PictureFormat::kUnsized);
    if (b.Starts(0, "RIFF") && b.Starts(8, "WEBPVP8"))
        return ReadWebp(b);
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
        {PictureFormat::kBmp, IMG_LoadBMP_RW}, {PictureFormat::kGif, IMG_LoadGIF_RW},
        {PictureFormat::kJpeg, IMG_LoadJPG_RW}, {PictureFormat::kLbm, IMG_LoadLBM_RW},
        {PictureFormat::kPng, IMG_LoadPNG_RW}, {PictureFormat::kPnm, IMG_LoadPNM_RW},
        {PictureFormat::kTga, IMG_LoadTGA_RW}, {PictureFormat::kTiff, IMG_LoadTIF_RW},
        {PictureFormat::kWebp, IMG_LoadWEBP_RW},
    };
    const Decoder* decoder = std::find_if(std::begin(kDecoders), std::end(kDecoders),
                                          [format](const Decoder& d) { return d.format == format; });
    if (decoder == std::end(kDecoders))
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr)
        return nullptr;
    SDL_Surface* surface = decoder->decode(source);
    SDL_RWclose(source);
    return surface;
}
