// Reading and writing the tagged text form (<name>text</name>) of decks, saved games and plug-in files.
#include "core/TagText.h"

#include "core/TextHelpers.h"

#include <cstring>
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
    return FindSubstringNoCase(buffer, tag.c_str());
}

// Case-blind position of tag in text, -1 when absent. Searches the NUL-separated stretches of the
// text in place (a tag holds no NUL, so no match spans one), so a large text is never copied.
int64_t FindTagInString(const std::string& text, const std::string& tag)
{
    if (tag.empty() || tag.find('\0') != std::string::npos) {
        return -1;
    }
    const char* start = text.c_str();
    const char* end = start + text.size();
    for (const char* stretch = start; stretch < end; stretch += std::strlen(stretch) + 1) {
        const int at = FindSubstringNoCase(stretch, tag.c_str());
        if (at >= 0) {
            return (stretch - start) + at;
        }
    }
    return -1;
}

// Trims the wide blank set from both ends of text.
void TrimBothEnds(std::string& text)
{
    TrimLeadingWhitespace(text);
    TrimTrailingWhitespace(text);
}

// Reads the stream up to and through the first case-blind occurrence of tag, appending what it
// reads to out when out is given. The search keeps the matched length of the tag (with the
// usual prefix table) so each character is looked at a bounded number of times whatever the
// tag and the stream hold.
int64_t ScanStreamToTag(std::istream& stream, std::string* out, std::string_view tag)
{
    if (out != nullptr) {
        out->clear();
    }
    if (stream.fail() || tag.empty()) {
        return -1;
    }

    const size_t length = tag.size();
    std::string lowered(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        lowered[i] = ToLowerCase(tag[i]);
    }
    // fallback[i]: length of the longest proper border of lowered[0..i].
    std::vector<size_t> fallback(length, 0);
    for (size_t i = 1, k = 0; i < length; ++i) {
        while (k > 0 && lowered[i] != lowered[k]) {
            k = fallback[k - 1];
        }
        if (lowered[i] == lowered[k]) {
            ++k;
        }
        fallback[i] = k;
    }

    std::streambuf* source = stream.rdbuf();
    if (source == nullptr) {
        stream.setstate(std::ios::badbit);
        return -1;
    }
    int64_t count = 0;
    size_t matched = 0;
    for (;;) {
        const std::streambuf::int_type got = source->sbumpc();
        if (std::streambuf::traits_type::eq_int_type(got, std::streambuf::traits_type::eof())) {
            stream.setstate(std::ios::eofbit | std::ios::failbit);
            return -1;
        }
        const char c = std::streambuf::traits_type::to_char_type(got);
        if (out != nullptr) {
            out->push_back(c);
        }
        if (c != '\0') {
            const char lower = ToLowerCase(c);
            while (matched > 0 && lowered[matched] != lower) {
                matched = fallback[matched - 1];
            }
            if (lowered[matched] == lower) {
                ++matched;
            }
            if (matched == length) {
                if (out != nullptr) {
                    out->erase(out->size() - length);
                }
                return count;
            }
        }
        ++count;
    }
}

}  // namespace

bool GetTagText(const std::string& text, std::string_view name, std::string& out)
{
    out.clear();
    const std::string open = OpeningTag(name);
    const size_t start = text.find(open);
    if (start == std::string::npos) {
        return false;
    }
    const size_t textStart = start + open.size();
    const size_t end = text.find(ClosingTag(name), textStart);
    if (end == std::string::npos) {
        return false;
    }
    out.assign(text, textStart, end - textStart);
    TrimBothEnds(out);
    return true;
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

bool GetTagTextAndAttribute(const std::string& text, std::string_view name, std::string& out, std::string& value)
{
    out.clear();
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
        const std::string_view attributes(text.data() + tagStart, tagEnd - tagStart);
        const size_t firstQuote = attributes.find('"');
        const size_t lastQuote = attributes.rfind('"');
        if (firstQuote != std::string_view::npos && lastQuote != firstQuote) {
            value.assign(attributes.substr(firstQuote + 1, lastQuote - firstQuote - 1));
        } else {
            value.clear();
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
    const size_t end = text.find(ClosingTag(name), rest);
    if (end == std::string::npos) {
        return false;
    }
    out.assign(text, rest, end - rest);
    return true;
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

void EscapeXmlText(std::unique_ptr<char[]>& holder, const char* text)
{
    if (text == nullptr) {
        text = "";
    }
    size_t size = 1;
    for (const char* p = text; *p != '\0'; ++p) {
        switch (*p) {
        case '<':
        case '>':
            size += 4;
            break;
        case '&':
            size += 5;
            break;
        case '"':
        case '\'':
            size += 6;
            break;
        default:
            size += 1;
            break;
        }
    }
    std::unique_ptr<char[]> escaped(new char[size]);
    char* to = escaped.get();
    for (const char* p = text; *p != '\0'; ++p) {
        const char* escape = nullptr;
        switch (*p) {
        case '<':
            escape = "&lt;";
            break;
        case '>':
            escape = "&gt;";
            break;
        case '&':
            escape = "&amp;";
            break;
        case '"':
            escape = "&quot;";
            break;
        case '\'':
            escape = "&apos;";
            break;
        default:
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

void UnescapeXmlText(std::string& out, std::string_view in)
{
    struct Escape
    {
        std::string_view body;  // what follows the ampersand
        char character;
    };
    static constexpr Escape kEscapes[] = {
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''},
    };

    // Decoding into out's own storage keeps a large buffer for the next call; a view of out
    // itself is decoded through a copy.
    std::string copy;
    if (!in.empty() && in.data() >= out.data() && in.data() <= out.data() + out.size()) {
        copy.assign(in);
        in = copy;
    }
    out.clear();
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const size_t ampersand = in.find('&', i);
        if (ampersand == std::string_view::npos) {
            out.append(in.substr(i));
            break;
        }
        out.append(in.substr(i, ampersand - i));
        i = ampersand + 1;
        bool replaced = false;
        for (const Escape& escape : kEscapes) {
            const size_t length = escape.body.size();
            if (in.size() - i < length) {
                continue;
            }
            size_t k = 0;
            while (k < length && ToLowerCase(in[i + k]) == escape.body[k]) {
                ++k;
            }
            if (k == length) {
                out += escape.character;
                i += length;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += '&';
        }
    }
}
