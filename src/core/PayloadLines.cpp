// Payload lines: the text part of program messages, one value per LF-ended line.
#include "core/PayloadLines.h"

#include "core/NumberText.h"

#include <charconv>
#include <cstring>

namespace {

// A line end inside a value would end it early and shift every later value of the message.
char LineSafe(char c)
{
    return (c == '\n' || c == '\r') ? ' ' : c;
}

void AppendLineSafe(std::string& payload, const char* text, size_t length)
{
    payload.reserve(payload.size() + length + 1);
    for (size_t i = 0; i < length; ++i) {
        payload += LineSafe(text[i]);
    }
    payload += '\n';
}

// Takes the text before the first delimiter off the front of payload into line.
// Returns true, changing nothing, when there is no delimiter.
bool TakeUntil(std::string& line, std::string& payload, char delimiter)
{
    const size_t end = payload.find(delimiter);
    if (end == std::string::npos) {
        return true;
    }
    line.assign(payload, 0, end);
    payload.erase(0, end + 1);
    return false;
}

// TakeUntil an LF, dropping a CR that stands before it.
bool TakeLine(std::string& line, std::string& payload)
{
    if (TakeUntil(line, payload, '\n')) {
        return true;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return false;
}

}  // namespace

void AppendIntLine(std::string& payload, int value)
{
    AppendInt(payload, value);
    payload += '\n';
}

void AppendFloatLine(std::string& payload, float x)
{
    std::string text;
    FloatToString(x, text);
    CompactFloatText(text);
    payload += text;
    payload += '\n';
}

void AppendTextLine(std::string& payload, const char* text)
{
    if (text == nullptr) {
        text = "";
    }
    AppendLineSafe(payload, text, std::strlen(text));
}

void AppendStringLine(std::string& payload, const std::string& text)
{
    AppendLineSafe(payload, text.data(), text.size());
}

void AppendCharacterLine(std::string& payload, char c)
{
    payload += LineSafe(c);
    payload += '\n';
}

void AppendInt(std::string& text, int value)
{
    // The digits straight into the text: a message of a thousand cards appends several thousand.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

void CompactFloatText(std::string& text)
{
    // Texts without a point (inf, nan) have no decimals to drop.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
    }
    if (text.compare(0, 2, "0.") == 0) {
        text.erase(0, 1);
    } else if (text.compare(0, 3, "-0.") == 0) {
        text.erase(1, 1);
    }
}

bool ReadIntLine(int& value, std::string& payload)
{
    std::string line;
    if (TakeLine(line, payload)) {
        return true;
    }
    value = StringToInt(line);
    return false;
}

bool ReadFloatLine(float& value, std::string& payload)
{
    std::string line;
    if (TakeLine(line, payload)) {
        return true;
    }
    value = StringToFloat(line);
    return false;
}

bool ReadTextLine(std::string& out, std::string& payload)
{
    std::string line;
    if (TakeLine(line, payload)) {
        return true;
    }
    out = std::move(line);
    return false;
}

bool ReadCharacterLine(char& c, std::string& payload)
{
    std::string line;
    if (TakeLine(line, payload)) {
        return true;
    }
    if (line.size() != 1) {
        return true;
    }
    c = line[0];
    return false;
}

bool ReadIntUntilCharacter(int& value, std::string& payload, char delimiter)
{
    std::string text;
    if (TakeUntil(text, payload, delimiter)) {
        return true;
    }
    value = StringToInt(text);
    return false;
}
