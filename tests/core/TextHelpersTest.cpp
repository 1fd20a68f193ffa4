/*
 * Fixes the behaviour of small text functions on character buffers and std::string: folding case,
 * trimming, finding, cutting, splitting, comparing and checking names. Many exist in a version for
 * each kind of text, and the tests record where the two disagree, above all for empty search texts
 * and for counts beyond the length. Buffer versions edit in place, so the tests pass writable
 * arrays and not literals.
 */
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

TEST(TextHelpers, CaseFoldingTouchesAsciiLettersOnly)
{
    EXPECT_EQ(ToLowerCase('A'), 'a');
    EXPECT_EQ(ToLowerCase('Z'), 'z');
    EXPECT_EQ(ToUpperCase('z'), 'Z');
    // The first four are the direct neighbours of the ranges A-Z and a-z, where a bound that is
    // off by one would show. The last two are a capital and small letter pair in Latin-1 and must
    // not be folded.
    for (char c : {'@', '[', '`', '{', '1', static_cast<char>(0xC4), static_cast<char>(0xE4)}) {
        EXPECT_EQ(ToLowerCase(c), c);
        EXPECT_EQ(ToUpperCase(c), c);
    }
    EXPECT_TRUE(IsHexDigit('f'));
    EXPECT_TRUE(IsHexDigit('F'));
    EXPECT_FALSE(IsHexDigit('g'));
    EXPECT_FALSE(IsLetter(static_cast<char>(0xE9)));

    // Only the first letter of the whole text becomes a capital, not that of each word, and the
    // rest is made lower case.
    char text[] = "hELLO wORLD";
    CapitaliseText(text);
    EXPECT_STREQ(text, "Hello world");
    std::string mixed = "MiXeD \xC4";
    MakeLowerCaseString(mixed);
    EXPECT_EQ(mixed, "mixed \xC4");
}

// Key 266 is the boundary: it is the first key behind the digits 256 to 265, so the digit function
// gives NUL for it and the operator function gives '.'. NUL means that a key has no character, and
// IsKeypadOperatorKey must agree with that.
TEST(TextHelpers, KeypadKeysGiveTheirCharacters)
{
    EXPECT_EQ(GetKeypadDigitCharacter(256), '0');
    EXPECT_EQ(GetKeypadDigitCharacter(265), '9');
    EXPECT_EQ(GetKeypadDigitCharacter(266), '\0');
    const struct
    {
        int key;
        char character;
    } operators[] = {{266, '.'}, {267, '/'},  {268, '*'},  {269, '-'}, {270, '+'},
                     {272, '='}, {271, '\0'}, {273, '\0'}, {265, '\0'}};
    for (const auto& op : operators) {
        EXPECT_EQ(GetKeypadOperatorCharacter(op.key), op.character) << op.key;
        EXPECT_EQ(IsKeypadOperatorKey(op.key), op.character != '\0') << op.key;
    }
    EXPECT_TRUE(IsDigitKey(48));
    EXPECT_FALSE(IsDigitKey(58));
    EXPECT_TRUE(IsLetterKey(97));
    EXPECT_FALSE(IsLetterKey(65));
    EXPECT_TRUE(IsKeypadDigitKey(256));
    EXPECT_FALSE(IsKeypadDigitKey(266));
}

// Control characters count as blanks too, but bytes from 0x80 up must stay, even where char is
// signed and they are negative; otherwise the letters at the ends of a UTF-8 word would be
// damaged. A text of blanks only differs by direction: "   " becomes empty from the front but
// keeps one blank from the back.
TEST(TextHelpers, WideTrimRemovesAsciiBlanksButKeepsUtf8Letters)
{
    const struct
    {
        const char* in;
        const char* front;
        const char* back;
    } cases[] = {
        {" \t\r\n ab \t\r\n", "ab \t\r\n", " \t\r\n ab"},
        {"\x01\x1F"
         "x"
         "\x1F",
         "x\x1F",
         "\x01\x1F"
         "x"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // été
        {"  caf\xC3\xA9  ", "caf\xC3\xA9  ", "  caf\xC3\xA9"},
        {" ", "", " "},  // a back trim never removes the first character
        {"   ", "", " "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        char front[32], back[32];
        strcpy(front, c.in);
        strcpy(back, c.in);
        TrimLeadingSpaces(front);
        TrimTrailingSpaces(back);
        EXPECT_STREQ(front, c.front) << c.in;
        EXPECT_STREQ(back, c.back) << c.in;

        std::string frontString = c.in, backString = c.in;
        TrimLeadingWhitespace(frontString);
        TrimTrailingWhitespace(backString);
        EXPECT_EQ(frontString, c.front) << c.in;
        EXPECT_EQ(backString, c.back) << c.in;
        EXPECT_EQ(backString.size(), strlen(c.back));
    }
}

// Each trim has a narrower set: the leading one takes spaces and tabs but stops at a line feed,
// and the line break one also takes a tab but stops at a space. The trailing trims keep the first
// character, so "\r\n" leaves "\r" and "000" leaves "0".
TEST(TextHelpers, NarrowTrimsUseTheirOwnSets)
{
    char blanks[] = " \t\nx ";
    TrimLeadingBlanks(blanks);
    EXPECT_STREQ(blanks, "\nx ");

    char line[] = "text \r\n\t";
    TrimTrailingLineBreaks(line);
    EXPECT_STREQ(line, "text ");
    std::string lineString = "\r\n";
    TrimTrailingLineBreaks(lineString);
    EXPECT_EQ(lineString, "\r");

    char zeros[] = "1.500";
    TrimTrailingZeros(zeros);
    EXPECT_STREQ(zeros, "1.5");
    char allZeros[] = "000";
    TrimTrailingZeros(allZeros);
    EXPECT_STREQ(allZeros, "0");
}

TEST(TextHelpers, FindingCharacters)
{
    const char* text = "a,b,c";
    EXPECT_EQ(FindFirstCharacter(',', text), 1);
    EXPECT_EQ(FindFirstCharacter('x', text), -1);
    // Searching for NUL finds the terminator, so the result is the length of the text.
    EXPECT_EQ(FindFirstCharacter('\0', text), 5);
    // The count starts at 0, so 1 asks for the second comma, at place 3.
    EXPECT_EQ(FindNthCharacter(',', text, 0), 1);
    EXPECT_EQ(FindNthCharacter(',', text, 1), 3);
    EXPECT_EQ(FindNthCharacter(',', text, 2), -1);
    EXPECT_EQ(FindLastCharacter(',', text), 3);
    EXPECT_EQ(FindLastCharacter('x', text), -1);
    EXPECT_EQ(FindCharacter(',', text, true), 1);
    EXPECT_EQ(FindCharacter(',', text, false), 3);
    EXPECT_TRUE(ContainsCharacter('c', text));
    EXPECT_FALSE(ContainsCharacter('d', text));
    EXPECT_EQ(CountCharacter(',', text), 2);
    EXPECT_EQ(CountCharacter(',', std::string(text)), 2);

    // The byte 0xCA counts as a blank, so it is found at 2 before the real space at 4. A line feed
    // is a blank only for FindLastBlank, not for FindBlank.
    EXPECT_EQ(FindBlank("ab\xCA"
                        "c d"),
              2);
    EXPECT_EQ(FindBlank("ab\tc"), 2);
    EXPECT_EQ(FindBlank("ab\nc"), -1);
    EXPECT_EQ(FindLastBlank("a b\nc"), 3);
    EXPECT_EQ(FindLastBlank("a\xCA"
                            "b"),
              1);
    EXPECT_EQ(FindLastBlank("abc"), -1);

    EXPECT_EQ(GetFirstCharacter(static_cast<const char*>(nullptr)), '\0');
    EXPECT_EQ(GetFirstCharacter("xy"), 'x');
    EXPECT_EQ(GetLastCharacter("xy"), 'y');
    EXPECT_EQ(GetLastCharacter(std::string("xyz")), 'z');
}

TEST(TextHelpers, CuttingAndInserting)
{
    char text[32] = "abcdef";
    // The arguments are the count, the text and the start: two characters from place 1 take "bc"
    // out of "abcdef".
    RemoveCharactersAt(2, text, 1);
    EXPECT_STREQ(text, "adef");
    // Counts of zero or less change nothing.
    RemoveFirstCharacters(0, text);
    RemoveFirstCharacters(-1, text);
    EXPECT_STREQ(text, "adef");
    RemoveFirstCharacters(1, text);
    EXPECT_STREQ(text, "def");
    RemoveLastCharacters(1, text);
    EXPECT_STREQ(text, "de");
    RemoveLastCharacters(5, text);
    EXPECT_STREQ(text, "");

    strcpy(text, "ac");
    InsertCharacterAt('b', text, 1);
    EXPECT_STREQ(text, "abc");
    // A place equal to the length is allowed and appends.
    InsertCharacterAt('d', text, 3);
    EXPECT_STREQ(text, "abcd");
    PrependCharacter('_', text);
    EXPECT_STREQ(text, "_abcd");

    // The source and destination overlap when a text is shifted down in place.
    CopyFromPosition(2, text, text);
    EXPECT_STREQ(text, "bcd");

    std::string s = "abc";
    // A count beyond the length leaves a std::string alone when cutting from the end, but empties
    // it when cutting from the front. RemoveLastCharacters on a buffer empties it as well.
    EraseTrailingCharacters(5, s);
    EXPECT_EQ(s, "abc");
    EraseTrailingCharacters(3, s);
    EXPECT_EQ(s, "");
    s = "abc";
    EraseLeadingCharacters(1, s);
    EXPECT_EQ(s, "bc");
    EraseLeadingCharacters(5, s);
    EXPECT_EQ(s, "");
    s = "x";
    ClearString(s);
    EXPECT_TRUE(s.empty());
}

// The array is filled to the count asked for, so the pieces alone don't show how many there were:
// "a,b" into four gives "a" and three times "b". With more pieces than room the rest is lost:
// ",x,,y" into three drops "y".
TEST(TextHelpers, SplitTextRepeatsTheRestOnceSeparatorsRunOut)
{
    std::string pieces[4];
    SplitText(pieces, "a,b", 4, ',');
    EXPECT_EQ(pieces[0], "a");
    EXPECT_EQ(pieces[1], "b");
    EXPECT_EQ(pieces[2], "b");
    EXPECT_EQ(pieces[3], "b");

    std::string three[3];
    SplitText(three, ",x,,y", 3, ',');
    EXPECT_EQ(three[0], "");
    EXPECT_EQ(three[1], "x");
    EXPECT_EQ(three[2], "");
}

// The result is true when no quoted text was read and false on success. Success removes the quoted
// part and both quotes from the text, so repeated calls can walk along it. An unclosed quote gives
// true, yet its opening quote is already gone from the text.
TEST(TextHelpers, ReadQuotedText)
{
    char text[32] = "plain \"x\"";
    char destination[32] = "unchanged";
    EXPECT_TRUE(ReadQuotedText(text, destination));
    EXPECT_STREQ(text, "plain \"x\"");
    EXPECT_STREQ(destination, "unchanged");

    strcpy(text, "\"two words\" rest");
    EXPECT_FALSE(ReadQuotedText(text, destination));
    EXPECT_STREQ(destination, "two words");
    EXPECT_STREQ(text, " rest");

    strcpy(text, "\"open only");
    EXPECT_TRUE(ReadQuotedText(text, destination));
    EXPECT_STREQ(text, "open only");

    strcpy(text, "\"\"");
    EXPECT_FALSE(ReadQuotedText(text, destination));
    EXPECT_STREQ(destination, "");
    EXPECT_STREQ(text, "");
}

TEST(TextHelpers, ReplaceCharacters)
{
    std::string path = "plugins/game/file.txt";
    ReplaceCharacters(path, "/", "\\");
    EXPECT_EQ(path, "plugins\\game\\file.txt");

    // The replacement may be longer than what it replaces: 5 characters become 7 here.
    std::string grown = "a/b/c";
    ReplaceCharacters(grown, "/", "--");
    EXPECT_EQ(grown, "a--b--c");

    // A replacement holding a character of the set would never finish: nothing happens.
    std::string refused = "a/b";
    ReplaceCharacters(refused, "/", "x/");
    EXPECT_EQ(refused, "a/b");
}

TEST(TextHelpers, LengthTestsAndChecksums)
{
    // Both limits are included.
    EXPECT_TRUE(IsTextLengthInRange("abc", 3, 3));
    EXPECT_FALSE(IsTextLengthInRange("abc", 4, 9));
    EXPECT_TRUE(IsTextLengthUpTo("", 0));
    EXPECT_FALSE(IsTextLengthUpTo("ab", 1));
    EXPECT_TRUE(IsSingleLetterText("q"));
    EXPECT_FALSE(IsSingleLetterText("1"));
    EXPECT_FALSE(IsSingleLetterText("qq"));
    EXPECT_FALSE(IsSingleLetterText(""));

    EXPECT_EQ(SumCharacters("AB"), 65 + 66);
    EXPECT_EQ(SumCharacters("\xFF"
                            "A"),
              -1 + 65);  // bytes count as signed
    // The number is summed as text with six decimals, so its zeros count too.
    EXPECT_EQ(SumFloatTextCharacters(1.5f), SumCharacters("1.500000"));
}

TEST(TextHelpers, EqualityAndOrderWithoutCase)
{
    EXPECT_TRUE(IsEqualNoCase("ABC", "abc"));
    EXPECT_FALSE(IsEqualNoCase("abc", "abcd"));
    EXPECT_TRUE(IsEqualNoCase("", ""));
    EXPECT_TRUE(IsEqualNoCase("\xC4", "\xC4"));
    EXPECT_FALSE(IsEqualNoCase("\xC4", "\xE4"));  // Ä and ä in Latin-1 are different bytes
    EXPECT_TRUE(IsEqualNoCaseString("Deck", "dECK"));
    EXPECT_FALSE(IsEqualNoCaseString("Deck", "Decks"));

    // The result is not in the style of strcmp: 1 means that a comes first, 0 that b does, 2 that
    // they are equal, and -1 that one of them is null. A text that is the beginning of the other
    // comes first.
    const struct
    {
        const char* a;
        const char* b;
        int result;
    } order[] = {
        {"apple", "Banana", 1}, {"b", "A", 0}, {"x", "X", 2},    {"ab", "abc", 1},
        {"abc", "AB", 0},       {"", "", 2},   {"\x80", "a", 1},  // high bytes sort first
    };
    for (const auto& o : order)
        EXPECT_EQ(CompareNoCase(o.a, o.b), o.result) << o.a << " vs " << o.b;
    EXPECT_EQ(CompareNoCase(nullptr, "a"), -1);
    EXPECT_EQ(CompareNoCase("a", nullptr), -1);
}

// An empty search text is treated differently from function to function: it is a prefix but not a
// suffix, FindNoCase finds it at 0 and FindSubstringNoCase gives -1. ContainsNoCase answers false
// for character pointers and true for a std::string, so changing an argument's type can change the
// result.
TEST(TextHelpers, PrefixSuffixAndSearchWithoutCase)
{
    EXPECT_TRUE(StartsWithNoCase("/Roll 2", "/roll"));
    EXPECT_TRUE(StartsWithNoCase("abc", ""));
    EXPECT_FALSE(StartsWithNoCase("ab", "abc"));
    EXPECT_TRUE(StartsWithNoCase(std::string("Hello"), "HE"));

    EXPECT_TRUE(EndsWithNoCase("deck.TXT", ".txt"));
    EXPECT_FALSE(EndsWithNoCase("deck.txt", ""));
    EXPECT_FALSE(EndsWithNoCase("", "x"));
    EXPECT_FALSE(EndsWithNoCase("xt", ".txt"));
    EXPECT_TRUE(EndsWithNoCase(std::string("a.PNG"), ".png"));
    EXPECT_TRUE(EndsWithNoCase(std::string("a.PNG"), std::string("g")));

    EXPECT_EQ(FindNoCase(std::string("Hello World"), "WORLD"), 6);
    EXPECT_EQ(FindNoCase(std::string("Hello"), ""), 0);
    EXPECT_EQ(FindNoCase(std::string("Hello"), "xyz"), -1);
    EXPECT_EQ(FindNoCase(std::string("ab"), std::string("abc")), -1);
    EXPECT_EQ(FindNoCase(std::string("aXb"), std::string("xB")), 1);

    EXPECT_EQ(FindSubstringNoCase("Hello World", "o w"), 4);
    EXPECT_EQ(FindSubstringNoCase("abc", "C"), 2);
    EXPECT_EQ(FindSubstringNoCase("abc", ""), -1);
    EXPECT_EQ(FindSubstringNoCase("", "a"), -1);
    EXPECT_EQ(FindSubstringNoCase("ab", "abc"), -1);

    EXPECT_FALSE(ContainsNoCase("abc", ""));
    EXPECT_TRUE(ContainsNoCase(std::string("abc"), ""));
    EXPECT_TRUE(ContainsNoCase("The Lobby", "LOBBY"));
    EXPECT_TRUE(ContainsNoCase(std::string("The Lobby"), "lobby"));
}

// A line feed is preferred over a carriage return, even one that comes earlier: "one\rtwo\nthree"
// is cut at the line feed. For that reason "\r\n" leaves its "\r" behind. A break at the very
// start cuts nothing, so "\nfirst" stays whole.
TEST(TextHelpers, CutAtLineBreakKeepsTheFirstLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"one\ntwo", "one"},
        {"one\r\ntwo", "one\r"},
        {"one\rtwo", "one"},
        {"one\rtwo\nthree", "one\rtwo"},
        {"\nfirst", "\nfirst"},
        {"no break", "no break"},
        {"", ""},
    };
    for (const auto& [text, cut] : cases) {
        std::string line = text;
        CutAtLineBreak(line);
        EXPECT_EQ(line, cut) << text;
    }
}

// Besides both slashes, a colon, control characters and the empty name are refused. Two dots in a
// row are refused wherever they stand, so "a..b.jpg" fails although it names no other folder; a
// space is allowed.
TEST(TextHelpers, BareFileNamesStayInTheirFolder)
{
    const struct
    {
        const char* name;
        bool bare;
    } cases[] = {
        {"knight.jpg", true},  {"my avatar.png", true},   {"", false},           {"..", false},
        {"../x.jpg", false},   {"a/b.jpg", false},        {"a\\b.jpg", false},   {"c:x.jpg", false},
        {"a..b.jpg", false},   {"tab\there.jpg", false},  {"line\nend", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBareFileName(c.name), c.bare) << c.name;
}
