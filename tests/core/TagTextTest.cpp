/*
 * Pins down how tagged text is found, cut out, written and escaped in strings, character buffers
 * and streams. Most tests run a table of inputs and start the output at "stale", so a function
 * that leaves its output untouched on failure is caught. The stream readers share one position:
 * skipping to an opening tag leaves the stream where the next read begins, so the calls must
 * follow the order of the text. The escape tests check both directions apart and then as a round
 * trip.
 */
#include "core/TagText.h"

#include "support/PiecewiseBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row for both lookups in plain text. For a row with found false, out is still compared, so it
// holds the empty text that a failed search must leave.
struct TagCase
{
    const char* text;
    const char* name;
    bool found;
    const char* out;
};

// The opening tag is found first and the closing tag is searched only behind it, both with case.
// So "</a>early<a>late</a>" gives "late", and in "<A>w<a>x</A>y</a>" the "</A>" is plain text.
// Nested tags are not paired: the first "</a>" ends the text, which leaves "<a>x".
TEST(TagText, GetTagTextMatchesWithCaseAndTrimsBlanks)
{
    const TagCase cases[] = {
        {"<deck><name>Red</name></deck>", "name", true, "Red"},
        {"<name> \t\r\n Red Deck \r\n</name>", "name", true, "Red Deck"},
        {"<A>x</A>", "a", false, ""},
        {"<a>x</A>", "a", false, ""},
        {"<A>w<a>x</A>y</a>", "a", true, "x</A>y"},
        {"<a><a>x</a></a>", "a", true, "<a>x"},
        {"</a>early<a>late</a>", "a", true, "late"},
        {"<a></a>", "a", true, ""},
        {"<a>  </a>", "a", true, ""},
        {"<a>open only", "a", false, ""},
        {"", "a", false, ""},
    };
    for (const TagCase& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(GetTagText(c.text, c.name, out), c.found) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
}

// Here the closing tag is looked for from the start of the text, not from behind the opening one.
// In "</a>early<a>late</a>" it is therefore found before the opening tag, and the result is true
// with an empty text, where GetTagText gives "late". Both tags must still be present.
TEST(TagText, GetTagTextFromBufferIgnoresCaseAndSearchesClosingTagFromStart)
{
    const TagCase cases[] = {
        {"<A> x </A>", "a", true, "x"},          {"<Name>Red</NAME>", "name", true, "Red"},
        {"</a>early<a>late</a>", "a", true, ""}, {"<a></a>", "a", true, ""},
        {"<a>open only", "a", false, ""},        {"close only</a>", "a", false, ""},
    };
    for (const TagCase& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(GetTagTextFromBuffer(c.text, c.name, out), c.found) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
    std::string out = "stale";
    EXPECT_FALSE(GetTagTextFromBuffer(nullptr, "a", out));
    EXPECT_EQ(out, "");
}

// The opening tag is matched without case and may carry attributes, and the text between the tags
// keeps its blanks, unlike in GetTagText.
TEST(TagText, GetTagTextAndAttributeReadsQuotedValue)
{
    std::string out;
    std::string value = "kept";
    EXPECT_TRUE(GetTagTextAndAttribute("<CARD id=\"12\"> Bolt </card>", "card", out, value));
    EXPECT_EQ(out, " Bolt ");
    EXPECT_EQ(value, "12");

    // Without a quote in the opening tag the value is left as the caller set it, so a caller
    // reusing one variable must reset it between calls.
    value = "kept";
    EXPECT_TRUE(GetTagTextAndAttribute("<Card>Bolt</card>", "card", out, value));
    EXPECT_EQ(out, "Bolt");
    EXPECT_EQ(value, "kept");

    // First to last quote; a single quote gives no value.
    EXPECT_TRUE(GetTagTextAndAttribute("<c a=\"1\" b=\"2\">t</c>", "c", out, value));
    EXPECT_EQ(value, "1\" b=\"2");
    EXPECT_TRUE(GetTagTextAndAttribute("<c a=\"1>t</c>", "c", out, value));
    EXPECT_EQ(value, "");

    // The closing tag is matched with case.
    value = "kept";
    EXPECT_FALSE(GetTagTextAndAttribute("<c x=\"1\">t</C>", "c", out, value));
    EXPECT_EQ(out, "");
    // An opening tag that is not ended by '>' counts as a failure and empties out.
    out = "stale";
    EXPECT_FALSE(GetTagTextAndAttribute("<c x=\"1\"", "c", out, value));
    EXPECT_EQ(out, "");
    value = "kept";
    EXPECT_FALSE(GetTagTextAndAttribute("no tags", "c", out, value));
    EXPECT_EQ(value, "kept");
}

// Everything up to and including the first closing tag goes, whether or not an opening tag stands
// before it. Removing twice from "<a>1</A><a>2</a>" therefore takes one element at a time. Without
// a match the text stays whole.
TEST(TagText, RemoveThroughClosingTagIgnoresCase)
{
    std::string text = "<a>1</A><a>2</a>";
    EXPECT_TRUE(RemoveThroughClosingTag(text, "a"));
    EXPECT_EQ(text, "<a>2</a>");
    EXPECT_TRUE(RemoveThroughClosingTag(text, "a"));
    EXPECT_EQ(text, "");
    text = "<a>1</b>";
    EXPECT_FALSE(RemoveThroughClosingTag(text, "a"));
    EXPECT_EQ(text, "<a>1</b>");
    // The length is given because a plain literal would end at the NUL. The string version
    // searches past it: of the 8 characters the first 7 go and "z" stays.
    text = std::string("x\0y</A>z", 8);
    EXPECT_TRUE(RemoveThroughClosingTag(text, "a"));
    EXPECT_EQ(text, "z");

    char buffer[] = "<a>1</A> rest";
    EXPECT_TRUE(RemoveThroughClosingTagFromBuffer(buffer, "a"));
    EXPECT_STREQ(buffer, " rest");
    EXPECT_FALSE(RemoveThroughClosingTagFromBuffer(buffer, "a"));
    EXPECT_STREQ(buffer, " rest");

    // A name holding a NUL cannot stand in a buffer: its cut-short form must not match.
    char shortBuffer[] = "</";
    const std::string nulName("\0a", 2);
    EXPECT_FALSE(RemoveThroughClosingTagFromBuffer(shortBuffer, nulName));
    EXPECT_STREQ(shortBuffer, "</");
    std::string out = "stale";
    // This text holds both "<" and "</", which is all that would be left of the two tags if they
    // were cut at the NUL.
    EXPECT_FALSE(GetTagTextFromBuffer("<x</", nulName, out));
    EXPECT_EQ(out, "");
}

// The result is the number of characters read, the tag included, less one, which is the zero-based
// place of the tag's last character. For "ab<DECK>cd" 8 characters are read and the result is 7.
// That keeps -1 free for a tag that is not found.
TEST(TagText, SkipStreamToTagCountsAndLeavesStreamAfterTag)
{
    std::istringstream atStart("<deck>rest");
    EXPECT_EQ(SkipStreamToTag(atStart, "<deck>"), 5);
    std::string rest;
    std::getline(atStart, rest);
    EXPECT_EQ(rest, "rest");

    std::istringstream later("ab<DECK>cd");
    EXPECT_EQ(SkipStreamToTag(later, "<deck>"), 7);
    EXPECT_EQ(later.get(), 'c');
}

struct StreamCase
{
    std::string stream;
    const char* tag;
    int64_t result;
    std::string out;
};

// When the tag is missing, out still receives the whole remaining stream, but an empty tag fails
// with out empty. In "aaab" with the tag "aab" the third 'a' breaks a match of two, yet the last
// two 'a's must still count as a beginning, or the tag at place 1 would be missed.
TEST(TagText, ReadStreamUntilTagGivesTextBeforeTag)
{
    const StreamCase cases[] = {
        {"Bolt</card>next", "</card>", 10, "Bolt"},
        {"x</CARD>", "</card>", 7, "x"},
        // Partial matches that overlap the real one.
        {"aaab", "aab", 3, "a"},
        {"abababc", "ababc", 6, "ab"},
        {"<<<a>", "<<a>", 4, "<"},
        {"no tag here", "</card>", -1, "no tag here"},
        {"", "</card>", -1, ""},
        {"text", "", -1, ""},
        // NUL bytes take no part in a match but are read into out.
        {std::string("a\0b</c>", 7), "</c>", 6, std::string("a\0b", 3)},
    };
    for (const StreamCase& c : cases) {
        std::istringstream stream(c.stream);
        std::string out = "stale";
        EXPECT_EQ(ReadStreamUntilTag(stream, out, c.tag), c.result) << c.stream;
        EXPECT_EQ(out, c.out) << c.stream;
        // The first reader has used up its stream, so the skip needs a fresh one. Both readers
        // must give the same count.
        std::istringstream again(c.stream);
        EXPECT_EQ(SkipStreamToTag(again, c.tag), c.result) << c.stream;
    }
}

// The expected counts come from the text: "x" and the 10 characters of the opening tag make 11, so
// 10; "12" and its two-character end make 4, so 3. The NUL between the cards is counted too, which
// gives 10 again for the second card. The closing -1 is the search that ends the loop.
TEST(TagText, StreamReadersFindTagsSplitAcrossTheBuffersRefills)
{
    // A NUL between two cards, a case-blind tag and a partial closing tag inside a text.
    const std::string text = std::string("x<CaRd id=\"12\">Bolt</card>") + '\0' + "<card id=\"7\">Sh<cock</card>tail";
    for (const size_t chunk : {0, 1, 2, 3, 5, 64}) {
        PiecewiseBuffer buffer(text, chunk);
        std::istream stream(&buffer);
        std::vector<std::string> read;
        std::string part;
        std::vector<int64_t> counts;
        while (true) {
            const int64_t skipped = SkipStreamToTag(stream, "<card id=\"");
            counts.push_back(skipped);
            if (skipped < 0)
                break;
            counts.push_back(ReadStreamUntilTag(stream, part, "\">"));
            read.push_back(part);
            counts.push_back(ReadStreamUntilTag(stream, part, "</card>"));
            read.push_back(part);
        }
        EXPECT_EQ(read, (std::vector<std::string>{"12", "Bolt", "7", "Sh<cock"})) << "chunk " << chunk;
        EXPECT_EQ(counts, (std::vector<int64_t>{10, 3, 10, 10, 2, 13, -1})) << "chunk " << chunk;
    }
}

TEST(TagText, StreamReadersPassOverNulsWhereverTheBufferEnds)
{
    using namespace std::string_literals;
    // The stream and the tag are std::string so that the NULs inside them keep their place; a
    // character pointer would lose what follows.
    struct NulCase
    {
        std::string stream;
        std::string tag;
        // NULs count here as well: "ab<ca\0rd>" is 9 characters, so the result is 8. Taking the
        // tag's 6 from those 9 leaves the 3 characters "ab<" in out.
        int64_t result;
        std::string out;
        std::string rest;  // what the stream still holds
    };
    const NulCase cases[] = {
        // A NUL inside the tag's text in the stream: the tag still matches there, and out loses
        // as many characters as the tag has.
        {"ab<ca\0rd>x"s, "<card>", 8, "ab<", "x"},
        {"<\0\0CaRd>"s, "<card>", 7, "<\0"s, ""},
        {"x\0y\"\0>z"s, "\">", 5, "x\0y\""s, "z"},
        // That match comes before a later plain one.
        {"<c\0ard><card>"s, "<card>", 6, "<", "<card>"},
        {"\0<card>"s, "<card>", 6, "\0"s, ""},
        {"<ca\0x<CARD>\0"s, "<card>", 10, "<ca\0x"s, "\0"s},
        {"a\0a\0a\0b"s, "aab", 6, "a\0a\0"s, ""},
        {"a\r\n</CARD>\r\n", "</card>", 9, "a\r\n", "\r\n"},
        // Missing or cut short: everything is read into out.
        {"<ca\0"s, "<card>", -1, "<ca\0"s, ""},
        {"\0\0\0"s, "<a>", -1, "\0\0\0"s, ""},
        // A tag holding a NUL never matches.
        {"a\0b"s, "a\0b"s, -1, "a\0b"s, ""},
    };
    for (const NulCase& c : cases) {
        for (const size_t chunk : {0, 1, 2, 3, 5, 64}) {
            PiecewiseBuffer buffer(c.stream, chunk);
            std::istream stream(&buffer);
            std::string out = "stale";
            EXPECT_EQ(ReadStreamUntilTag(stream, out, c.tag), c.result) << c.stream << " chunk " << chunk;
            EXPECT_EQ(out, c.out) << c.stream << " chunk " << chunk;
            stream.clear();
            // Reading through the buffer's iterator skips no blanks, so a remaining "\r\n" is
            // compared as it stands.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), c.rest)
                << c.stream << " chunk " << chunk;
            PiecewiseBuffer again(c.stream, chunk);
            std::istream skipped(&again);
            EXPECT_EQ(SkipStreamToTag(skipped, c.tag), c.result) << c.stream << " chunk " << chunk;
        }
        std::istringstream whole(c.stream);
        std::string out;
        EXPECT_EQ(ReadStreamUntilTag(whole, out, c.tag), c.result) << c.stream;
        EXPECT_EQ(out, c.out) << c.stream;
    }
}

TEST(TagText, StreamReadersTakeAttributeValuesAndStopOnFailedStream)
{
    std::istringstream stream("<card id=\"12\">Bolt</card><card id=\"7\">Shock</card>");
    std::vector<std::string> ids;
    std::vector<std::string> names;
    std::string text;
    while (SkipStreamToTag(stream, "<card id=\"") >= 0) {
        // ASSERT leaves the test at once, so a text whose end was not found is not added to the
        // lists.
        ASSERT_GE(ReadStreamUntilTag(stream, text, "\">"), 0);
        ids.push_back(text);
        ASSERT_GE(ReadStreamUntilTag(stream, text, "</card>"), 0);
        names.push_back(text);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"12", "7"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Bolt", "Shock"}));
    // The stream has now failed: nothing more is read.
    EXPECT_EQ(SkipStreamToTag(stream, "<card"), -1);
    // A stream that has already failed empties out, unlike a search that reaches the end and keeps
    // what it read.
    text = "stale";
    EXPECT_EQ(ReadStreamUntilTag(stream, text, "<card"), -1);
    EXPECT_EQ(text, "");
}

// Lines are added behind what out already holds, and the value is not escaped: the '<' in "a<b" is
// written as it is.
TEST(TagText, AppendTagLineWritesValueUnchanged)
{
    std::string out = "<deck>\n";
    AppendTagLine(out, "name", "a<b");
    AppendTagLine(out, "count", std::string("4"));
    EXPECT_EQ(out, "<deck>\n<name>a<b</name>\n<count>4</count>\n");
}

// The function fills the holder itself, and the same holder can be used again. A null text gives
// an empty string, not a null holder.
TEST(TagText, EscapeXmlTextReplacesTheFiveCharacters)
{
    std::unique_ptr<char[]> holder;
    EscapeXmlText(holder, "<>&\"'");
    EXPECT_STREQ(holder.get(), "&lt;&gt;&amp;&quot;&apos;");
    EscapeXmlText(holder, "Plain text; 100% fine.");
    EXPECT_STREQ(holder.get(), "Plain text; 100% fine.");
    EscapeXmlText(holder, nullptr);
    EXPECT_STREQ(holder.get(), "");
}

// Decoding is a single pass and its result is not looked at again: "&amp;lt;" becomes "&lt;" and
// stops there. Names match without case, and an '&' that starts no complete escape is kept.
TEST(TagText, UnescapeXmlTextDecodesEachEscapeOnce)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&LT;b&Gt;", "<b>"},
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"&amp;&amp;", "&&"},
        {"Tom & Jerry", "Tom & Jerry"},
        {"&am", "&am"},
        {"&&lt;", "&<"},
        {"&lt", "&lt"},
        {"&", "&"},
        {"", ""},
    };
    for (const auto& [in, expected] : cases) {
        std::string out = "stale";
        UnescapeXmlText(out, in);
        EXPECT_EQ(out, expected) << in;
    }
    std::string same = "a&amp;b";
    // Source and destination may be the same string, so the source must not be lost before it is
    // decoded.
    UnescapeXmlText(same, same);
    EXPECT_EQ(same, "a&b");
    // A view of the text's own tail, short and long: decoded where it lies.
    for (const std::string& body : {std::string("&lt;b&gt;"), "&lt;" + std::string(200, 'x') + "&amp;"}) {
        std::string text = "ab" + body;
        UnescapeXmlText(text, std::string_view(text).substr(2));
        std::string expected;
        UnescapeXmlText(expected, body);
        EXPECT_EQ(text, expected);
    }
}

// This holds because escaping also turns '&' into "&amp;": the text "&lt;" is stored as
// "&amp;lt;", and one decoding pass brings back "&lt;" instead of '<'.
TEST(TagText, EscapedTextReadsBackUnchanged)
{
    const char* nasty[] = {
        "&amp;", "&lt;",    "&amp;lt;", "&&&",  "<<>>",        "\"'\"'", "&quot;&apos;", "a&b<c>d",   "&AMP;LT;",
        "&#60;", "</name>", "&",        ";;&;", "\xC3\xA9&lt", "",       "tab\there",    "line\nend", "&amp;amp;amp;",
    };
    std::unique_ptr<char[]> escaped;
    std::string back;
    for (const char* text : nasty) {
        EscapeXmlText(escaped, text);
        UnescapeXmlText(back, escaped.get());
        EXPECT_EQ(back, text) << "escaped as " << escaped.get();
    }
}

}  // namespace
