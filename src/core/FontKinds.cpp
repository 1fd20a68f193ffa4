// The seven bitmap font kinds: their names, line heights and the pixel width of every character.
#include "core/FontKinds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace {

// Measures text in bitmap fonts and cuts it to a pixel width, using tables worked out at compile
// time. For the proportional fonts, hand-typed groups of characters sharing a width are first
// checked for gaps and duplicates, then expanded into arrays indexed by character code. Lookups by
// kind go through one index function that sends an invalid number to entry 0. Text widths and
// cutting both rest on the single-character lookup, and cutting first counts the characters that
// fit. The tables are constant, so calls may come in any order.
struct FontInfo
{
    const char* name;
    int height;
};

// Indexed by font kind; entry 0 stands for every number that is no font.
constexpr FontInfo kFonts[8] = {
    {"", 10},        {"HELVETICA_10", 10}, {"HELVETICA_12", 12},   {"HELVETICA_18", 19},
    {"8_BY_13", 13}, {"9_BY_15", 15},      {"TIMES_ROMAN_10", 10}, {"TIMES_ROMAN_24", 24},
};

// One width of a proportional font: the letters and digits that have it, and the other character
// codes (0-terminated) that have it.
struct WidthGroup
{
    int width;
    const char* letters;
    // Elements not listed are zero, and the loops below skip zeros, so code 0 can never be given a
    // width here.
    int codes[16];
};

using WidthTable = std::array<unsigned char, 128>;

// Codes that no group lists keep the 0 from the initialisation. For example, the group {8,
// "CDGHNOQUmw", {38}} stores 8 at the index of each of those letters and at 38, the ampersand.
// Widths must stay within 255 to fit the table's element type.
constexpr WidthTable MakeWidthTable(const WidthGroup* groups, size_t count)
{
    WidthTable table{};
    for (size_t g = 0; g < count; ++g) {
        for (const char* p = groups[g].letters; *p != '\0'; ++p) {
            // Plain char may be signed, so the cast keeps the index from going negative.
            table[static_cast<unsigned char>(*p)] = static_cast<unsigned char>(groups[g].width);
        }
        for (int code : groups[g].codes) {
            if (code != 0) {
                table[code] = static_cast<unsigned char>(groups[g].width);
            }
        }
    }
    return table;
}

// True when every printable code 32-126 gets a width from exactly one group and nothing else
// gets one: guards the hand-typed tables below.
constexpr bool CoversPrintableOnce(const WidthGroup* groups, size_t count)
{
    // Counts uses instead of setting flags, so a character typed into two groups shows up as 2 and
    // fails just as a missing one does with 0.
    std::array<int, 128> uses{};
    for (size_t g = 0; g < count; ++g) {
        for (const char* p = groups[g].letters; *p != '\0'; ++p) {
            ++uses[static_cast<unsigned char>(*p)];
        }
        for (int code : groups[g].codes) {
            if (code != 0) {
                ++uses[code];
            }
        }
    }
    for (int c = 0; c < 128; ++c) {
        if (uses[c] != ((c >= 32 && c <= 126) ? 1 : 0)) {
            return false;
        }
    }
    return true;
}

// To change a character's width, move it from its old group to the new one; adding it without
// removing it stops the build at the assertions below.
constexpr WidthGroup kHelvetica10[] = {
    {2, "ijl", {}},
    {3, "I", {32, 33, 39, 44, 46, 47, 58, 59, 91, 92, 93, 96, 123, 124, 125}},
    {4, "frt", {34, 40, 41, 42}},
    {5, "JTaceksuyz", {61}},
    {6, "0123456789FLbdghnopqvx", {35, 36, 43, 60, 62, 63, 94, 95}},
    {7, "ABEKPRSVXYZ", {45, 126}},
    {8, "CDGHNOQUmw", {38}},
    {9, "MW", {37}},
    {11, "", {64}},
};

constexpr WidthGroup kHelvetica12[] = {
    {3, "Ifijlt", {33, 39, 46, 91, 93, 96, 124}},
    {4, "r", {32, 40, 41, 44, 47, 92, 123, 125}},
    {5, "", {34, 42}},
    {6, "ksxz", {94}},
    {7, "0123456789JLTabcdeghnopquvy", {35, 36, 43, 58, 59, 60, 61, 62, 63, 95, 126}},
    {8, "BEFKPRSU", {45}},
    {9, "ACDGHNVXYZmw", {38}},
    {10, "OQ", {}},
    {11, "MW", {37}},
    {12, "", {64}},
};

constexpr WidthGroup kHelvetica18[] = {
    {4, "ijl", {39, 96, 124}},
    {5, "", {32, 34, 44, 46, 47, 58, 59, 91, 92, 93}},
    {6, "Ifrt", {33, 40, 41, 123, 125}},
    {7, "", {42}},
    {9, "aksz", {94}},
    {10, "0123456789JLcehnuvxy", {35, 36, 43, 60, 62, 63, 95, 126}},
    {11, "EFbdgopq", {45, 61}},
    {12, "APRTZ", {}},
    {13, "BDHKNSUX", {38}},
    {14, "CGVYmw", {}},
    {15, "OQ", {}},
    {16, "M", {37}},
    {18, "W", {64}},
};

constexpr WidthGroup kTimesRoman10[] = {
    {2, "", {32, 124}},
    {3, "ij", {33, 39, 44, 46, 47, 58, 59, 91, 92, 93, 96}},
    {4, "IJaceflrst", {34, 40, 41, 63, 123, 125}},
    {5, "0123456789Sbdghknopquvyz", {35, 36, 42, 60, 62, 94, 95}},
    {6, "BEFLPTZx", {43, 61}},
    {7, "CDGKOQR", {45, 126}},
    {8, "AHNUVXYmw", {37, 38}},
    {9, "", {64}},
    {10, "MW", {}},
};

constexpr WidthGroup kTimesRoman24[] = {
    {6, "ijl", {32, 46, 58, 124}},
    {7, "ft", {44, 47, 59, 92, 96}},
    {8, "Ir", {33, 39, 40, 41, 91, 93}},
    {10, "sz", {34, 123, 125}},
    {11, "Jacevy", {63, 94}},
    {12, "0123456789bdgkopq", {36, 42, 64}},
    {13, "Shnux", {35, 60, 62, 95, 126}},
    {14, "FL", {43, 45, 61}},
    {15, "EPZ", {}},
    {16, "BCRTY", {}},
    {17, "ADKVw", {}},
    {18, "GNOQUX", {38}},
    {19, "H", {37}},
    {20, "m", {}},
    {22, "M", {}},
    {23, "W", {}},
};

// Without these checks a duplicate would silently take the width of the later group, and a
// forgotten character would measure 0 and be drawn over in any layout based on it.
static_assert(CoversPrintableOnce(kHelvetica10, std::size(kHelvetica10)));
static_assert(CoversPrintableOnce(kHelvetica12, std::size(kHelvetica12)));
static_assert(CoversPrintableOnce(kHelvetica18, std::size(kHelvetica18)));
static_assert(CoversPrintableOnce(kTimesRoman10, std::size(kTimesRoman10)));
static_assert(CoversPrintableOnce(kTimesRoman24, std::size(kTimesRoman24)));

// Starts at 1 so that NUL stays 0 wide. Control codes 1-31 and 127 do get the fixed width, unlike
// in the proportional tables: a tab measures 8 in kind 4 but 0 in kind 1.
constexpr WidthTable FixedWidthTable(unsigned char width)
{
    WidthTable table{};
    for (int c = 1; c < 128; ++c) {
        table[c] = width;
    }
    return table;
}

// Indexed by font kind; entry 0 (no font) is all zero.
constexpr WidthTable kWidths[8] = {
    WidthTable{},
    MakeWidthTable(kHelvetica10, std::size(kHelvetica10)),
    MakeWidthTable(kHelvetica12, std::size(kHelvetica12)),
    MakeWidthTable(kHelvetica18, std::size(kHelvetica18)),
    FixedWidthTable(8),
    FixedWidthTable(9),
    MakeWidthTable(kTimesRoman10, std::size(kTimesRoman10)),
    MakeWidthTable(kTimesRoman24, std::size(kTimesRoman24)),
};

// Index into the tables: the kind itself, 0 for a number that is no font kind.
int TableIndex(int kind)
{
    return IsValidFontKind(kind) ? kind : 0;
}

}  // namespace

const char* GetFontName(int kind)
{
    return kFonts[TableIndex(kind)].name;
}

int GetFontKindFromName(const std::string& name)
{
    // Skips entry 0, whose empty name marks no font.
    for (int kind = 1; kind <= 7; ++kind) {
        if (name == kFonts[kind].name) {
            return kind;
        }
    }
    return 0;
}

int GetFontKindFromName(const char* name)
{
    // Building a std::string from null is undefined, hence the test first; the explicit conversion
    // selects the string overload instead of calling this one again.
    return name == nullptr ? 0 : GetFontKindFromName(std::string(name));
}

bool IsValidFontKind(int kind)
{
    return kind >= 1 && kind <= 7;
}

int GetFontHeight(int kind)
{
    return kFonts[TableIndex(kind)].height;
}

int GetCharacterWidthInFont(int kind, char c)
{
    // Taken as a signed byte: 0x80 and up are negative and have no width.
    const signed char code = static_cast<signed char>(c);
    // What passes this test lies in 1-127, so it always indexes inside the 128-entry table.
    if (code <= 0) {
        return 0;
    }
    return kWidths[TableIndex(kind)][code];
}

int GetTextWidthInFont(int kind, std::string_view text)
{
    int width = 0;
    for (char c : text) {
        width += GetCharacterWidthInFont(kind, c);
    }
    return width;
}

int GetTextWidth(std::string_view text)
{
    return GetTextWidthInFont(1, text);
}

// Adds characters until the sum reaches or passes width, then takes back the one that overshot. In
// kind 1 "IMl" has widths 3, 9 and 2: for width 10 the sum goes 3, 12 and the count drops from 2
// to 1; for width 12 the sum matches exactly and 2 stays. With an invalid kind every character is
// 0 wide, so any positive width fits the whole text.
int CountCharactersThatFit(int kind, int width, std::string_view text)
{
    if (width <= 0) {
        return 0;
    }
    int sum = 0;
    int count = 0;
    const int length = static_cast<int>(text.size());
    while (sum < width && count < length) {
        sum += GetCharacterWidthInFont(kind, text[count]);
        ++count;
    }
    // One step back is enough, because the loop stops at the first character that passes width;
    // the count is at least 1 here, so it can't go negative.
    if (sum > width) {
        --count;
    }
    return count;
}

int CutTextToWidth(int kind, int width, std::string_view text, char* out, size_t outSize)
{
    if (out == nullptr || outSize == 0) {
        return 0;
    }
    // Keeps one byte for the terminator: if 6 characters fit but outSize is 4, 3 are copied. The
    // subtraction relies on the zero test above, since an unsigned 0 - 1 would wrap to a huge
    // limit.
    const size_t count = std::min(static_cast<size_t>(CountCharactersThatFit(kind, width, text)), outSize - 1);
    // The view carries its own length, so text needs no terminator, but it must not overlap out.
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
    return static_cast<int>(count);
}

int CutTextToWidth(int kind, int width, std::string_view text, std::string& out)
{
    const int count = CountCharactersThatFit(kind, width, text);
    out.assign(text.substr(0, static_cast<size_t>(count)));
    return count;
}
