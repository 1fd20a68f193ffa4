// Number, date, colour and address texts, and small arithmetic helpers for layout and drawing.
#include "core/NumberText.h"

#include "core/TextHelpers.h"
#include "platform/Clock.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Longest number token the parsers accept; longer ones are refused rather than cut.
constexpr size_t kMaxTokenLength = 99;

// Integer conversion that saturates at the int range like the C runtime the program was
// written against, so an overlong digit string never wraps into a small valid value.
int ClampedToInt(long long value)
{
    // strtoll has itself saturated at the long long range by now, so even a 30-digit text arrives
    // as a huge value and ends at INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int TextToInt(const char* text)
{
    // Stops at the first character that is not part of the number and gives 0 when there is none.
    // Callers that must refuse such text check IsIntegerText first.
    return ClampedToInt(strtoll(text, nullptr, 10));
}

// Copies the token at the front of text (up to one of the stop characters or the end) into
// token; false when it is longer than kMaxTokenLength.
bool CopyToken(const char* text, const char* stops, char (&token)[kMaxTokenLength + 1])
{
    size_t length = strcspn(text, stops);
    // The limit leaves room for the terminator: 99 characters plus the null fill the 100-byte
    // array. On failure token is left unset, so callers must not read it.
    if (length > kMaxTokenLength)
        return false;
    memcpy(token, text, length);
    token[length] = '\0';
    return true;
}

// Removes the token of the given length and the spaces and tabs after it.
void RemoveToken(char* text, size_t length)
{
    RemoveFirstCharacters(static_cast<int>(length), text);
    TrimLeadingBlanks(text);
}

// Value of a two-character field of a build-date text: a leading 0 is dropped; false when the
// rest is not an integer text.
bool ReadDateField(const char* field, int& value)
{
    // The field is followed by a separator or the next digits, not a null, so its two characters
    // are copied out to be tested and converted alone.
    char taken[3] = {field[0], field[1], '\0'};
    // "07" is read as "7", and "00" as "0", which ReadShortDate then accepts as a year but not as
    // a month or day.
    const char* start = taken[0] == '0' ? taken + 1 : taken;
    if (!IsIntegerText(start))
        return false;
    value = TextToInt(start);
    return true;
}

// Reads the three fields of a build-date text MM-DD-YY; false when it is not one.
bool ReadShortDate(const char* text, int& month, int& day, int& year)
{
    // The exact length makes the fixed positions below valid: fields at 0, 3 and 6, separators at
    // 2 and 5. The two separators may differ from each other.
    if (!text || strlen(text) != 8)
        return false;
    for (int separator : {2, 5}) {
        if (text[separator] != '-' && text[separator] != '/')
            return false;
    }
    if (!ReadDateField(text, month) || !ReadDateField(text + 3, day) || !ReadDateField(text + 6, year))
        return false;
    // The day is checked against 31 for every month, so 02-31-20 passes.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 0 && year <= 99;
}

bool IsByteText(const std::string& piece)
{
    return IsIntegerInRange(piece.c_str(), 0, 255);
}

bool ReadLocalTime(struct tm& local)
{
    time_t now = time(nullptr);
    // localtime_r fills the caller's struct instead of a shared one. The callers zero that struct
    // first, so a failed conversion leaves zeros in it.
    return localtime_r(&now, &local) != nullptr;
}

}  // namespace

// ---- Number to text ----

void IntToText(int value, char* buffer)
{
    // The caller's buffer needs up to 12 bytes: "-2147483648" is 11 characters plus the null.
    sprintf(buffer, "%d", value);
}

void IntToString(int value, std::string& text)
{
    text = std::to_string(value);
}

void FloatToText(float x, char* buffer)
{
    sprintf(buffer, "%f", x);
}

void FloatToString(float x, std::string& text)
{
    // The longest finite float in this form has a sign, 39 digits, a point and 6 decimals, 47
    // characters in all, so 64 bytes hold it.
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%f", x);
    text = buffer;
}

void IntToHexText(int value, char* buffer)
{
    // AppendDigitsInBase writes after the existing text, so the buffer must be emptied first; for
    // 0 or a negative value it then stays empty.
    buffer[0] = '\0';
    AppendDigitsInBase(value, 16, buffer);
}

void AppendDigitsInBase(int value, int base, char* buffer)
{
    // The bounds on base also protect the loop: base 1 would never bring value down to 0, base 0
    // would divide by zero, and kDigits has only 16 digits.
    if (value <= 0 || base < 2 || base > 16)
        return;
    static const char kDigits[] = "0123456789ABCDEF";
    char reversed[40];
    int count = 0;
    // Remainders come out lowest digit first, so they are collected and then copied backwards: 26
    // in base 16 gives A, then 1, and is written as "1A". Base 2 needs at most 31 of the 40
    // places.
    for (; value > 0; value /= base)
        reversed[count++] = kDigits[value % base];
    char* end = buffer + strlen(buffer);
    while (count > 0)
        *end++ = reversed[--count];
    *end = '\0';
}

void CutDecimals(const char* text, int n, char* out)
{
    size_t length = strlen(text);
    const char* point = strchr(text, '.');
    if (point) {
        // Whole part, the point and n decimals: for "3.14159" with n = 2 this is 1 + 1 + 2 = 4,
        // giving "3.14". A negative n counts as 0.
        size_t keep = static_cast<size_t>(point - text) + 1 + static_cast<size_t>(n > 0 ? n : 0);
        if (keep < length)
            length = keep;
    }
    // memmove allows out and text to be the same buffer, so a text can be cut in place.
    memmove(out, text, length);
    out[length] = '\0';
}

// ---- Text to number ----

int StringToInt(const std::string& text)
{
    return TextToInt(text.c_str());
}

float TextToFloat(const char* text)
{
    float value = 0.0f;
    // sscanf returns 0 or EOF when no number could be read, so anything but 1 means there is no
    // value to use.
    if (!text || sscanf(text, "%f", &value) != 1)
        return 0.0f;
    return value;
}

float StringToFloat(const std::string& text)
{
    return TextToFloat(text.c_str());
}

int ParseIntText(char* text)
{
    // Trimming comes first because IsIntegerText refuses blanks: " 42 " becomes "42" and gives 42,
    // while "4 2" still gives 0. The caller's text stays trimmed either way.
    TrimLeadingSpaces(text);
    TrimTrailingSpaces(text);
    return IsIntegerText(text) ? TextToInt(text) : 0;
}

int HexTextToByte(const char* text)
{
    if (!IsHexDigit(text[0]) || !IsHexDigit(text[1]))
        return 0;
    // Letters are lowered first, so both cases work: "1F" gives 1 * 16 + 15 = 31.
    auto nibble = [](char c) { return IsDigit(c) ? c - '0' : ToLowerCase(c) - 'a' + 10; };
    return nibble(text[0]) * 16 + nibble(text[1]);
}

int FloatToColorByte(float x)
{
    // 0.5 gives 127.5 and so 127. The input is not clamped, so the result is a byte value only for
    // x from 0 to 1.
    return static_cast<int>(x * 255.0f);
}

// ---- Tests ----

bool IsIntegerText(const char* text)
{
    if (!text || text[0] == '\0')
        return false;
    if (!IsDigit(text[0]) && text[0] != '+' && text[0] != '-')
        return false;
    for (const char* p = text + 1; *p != '\0'; ++p) {
        if (!IsDigit(*p))
            return false;
    }
    return true;
}

bool IsIntegerString(const std::string& text)
{
    // c_str() ends at the first null for the test, so a string with an embedded null is refused
    // before its hidden tail could go unnoticed.
    return text.find('\0') == std::string::npos && IsIntegerText(text.c_str());
}

bool IsDecimalNumberText(const char* text)
{
    // Null passes here, as an empty text does, whereas IsIntegerText refuses both.
    if (!text)
        return true;
    int points = 0;
    for (int i = 0; text[i] != '\0'; ++i) {
        char c = text[i];
        // A minus counts only at index 0, so "-5" passes and " -5" does not.
        if (c == '.')
            ++points;
        else if (!IsDigit(c) && c != ' ' && !(c == '-' && i == 0))
            return false;
    }
    return points <= 1;
}

bool IsDecimalNumberString(const std::string& text)
{
    return text.find('\0') == std::string::npos && IsDecimalNumberText(text.c_str());
}

bool IsIntegerInRange(const char* text, int min, int max)
{
    if (!IsIntegerText(text))
        return false;
    int value = TextToInt(text);
    return min <= value && value <= max;
}

bool IsIntegerUpTo(const char* text, int max)
{
    return IsIntegerInRange(text, 0, max);
}

bool IsColorText(const char* text)
{
    if (!text || strlen(text) != 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        if (!IsHexDigit(text[i]))
            return false;
    }
    return true;
}

bool IsShortDateText(const char* text)
{
    int month, day, year;
    return ReadShortDate(text, month, day, year);
}

bool IsIPv4AddressText(const char* text)
{
    if (!text)
        return false;
    std::string rest(text);
    // Takes three pieces that must each end in a full stop; what remains is the fourth. A fifth
    // piece fails because the remainder then still contains a full stop, and an empty piece fails
    // as an empty integer text.
    for (int piece = 0; piece < 3; ++piece) {
        size_t point = rest.find('.');
        if (point == std::string::npos || !IsByteText(rest.substr(0, point)))
            return false;
        rest.erase(0, point + 1);
    }
    return IsByteText(rest);
}

bool IsHostNameText(const char*)
{
    return true;
}

bool IsServerAddressText(const char* text)
{
    return IsIPv4AddressText(text) || IsHostNameText(text);
}

bool IsWebAddress(const char* text)
{
    if (!text)
        return false;
    return (strlen(text) >= 11 && strncmp(text, "http://", 7) == 0) || strncmp(text, "ftp://", 6) == 0 ||
           strncmp(text, "https://", 8) == 0;
}

bool IsEmailAddressText(const char* text)
{
    if (!text)
        return false;
    const char* at = strchr(text, '@');
    if (!at || at == text)
        return false;
    const char* domain = at + 1;
    const char* point = strchr(domain, '.');
    if (!point)
        return false;
    size_t position = static_cast<size_t>(point - domain);
    size_t length = strlen(domain);
    return position != 0 && position + 2 < length;
}

// ---- Parsing numbers off the front of a text ----

bool ParseLeadingInt(int& value, char* text)
{
    value = 0;
    char token[kMaxTokenLength + 1];
    // An empty token is not an integer text, so an exhausted text reports failure here.
    if (!CopyToken(text, " \t\n", token) || !IsIntegerText(token))
        return true;
    value = TextToInt(token);
    RemoveToken(text, strlen(token));
    return false;
}

bool ParseInts(char* text, int n, int* values)
{
    for (int i = 0; i < n; ++i) {
        // Stops at the first failure: earlier numbers are already stored and removed from text,
        // the failing one is 0, and later ones are untouched.
        if (ParseLeadingInt(values[i], text))
            return true;
    }
    return false;
}

bool ParseFloats(char* text, int n, float* values)
{
    for (int i = 0; i < n; ++i) {
        char token[kMaxTokenLength + 1];
        // A line feed does not end the token here and is not a decimal character, so it causes
        // failure. An empty token passes, so numbers missing at the end of the text are read as 0.
        if (!CopyToken(text, " \t", token) || !IsDecimalNumberText(token))
            return true;
        values[i] = TextToFloat(token);
        RemoveToken(text, strlen(token));
    }
    return false;
}

// ---- Date texts ----

void GetDateText(char* out)
{
    struct tm local = {};
    ReadLocalTime(local);
    char full[32];
    snprintf(full, sizeof full, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // Skips the century: "2024-03-09" becomes "24-03-09".
    CopyFromPosition(2, full, out);
}

void GetShortDateText(char* out)
{
    char day[32];
    GetDateText(day);
    if (strlen(day) != 8)
        return;
    // Picks the digits around the hyphens at 2 and 5, so "24-03-09" becomes "240309".
    const char digits[7] = {day[0], day[1], day[3], day[4], day[6], day[7], '\0'};
    memcpy(out, digits, sizeof digits);
}

bool GetLocalDateTime(int& year, int& month, int& day, int& hour, int& minute, int& second, int& milliseconds)
{
    struct tm local = {};
    ReadLocalTime(local);
    // tm_year counts from 1900, so 124 gives 24.
    year = local.tm_year + 1900 - 2000;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
    // Comes from a separate clock reading, so it need not line up with the second above.
    milliseconds = static_cast<int>(PlatformGetMilliseconds() % 1000);
    return false;
}

bool IsEarlierShortDate(const char* a, const char* b)
{
    int monthA, dayA, yearA, monthB, dayB, yearB;
    if (!ReadShortDate(a, monthA, dayA, yearA) || !ReadShortDate(b, monthB, dayB, yearB))
        return false;
    if (strcmp(a, b) == 0)
        return false;
    // Year first, then month, then day, because the text puts the year last and could not be
    // compared as it stands. Years have no century, so 99 counts as later than 00.
    if (yearA != yearB)
        return yearA < yearB;
    if (monthA != monthB)
        return monthA < monthB;
    return dayA < dayB;
}

bool ParseDateDigits(const char* text, int& year, int& month, int& day)
{
    if (!text)
        return true;
    int* outputs[3] = {&year, &month, &day};
    for (int pair = 0; pair < 3; ++pair) {
        const char* digits = text + pair * 2;
        // A null character is not a digit, so a short text stops here before anything past its end
        // is read.
        if (!IsDigit(digits[0]) || !IsDigit(digits[1]))
            return true;
        int value = (digits[0] - '0') * 10 + (digits[1] - '0');
        *outputs[pair] = value;
        // The value is already stored, so "241305" returns true with year 24 and month 13 set and
        // day unchanged.
        if (pair == 1 && (value < 1 || value > 12))
            return true;
        if (pair == 2 && (value < 1 || value > 31))
            return true;
    }
    // Six good digits are valid only if the text ends there.
    return text[6] != '\0';
}

int DateTextToDayNumber(const char* text)
{
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!text || strlen(text) != 8 || text[2] != '-' || text[5] != '-')
        return 0;
    for (int i : {0, 1, 3, 4, 6, 7}) {
        if (!IsDigit(text[i]))
            return 0;
    }
    int year = (text[0] - '0') * 10 + (text[1] - '0');
    int month = (text[3] - '0') * 10 + (text[4] - '0');
    int day = (text[6] - '0') * 10 + (text[7] - '0');
    // The month indexes the table: anything else is not a day text.
    if (month < 1 || month > 12)
        return 0;
    // Adds the days of the full months before this one: "24-03-09" is 24 * 365 + 9 + 31 + 28 =
    // 8828. The number is meant for differences, not as a calendar date.
    int number = year * 365 + day;
    for (int m = 0; m < month - 1; ++m)
        number += kMonthDays[m];
    return number;
}

int GetDaysBetweenDateTexts(const char* a, const char* b)
{
    // Positive when a is the later day. An invalid text counts as day 0, so the difference is then
    // just the other number, with its sign.
    return DateTextToDayNumber(a) - DateTextToDayNumber(b);
}

// ---- Links in text ----

int FindLinkInText(std::string& out, const char* text)
{
    int start = -1;
    for (const char* marker : {"http://", "ftp://", "www."}) {
        start = FindSubstringNoCase(text, marker);
        if (start != -1)
            break;
    }
    if (start == -1)
        return -1;
    const char* link = text + start;
    out.assign(link, strcspn(link, " "));
    return start;
}

// ---- Arithmetic ----

bool IsPointInRect(int x, int y, int left, int top, int width, int height)
{
    // Both edges are included, so a width of 10 from left 0 accepts the 11 values 0 to 10.
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

int DivideOrZero(int a, int b)
{
    return b == 0 ? 0 : a / b;
}

float AbsoluteValue(float x)
{
    return x < 0.0f ? -x : x;
}

int AbsoluteValue(int x)
{
    return x < 0 ? -x : x;
}

int IntPower(int base, int exponent)
{
    // The cast drops the fraction, so 2 to the power -1 is 0.5 and gives 0.
    return static_cast<int>(static_cast<float>(pow(static_cast<double>(base), exponent)));
}

float GetDistance(float x1, float y1, float x2, float y2)
{
    float dx = x2 - x1;
    float dy = y2 - y1;
    return sqrtf(dx * dx + dy * dy);
}
