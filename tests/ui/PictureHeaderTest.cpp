// Picture headers: the size of every kind of picture read from its first bytes as its decoder
// reads it (and the same size SDL_image decodes, for whole files), the cap on what is decoded,
// and an image whose picture is too large refused with one line before anything is decoded.
#include "ui/images/PictureHeader.h"

#include "core/Files.h"
#include "ui/images/Image.h"

#include "support/CapturedLogLines.h"
#include "support/PictureFiles.h"
#include "support/Process.h"
#include "support/TestFolder.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using picture_files::Be16;
using picture_files::BlackPng;
using picture_files::BlackTiff;
using picture_files::ClearingGif;
using picture_files::FlatJpeg;
using picture_files::JpegSegment;
using picture_files::kPngPalette8;
using picture_files::Le16;
using picture_files::Le32;
using picture_files::PngChunk;
using picture_files::ProgressiveGreyJpeg;
using picture_files::TiffLayout;
using picture_files::ZeroPng;
using picture_files::ZlibZeros;
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// An 18-byte TGA header of an uncompressed 24-bit picture, and its black pixels.
std::string Tga(unsigned width, unsigned height, bool withPixels)
{
    std::string bytes = Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + Le16(width) + Le16(height) + Bytes({24, 0});
    if (withPixels)
        bytes.append(static_cast<size_t>(width) * height * 3, '\0');
    return bytes;
}

// A 24-bit BMP header (40-byte info header) with these signed sides.
std::string Bmp(int32_t width, int32_t height)
{
    return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32(static_cast<uint32_t>(width)) +
           Le32(static_cast<uint32_t>(height)) + Le16(1) + Le16(24) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) +
           Le32(0);
}

// A GIF whose screen is 100 x 100 and whose first image, after two extensions, is width x height
// (its data a single white pixel's).
std::string Gif(unsigned width, unsigned height)
{
    return std::string("GIF89a") + Le16(100) + Le16(100) + Bytes({0x80, 0, 0}) + std::string(6, '\xFF') +
           Bytes({'!', 0xF9, 4, 0, 0, 0, 0, 0}) + Bytes({'!', 0xFE, 3, 'h', 'i', '!', 0}) + "," + Le16(0) + Le16(0) +
           Le16(width) + Le16(height) + Bytes({0, 2, 2, 0x44, 0x01, 0, ';'});
}

// A JPEG start whose frame header (after an application segment, stray bytes and fill bytes) is
// a progressive one of width x height.
std::string Jpeg(unsigned width, unsigned height)
{
    return Bytes({0xFF, 0xD8, 0xFF, 0xE0}) + Be16(6) + "JFIF" + "junk" + Bytes({0xFF, 0xFF, 0xC2}) + Be16(11) +
           Bytes({8}) + Be16(height) + Be16(width) + Bytes({1, 1, 0x11, 0});
}

// A TIFF start whose first directory gives the width as a SHORT and the length as a LONG.
std::string Tiff(bool little, unsigned width, uint32_t length, bool widthTwice = false)
{
    auto u16 = [&](unsigned v) { return little ? Le16(v) : Be16(v); };
    auto u32 = [&](uint32_t v) { return little ? Le32(v) : Be16(v >> 16) + Be16(v & 0xFFFF); };
    auto entry = [&](unsigned tag, unsigned type, uint32_t value) {
        const std::string inline_value = type == 3 ? u16(value) + u16(0) : u32(value);
        return u16(tag) + u16(type) + u32(1) + inline_value;
    };
    std::string bytes = std::string(little ? "II" : "MM") + u16(42) + u32(8) + u16(widthTwice ? 3 : 2) +
                        entry(256, 3, width) + entry(257, 4, length);
    if (widthTwice)
        bytes += entry(256, 3, 1);
    return bytes + u32(0);
}

struct HeaderCase
{
    const char* what;
    std::string bytes;
    const char* extension;
    PictureFormat format;
    int64_t width;
    int64_t height;
};

TEST(PictureHeaderTest, EachKindsSizeIsReadAsItsDecoderReadsIt)
{
    const std::string pcx = Bytes({10, 5, 1, 8}) + Le16(static_cast<unsigned>(-10)) + Le16(5) + Le16(89) + Le16(54);
    const HeaderCase cases[] = {
        {"PNG", BlackPng(16383, 32767), "png", PictureFormat::kPng, 16383, 32767},
        {"PNG without its header chunk first", BlackPng(3, 2).replace(12, 4, "IHDX"), "png", PictureFormat::kPng, 0, 0},
        {"PNG cut short", BlackPng(3, 2).substr(0, 20), "png", PictureFormat::kPng, 0, 0},
        {"BMP with rows from the top", Bmp(100, -60), "bmp", PictureFormat::kBmp, 100, 60},
        {"OS/2 BMP", "BM" + std::string(12, '\0') + Le32(12) + Le16(7) + Le16(5), "bmp", PictureFormat::kBmp, 7, 5},
        {"BMP of negative width", Bmp(-5, 5), "bmp", PictureFormat::kBmp, 0, 0},
        {"GIF: the image, not the screen", Gif(9, 4), "gif", PictureFormat::kGif, 9, 4},
        {"GIF whose extension runs off the end", Gif(9, 4).substr(0, 27), "gif", PictureFormat::kGif, 0, 0},
        // Its decoder reads for ever past the end of cut image data, or of a code size out of range.
        {"GIF whose image data is cut", Gif(9, 4).substr(0, Gif(9, 4).size() - 3), "gif", PictureFormat::kGif, 0, 0},
        {"GIF with a code size of 12", Gif(9, 4).replace(Gif(9, 4).size() - 6, 1, "\x0C"), "gif", PictureFormat::kGif,
         0, 0},
        {"GIF with no image", std::string("GIF87a") + std::string(7, '\0') + ";", "gif", PictureFormat::kGif, 0, 0},
        {"JPEG under a PNG name", Jpeg(16383, 32767), "png", PictureFormat::kJpeg, 16383, 32767},
        {"JPEG scan before any frame", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 8}), "jpg", PictureFormat::kJpeg, 0, 0},
        {"TGA known by its name", Tga(640, 480, false), "TGA", PictureFormat::kTga, 640, 480},
        {"TGA under another name", Tga(640, 480, false), "jpg", PictureFormat::kNone, 0, 0},
        {"PCX, whose decoder takes room for a negative line length", pcx, "pcx", PictureFormat::kUnsized, 0, 0},
        // No picture of the program is named as a PNM, an ILBM or a WebP.
        {"PNM", "P6\n640 480\n255\n", "ppm", PictureFormat::kUnsized, 0, 0},
        {"TIFF, little-endian", Tiff(true, 300, 200), "tif", PictureFormat::kTiff, 300, 200},
        {"TIFF, big-endian", Tiff(false, 300, 70000), "tif", PictureFormat::kTiff, 300, 70000},
        {"TIFF naming its width twice", Tiff(true, 300, 200, true), "tif", PictureFormat::kTiff, 0, 0},
        {"XPM, whose decoder crashes on a row shorter than the width",
         "/* XPM */\nstatic char *x[] = {\n\"3 2 1 1\",\n\"a c #000000\",\n\"aa\"5\n\"aa\"};\n", "xpm",
         PictureFormat::kUnsized, 0, 0},
        {"ILBM", "FORM" + std::string(4, '\0') + "ILBM", "lbm", PictureFormat::kUnsized, 0, 0},
        {"WebP", "RIFF" + Le32(0) + "WEBPVP8L", "webp", PictureFormat::kUnsized, 0, 0},
        {"icon", Bytes({0, 0, 1, 0, 1, 0}), "ico", PictureFormat::kUnsized, 0, 0},
        {"GIMP file", "gimp xcf file", "xcf", PictureFormat::kUnsized, 0, 0},
        {"text", "not a picture", "jpg", PictureFormat::kNone, 0, 0},
        {"nothing", "", "png", PictureFormat::kNone, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureHeader header = ReadPictureHeader(c.bytes, c.extension);
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

// Whole files of the kinds a test can write byte by byte: the header's size is the decoded size.
TEST(PictureHeaderTest, TheHeadersSizeIsTheDecodedSize)
{
    SDL_Surface* bmpSurface = SDL_CreateRGBSurface(SDL_SWSURFACE, 13, 7, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    ASSERT_NE(bmpSurface, nullptr);
    TestFolder folder;
    const std::string bmpPath = folder.Path() + "/p.bmp";
    ASSERT_EQ(SDL_SaveBMP(bmpSurface, bmpPath.c_str()), 0);
    SDL_FreeSurface(bmpSurface);

    const std::vector<std::pair<std::string, std::string>> files = {
        {BlackPng(21, 5), "png"},
        {folder.ReadFile("p.bmp"), "bmp"},
        {Tga(6, 9, true), "tga"},
        {Gif(1, 1), "gif"},
        {BlackTiff({.width = 5, .height = 3, .samples = 3, .rowsPerStrip = 1}), "tif"},
        {BlackTiff({.width = 40, .height = 20, .compression = 8, .tileWidth = 16, .tileLength = 32}), "tif"},
        {ProgressiveGreyJpeg(64, 32, 99), "jpg"},
        {FlatJpeg(64, 32, 240, 140, 20), "jpg"},
        {ClearingGif(40, 30, 32), "gif"},
        // Interlaced: seven passes of 4, 0, 0, 4, 0, 4 and 10 bytes.
        {ZeroPng(3, 2, std::string("\x08\x02\x00\x00\x01", 5), 22), "png"},
        {ReadTextFile(FixturePath("plugins/Quillmoor/images/cardback.jpg")), "jpg"},
        {ReadTextFile(FixturePath("plugins/Quillmoor/images/arrow.png")), "png"},
    };
    for (const auto& [bytes, extension] : files) {
        SCOPED_TRACE(extension);
        const PictureHeader header = ReadPictureHeader(bytes, extension);
        EXPECT_EQ(WhyPictureRefused(header, 0), "");
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* decoded = IMG_LoadTyped_RW(source, 1, const_cast<char*>(extension.c_str()));
        ASSERT_NE(decoded, nullptr) << IMG_GetError();
        EXPECT_EQ(header.width, decoded->w);
        EXPECT_EQ(header.height, decoded->h);
        SDL_FreeSurface(decoded);
    }
}

TEST(PictureHeaderTest, PicturesPastTheCapAreRefused)
{
    struct Case
    {
        int64_t width;
        int64_t height;
        int maxTextureSide;
        std::string why;
    };
    const std::string tooLarge = " pixels is larger than a picture may be (4096 pixels a side, 4194304 in all)";
    const Case cases[] = {
        {1920, 1080, 0, ""},
        {4096, 1024, 0, ""},
        {2048, 2048, 16384, ""},
        {4097, 1, 0, "its picture of 4097 x 1" + tooLarge},
        {2048, 2049, 0, "its picture of 2048 x 2049" + tooLarge},
        {16383, 32767, 0, "its picture of 16383 x 32767" + tooLarge},
        {4294967295, 4294967295, 0, "its picture of 4294967295 x 4294967295" + tooLarge},
        {3000, 10, 2048,
         "its picture of 3000 x 10 pixels needs a larger texture than this display makes (2048 pixels a side)"},
        {0, 10, 0, "the size of its picture cannot be read"},
    };
    for (const Case& c : cases) {
        PictureHeader header;
        header.format = PictureFormat::kPng;
        header.width = c.width;
        header.height = c.height;
        EXPECT_EQ(WhyPictureRefused(header, c.maxTextureSide), c.why) << c.width << " x " << c.height;
    }
}

// A picture within the size cap whose decoding would still cost seconds or gigabytes is refused
// before decoding: a PNG's data is inflated up to its rows (row by row, or pass by pass when
// interlaced, over every data chunk), a GIF's clear codes are counted, a JPEG's scans are counted
// (scan markers inside other segments are not scans) and its coding read, and a TIFF's samples,
// bits, compression, strips and tiles are checked.
TEST(PictureHeaderTest, PicturesCostlyToDecodeAreRefused)
{
    const std::string runsOn = "its picture's data runs on past its last row";
    const std::string unreadable = "the layout of its picture cannot be read";
    // The signature and header of a 3 x 2 RGB picture.
    const std::string pngStart =
        std::string("\x89PNG\r\n\x1A\n", 8) +
        PngChunk("IHDR", picture_files::Be32(3) + picture_files::Be32(2) + std::string("\x08\x02\x00\x00\x00", 5));
    // Its rows' data in two chunks, running on in the second.
    const std::string zeros = ZlibZeros(2 * (1 + 3 * 3) + 1000);
    const std::string split =
        pngStart + PngChunk("IDAT", zeros.substr(0, 10)) + PngChunk("IDAT", zeros.substr(10)) + PngChunk("IEND", "");
    const std::string shared =
        BlackTiff({.width = 64, .height = 64, .compression = 32773, .rowsPerStrip = 1, .sharedPiece = true},
                  std::string(1000, '\x80'));
    std::string arithmetic = FlatJpeg(64, 64, 240, 140, 20);
    arithmetic[arithmetic.find("\xFF\xC0") + 1] = '\xC9';
    const std::string scans = ProgressiveGreyJpeg(2048, 2048, 99);
    std::string hidden;
    for (int i = 0; i < 200; ++i)
        hidden += std::string("\xFF\xDA\x00\x08", 4) + Bytes({1, 1, 0, 1, 0x3F, 0});
    const std::string tiles = "its picture's tiles of ";
    const std::string tilesRule =
        " pixels are not what a picture may have (sides a multiple of 16, 4194304 pixels in all)";
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* extension;
        std::string why;
    };
    const Case cases[] = {
        {"PNG whose data ends with its rows", BlackPng(2048, 2048), "png", ""},
        {"PNG whose data runs on by a byte", BlackPng(2048, 2048, 1), "png", runsOn},
        {"PNG whose data runs on by 3 GB", BlackPng(2048, 2048, 3'000'000'000), "png", runsOn},
        {"interlaced PNG", ZeroPng(3, 2, std::string("\x08\x02\x00\x00\x01", 5), 22), "png", ""},
        {"interlaced PNG running on", ZeroPng(3, 2, std::string("\x08\x02\x00\x00\x01", 5), 23), "png", runsOn},
        {"PNG of 1-bit grey", ZeroPng(9, 2, std::string("\x01\x00\x00\x00\x00", 5), 6), "png", ""},
        {"PNG of 1-bit grey running on", ZeroPng(9, 2, std::string("\x01\x00\x00\x00\x00", 5), 7), "png", runsOn},
        {"PNG of 16-bit RGBA", ZeroPng(5, 3, std::string("\x10\x06\x00\x00\x00", 5), 123), "png", ""},
        {"PNG running on in its second data chunk", split, "png", runsOn},
        {"PNG whose text claims more than its file holds", pngStart + picture_files::Be32(515) + "tEXta", "png",
         unreadable},
        {"PNG whose data claims more than its file holds",
         pngStart + picture_files::Be32(1000) + "IDAT" + ZlibZeros(2 * (1 + 3 * 3)), "png", unreadable},
        {"PNG of 4-bit RGB", ZeroPng(4, 4, std::string("\x04\x02\x00\x00\x00", 5), 36), "png", unreadable},
        {"GIF of 64 x 64 clearing before every pixel", ClearingGif(64, 64, 1), "gif", ""},
        {"GIF clearing every 32 pixels", ClearingGif(512, 512, 32), "gif", ""},
        {"GIF clearing every 31 pixels", ClearingGif(512, 512, 31), "gif",
         "its picture's data clears its code table 8456 times, more than the 8192 a picture of its size may"},
        {"GIF of 2048 x 2048 clearing before every pixel", ClearingGif(2048, 2048, 1), "gif",
         "its picture's data clears its code table 4194303 times, more than the 131072 a picture of its size "
         "may"},
        {"arithmetic-coded JPEG", arithmetic, "jpg", "its picture is arithmetic-coded, which is not decoded"},
        {"100 scans", scans, "jpg", ""},
        {"101 scans", ProgressiveGreyJpeg(2048, 2048, 100), "jpg",
         "its picture has 101 scans, more than the 100 a picture may have"},
        {"20,001 scans", ProgressiveGreyJpeg(2048, 2048, 20000), "jpg",
         "its picture has 20001 scans, more than the 100 a picture may have"},
        {"scan markers inside an application segment", "\xFF\xD8" + JpegSegment(0xE1, hidden) + scans.substr(2), "jpg",
         ""},
        {"4 samples of 16 bits", BlackTiff({.width = 64, .height = 64, .samples = 4, .bits = 16}), "tif", ""},
        {"300 samples", BlackTiff({.width = 2048, .height = 2048, .samples = 300, .compression = 8}), "tif",
         "its picture has 300 samples a pixel, more than the 4 a picture may have"},
        {"12 bits", BlackTiff({.width = 8, .height = 8, .bits = 12}), "tif",
         "its picture has 12 bits a sample, where a picture may have 1, 2, 4, 8 or 16"},
        {"JPEG compression", BlackTiff({.width = 8, .height = 8, .compression = 7}), "tif",
         "its picture's compression (7) is not one that is decoded"},
        {"tiles of 8 pixels", BlackTiff({.width = 64, .height = 64, .tileWidth = 8, .tileLength = 16}), "tif",
         tiles + "8 x 16" + tilesRule},
        {"a tile larger than a picture",
         BlackTiff({.width = 16, .height = 16, .compression = 8, .tileWidth = 4096, .tileLength = 2048}), "tif",
         tiles + "4096 x 2048" + tilesRule},
        {"a strip more than the size asks", BlackTiff({.width = 8, .height = 8, .rowsPerStrip = 2, .extraPieces = 1}),
         "tif", "its picture's strips or tiles do not match its size"},
        {"a tile short", BlackTiff({.width = 40, .height = 40, .tileWidth = 16, .tileLength = 16, .extraPieces = -1}),
         "tif", "its picture's strips or tiles do not match its size"},
        {"strips sharing their bytes", shared, "tif",
         "its picture's strips or tiles hold 64000 bytes, more than its file's " + std::to_string(shared.size())},
        {"strips without their byte counts", BlackTiff({.width = 8, .height = 8, .byteCounts = false}), "tif",
         unreadable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhyPictureRefused(ReadPictureHeader(c.bytes, c.extension), 0), c.why) << c.what;
}

// A PNG's text and colour profiles never reach its decoder, which would inflate each whole only
// to throw it away: the picture decodes with its transparency as it would without them, and the
// decoder says nothing of a text chunk whose data is broken.
TEST(PictureHeaderTest, APngsTextNeverReachesItsDecoder)
{
    const std::string png = ZeroPng(3, 2, kPngPalette8, 8,
                                    PngChunk("iCCP", std::string("icc\0\0", 5) + ZlibZeros(1000)) +
                                        PngChunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60", 6)) +
                                        PngChunk("zTXt", std::string("Comment\0\0", 9) + "not compressed") +
                                        PngChunk("tRNS", std::string(1, '\0')));
    ASSERT_EQ(WhyPictureRefused(ReadPictureHeader(png, "png"), 0), "");
    testing::internal::CaptureStderr();
    SDL_Surface* surface = DecodePicture(png, PictureFormat::kPng);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 3);
    EXPECT_EQ(surface->flags & SDL_SRCCOLORKEY, static_cast<Uint32>(SDL_SRCCOLORKEY)) << "its transparency is kept";
    SDL_FreeSurface(surface);
}

// A PNG decoder takes a read past the file's end for a whole one: a chunk that runs past it ends
// the decoding at once instead of having it read its last bytes again for ever.
TEST(PictureHeaderTest, APictureCutShortEndsItsDecoder)
{
    const std::string cut = BlackPng(3, 2).substr(0, 33) + picture_files::Be32(515) + "tEXta";
    EXPECT_EQ(DecodePicture(cut, PictureFormat::kPng), nullptr);
}

// Without a window no picture becomes a texture, but the refusal comes first: a picture of 1.6 GB
// in a file of 1.6 MB is refused with one line however often it is asked for.
TEST(PictureHeaderTest, AnImageTooLargeIsRefusedBeforeDecodingWithOneLine)
{
    TestFolder folder;
    folder.WriteFile("images/avatars/huge.png", BlackPng(16383, 32767));
    folder.WriteFile("images/avatars/odd.png", "GIF89a");
    folder.WriteFile("images/avatars/deep.tif", BlackTiff({.width = 64, .height = 64, .samples = 300}));
    CapturedLogLines logs;
    ImageClass image;
    EXPECT_TRUE(image.Load("images/avatars/huge.png"));
    EXPECT_TRUE(image.GetIsRefused());
    EXPECT_TRUE(image.Load("images/avatars/huge.png"));
    EXPECT_TRUE(image.Load("images/avatars/odd.png"));
    EXPECT_FALSE(image.GetIsRefused()) << "not decodable, as before: only a size past the cap is a refusal";
    EXPECT_TRUE(image.Load("images/avatars/huge.png"));
    EXPECT_TRUE(image.Load("images/avatars/missing.png"));
    EXPECT_FALSE(image.GetIsRefused());
    EXPECT_TRUE(image.Load("images/avatars/deep.tif"));
    EXPECT_TRUE(image.GetIsRefused());
    const std::vector<std::string> expected = {
        "Skipped the file \"images/avatars/huge.png\": its picture of 16383 x 32767 pixels is larger than a picture "
        "may be (4096 pixels a side, 4194304 in all).",
        "Skipped the file \"images/avatars/odd.png\": the size of its picture cannot be read.",
        "Skipped the file \"images/avatars/deep.tif\": its picture has 300 samples a pixel, more than the 4 a picture "
        "may have.",
    };
    EXPECT_EQ(logs.plugin, expected);
    EXPECT_NE(folder.ReadFile("000Debug.txt").find(expected[0]), std::string::npos);
    ForgetLoggedFileRefusals();
}

}  // namespace
