// Character classes, trimming, finding, cutting and case-blind comparison of 8-bit texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts are byte strings: either a NUL-terminated buffer owned by the caller (changed in place,
// the caller guarantees room for growth) or a std::string. Case folding knows A-Z and a-z only.
// Positions are 0-based; -1 means not found.

// ---- Character classes ----

// True for the digits 0-9.
bool IsDigit(char c);
// True for A-Z and a-z.
bool IsLetter(char c);
// True for A-Z.
bool IsUpperCaseLetter(char c);
// True for a-z.
bool IsLowerCaseLetter(char c);
// True for 0-9, A-F and a-f.
bool IsHexDigit(char c);
// A-Z become a-z; every other byte is returned unchanged.
char ToLowerCase(char c);
// a-z become A-Z; every other byte is returned unchanged.
char ToUpperCase(char c);

// True for the key codes of the digit keys (48-57).
bool IsDigitKey(int key);
// True for the key codes of the letter keys (97-122).
bool IsLetterKey(int key);
// True for the keypad digit keys (256-265).
bool IsKeypadDigitKey(int key);
// The character '0'-'9' of a keypad digit key; NUL for any other key.
char GetKeypadDigitCharacter(int key);
// True for keypad period, divide, multiply, minus, plus and equals (266-270, 272); not enter.
bool IsKeypadOperatorKey(int key);
// The character of a keypad operator key (. / * - + =); NUL for any other key.
char GetKeypadOperatorCharacter(int key);

// ---- Case changes of whole texts ----

// Upper-cases the first character of text and lower-cases every later one.
void CapitaliseText(char* text);
// Lower-cases every character of text in place.
void MakeLowerCaseString(std::string& text);

// ---- Trimming ----
// The wide blank set is space, tab, CR, LF and the other control bytes below 0x20; bytes from
// 0x80 up are letters of UTF-8 or code-page texts and are never trimmed. Back trims never remove
// the first character of a text; front trims may empty it.

// Removes wide blanks from the front of text.
void TrimLeadingSpaces(char* text);
// Removes wide blanks from the back of text (never its first character).
void TrimTrailingSpaces(char* text);
// Removes wide blanks from the front of text.
void TrimLeadingWhitespace(std::string& text);
// Removes wide blanks from the back of text (never its first character).
void TrimTrailingWhitespace(std::string& text);
// text without the wide blanks at its front and back: TrimLeadingWhitespace, then
// TrimTrailingWhitespace, on a view.
std::string_view TrimmedOfWhitespace(std::string_view text);
// Removes spaces and tabs from the front of text.
void TrimLeadingBlanks(char* text);
// Removes CR, LF and tab from the back of text (never its first character).
void TrimTrailingLineBreaks(char* text);
void TrimTrailingLineBreaks(std::string& text);
// Ends text at its first line feed or, when it has none, at its first carriage return; a line
// break in the first position is left in place.
void CutAtLineBreak(std::string& text);
// Removes spaces and bytes from 0x80 up from both ends of text.
void TrimBlanksAndHighBytes(std::string& text);
// Removes the digit 0 from the back of text (never its first character).
void TrimTrailingZeros(char* text);

// ---- Finding and counting ----

// Position of the first c in text, -1 if absent; searching for NUL gives the text's length.
int FindFirstCharacter(char c, const char* text);
// Position of occurrence n (counted from 0) of c in text; -1 if there are fewer.
int FindNthCharacter(char c, const char* text, int n);
// Position of the last c in text; -1 if absent.
int FindLastCharacter(char c, const char* text);
// FindFirstCharacter when fromStart is set, else FindLastCharacter.
int FindCharacter(char c, const char* text, bool fromStart);
// True if c occurs in text.
bool ContainsCharacter(char c, const char* text);
// True when text holds a control character (below 32, or DEL).
bool HasControlCharacter(const std::string& text);
// True when name is a plain file name that stays in the folder it is put in: not empty, no folder
// separator, drive colon, ".." or control character. Names from other players pass it before use.
bool IsBareFileName(const std::string& name);
// Number of occurrences of c in text.
int CountCharacter(char c, const char* text);
int CountCharacter(char c, const std::string& text);
// Position of the first tab, space or byte 0xCA; -1 if none.
int FindBlank(const char* text);
// Largest position of a space, LF, CR, tab or byte 0xCA; -1 if none (word wrapping).
int FindLastBlank(const std::string& text);
// The first character of text; NUL for a null pointer or an empty text.
char GetFirstCharacter(const char* text);
char GetFirstCharacter(const std::string& text);
// The last character of text, which must not be empty.
char GetLastCharacter(const char* text);
char GetLastCharacter(const std::string& text);

// ---- Cutting, inserting and copying ----

// Copies text from position pos through its terminator into destination (they may overlap).
void CopyFromPosition(int pos, const char* text, char* destination);
// Removes n characters of text starting at pos (n + pos at most the length).
void RemoveCharactersAt(int n, char* text, int pos);
// Removes the first n characters of text; nothing for n <= 0 or a null text.
void RemoveFirstCharacters(int n, char* text);
// Cuts the last n characters of text; n of the length or more empties it.
void RemoveLastCharacters(int n, char* text);
// Erases the first n characters of text (all of them when n exceeds its length).
void EraseLeadingCharacters(int n, std::string& text);
// Erases the last n characters of text; when n exceeds its length text is left unchanged.
void EraseTrailingCharacters(int n, std::string& text);
// Moves the tail of text from pos one place on and puts c at pos.
void InsertCharacterAt(char c, char* text, int pos);
// Puts c in front of text.
void PrependCharacter(char c, char* text);
// Erases every character of text.
void ClearString(std::string& text);

// ---- Other text operations ----

// Fills pieces[0..n-1] with the parts of text between separators; once no separator is left,
// this piece and every further one receive the whole remaining text.
void SplitText(std::string* pieces, const std::string& text, int n, char separator);
// Reads a double-quoted text off the front of text into destination. Returns true when there is
// no quoted text (text does not begin with a quote; or it has no closing quote, in which case
// only the opening quote is removed). Returns false when destination holds the text between the
// quotes; text then loses everything through the closing quote.
bool ReadQuotedText(char* text, char* destination);
// Replaces, from the back, every character of set found in text by replacement (which stands in
// for as many characters as set is long); does nothing when replacement holds a character of set.
void ReplaceCharacters(std::string& text, const char* set, const char* replacement);
// True when min <= length of text <= max.
bool IsTextLengthInRange(const char* text, int min, int max);
// True when the length of text is at most max.
bool IsTextLengthUpTo(const char* text, int max);
// True when text is exactly one letter.
bool IsSingleLetterText(const char* text);
// Sum of the text's bytes taken as signed values: a simple checksum.
int32_t SumCharacters(const char* text);
// SumCharacters of the "%f" text of x.
int32_t SumFloatTextCharacters(float x);

// ---- Comparison without regard to case (A-Z and a-z only) ----

// True if a and b have equal lengths and match character by character ignoring case.
bool IsEqualNoCase(const char* a, const char* b);
// IsEqualNoCase of a string and a buffer.
bool IsEqualNoCaseString(const std::string& a, const char* b);
// -1 if either is null; else at the first differing character 1 when a's is smaller, 0 when it
// is larger (bytes compared as signed); with no difference 1 when a is shorter, 2 when both are
// equally long, 0 when a is longer.
int CompareNoCase(const char* a, const char* b);
// The same as an order for sorting, a text that begins the other first: negative when a comes
// first, 0 when both are equal, positive when b does.
int OrderNoCase(const char* a, const char* b);
// True if text begins with prefix ignoring case; an empty prefix matches every text.
bool StartsWithNoCase(const char* text, const char* prefix);
bool StartsWithNoCase(const std::string& text, const char* prefix);
// True if text ends with suffix ignoring case; false when either is empty or text is shorter.
bool EndsWithNoCase(const char* text, const char* suffix);
bool EndsWithNoCase(const std::string& text, const char* suffix);
bool EndsWithNoCase(const std::string& text, const std::string& suffix);
// Position of the first occurrence of needle in text ignoring case; npos when absent or when needle
// is empty. The one case-blind search of the texts below.
size_t FindPlaceNoCase(std::string_view text, std::string_view needle);
// Position of the first occurrence of needle in text at or after from, matched with case; npos
// when absent, when needle is empty or from lies past the text. Many places are passed over at
// once, as FindPlaceNoCase passes them, where a search for needle's first character would stop at
// every one of its kind (every '<' of a tagged text).
size_t FindPlaceWithCase(std::string_view text, std::string_view needle, size_t from = 0);
// Position of the first occurrence of needle in text ignoring case, or -1; an empty needle is
// found at 0.
int FindNoCase(const std::string& text, const char* needle);
int FindNoCase(const std::string& text, const std::string& needle);
// Position of the first occurrence of needle in text ignoring case; -1 when absent, when either
// text is empty or needle is longer.
int FindSubstringNoCase(const char* text, const char* needle);
// FindSubstringNoCase found something (an empty needle is not contained).
bool ContainsNoCase(const char* text, const char* needle);
// FindNoCase found something (an empty needle is contained).
bool ContainsNoCase(const std::string& text, const char* needle);
