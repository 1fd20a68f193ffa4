// Fuzz target: the tag readers, removers and escapes on arbitrary text.
#include "FuzzCheck.h"
#include "core/TagText.h"
#include "support/PiecewiseBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Lowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return text;
}

// The stream readers against a window of the last characters read, as long as the tag, that NULs
// never enter: on a stream that hands the text out whole, and on one that hands it out in pieces of
// chunk characters (one per call with 0).
void CheckStreamReaders(const std::string& text, const std::string& tag, size_t chunk)
{
    int64_t expected = -1;
    std::string expectedOut = text;
    std::string window;
    const std::string lowered = Lowered(tag);
    for (size_t i = 0; i < text.size() && !tag.empty(); ++i) {
        if (text[i] == '\0')
            continue;
        window += Lowered(text.substr(i, 1));
        if (window.size() > tag.size())
            window.erase(0, 1);
        if (window == lowered) {
            expected = static_cast<int64_t>(i);
            expectedOut = text.substr(0, i + 1 - tag.size());
            break;
        }
    }
    if (tag.empty())
        expectedOut.clear();
    std::istringstream skipped(text);
    std::istringstream read(text);
    std::string out;
    Check(SkipStreamToTag(skipped, tag) == expected);
    Check(ReadStreamUntilTag(read, out, tag) == expected);
    Check(out == expectedOut);
    PiecewiseBuffer pieces(text, chunk);
    std::istream piecewise(&pieces);
    Check(ReadStreamUntilTag(piecewise, out, tag) == expected);
    Check(out == expectedOut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // First byte: length of the tag name that follows; the rest is the text.
    const size_t nameLength = std::min<size_t>(data[0] % 12, size - 1);
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const std::string text(reinterpret_cast<const char*>(data + 1 + nameLength), size - 1 - nameLength);

    std::string out;
    std::string value;
    GetTagText(text, name, out);
    GetTagTextFromBuffer(text.c_str(), name, out);
    GetTagTextAndAttribute(text, name, out, value);

    std::string removed = text;
    RemoveThroughClosingTag(removed, name);
    Check(removed.size() <= text.size());
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    RemoveThroughClosingTagFromBuffer(buffer.data(), name);

    const size_t chunk = data[0] / 12 % 8;
    CheckStreamReaders(text, name, chunk);
    CheckStreamReaders(text, "<" + name + ">", chunk);
    std::istringstream stream(text);
    for (int guard = 0; guard <= static_cast<int>(text.size()); ++guard) {
        if (ReadStreamUntilTag(stream, out, "</" + name + ">") < 0) {
            break;
        }
    }

    std::string unescaped;
    UnescapeXmlText(unescaped, text);
    Check(unescaped.size() <= text.size());

    // Whatever EscapeXmlText writes reads back as the text it was given.
    const std::string plain(text.c_str());
    std::unique_ptr<char[]> escaped;
    EscapeXmlText(escaped, plain.c_str());
    UnescapeXmlText(unescaped, escaped.get());
    Check(unescaped == plain);
    return 0;
}
