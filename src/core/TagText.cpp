// Reading and writing the tagged text form (<name>text</name>) of decks, saved games and plug-in files.
#include "core/TagText.h"

#include "core/TextHelpers.h"

#include <climits>
#include <cstring>
#include <optional>
#include <vector>

namespace {

std::string OpeningTag(std::string_view name)
{
    std::string tag = "<";
    tag.append(name);
    tag += '>';
    return tag;
}

std::string ClosingTag(std::string_view name)
{
    std::string tag = "</";
    tag.append(name);
    tag += '>';
    return tag;
}

// Case-blind position of tag in a NUL-terminated buffer, -1 when absent. A tag holding a NUL
// cannot stand in such a buffer; searching for its shortened form would misplace the match.
int FindTagInBuffer(const char* buffer, const std::string& tag)
{
    if (tag.find('\0') != std::string::npos) {
        return -1;
    }
    const size_t at = FindPlaceNoCase(std::string_view(buffer, std::strlen(buffer)), tag);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Case-blind position of tag in text, -1 when absent. A tag holds no NUL, so no match spans
// one of the text's NULs: the whole text is searched in place, never copied.
int64_t FindTagInString(std::string_view text, const std::string& tag)
{
    if (tag.empty() || tag.find('\0') != std::string::npos) {
        return -1;
    }
    const size_t at = FindPlaceNoCase(text, tag);
    return at == std::string::npos ? -1 : static_cast<int64_t>(at);
}

// Position of tag in text at or after from, matched with case; npos when absent.
size_t FindWithCase(std::string_view text, std::string_view tag, size_t from = 0)
{
    return FindPlaceWithCase(text, tag, from);
}

// Trims the wide blank set from both ends of text.
void TrimBothEnds(std::string& text)
{
    TrimLeadingWhitespace(text);
    TrimTrailingWhitespace(text);
}

// The get area of any stream buffer, read and moved from outside: a pointer to the protected
// member taken in a derived class may be applied to the base.
struct GetArea : std::streambuf
{
    static char* Next(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
    static char* End(std::streambuf& buffer) { return (buffer.*&GetArea::egptr)(); }
    static void Pass(std::streambuf& buffer, size_t count) { (buffer.*&GetArea::gbump)(static_cast<int>(count)); }
};

// A case-blind tag as the scans match it. NUL characters of the stream take no part in a match,
// and a tag holding a NUL never matches.
struct TagMatcher
{
    explicit TagMatcher(std::string_view tag) : lowered(tag.size(), '\0')
    {
        for (size_t i = 0; i < tag.size(); ++i)
            lowered[i] = ToLowerCase(tag[i]);
        first = lowered[0];
        firstUpper = ToUpperCase(first);
        matchable = lowered.find('\0') == std::string::npos;
    }

    // Takes one more character; true when it completes the tag. It keeps, for each length matched,
    // the longest proper border of what matched (the usual prefix table), built on first use.
    bool Step(char c)
    {
        if (c == '\0')
            return false;
        if (fallback.empty()) {
            fallback.assign(lowered.size(), 0);
            for (size_t i = 1, k = 0; i < lowered.size(); ++i) {
                while (k > 0 && lowered[i] != lowered[k])
                    k = fallback[k - 1];
                if (lowered[i] == lowered[k])
                    ++k;
                fallback[i] = k;
            }
        }
        const char lower = ToLowerCase(c);
        while (matched > 0 && lowered[matched] != lower)
            matched = fallback[matched - 1];
        if (lowered[matched] == lower)
            ++matched;
        return matched == lowered.size();
    }

    // With nothing matched, the first of from..end that may start the tag; end when none.
    const char* NextStart(const char* from, const char* end) const
    {
        if (!matchable)
            return end;
        if (first == firstUpper) {
            const void* at = std::memchr(from, first, static_cast<size_t>(end - from));
            return at != nullptr ? static_cast<const char*>(at) : end;
        }
        while (from < end && *from != first && *from != firstUpper)
            ++from;
        return from;
    }

    enum class Outcome { kMatched, kDiffers, kCut };

    // With nothing matched and start holding the tag's first character: whether the tag follows
    // from there (past set just after it), a character differs, or end comes first.
    Outcome MatchFrom(const char* start, const char* end, const char*& past) const
    {
        const char* at = start + 1;
        for (size_t k = 1; k < lowered.size();) {
            if (at == end)
                return Outcome::kCut;
            const char c = *at++;
            if (c == '\0')
                continue;
            if (ToLowerCase(c) != lowered[k++])
                return Outcome::kDiffers;
        }
        past = at;
        return Outcome::kMatched;
    }

    std::string lowered;
    std::vector<size_t> fallback;
    char first = 0;
    char firstUpper = 0;
    bool matchable = true;
    size_t matched = 0;
};

// Reads the stream up to and through the first case-blind occurrence of tag, appending what it
// reads to out when out is given. What the stream buffer holds is searched in place, never scanned
// ahead of the search: each place that may start the tag is matched on from there, and only a match
// that the buffer's end cuts short goes on character by character into the next refill. No
// character is looked at more often than about as many times as the tag is long.
int64_t ScanStreamToTag(std::istream& stream, std::string* out, std::string_view tag)
{
    if (out != nullptr) {
        out->clear();
    }
    if (stream.fail() || tag.empty()) {
        return -1;
    }
    std::streambuf* source = stream.rdbuf();
    if (source == nullptr) {
        stream.setstate(std::ios::badbit);
        return -1;
    }

    TagMatcher matcher(tag);
    const size_t length = tag.size();
    int64_t count = 0;
    for (;;) {
        const char* next = GetArea::Next(*source);
        const char* end = GetArea::End(*source);
        if (next == nullptr || next >= end) {
            // An empty get area: refill it, or take one character from a buffer that keeps none.
            const std::streambuf::int_type got = source->sgetc();
            if (std::streambuf::traits_type::eq_int_type(got, std::streambuf::traits_type::eof())) {
                stream.setstate(std::ios::eofbit | std::ios::failbit);
                return -1;
            }
            next = GetArea::Next(*source);
            end = GetArea::End(*source);
            if (next == nullptr || next >= end) {
                const char c = std::streambuf::traits_type::to_char_type(source->sbumpc());
                if (out != nullptr)
                    out->push_back(c);
                if (matcher.Step(c)) {
                    if (out != nullptr)
                        out->erase(out->size() - length);
                    return count;
                }
                ++count;
                continue;
            }
        }
        // The buffer's pointer moves by an int at a time.
        if (end - next > INT_MAX)
            end = next + INT_MAX;
        const char* at = next;
        bool found = false;
        while (!found && at < end) {
            if (matcher.matched == 0) {
                at = matcher.NextStart(at, end);
                if (at == end)
                    break;
                const char* past = nullptr;
                const TagMatcher::Outcome outcome = matcher.MatchFrom(at, end, past);
                if (outcome == TagMatcher::Outcome::kMatched) {
                    at = past;
                    found = true;
                    break;
                }
                if (outcome == TagMatcher::Outcome::kDiffers) {
                    ++at;
                    continue;
                }
            }
            found = matcher.Step(*at++);
        }
        const size_t taken = static_cast<size_t>(at - next);
        if (out != nullptr)
            out->append(next, taken);
        GetArea::Pass(*source, taken);
        if (found) {
            if (out != nullptr)
                out->erase(out->size() - length);
            return count + static_cast<int64_t>(taken) - 1;
        }
        count += static_cast<int64_t>(taken);
    }
}

}  // namespace

bool FindTagText(std::string_view text, std::string_view name, std::string_view& out)
{
    out = {};
    const std::string open = OpeningTag(name);
    const size_t start = FindWithCase(text, open);
    if (start == std::string::npos) {
        return false;
    }
    const size_t textStart = start + open.size();
    const size_t end = FindWithCase(text, ClosingTag(name), textStart);
    if (end == std::string::npos) {
        return false;
    }
    out = text.substr(textStart, end - textStart);
    return true;
}

bool GetTagText(std::string_view text, std::string_view name, std::string& out)
{
    std::string_view found;
    const bool has = FindTagText(text, name, found);
    out.assign(TrimmedOfWhitespace(found));
    return has;
}

bool GetTagTextFromBuffer(const char* buffer, std::string_view name, std::string& out)
{
    out.clear();
    if (buffer == nullptr) {
        return false;
    }
    const std::string open = OpeningTag(name);
    const int start = FindTagInBuffer(buffer, open);
    const int end = FindTagInBuffer(buffer, ClosingTag(name));
    if (start < 0 || end < 0) {
        return false;
    }
    const size_t textStart = static_cast<size_t>(start) + open.size();
    if (static_cast<size_t>(end) > textStart) {
        out.assign(buffer + textStart, static_cast<size_t>(end) - textStart);
        TrimBothEnds(out);
    }
    return true;
}

namespace {

// The element of name in text: its opening tag, with an attribute part ("<name attr=...>") or
// without ("<name>"), matched without regard to case, then the closing tag with case. attributes
// views the attribute part's tag when there is one, even when the closing tag is missing.
bool FindAttributedElement(std::string_view text, std::string_view name, std::string_view& out,
                           std::optional<std::string_view>* attributes)
{
    out = {};
    size_t rest = 0;
    std::string withAttribute = "<";
    withAttribute.append(name);
    withAttribute += ' ';
    const int64_t tagStart = FindTagInString(text, withAttribute);
    if (tagStart >= 0) {
        const size_t tagEnd = text.find('>', static_cast<size_t>(tagStart) + withAttribute.size());
        if (tagEnd == std::string::npos) {
            return false;
        }
        if (attributes != nullptr) {
            *attributes = text.substr(static_cast<size_t>(tagStart), tagEnd - static_cast<size_t>(tagStart));
        }
        rest = tagEnd + 1;
    } else {
        const std::string open = OpeningTag(name);
        const int64_t openStart = FindTagInString(text, open);
        if (openStart < 0) {
            return false;
        }
        rest = static_cast<size_t>(openStart) + open.size();
    }
    const size_t end = FindWithCase(text, ClosingTag(name), rest);
    if (end == std::string::npos) {
        return false;
    }
    out = text.substr(rest, end - rest);
    return true;
}

}  // namespace

bool FindTagTextAfterAttribute(std::string_view text, std::string_view name, std::string_view& out)
{
    return FindAttributedElement(text, name, out, nullptr);
}

bool GetTagTextAndAttribute(std::string_view text, std::string_view name, std::string& out, std::string& value)
{
    std::string_view found;
    std::optional<std::string_view> attributes;
    const bool has = FindAttributedElement(text, name, found, &attributes);
    if (attributes) {
        const size_t firstQuote = attributes->find('"');
        const size_t lastQuote = attributes->rfind('"');
        if (firstQuote != std::string_view::npos && lastQuote != firstQuote) {
            value.assign(attributes->substr(firstQuote + 1, lastQuote - firstQuote - 1));
        } else {
            value.clear();
        }
    }
    out.assign(found);
    return has;
}

bool RemoveThroughClosingTag(std::string& text, std::string_view name)
{
    const std::string close = ClosingTag(name);
    const int64_t at = FindTagInString(text, close);
    if (at < 0) {
        return false;
    }
    text.erase(0, static_cast<size_t>(at) + close.size());
    return true;
}

bool RemoveThroughClosingTagFromBuffer(char* buffer, std::string_view name)
{
    if (buffer == nullptr) {
        return false;
    }
    const std::string close = ClosingTag(name);
    const int at = FindTagInBuffer(buffer, close);
    if (at < 0) {
        return false;
    }
    const size_t cut = static_cast<size_t>(at) + close.size();
    std::memmove(buffer, buffer + cut, std::strlen(buffer + cut) + 1);
    return true;
}

int64_t SkipStreamToTag(std::istream& stream, std::string_view tag)
{
    return ScanStreamToTag(stream, nullptr, tag);
}

int64_t ReadStreamUntilTag(std::istream& stream, std::string& out, std::string_view tag)
{
    return ScanStreamToTag(stream, &out, tag);
}

void AppendTagLine(std::string& out, std::string_view name, std::string_view value)
{
    out += '<';
    out.append(name);
    out += '>';
    out.append(value);
    out += "</";
    out.append(name);
    out += ">\n";
}

namespace {

// The escape that stands for c in a tagged file, or nullptr where c stands for itself.
const char* XmlEscapeOf(char c)
{
    switch (c) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    default:
        return nullptr;
    }
}

}  // namespace

void AppendXmlEscaped(std::string& out, const char* text)
{
    // The plain stretches between the characters to escape go in whole.
    const char* p = text != nullptr ? text : "";
    for (;;) {
        const size_t plain = std::strcspn(p, "<>&\"'");
        out.append(p, plain);
        p += plain;
        if (*p == '\0')
            return;
        out += XmlEscapeOf(*p++);
    }
}

void EscapeXmlText(std::unique_ptr<char[]>& holder, const char* text)
{
    if (text == nullptr) {
        text = "";
    }
    size_t size = 1;
    for (const char* p = text; *p != '\0'; ++p) {
        const char* escape = XmlEscapeOf(*p);
        size += escape != nullptr ? std::strlen(escape) : 1;
    }
    std::unique_ptr<char[]> escaped(new char[size]);
    char* to = escaped.get();
    for (const char* p = text; *p != '\0'; ++p) {
        const char* escape = XmlEscapeOf(*p);
        if (escape == nullptr) {
            *to++ = *p;
            continue;
        }
        const size_t length = std::strlen(escape);
        std::memcpy(to, escape, length);
        to += length;
    }
    *to = '\0';
    holder = std::move(escaped);
}

size_t UnescapeXmlTextInto(char* out, std::string_view in)
{
    // The character an ampersand at i - 1 stands for, its escape's letters in any case; i moves
    // past the escape it starts, if any.
    auto decode = [&in](size_t& i) {
        auto takes = [&in, &i](std::string_view body) {
            if (in.size() - i < body.size())
                return false;
            for (size_t k = 0; k < body.size(); ++k)
                if (ToLowerCase(in[i + k]) != body[k])
                    return false;
            i += body.size();
            return true;
        };
        if (i == in.size())
            return '&';
        switch (ToLowerCase(in[i])) {
        case 'l':
            return takes("lt;") ? '<' : '&';
        case 'g':
            return takes("gt;") ? '>' : '&';
        case 'a':
            return takes("amp;") ? '&' : takes("apos;") ? '\'' : '&';
        case 'q':
            return takes("quot;") ? '"' : '&';
        default:
            return '&';
        }
    };
    // Each character lands no later than where it stood, so out may be in's own bytes: the text
    // is decoded forward; a short one byte by byte, a long one's stretches between ampersands
    // moved whole.
    char* to = out;
    size_t i = 0;
    constexpr size_t kShort = 32;
    if (in.size() <= kShort) {
        while (i < in.size()) {
            const char c = in[i++];
            *to++ = c == '&' ? decode(i) : c;
        }
    }
    while (i < in.size()) {
        const void* ampersand = std::memchr(in.data() + i, '&', in.size() - i);
        const size_t stretch =
            (ampersand != nullptr ? static_cast<size_t>(static_cast<const char*>(ampersand) - in.data()) : in.size()) -
            i;
        std::memmove(to, in.data() + i, stretch);
        to += stretch;
        i += stretch;
        if (ampersand == nullptr)
            break;
        ++i;
        *to++ = decode(i);
    }
    return static_cast<size_t>(to - out);
}

void UnescapeXmlText(std::string& out, std::string_view in)
{
    // A short text is decoded through a buffer on the stack and given to out at its decoded
    // size, which also lets in be a view of out.
    constexpr size_t kShort = 64;
    if (in.size() <= kShort) {
        char buffer[kShort];
        out.assign(buffer, UnescapeXmlTextInto(buffer, in));
        return;
    }
    // A long one is decoded straight into out's storage; a view of out in place, where it lies.
    const bool inOut = in.data() >= out.data() && in.data() <= out.data() + out.size();
    if (inOut) {
        out.resize(UnescapeXmlTextInto(out.data(), in));
        return;
    }
    out.resize(in.size());
    out.resize(UnescapeXmlTextInto(out.data(), in));
}
