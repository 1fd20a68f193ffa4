/*
 * Checks how typographic marks and accented letters become plain ASCII, once for UTF-8 strings,
 * which may grow freely, and once for pasted Mac Roman bytes, which are folded inside a fixed
 * buffer. The buffer tests care as much about where writing stops as about the letters.
 */
#include "core/TextFolding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFolding, Utf8MarksAndLettersFoldToAscii)
{
    // Some literals are split because a \x escape takes in all hex digits that follow: "\x93b"
    // would be read as one number. A known sign without an ASCII likeness, such as the euro sign,
    // gives one space for its three bytes, while an unknown or cut-off sequence gives one space
    // for each byte.
    const std::pair<const char*, const char*> cases[] = {
        {"Lightning Bolt, 4/4 [x] ~`", "Lightning Bolt, 4/4 [x] ~`"},
        {"J\xC3\xA9r", "Jer"},
        {"\xE2\x80\x9CHi\xE2\x80\x9D", "\"Hi\""},
        {"It\xE2\x80\x99s \xE2\x80\x98x\xE2\x80\x9A", "It's 'x,"},
        {"a\xE2\x80\x93"
         "b\xE2\x80\x94"
         "c",
         "a-b-c"},
        {"\xE2\x80\xB9x\xE2\x80\xBA", "<x>"},
        {"Wait\xE2\x80\xA6", "Wait..."},
        {"\xE2\x80\xA2 \xE2\x84\xA2\xE2\x82\xAC\xE2\x80\xB0", "     "},
        {"\xC3\x98ne", "0ne"},
        {"\xC3\x86on \xC3\xA6on", "AEon aeon"},
        {"\xC3\x80\xC3\x85\xC3\x87\xC3\x8B\xC3\x8F\xC3\x90\xC3\x91\xC3\x96\xC3\x9C\xC3\x9D", "AACEIDNOUY"},
        {"\xC3\xA0\xC3\xA5\xC3\xA7\xC3\xAB\xC3\xAF\xC3\xB0\xC3\xB1\xC3\xB6\xC3\xB8\xC3\xBC\xC3\xBD\xC3\xBF",
         "aaceionoouyy"},
        {"2\xC3\x97"
         "3\xC3\xB7"
         "4",
         "2x3/4"},
        {"Stra\xC3\x9F"
         "e \xC3\x9E\xC3\xBE",
         "StraBe   "},
        {"\xC5\x92\xC5\x93\xC5\xA0\xC5\xA1\xC5\xB8", "OEoeSsY"},
        {"a\xCB\x9C"
         "b\xCB\x86"
         "c\xC6\x92",
         "a~b c "},
        {"\xC2\xA1\xC2\xA6\xC2\xAA\xC2\xAB\xC2\xBB\xC2\xAF", "!|a<<>>-"},
        {"\xC2\xB2\xC2\xB3\xC2\xB9\xC2\xB4\xC2\xB7\xC2\xB8\xC2\xBF", "231'.,?"},
        {"x\xC2\xA0y\xC2\xA9z\xC2\xBD", "x y z "},
        // Bytes without a row: one space each.
        {"\xD0\x96", "  "},
        {"\xC2\x80", "  "},
        {"\xE2\x80\xFF", "   "},
        {"end\xC3", "end "},
        {"end\xE2\x80", "end  "},
        {"", ""},
    };
    for (const auto& [in, expected] : cases) {
        std::string text = in;
        ReplaceUtf8Punctuation(text);
        EXPECT_EQ(text, expected) << in;
    }
}

// The result tells a caller how far to step on: from 0 the steps 1, 2, 3 and 1 lead to 7, the end,
// where 0 is returned and nothing is added to out.
TEST(TextFolding, ReplaceUtf8CharacterReportsBytesCovered)
{
    const std::string text = "a\xC3\xA9\xE2\x80\xA6\xD0";
    std::string out;
    EXPECT_EQ(ReplaceUtf8Character(0, text, out), 1u);
    EXPECT_EQ(ReplaceUtf8Character(1, text, out), 2u);
    EXPECT_EQ(ReplaceUtf8Character(3, text, out), 3u);
    EXPECT_EQ(ReplaceUtf8Character(6, text, out), 1u);
    EXPECT_EQ(ReplaceUtf8Character(7, text, out), 0u);
    EXPECT_EQ(out, "ae... ");
}

TEST(TextFolding, FoldPastedTextFoldsMacRomanBytes)
{
    // The array is larger than its text because folding can lengthen it: the byte AE becomes two
    // letters.
    char buffer[32] = "\xAE"
                      "b `x` \x87\x9A\x9E";
    FoldPastedText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "AEb 'x' aou");

    char plain[16] = "no change";
    FoldPastedText(plain, sizeof plain);
    EXPECT_STREQ(plain, "no change");
}

TEST(TextFolding, FoldPastedTextStaysInsideItsBuffer)
{
    // Room for exactly one growth: the second AE is cut to fit.
    char exact[5] = "\xAE\xAE"
                    "b";
    // The full result "AEAEb" would need 6 bytes with its terminator; with 5 the 'b' is dropped.
    FoldPastedText(exact, sizeof exact);
    EXPECT_STREQ(exact, "AEAE");

    // The guard bytes lie right behind the text, so a write past its 4 bytes would show. Three AE
    // bytes would fold to six letters; three letters and the terminator fit, even though that
    // splits the last pair.
    struct Guarded
    {
        char text[4];
        char guard[4];
    } guarded = {{'\xAE', '\xAE', '\xAE', '\0'}, {'G', 'G', 'G', 'G'}};
    FoldPastedText(guarded.text, sizeof guarded.text);
    EXPECT_STREQ(guarded.text, "AEA");
    EXPECT_EQ(std::string(guarded.guard, 4), "GGGG");

    // A buffer without a terminator is read only up to its size.
    char unterminated[3] = {'`', '`', '`'};
    FoldPastedText(unterminated, sizeof unterminated);
    // The terminator takes the last of the three bytes, so only two quotes remain.
    EXPECT_STREQ(unterminated, "''");
}

}  // namespace
