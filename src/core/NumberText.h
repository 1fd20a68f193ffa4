// Number, date, colour and address texts, and small arithmetic helpers for layout and drawing.
#pragma once

#include <string>

// Number texts are plain decimal in the C locale. Date texts: the day text YY-MM-DD, the short
// date YYMMDD and the build-date text MM-DD-YY ("-" or "/" as separators).

// ---- Number to text ----

// Writes value as "%d" into buffer.
void IntToText(int value, char* buffer);
// Sets text to value as "%d".
void IntToString(int value, std::string& text);
// Writes x as "%f" into buffer.
void FloatToText(float x, char* buffer);
// Sets text to x as "%f".
void FloatToString(float x, std::string& text);
// Writes value as upper-case hexadecimal without leading zeros; empty for 0 and negatives.
void IntToHexText(int value, char* buffer);
// Appends the digits of value in base 2-16, most significant first; nothing for value <= 0.
void AppendDigitsInBase(int value, int base, char* buffer);
// Copies text into out, dropping everything after the n-th character that follows the first
// decimal point (n = 0 keeps the point); a text without a point is copied whole.
void CutDecimals(const char* text, int n, char* out);

// ---- Text to number ----

// The C runtime's integer conversion of text (leading blanks, sign, digits); 0 for none.
int StringToInt(const std::string& text);
// The value read by "%f" from text; 0 when it is empty, blank or does not start with a number.
float TextToFloat(const char* text);
float StringToFloat(const std::string& text);
// Trims text in place at both ends; its integer value when it is then an integer text, else 0.
int ParseIntText(char* text);
// Value 0-255 of the first two characters as hexadecimal digits; 0 when either is not one.
int HexTextToByte(const char* text);
// x times 255, truncated toward zero.
int FloatToColorByte(float x);

// ---- Tests ----

// True when the first character is a digit or sign and every later one a digit (a lone sign
// passes; an empty text does not).
bool IsIntegerText(const char* text);
bool IsIntegerString(const std::string& text);
// True when every character is a digit, a space, a leading minus or a decimal point, with at most
// one point; an empty text passes.
bool IsDecimalNumberText(const char* text);
bool IsDecimalNumberString(const std::string& text);
// True when text is a non-empty integer text with min <= value <= max.
bool IsIntegerInRange(const char* text, int min, int max);
// IsIntegerInRange with min 0.
bool IsIntegerUpTo(const char* text, int max);
// True when text is exactly six hexadecimal digits (RRGGBB).
bool IsColorText(const char* text);
// True when text is a build-date text MM-DD-YY (separators "-" or "/").
bool IsShortDateText(const char* text);
// True when text is four integer texts 0-255 joined by full stops.
bool IsIPv4AddressText(const char* text);
// Every text is accepted as a host name.
bool IsHostNameText(const char* text);
// IsIPv4AddressText or IsHostNameText: always true.
bool IsServerAddressText(const char* text);
// True for texts beginning "http://" (at least 11 characters long), "ftp://" or "https://".
bool IsWebAddress(const char* text);
// True when the first at sign stands after position 0 and, in the text after it, the first full
// stop is neither its first character nor among its last two.
bool IsEmailAddressText(const char* text);

// ---- Parsing numbers off the front of a text (the text is shortened by what was read) ----

// Reads one integer token (up to a space, tab, LF or the end) into value, then removes it and the
// spaces and tabs after it. value is set to 0 first. Returns true, leaving text unchanged, when
// the token is not an integer text; false on success.
bool ParseLeadingInt(int& value, char* text);
// ParseLeadingInt n times into values[0..n-1]; true at the first bad token.
bool ParseInts(char* text, int n, int* values);
// Reads n decimal number tokens (up to a space, tab or the end) into values; true at the first
// token that is not a decimal number text, false when all n were read.
bool ParseFloats(char* text, int n, float* values);

// ---- Date texts ----

// Writes the local date as the day text YY-MM-DD into out (at least 9 bytes).
void GetDateText(char* out);
// Writes the local date as YYMMDD into out (at least 7 bytes).
void GetShortDateText(char* out);
// Sets every output from the local clock: year since 2000, month 1-12, day 1-31, hour, minute,
// second, and milliseconds as the last three digits of the network clock. Always returns false.
bool GetLocalDateTime(int& year, int& month, int& day, int& hour, int& minute, int& second, int& milliseconds);
// True when a and b are valid MM-DD-YY texts, differ, and a lies before b.
bool IsEarlierShortDate(const char* a, const char* b);
// Reads a YYMMDD text into year, month and day; true (not valid) unless it is six digits with
// month 1-12 and day 1-31. Each pair is stored before its range is checked.
bool ParseDateDigits(const char* text, int& year, int& month, int& day);
// Day number of a day text YY-MM-DD (365-day years, no leap days); 0 for any other text.
int DateTextToDayNumber(const char* text);
// DateTextToDayNumber(a) - DateTextToDayNumber(b).
int GetDaysBetweenDateTexts(const char* a, const char* b);

// ---- Links in text ----

// Finds the first "http://", else "ftp://", else "www." in text ignoring case; sets out to the
// link up to the next space and returns its position; -1 with out unchanged when there is none.
int FindLinkInText(std::string& out, const char* text);

// ---- Arithmetic ----

// True when left <= x <= left + width and top <= y <= top + height.
bool IsPointInRect(int x, int y, int left, int top, int width, int height);
// a / b truncated toward zero; 0 when b is 0.
int DivideOrZero(int a, int b);
// The absolute value of x.
float AbsoluteValue(float x);
int AbsoluteValue(int x);
// base to the power exponent, computed in floating point and truncated to an integer.
int IntPower(int base, int exponent);
// Distance between (x1, y1) and (x2, y2) in single precision.
float GetDistance(float x1, float y1, float x2, float y2);
