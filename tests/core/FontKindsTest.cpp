/*
 * Pins down the font tables and the text measuring built on them. A kind from 1 to 7 selects a
 * name, a line height and a column of character widths; text widths are sums of those widths, and
 * the fitting and cutting functions count how many leading characters stay within a given width.
 * Kinds outside the range have no name and a default height of 10, and kind 0 gives every tested
 * character no width.
 */
#include "core/FontKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(FontKinds, NamesAndLineHeights)
{
    struct Case
    {
        int kind;
        const char* name;
        int height;
    };
    const Case cases[] = {
        {1, "HELVETICA_10", 10},
        {2, "HELVETICA_12", 12},
        {3, "HELVETICA_18", 19},
        {4, "8_BY_13", 13},
        {5, "9_BY_15", 15},
        {6, "TIMES_ROMAN_10", 10},
        {7, "TIMES_ROMAN_24", 24},
        {0, "", 10},
        {8, "", 10},
        {-1, "", 10},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GetFontName(c.kind), c.name) << c.kind;
        EXPECT_EQ(GetFontHeight(c.kind), c.height) << c.kind;
        EXPECT_EQ(IsValidFontKind(c.kind), c.kind >= 1 && c.kind <= 7) << c.kind;
        if (IsValidFontKind(c.kind)) {
            // Each valid name must lead back to its kind through both the std::string and the C
            // string overload.
            EXPECT_EQ(GetFontKindFromName(std::string(c.name)), c.kind);
            EXPECT_EQ(GetFontKindFromName(c.name), c.kind);
        }
    }
    // Names must match exactly, in letter case and without a trailing blank. No match, an empty
    // name and a null pointer all give 0.
    EXPECT_EQ(GetFontKindFromName("helvetica_10"), 0);
    EXPECT_EQ(GetFontKindFromName(""), 0);
    EXPECT_EQ(GetFontKindFromName(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(GetFontKindFromName(std::string("9_BY_15 ")), 0);
}

TEST(FontKinds, CharacterWidthsOfEachFont)
{
    // Samples across every width group: a letter, a digit, punctuation by code and the extremes.
    struct Case
    {
        char c;
        // Kinds 4 and 5 have fixed widths of 8 and 9, even for the tab and 0x7F, which have no
        // width in the other kinds. The zero byte and 0xC3 have no width in any kind.
        int widths[8];  // index = kind
    };
    const Case cases[] = {
        {'i', {0, 2, 3, 4, 8, 9, 3, 6}},     {'M', {0, 9, 11, 16, 8, 9, 10, 22}}, {'W', {0, 9, 11, 18, 8, 9, 10, 23}},
        {'m', {0, 8, 9, 14, 8, 9, 8, 20}},   {'7', {0, 6, 7, 10, 8, 9, 5, 12}},   {' ', {0, 3, 4, 5, 8, 9, 2, 6}},
        {'@', {0, 11, 12, 18, 8, 9, 9, 12}}, {'%', {0, 9, 11, 16, 8, 9, 8, 19}},  {'~', {0, 7, 7, 10, 8, 9, 7, 13}},
        {'-', {0, 7, 8, 11, 8, 9, 7, 14}},   {'\t', {0, 0, 0, 0, 8, 9, 0, 0}},    {'\x7f', {0, 0, 0, 0, 8, 9, 0, 0}},
        {'\0', {0, 0, 0, 0, 0, 0, 0, 0}},    {'\xc3', {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind <= 7; ++kind) {
            EXPECT_EQ(GetCharacterWidthInFont(kind, c.c), c.widths[kind])
                << "kind " << kind << " code " << int(static_cast<unsigned char>(c.c));
        }
        EXPECT_EQ(GetCharacterWidthInFont(9, c.c), 0);
    }
}

TEST(FontKinds, TextWidths)
{
    // Without a kind the widths of kind 1 are used: 9 for M and 2 for i.
    EXPECT_EQ(GetTextWidth("Mi"), 11);
    EXPECT_EQ(GetTextWidthInFont(5, "Mi"), 18);
    EXPECT_EQ(GetTextWidthInFont(4, "Mi"), 16);
    EXPECT_EQ(GetTextWidth(""), 0);
    // An accented UTF-8 letter adds nothing in any kind.
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_EQ(GetTextWidthInFont(kind, "caf\xc3\xa9"), GetTextWidthInFont(kind, "caf")) << kind;
    }
    EXPECT_EQ(GetTextWidthInFont(0, "Mi"), 0);
}

TEST(FontKinds, CountCharactersThatFit)
{
    struct Case
    {
        int kind;
        int width;
        const char* text;
        int expected;
    };
    // In kind 1 an i is 2 wide, so a width of 6 holds three and a width of 5 only two, because a
    // third would reach 6. Kind 0 has no widths, so the whole text fits.
    const Case cases[] = {
        {1, 6, "iii", 3},
        {1, 5, "iii", 2},
        {1, 0, "iii", 0},
        {1, -4, "iii", 0},
        {1, 100, "iii", 3},
        {1, 1, "iii", 0},
        {1, 10, "", 0},
        // Zero-width characters after a prefix of exactly the width are not counted...
        {1, 4, "ii\xc3\xa9", 2},
        // ...but inside a prefix that stays below the width they are.
        {1, 5, "ii\xc3\xa9", 4},
        {5, 27, "abcd", 3},
        {0, 50, "abc", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountCharactersThatFit(c.kind, c.width, c.text), c.expected)
            << c.kind << " " << c.width << " " << c.text;
    }
}

TEST(FontKinds, CutTextToWidthStaysInsideTheBuffer)
{
    std::string out = "old";
    EXPECT_EQ(CutTextToWidth(1, 5, "iiii", out), 2);
    EXPECT_EQ(out, "ii");
    EXPECT_EQ(CutTextToWidth(1, 0, "iiii", out), 0);
    EXPECT_EQ(out, "");

    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(CutTextToWidth(1, 5, "iiii", buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "ii");

    // Everything fits, but the buffer holds only three characters and the terminator.
    std::memset(buffer, 'X', sizeof buffer);
    // The size includes the terminator, so 4 leaves room for three characters, and the result
    // counts what was stored rather than what would fit the width.
    EXPECT_EQ(CutTextToWidth(1, 1000, "abcdefghijkl", buffer, 4), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], 'X');

    // A size of 0 leaves no room even for a terminator, so the buffer keeps the "abc" of the call
    // before.
    EXPECT_EQ(CutTextToWidth(1, 1000, "abc", buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'a');
}
