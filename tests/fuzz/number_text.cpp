// Feeds arbitrary bytes, as one NUL-terminated text, to the number, date and address parsers.
#include "core/NumberText.h"
#include "core/TextHelpers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    const char* text = input.c_str();  // stops at the first NUL byte, as a C text would

    // The parsers shorten their text in place: give each its own copy.
    std::vector<char> buffer(input.size() + 1);
    auto fresh = [&]() -> char* {
        memcpy(buffer.data(), text, strlen(text) + 1);
        return buffer.data();
    };

    int value;
    ParseLeadingInt(value, fresh());
    int ints[8];
    ParseInts(fresh(), 8, ints);
    float floats[8];
    ParseFloats(fresh(), 8, floats);
    ParseIntText(fresh());

    IsIntegerText(text);
    IsDecimalNumberText(text);
    IsIntegerInRange(text, 0, 255);
    IsColorText(text);
    IsShortDateText(text);
    IsEarlierShortDate(text, "04-11-12");
    IsIPv4AddressText(text);
    IsWebAddress(text);
    IsEmailAddressText(text);
    StringToInt(input);
    TextToFloat(text);
    if (strlen(text) >= 2)
        HexTextToByte(text);

    int year, month, day;
    ParseDateDigits(text, year, month, day);
    DateTextToDayNumber(text);
    GetDaysBetweenDateTexts(text, "12-04-11");

    std::string link;
    FindLinkInText(link, text);

    std::vector<char> out(strlen(text) + 1);
    CutDecimals(text, 2, out.data());

    char* trimmed = fresh();
    TrimLeadingSpaces(trimmed);
    TrimTrailingSpaces(trimmed);
    char* quoted = fresh();
    std::vector<char> destination(strlen(text) + 1);
    ReadQuotedText(quoted, destination.data());
    return 0;
}
