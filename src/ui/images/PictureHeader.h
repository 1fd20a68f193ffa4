// Picture headers: the kind and pixel size of a picture file, and what else its decoding would
// cost, read from its bytes the way the decoder of its kind reads them, so that a picture too large
// or too costly for the program is refused before anything is decoded; and the decoding of a
// picture whose header passed, by its kind's decoder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

// The kinds of picture the program decodes, told apart by their first bytes in the order SDL_image
// tries them. kUnsized: a kind that is not decoded, since its decoded size no header tells (icons
// and cursors, which pick one of several pictures; GIMP files, made of layers of any size; xv
// thumbnails), its decoder does not survive a malformed file (XPM, PCX), or no picture of the
// program is named as that kind (ILBM, PNM, WebP), so that none of them reaches a decoder.
enum class PictureFormat {
    kNone,
    kUnsized,
    kBmp,
    kGif,
    kJpeg,
    kPng,
    kTga,
    kTiff,
};

// What a picture's header says. width and height are 0 when the header cannot be read whole.
struct PictureHeader
{
    PictureFormat format = PictureFormat::kNone;
    int64_t width = 0;
    int64_t height = 0;
    // Why decoding the picture would cost more than its size lets it (a PNG's data running on past
    // its rows, a GIF's clear codes, a JPEG's scans or arithmetic coding, a TIFF's samples, bits,
    // compression, strips or tiles), for the log line; "" when it would not.
    std::string tooCostly;
};

// The largest picture the program decodes: 4096 pixels a side and 2048 x 2048 pixels in all. That
// holds a playmat across a large screen and a card scanned at print size; its texture, whose sides
// are rounded up to powers of two, then takes at most 32 MB.
inline constexpr int64_t kMaxPictureSide = 4096;
inline constexpr int64_t kMaxPicturePixels = 2048 * 2048;
// The most scans a JPEG may have: its decoder walks the whole picture once a scan, and encoders
// write about ten.
inline constexpr int64_t kMaxPictureScans = 100;
// The most clear codes a GIF's data may have: one for every 32 of its pixels, and 4096 in any
// picture. Its decoder empties its whole table of codes at each, which costs it as much as
// about a thousand pixels; encoders clear once the table is full, or, when they do not compress,
// every few hundred pixels.
inline constexpr int64_t kPicturePixelsPerClear = 32;
inline constexpr int64_t kPictureClearsAtLeast = 4096;
// The most samples a TIFF pixel may have (CMYK, or RGB with alpha), each of at most 16 bits: the
// decoder holds a strip or tile of them at once.
inline constexpr int64_t kMaxPictureSamples = 4;

// Reads the kind and size of the picture in bytes. extension is the file name's (without the
// dot): a TGA file carries no signature and is known by it alone, as SDL_image knows it.
PictureHeader ReadPictureHeader(std::string_view bytes, std::string_view extension);

// Why a picture with this header is not decoded, for a log line ("its kind of picture is not
// decoded", "the size of its picture cannot be read", "its picture of W x H pixels is larger than
// ...", the header's tooCostly); "" when it may be. maxTextureSide is the OpenGL implementation's
// largest texture side, 0 when unknown.
std::string WhyPictureRefused(const PictureHeader& header, int maxTextureSide);

// Decodes bytes as a picture of format with that kind's own decoder, so that what is decoded is
// the kind whose header was read (a PNG without the chunks that do not make its picture); null
// when it does not decode (and for kNone and kUnsized). The caller frees the surface.
SDL_Surface* DecodePicture(const std::string& bytes, PictureFormat format);
