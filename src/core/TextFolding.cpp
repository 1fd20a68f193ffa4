// Folding UTF-8 marks and accented letters, and pasted code-page bytes, to the plain ASCII of card names.
#include "core/TextFolding.h"

#include "platform/Clipboard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Folds of the two-byte sequences C3 80 to C3 BF, by the second byte.
constexpr const char* kFoldsAfterC3[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C",  // 80-87
    "E", "E", "E", "E", "I", "I", "I",  "I",  // 88-8F
    "D", "N", "O", "O", "O", "O", "O",  "x",  // 90-97
    "0", "U", "U", "U", "U", "Y", " ",  "B",  // 98-9F
    "a", "a", "a", "a", "a", "a", "ae", "c",  // A0-A7
    "e", "e", "e", "e", "i", "i", "i",  "i",  // A8-AF
    "o", "n", "o", "o", "o", "o", "o",  "/",  // B0-B7
    "o", "u", "u", "u", "u", "y", " ",  "y",  // B8-BF
};

// Folds of C2 A0 to C2 BF, by the second byte; C2 80 to C2 9F have no fold.
constexpr const char* kFoldsAfterC2[32] = {
    " ", "!", " ", " ",  " ", " ", "|", " ",  // A0-A7
    " ", " ", "a", "<<", " ", " ", " ", "-",  // A8-AF
    " ", " ", "2", "3",  "'", " ", " ", ".",  // B0-B7
    ",", "1", " ", ">>", " ", " ", " ", "?",  // B8-BF
};

// The fold of the two bytes lead, next; nullptr when they have none.
const char* FoldTwoBytes(unsigned char lead, unsigned char next)
{
    switch (lead) {
    case 0xC3:
        return (next >= 0x80 && next <= 0xBF) ? kFoldsAfterC3[next - 0x80] : nullptr;
    case 0xC2:
        return (next >= 0xA0 && next <= 0xBF) ? kFoldsAfterC2[next - 0xA0] : nullptr;
    case 0xC5:
        switch (next) {
        case 0x92:
            return "OE";
        case 0x93:
            return "oe";
        case 0xA0:
            return "S";
        case 0xA1:
            return "s";
        case 0xB8:
            return "Y";
        default:
            return nullptr;
        }
    case 0xC6:
        return next == 0x92 ? " " : nullptr;
    case 0xCB:
        if (next == 0x9C) {
            return "~";
        }
        return next == 0x86 ? " " : nullptr;
    default:
        return nullptr;
    }
}

// The fold of the three bytes E2, second, third; nullptr when they have none.
const char* FoldThreeBytes(unsigned char second, unsigned char third)
{
    if (second == 0x84) {
        return third == 0xA2 ? " " : nullptr;  // trade mark sign
    }
    if (second == 0x82) {
        return third == 0xAC ? " " : nullptr;  // euro sign
    }
    if (second != 0x80) {
        return nullptr;
    }
    switch (third) {
    case 0x9C:
    case 0x9D:
        return "\"";
    case 0x98:
    case 0x99:
        return "'";
    case 0x9A:
        return ",";
    case 0x93:
    case 0x94:
        return "-";
    case 0xB9:
        return "<";
    case 0xBA:
        return ">";
    case 0xA6:
        return "...";
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0x9E:
    case 0xB0:
        return " ";
    default:
        return nullptr;
    }
}

// The place of text's first byte that is not ASCII, or its size: eight bytes are looked at a time.
size_t FirstByteAbove7F(std::string_view text)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & kHighBits) != 0)
            break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

}  // namespace

size_t ReplaceUtf8Character(size_t position, const std::string& text, std::string& out)
{
    if (position >= text.size()) {
        return 0;
    }
    const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(position);
    if (lead < 0x80) {
        out += static_cast<char>(lead);
        return 1;
    }
    const size_t left = text.size() - position;
    if (lead == 0xE2 && left >= 3) {
        if (const char* fold = FoldThreeBytes(byte(position + 1), byte(position + 2))) {
            out += fold;
            return 3;
        }
    }
    if (left >= 2) {
        if (const char* fold = FoldTwoBytes(lead, byte(position + 1))) {
            out += fold;
            return 2;
        }
    }
    out += ' ';
    return 1;
}

void ReplaceUtf8Punctuation(std::string& text)
{
    // Plain ASCII stays as it is, so only what follows the first other byte is rebuilt: a long
    // deck of plain text is looked at once and not copied.
    size_t position = FirstByteAbove7F(text);
    if (position == text.size())
        return;
    std::string folded;
    folded.reserve(text.size());
    folded.assign(text, 0, position);
    while (position < text.size()) {
        position += ReplaceUtf8Character(position, text, folded);
    }
    text = std::move(folded);
}

void FoldPastedText(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    const size_t length = strnlen(buffer, size - 1);
    std::string folded;
    folded.reserve(length + 8);
    for (size_t i = 0; i < length; ++i) {
        switch (static_cast<unsigned char>(buffer[i])) {
        case '`':
            folded += '\'';
            break;
        case 0x87:
            folded += 'a';
            break;
        case 0x9A:
            folded += 'o';
            break;
        case 0x9E:
            folded += 'u';
            break;
        case 0xAE:
            folded += "AE";
            break;
        default:
            folded += buffer[i];
            break;
        }
    }
    const size_t kept = folded.size() < size ? folded.size() : size - 1;
    std::memcpy(buffer, folded.data(), kept);
    buffer[kept] = '\0';
}

void PasteClipboardText(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    std::string pasted(size, '\0');
    if (PasteTextFromClipboard(pasted.data(), static_cast<int>(size)) > 1)
        std::strcpy(buffer, pasted.c_str());
    FoldPastedText(buffer, size);
}
