/*
 * Checks the conversions between numbers, dates and text, the tests for valid addresses and number
 * texts, and a few arithmetic helpers. Most cases stand in tables that pair an input with its
 * answer, with limits and malformed input beside ordinary values. Two conventions meet here: the
 * Is functions return true for a valid text, while the Parse functions with output arguments
 * return true on failure. Those that parse leading numbers also remove what they have read from
 * the caller's buffer, so one call continues where the last one stopped.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

TEST(NumberText, NumbersToText)
{
    char buffer[64];
    IntToText(-42, buffer);
    EXPECT_STREQ(buffer, "-42");
    FloatToText(1.5f, buffer);
    // Floats are written with six decimals, whatever their value.
    EXPECT_STREQ(buffer, "1.500000");
    std::string text;
    IntToString(7, text);
    EXPECT_EQ(text, "7");
    FloatToString(-0.25f, text);
    EXPECT_EQ(text, "-0.250000");

    const struct
    {
        int value;
        const char* hex;
    } hexes[] = {{255, "FF"}, {5, "5"}, {0, ""}, {-1, ""}, {4096, "1000"}, {0x7FFFFFFF, "7FFFFFFF"}};
    for (const auto& h : hexes) {
        // The old content makes sure that an empty result is really written.
        strcpy(buffer, "junk");
        IntToHexText(h.value, buffer);
        EXPECT_STREQ(buffer, h.hex) << h.value;
    }

    strcpy(buffer, "b:");
    // The digits go after the existing text: 5 in base 2 adds "101". Zero and negative values add
    // nothing.
    AppendDigitsInBase(5, 2, buffer);
    EXPECT_STREQ(buffer, "b:101");
    AppendDigitsInBase(0, 2, buffer);
    AppendDigitsInBase(-3, 2, buffer);
    EXPECT_STREQ(buffer, "b:101");

    const struct
    {
        const char* in;
        int n;
        const char* out;
    } cuts[] = {{"3.14159", 2, "3.14"}, {"3.14159", 0, "3."}, {"3.1", 5, "3.1"}, {"42", 1, "42"}, {"1.2.3", 1, "1.2"}};
    for (const auto& c : cuts) {
        CutDecimals(c.in, c.n, buffer);
        EXPECT_STREQ(buffer, c.out) << c.in << " " << c.n;
    }
}

TEST(NumberText, TextToNumbers)
{
    EXPECT_EQ(StringToInt("  -12xyz"), -12);
    EXPECT_EQ(StringToInt("abc"), 0);
    EXPECT_EQ(StringToInt("99999999999"), 2147483647);  // saturates, never wraps
    EXPECT_FLOAT_EQ(TextToFloat("2.5 rest"), 2.5f);
    EXPECT_FLOAT_EQ(TextToFloat(""), 0.0f);
    EXPECT_FLOAT_EQ(TextToFloat("   "), 0.0f);
    EXPECT_FLOAT_EQ(TextToFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(StringToFloat("-1"), -1.0f);

    // A writable array is needed because ParseIntText trims the white space in place.
    char padded[] = " \t 17 \r\n";
    EXPECT_EQ(ParseIntText(padded), 17);
    EXPECT_STREQ(padded, "17");
    // Only the outer spaces are trimmed. The inner one makes the text no integer, so the result is
    // 0.
    char notInteger[] = " 1 7 ";
    EXPECT_EQ(ParseIntText(notInteger), 0);

    EXPECT_EQ(HexTextToByte("1f"), 31);
    EXPECT_EQ(HexTextToByte("FF"), 255);
    // One bad digit in either place makes the whole byte 0, the same result as for "00".
    EXPECT_EQ(HexTextToByte("G1"), 0);
    EXPECT_EQ(HexTextToByte("1G"), 0);
    EXPECT_EQ(FloatToColorByte(1.0f), 255);
    // 0.5 * 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(FloatToColorByte(0.5f), 127);
}

// The two tests differ at the edges. An empty text, a single point and inner spaces pass as
// decimal but not as integer, while a leading plus passes only as integer. A minus is accepted
// only in front, and a decimal may have one point.
TEST(NumberText, IntegerAndDecimalTexts)
{
    const struct
    {
        const char* text;
        bool integer;
        bool decimal;
    } cases[] = {{"", false, true},       {"-", true, true},   {"+", true, false},   {"12", true, true},
                 {"12a", false, false},   {"+7", true, false}, {"1-", false, false}, {"1.5", false, true},
                 {"1.5.1", false, false}, {"-2", true, true},  {"2-", false, false}, {"1 000", false, true},
                 {".", false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsIntegerText(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(IsIntegerString(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(IsDecimalNumberText(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(IsDecimalNumberString(c.text), c.decimal) << '"' << c.text << '"';
    }

    // Both limits belong to the range. An empty text fails even where 0 would be allowed, because
    // it is not an integer text.
    EXPECT_TRUE(IsIntegerInRange("5", 1, 5));
    EXPECT_FALSE(IsIntegerInRange("6", 1, 5));
    EXPECT_FALSE(IsIntegerInRange("", 0, 5));
    EXPECT_TRUE(IsIntegerUpTo("-", 3));  // a lone sign is 0
    EXPECT_FALSE(IsIntegerUpTo("-1", 3));

    // Exactly six hex digits are required, in either case.
    EXPECT_TRUE(IsColorText("00ffAA"));
    EXPECT_FALSE(IsColorText("00ffA"));
    EXPECT_FALSE(IsColorText("00ffAG"));
    EXPECT_FALSE(IsColorText("00ffAA0"));
}

TEST(NumberText, BuildDateTexts)
{
    // Short dates are month, day, year with two digits each, separated by '-' or '/'. Month 13,
    // day 32 and month 0 are refused, and so is a trailing space.
    const struct
    {
        const char* text;
        bool valid;
    } dates[] = {{"04-11-12", true},  {"04/11/12", true},  {"12-31-99", true},   {"01-01-00", true},
                 {"13-01-12", false}, {"04-32-12", false}, {"00-11-12", false},  {"4-11-12", false},
                 {"04.11.12", false}, {"04-11-1x", false}, {"04-11-12 ", false}, {"+1-11-12", true}};
    for (const auto& d : dates)
        EXPECT_EQ(IsShortDateText(d.text), d.valid) << d.text;

    EXPECT_TRUE(IsEarlierShortDate("01-28-11", "04-11-12"));
    EXPECT_FALSE(IsEarlierShortDate("04-11-12", "01-28-11"));
    // Equal dates are not earlier, and the kind of separator plays no part in the comparison.
    EXPECT_FALSE(IsEarlierShortDate("04-11-12", "04-11-12"));
    EXPECT_FALSE(IsEarlierShortDate("04-11-12", "04/11/12"));
    EXPECT_TRUE(IsEarlierShortDate("12-31-11", "01-01-12"));  // the year decides first
    EXPECT_TRUE(IsEarlierShortDate("04-10-12", "04/11/12"));
    // An unreadable date gives false on either side, so false does not prove that the first date
    // is the later one.
    EXPECT_FALSE(IsEarlierShortDate("bad", "04-11-12"));
    EXPECT_FALSE(IsEarlierShortDate("04-11-12", "bad"));
}

TEST(NumberText, DayTextsAndDateDigits)
{
    // These texts are year, month, day, unlike the short dates above.
    EXPECT_EQ(DateTextToDayNumber("12-02-01") - DateTextToDayNumber("12-01-31"), 1);
    EXPECT_EQ(DateTextToDayNumber("00-01-01"), 1);
    // Day numbers start at 1 for 00-01-01, and each year counts 365 days, so one year later is 365
    // + 1 = 366. They suit differences, not calendar arithmetic.
    EXPECT_EQ(DateTextToDayNumber("01-01-01"), 366);
    EXPECT_EQ(GetDaysBetweenDateTexts("13-01-01", "12-12-31"), 1);
    EXPECT_EQ(GetDaysBetweenDateTexts("13-03-01", "12-03-01"), 365);  // no leap days
    // 0 marks an unreadable date. It cannot be confused with a real one, since the first day is 1.
    for (const char* bad : {"", "12-1-01", "12/01/01", "12-01-011", "1a-01-01", "12-00-01", "12-13-01"})
        EXPECT_EQ(DateTextToDayNumber(bad), 0) << bad;

    // -1 is no possible field value, so it shows which outputs a call has written.
    int year = -1, month = -1, day = -1;
    EXPECT_FALSE(ParseDateDigits("120411", year, month, day));
    EXPECT_EQ(year, 12);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(day, 11);

    year = month = day = -1;
    EXPECT_TRUE(ParseDateDigits("121311", year, month, day));
    EXPECT_EQ(year, 12);
    EXPECT_EQ(month, 13);  // stored before its range was tested
    EXPECT_EQ(day, -1);

    year = month = day = -1;
    // The fields are stored one after another: year and month are already set when the day turns
    // out to be unreadable.
    EXPECT_TRUE(ParseDateDigits("12041x", year, month, day));
    EXPECT_EQ(month, 4);
    EXPECT_EQ(day, -1);
    EXPECT_TRUE(ParseDateDigits("120432", year, month, day));
    // Exactly six digits are accepted, so one too many fails just as two too few do.
    EXPECT_TRUE(ParseDateDigits("1204110", year, month, day));
    EXPECT_TRUE(ParseDateDigits("1204", year, month, day));
}

TEST(NumberText, LocalDateTexts)
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char expected[32];
    // tm_year counts from 1900, so the remainder gives the two-digit year: 112 becomes 12.
    snprintf(expected, sizeof expected, "%02d-%02d-%02d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday);

    char day[16];
    GetDateText(day);
    char shortDate[16];
    GetShortDateText(shortDate);
    int year, month, dayOfMonth, hour, minute, second, milliseconds;
    EXPECT_FALSE(GetLocalDateTime(year, month, dayOfMonth, hour, minute, second, milliseconds));

    // Skip the comparison in the rare run that crosses midnight.
    if (time(nullptr) / 86400 != now / 86400)
        GTEST_SKIP();
    EXPECT_STREQ(day, expected);
    // Leaves out the dashes at positions 2 and 5, which turns "12-04-11" into "120411".
    const char digits[7] = {expected[0], expected[1], expected[3], expected[4], expected[6], expected[7], '\0'};
    EXPECT_STREQ(shortDate, digits);
    // GetLocalDateTime gives the year counted from 2000.
    EXPECT_EQ(year, local.tm_year + 1900 - 2000);
    EXPECT_EQ(month, local.tm_mon + 1);
    EXPECT_EQ(dayOfMonth, local.tm_mday);
    EXPECT_GE(milliseconds, 0);
    EXPECT_LE(milliseconds, 999);
}

TEST(NumberText, AddressTexts)
{
    // An address needs exactly four numbers from 0 to 255, and a sign in front of one is accepted.
    // 4294967296 is 2 to the power of 32, which would turn into 0 if it wrapped in 32 bits, so it
    // must be refused by its real size.
    const struct
    {
        const char* text;
        bool valid;
    } addresses[] = {{"0.0.0.0", true},    {"192.168.1.255", true}, {"+7.-0.1.2", true},  {"192.168.1.256", false},
                     {"256.1.1.1", false}, {"1.2.3", false},        {"1.2.3.4.5", false}, {"1..2.3", false},
                     {"1.2.3.", false},    {"a.b.c.d", false},      {"", false},          {"4294967296.0.0.1", false}};
    for (const auto& a : addresses)
        EXPECT_EQ(IsIPv4AddressText(a.text), a.valid) << a.text;
    EXPECT_TRUE(IsServerAddressText("lobby.example.org"));
    EXPECT_TRUE(IsHostNameText(""));

    EXPECT_FALSE(IsWebAddress("http://a.b"));  // ten characters
    EXPECT_TRUE(IsWebAddress("http://a.bc"));  // eleven
    EXPECT_TRUE(IsWebAddress("https://a"));    // nine
    EXPECT_TRUE(IsWebAddress("ftp://"));
    EXPECT_FALSE(IsWebAddress("HTTP://example.org"));
    EXPECT_FALSE(IsWebAddress("www.example.org"));

    // There must be text before the '@', text between it and the point, and at least two
    // characters after the point. A second '@' later on does not matter.
    const struct
    {
        const char* text;
        bool valid;
    } emails[] = {{"a@b.cd", true}, {"a@b.c", false}, {"@b.cd", false},   {"a@.bcd", false},
                  {"a@bcd", false}, {"abc", false},   {"a@b.cd@e", true}, {"", false}};
    for (const auto& e : emails)
        EXPECT_EQ(IsEmailAddressText(e.text), e.valid) << e.text;
}

TEST(NumberText, ParsingLeadingNumbers)
{
    int value = -1;
    char text[256] = "12 \t abc";
    // The number and the spaces and tabs after it are removed, leaving the text ready for the next
    // value.
    EXPECT_FALSE(ParseLeadingInt(value, text));
    EXPECT_EQ(value, 12);
    EXPECT_STREQ(text, "abc");

    strcpy(text, "x12");
    // On failure the value becomes 0, but the text stays as it was.
    EXPECT_TRUE(ParseLeadingInt(value, text));
    EXPECT_EQ(value, 0);
    EXPECT_STREQ(text, "x12");

    strcpy(text, "-5\nnext");
    EXPECT_FALSE(ParseLeadingInt(value, text));
    EXPECT_EQ(value, -5);
    // A line end is not skipped, so a caller can still see where the line stopped.
    EXPECT_STREQ(text, "\nnext");

    int values[3] = {-1, -1, -1};
    strcpy(text, "1 2 3 4");
    EXPECT_FALSE(ParseInts(text, 3, values));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[2], 3);
    EXPECT_STREQ(text, "4");

    values[0] = values[1] = values[2] = -1;
    strcpy(text, "7 x 9");
    // Parsing stops at the first bad token: the 7 is stored, the failed place becomes 0 and the
    // last one is not touched.
    EXPECT_TRUE(ParseInts(text, 3, values));
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], -1);
    // Asking for no values succeeds whatever the text holds.
    EXPECT_FALSE(ParseInts(text, 0, values));

    float floats[2] = {-1, -1};
    strcpy(text, "1.5\t-2 rest");
    EXPECT_FALSE(ParseFloats(text, 2, floats));
    EXPECT_FLOAT_EQ(floats[0], 1.5f);
    EXPECT_FLOAT_EQ(floats[1], -2.0f);
    EXPECT_STREQ(text, "rest");
    // A second point makes the token no number, so the call fails instead of reading 1.5.
    strcpy(text, "1.5.1 2");
    EXPECT_TRUE(ParseFloats(text, 2, floats));
}

TEST(NumberText, OverlongTokensAreRefusedNotCopied)
{
    // Outside text may hold number tokens of any length; the parsers' token buffers hold 99.
    std::string longest(99, '1');
    std::string overlong(500, '1');
    char text[1024];

    int value = -1;
    strcpy(text, (longest + " x").c_str());
    EXPECT_FALSE(ParseLeadingInt(value, text));
    // 99 digits still fit the buffer, and the value saturates at the largest int.
    EXPECT_EQ(value, 2147483647);
    EXPECT_STREQ(text, "x");

    strcpy(text, (overlong + " x").c_str());
    EXPECT_TRUE(ParseLeadingInt(value, text));
    EXPECT_EQ(value, 0);
    // The refused token is left whole in the text, not partly consumed.
    EXPECT_EQ(std::string(text), overlong + " x");

    float floats[1];
    strcpy(text, ("0." + overlong).c_str());
    EXPECT_TRUE(ParseFloats(text, 1, floats));
    // "0." and 97 digits make 99 characters, the longest token accepted.
    strcpy(text, ("0." + std::string(97, '5')).c_str());
    EXPECT_FALSE(ParseFloats(text, 1, floats));
    EXPECT_NEAR(floats[0], 0.5556f, 0.0001f);
}

TEST(NumberText, FindLinkInText)
{
    std::string link = "untouched";
    // The result is the index where the link starts, and the link ends before the next space.
    EXPECT_EQ(FindLinkInText(link, "see www.example.org now"), 4);
    EXPECT_EQ(link, "www.example.org");

    EXPECT_EQ(FindLinkInText(link, "www.a.org then HTTP://b.org/x"), 15);
    EXPECT_EQ(link, "HTTP://b.org/x");

    EXPECT_EQ(FindLinkInText(link, "get ftp://files.org"), 4);
    EXPECT_EQ(link, "ftp://files.org");

    link = "untouched";
    // Without a link the output string keeps its old content.
    EXPECT_EQ(FindLinkInText(link, "no link here"), -1);
    EXPECT_EQ(link, "untouched");
}

TEST(NumberText, Arithmetic)
{
    EXPECT_TRUE(IsPointInRect(10, 5, 0, 0, 10, 5));  // edges included
    EXPECT_TRUE(IsPointInRect(0, 0, 0, 0, 10, 5));
    EXPECT_FALSE(IsPointInRect(11, 5, 0, 0, 10, 5));
    EXPECT_FALSE(IsPointInRect(5, -1, 0, 0, 10, 5));
    EXPECT_EQ(DivideOrZero(7, 0), 0);
    // Integer division drops the fraction towards zero, so -3.5 becomes -3.
    EXPECT_EQ(DivideOrZero(-7, 2), -3);
    EXPECT_EQ(AbsoluteValue(-3), 3);
    EXPECT_FLOAT_EQ(AbsoluteValue(-2.5f), 2.5f);
    EXPECT_EQ(IntPower(2, 10), 1024);
    EXPECT_EQ(IntPower(10, 0), 1);
    // A negative exponent gives 0, as one half has no integer value.
    EXPECT_EQ(IntPower(2, -1), 0);
    EXPECT_FLOAT_EQ(GetDistance(0, 0, 3, 4), 5.0f);
}
