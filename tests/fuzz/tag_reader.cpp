// Fuzz target: the tag readers, removers and escapes on arbitrary text.
#include "FuzzCheck.h"
#include "core/TagText.h"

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

// The stream readers against a plain search, where the text holds no NUL (NULs are skipped by
// the match, which a plain search cannot follow).
void CheckStreamReaders(const std::string& text, const std::string& tag)
{
    std::istringstream skipped(text);
    std::istringstream read(text);
    std::string out;
    const int64_t skip = SkipStreamToTag(skipped, tag);
    const int64_t until = ReadStreamUntilTag(read, out, tag);
    Check(skip == until);
    if (tag.empty()) {
        Check(until == -1 && out.empty());
        return;
    }
    if (text.find('\0') != std::string::npos || tag.find('\0') != std::string::npos) {
        return;
    }
    const size_t at = Lowered(text).find(Lowered(tag));
    if (at == std::string::npos) {
        Check(until == -1 && out == text);
    } else {
        Check(until == static_cast<int64_t>(at + tag.size() - 1));
        Check(out == text.substr(0, at));
    }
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

    CheckStreamReaders(text, name);
    CheckStreamReaders(text, "<" + name + ">");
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
