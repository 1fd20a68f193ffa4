/*
 * Checks the payload format in which each value is a line of text. Append functions add a line at
 * the end of the string, and Read functions take one from its front, so values must be read in the
 * order and with the types they were written. A reader returns true on failure. An incomplete line
 * stays in the payload, while a complete line is consumed even when its content does not fit.
 */
#include "core/PayloadLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PayloadLines, ValuesReadBackInOrder)
{
    std::string payload;
    AppendIntLine(payload, -5);
    AppendFloatLine(payload, 0.5f);
    AppendTextLine(payload, "ab");
    AppendStringLine(payload, std::string("cd"));
    AppendCharacterLine(payload, 'x');
    EXPECT_EQ(payload, "-5\n.5\nab\ncd\nx\n");

    int value = 0;
    float x = 0;
    std::string text;
    char c = 0;
    EXPECT_FALSE(ReadIntLine(value, payload));
    EXPECT_EQ(value, -5);
    EXPECT_FALSE(ReadFloatLine(x, payload));
    EXPECT_EQ(x, 0.5f);
    EXPECT_FALSE(ReadTextLine(text, payload));
    EXPECT_EQ(text, "ab");
    EXPECT_FALSE(ReadTextLine(text, payload));
    EXPECT_EQ(text, "cd");
    EXPECT_FALSE(ReadCharacterLine(c, payload));
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(payload, "");
    // Nothing is left, so the next read has no line to take and fails.
    EXPECT_TRUE(ReadIntLine(value, payload));
}

TEST(PayloadLines, FloatsAreWrittenCompactAndReadBack)
{
    // Zeros next to the point are dropped but the point itself stays, so 2 becomes "2." and 0
    // becomes just ".". The reader has to accept all these short forms.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"},  {2.0f, "2."}, {10.0f, "10."}, {3.0f, "3."},          {0.25f, ".25"},
        {-0.5f, "-.5"}, {0.0f, "."},  {-0.0f, "-."},  {-12.125f, "-12.125"}, {100.0f, "100."},
    };
    for (const auto& [x, written] : cases) {
        std::string payload;
        AppendFloatLine(payload, x);
        EXPECT_EQ(payload, std::string(written) + "\n");
        float back = 99;
        EXPECT_FALSE(ReadFloatLine(back, payload));
        // Exact comparison works because these values have exact binary forms and few digits.
        EXPECT_EQ(back, x) << written;
    }
}

TEST(PayloadLines, ReadersWithoutCompleteLineChangeNothing)
{
    // A line counts only once its line end has arrived, so "123" is not yet a number. Payload and
    // outputs stay as they were, and the caller can try again when more text has come.
    for (const char* start : {"", "123", "abc"}) {
        std::string payload = start;
        int value = 7;
        float x = 7;
        std::string text = "kept";
        char c = 'k';
        EXPECT_TRUE(ReadIntLine(value, payload));
        EXPECT_TRUE(ReadFloatLine(x, payload));
        EXPECT_TRUE(ReadTextLine(text, payload));
        EXPECT_TRUE(ReadCharacterLine(c, payload));
        EXPECT_TRUE(ReadIntUntilCharacter(value, payload, ','));
        EXPECT_EQ(payload, start);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(x, 7);
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(c, 'k');
    }
}

TEST(PayloadLines, NonNumbersReadAsZeroAndWrongCharacterLinesAreDropped)
{
    // One line for each read below, in order: two integers, two floats, then three characters.
    std::string payload = "abc\n12abc\n \n-\nxy\n\nz\n";
    int value = 7;
    EXPECT_FALSE(ReadIntLine(value, payload));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(ReadIntLine(value, payload));
    // Reading stops at the first character that is not part of the number, so "12abc" gives 12.
    EXPECT_EQ(value, 12);
    float x = 7;
    EXPECT_FALSE(ReadFloatLine(x, payload));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(ReadFloatLine(x, payload));
    EXPECT_EQ(x, 0);

    char c = 'k';
    // "xy" and the empty line after it are not single characters. Both are refused with the output
    // kept, yet they are removed, so the third read finds "z".
    EXPECT_TRUE(ReadCharacterLine(c, payload));
    EXPECT_EQ(c, 'k');
    EXPECT_TRUE(ReadCharacterLine(c, payload));
    EXPECT_EQ(c, 'k');
    EXPECT_FALSE(ReadCharacterLine(c, payload));
    EXPECT_EQ(c, 'z');
    EXPECT_EQ(payload, "");
}

TEST(PayloadLines, LineEndsInsideTextDoNotShiftLaterValues)
{
    // A line end inside a text would split it into two lines and shift the values after it. It is
    // therefore written as a space, which the reader cannot turn back.
    std::string payload;
    AppendTextLine(payload, "first\nline");
    AppendIntLine(payload, 7);
    AppendStringLine(payload, std::string("a\r\nb\rc"));
    AppendCharacterLine(payload, '\n');
    AppendCharacterLine(payload, '\r');
    AppendIntLine(payload, 8);

    std::string text;
    int value = 0;
    char c = 0;
    EXPECT_FALSE(ReadTextLine(text, payload));
    EXPECT_EQ(text, "first line");
    EXPECT_FALSE(ReadIntLine(value, payload));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(ReadTextLine(text, payload));
    // Each character is replaced on its own, so "\r\n" becomes two spaces and "\r" one.
    EXPECT_EQ(text, "a  b c");
    EXPECT_FALSE(ReadCharacterLine(c, payload));
    EXPECT_EQ(c, ' ');
    EXPECT_FALSE(ReadCharacterLine(c, payload));
    EXPECT_EQ(c, ' ');
    EXPECT_FALSE(ReadIntLine(value, payload));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(payload, "");
}

// The '\r' before the line end is not part of the value. Otherwise "x\r" would count as two
// characters and be refused.
TEST(PayloadLines, ReadersAcceptCrLf)
{
    std::string payload = "12\r\nab\r\nx\r\n";
    int value = 0;
    std::string text;
    char c = 0;
    EXPECT_FALSE(ReadIntLine(value, payload));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(ReadTextLine(text, payload));
    EXPECT_EQ(text, "ab");
    EXPECT_FALSE(ReadCharacterLine(c, payload));
    EXPECT_EQ(c, 'x');
}

TEST(PayloadLines, IntUntilCharacterAndAppendInt)
{
    std::string payload = "12,-3,x";
    int value = 0;
    // The separator is removed together with the number, so the next call starts at "-3".
    EXPECT_FALSE(ReadIntUntilCharacter(value, payload, ','));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(ReadIntUntilCharacter(value, payload, ','));
    EXPECT_EQ(value, -3);
    EXPECT_TRUE(ReadIntUntilCharacter(value, payload, ','));
    // No comma follows, so the rest stays in the payload.
    EXPECT_EQ(payload, "x");

    std::string text = "seat ";
    // Unlike AppendIntLine, this adds no line end.
    AppendInt(text, -42);
    EXPECT_EQ(text, "seat -42");
}

}  // namespace
