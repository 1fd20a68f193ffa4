// Character classes, trimming, finding, cutting and case-blind comparison of 8-bit texts.
#include "core/TextHelpers.h"

#include <bit>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The wide blank set: ASCII blanks and control bytes. Bytes from 0x80 up are letters of UTF-8
// and code-page texts, so they stay.
bool IsWideBlank(char c)
{
    // Plain char may be signed; without the cast a byte such as 0xC3 would be negative, fall under
    // 0x20 and be trimmed as a blank.
    unsigned char u = static_cast<unsigned char>(c);
    return u <= 0x20;
}

bool IsSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineBreakOrTab(char c)
{
    return c == '\r' || c == '\n' || c == '\t';
}

// Cuts a buffer from the back while its characters are in the set, never position 0.
template <typename InSet>
void TrimBufferBack(char* text, InSet inSet)
{
    if (!text)
        return;
    // The length is signed so that an empty text starts the loop at -1 and nothing is written.
    int length = static_cast<int>(strlen(text));
    // Stopping at position 1 means a text made only of set characters keeps its first one: three
    // spaces become one space, not an empty text.
    for (int i = length - 1; i >= 1 && inSet(text[i]); --i)
        text[i] = '\0';
}

// Removes characters of the set from the front of a buffer.
template <typename InSet>
void TrimBufferFront(char* text, InSet inSet)
{
    if (!text)
        return;
    size_t skip = 0;
    // NUL itself counts as a wide blank, so without the explicit test for it the scan would run
    // past the end of the buffer.
    while (text[skip] != '\0' && inSet(text[skip]))
        ++skip;
    // Source and destination overlap, hence memmove; the extra byte carries the terminator along.
    if (skip > 0)
        memmove(text, text + skip, strlen(text + skip) + 1);
}

// The std::string counterpart of TrimBufferBack, with the same rule that the first character stays
// even when it is in the set.
template <typename InSet>
void TrimStringBack(std::string& text, InSet inSet)
{
    size_t length = text.size();
    while (length > 1 && inSet(text[length - 1]))
        --length;
    text.resize(length);
}

// Lets the functions below treat a null text as an empty one without a branch of their own.
const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

// Case-blind match of n characters of a and b.
bool EqualCharactersNoCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (ToLowerCase(a[i]) != ToLowerCase(b[i]))
            return false;
    }
    return true;
}

}  // namespace

// ---- Character classes ----

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return IsUpperCaseLetter(c) || IsLowerCaseLetter(c);
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsDigitKey(int key)
{
    // 48 to 57 are the ASCII codes of '0' to '9'; keypad digits have codes of their own, tested by
    // IsKeypadDigitKey.
    return key >= 48 && key <= 57;
}

bool IsLetterKey(int key)
{
    // Covers 'a' to 'z' only; the codes of upper-case letters (65 to 90) give false.
    return key >= 97 && key <= 122;
}

bool IsKeypadDigitKey(int key)
{
    return key >= 256 && key <= 265;
}

char GetKeypadDigitCharacter(int key)
{
    // The ten keypad codes run in digit order, so the offset from 256 is the digit: 259 gives '3'.
    return IsKeypadDigitKey(key) ? static_cast<char>('0' + (key - 256)) : '\0';
}

bool IsKeypadOperatorKey(int key)
{
    // The switch in GetKeypadOperatorCharacter is the one list of operator keys; a case added
    // there is recognised here too.
    return GetKeypadOperatorCharacter(key) != '\0';
}

char GetKeypadOperatorCharacter(int key)
{
    switch (key) {
    case 266:
        return '.';
    case 267:
        return '/';
    case 268:
        return '*';
    case 269:
        return '-';
    case 270:
        return '+';
    case 272:
        return '=';
    default:
        return '\0';
    }
}

// ---- Case changes ----

void CapitaliseText(char* text)
{
    if (!text || text[0] == '\0')
        return;
    text[0] = ToUpperCase(text[0]);
    // Everything after the first character is lowered, later words included: "LIGHTNING BOLT"
    // becomes "Lightning bolt".
    for (char* p = text + 1; *p != '\0'; ++p)
        *p = ToLowerCase(*p);
}

void MakeLowerCaseString(std::string& text)
{
    for (char& c : text)
        c = ToLowerCase(c);
}

// ---- Trimming ----

void CutAtLineBreak(std::string& text)
{
    size_t at = text.find('\n');
    if (at == std::string::npos)
        at = text.find('\r');
    // A text that begins with the break found is left whole rather than emptied.
    if (at != std::string::npos && at > 0)
        text.resize(at);
}

void TrimBlanksAndHighBytes(std::string& text)
{
    const auto isTrimmed = [](char c) { return c == ' ' || static_cast<unsigned char>(c) >= 0x80; };
    // The end is settled first and may reach 0, so a text of only trimmed characters becomes
    // empty; the start then cannot pass the end.
    size_t end = text.size();
    while (end > 0 && isTrimmed(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && isTrimmed(text[start]))
        ++start;
    text = text.substr(start, end - start);
}

void TrimLeadingSpaces(char* text)
{
    TrimBufferFront(text, IsWideBlank);
}

void TrimTrailingSpaces(char* text)
{
    TrimBufferBack(text, IsWideBlank);
}

void TrimLeadingWhitespace(std::string& text)
{
    size_t skip = 0;
    while (skip < text.size() && IsWideBlank(text[skip]))
        ++skip;
    // A text of nothing but blanks becomes empty here, whereas TrimTrailingWhitespace would leave
    // its first character.
    text.erase(0, skip);
}

void TrimTrailingWhitespace(std::string& text)
{
    TrimStringBack(text, IsWideBlank);
}

std::string_view TrimmedOfWhitespace(std::string_view text)
{
    // Only the view is narrowed: the result points into the caller's characters and is valid only
    // as long as they are.
    while (!text.empty() && IsWideBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWideBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

void TrimLeadingBlanks(char* text)
{
    TrimBufferFront(text, IsSpaceOrTab);
}

void TrimTrailingLineBreaks(char* text)
{
    TrimBufferBack(text, IsLineBreakOrTab);
}

void TrimTrailingLineBreaks(std::string& text)
{
    TrimStringBack(text, IsLineBreakOrTab);
}

// Meant for digits after a decimal point: "1.500" becomes "1.5" and "2.000" becomes "2.", but
// "100" would become "1". A lone "0" stays.
void TrimTrailingZeros(char* text)
{
    TrimBufferBack(text, [](char c) { return c == '0'; });
}

// ---- Finding and counting ----

int FindFirstCharacter(char c, const char* text)
{
    // strchr also finds the terminator, so searching for '\0' gives the text's length and not -1.
    const char* found = strchr(OrEmpty(text), c);
    return found ? static_cast<int>(found - OrEmpty(text)) : -1;
}

int FindNthCharacter(char c, const char* text, int n)
{
    if (!text || n < 0)
        return -1;
    for (int i = 0; text[i] != '\0'; ++i) {
        // n is counted down only on a match, and counts from 0: the '/' number 1 of "a/b/c" is at
        // position 3.
        if (text[i] == c && n-- == 0)
            return i;
    }
    return -1;
}

int FindLastCharacter(char c, const char* text)
{
    const char* found = strrchr(OrEmpty(text), c);
    return found ? static_cast<int>(found - OrEmpty(text)) : -1;
}

int FindCharacter(char c, const char* text, bool fromStart)
{
    return fromStart ? FindFirstCharacter(c, text) : FindLastCharacter(c, text);
}

bool ContainsCharacter(char c, const char* text)
{
    return FindFirstCharacter(c, text) != -1;
}

int CountCharacter(char c, const char* text)
{
    int count = 0;
    for (const char* p = OrEmpty(text); *p != '\0'; ++p)
        count += (*p == c);
    return count;
}

int CountCharacter(char c, const std::string& text)
{
    // Runs over the string's whole size, so characters after an embedded NUL are counted, unlike
    // in the overload for buffers.
    int count = 0;
    for (char ch : text)
        count += (ch == c);
    return count;
}

int FindBlank(const char* text)
{
    text = OrEmpty(text);
    for (int i = 0; text[i] != '\0'; ++i) {
        // Line breaks do not count as blanks here, though they do in FindLastBlank.
        if (text[i] == '\t' || text[i] == ' ' || static_cast<unsigned char>(text[i]) == 0xCA)
            return i;
    }
    return -1;
}

int FindLastBlank(const std::string& text)
{
    for (int i = static_cast<int>(text.size()) - 1; i >= 0; --i) {
        char c = text[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || static_cast<unsigned char>(c) == 0xCA)
            return i;
    }
    return -1;
}

char GetFirstCharacter(const char* text)
{
    return text ? text[0] : '\0';
}

char GetFirstCharacter(const std::string& text)
{
    return text.empty() ? '\0' : text.front();
}

char GetLastCharacter(const char* text)
{
    size_t length = strlen(OrEmpty(text));
    return length ? text[length - 1] : '\0';
}

char GetLastCharacter(const std::string& text)
{
    return text.empty() ? '\0' : text.back();
}

// ---- Cutting, inserting and copying ----

void CopyFromPosition(int pos, const char* text, char* destination)
{
    // pos is not checked: it must lie between 0 and the text's length. memmove allows destination
    // to be text itself, which cuts the front off in place.
    const char* from = text + pos;
    memmove(destination, from, strlen(from) + 1);
}

void RemoveCharactersAt(int n, char* text, int pos)
{
    if (!text || n <= 0 || pos < 0)
        return;
    size_t length = strlen(text);
    if (static_cast<size_t>(pos) >= length)
        return;
    size_t count = static_cast<size_t>(n);
    // A count reaching past the end is reduced to what is there: 10 characters at position 4 of
    // "abcdef" removes just "ef".
    if (count > length - pos)
        count = length - pos;
    // The tail moves down with its terminator. Removing 2 at position 1 of "abcdef" moves 6 - 1 -
    // 2 + 1 = 4 bytes and leaves "adef".
    memmove(text + pos, text + pos + count, length - pos - count + 1);
}

void RemoveFirstCharacters(int n, char* text)
{
    RemoveCharactersAt(n, text, 0);
}

void RemoveLastCharacters(int n, char* text)
{
    if (!text || n <= 0)
        return;
    size_t length = strlen(text);
    // Removing as many characters as there are, or more, empties the text; the test also keeps
    // length - n from wrapping below zero.
    text[static_cast<size_t>(n) >= length ? 0 : length - n] = '\0';
}

void EraseLeadingCharacters(int n, std::string& text)
{
    if (n > 0)
        text.erase(0, static_cast<size_t>(n));
}

void EraseTrailingCharacters(int n, std::string& text)
{
    // Asking for more characters than the string has changes nothing, unlike RemoveLastCharacters,
    // which then empties its buffer.
    if (n > 0 && static_cast<size_t>(n) <= text.size())
        text.resize(text.size() - n);
}

void InsertCharacterAt(char c, char* text, int pos)
{
    // The tail, terminator included, moves up before c is written over its old first place. The
    // buffer needs one spare byte, and pos must lie between 0 and the text's length.
    memmove(text + pos + 1, text + pos, strlen(text + pos) + 1);
    text[pos] = c;
}

void PrependCharacter(char c, char* text)
{
    InsertCharacterAt(c, text, 0);
}

void ClearString(std::string& text)
{
    text.clear();
}

// ---- Other text operations ----

void SplitText(std::string* pieces, const std::string& text, int n, char separator)
{
    // Working on a copy lets text be one of the pieces being written. The array must hold at least
    // n strings.
    std::string remaining(text);
    for (int i = 0; i < n; ++i) {
        size_t at = remaining.find(separator);
        if (at == std::string::npos) {
            // The remainder is not used up, so once the separators run out every further piece
            // gets the same text: "a,b" into four pieces gives a, b, b, b.
            pieces[i] = remaining;
            continue;
        }
        pieces[i] = remaining.substr(0, at);
        remaining.erase(0, at + 1);
    }
}

// The result is false when a quoted part was read and true when there was none or it was not
// closed. From "ab" cd with its quotes, destination gets ab and text keeps the space and cd.
bool ReadQuotedText(char* text, char* destination)
{
    if (text[0] != '"')
        return true;
    RemoveFirstCharacters(1, text);
    // The whole rest of the text is copied before the closing quote is looked for, so destination
    // needs room for all of it, not just for the quoted part.
    strcpy(destination, text);
    int closing = FindFirstCharacter('"', destination);
    // By now the opening quote is gone from text, and destination holds everything that followed
    // it.
    if (closing == -1)
        return true;
    destination[closing] = '\0';
    RemoveFirstCharacters(closing + 1, text);
    return false;
}

void ReplaceCharacters(std::string& text, const char* set, const char* replacement)
{
    set = OrEmpty(set);
    replacement = OrEmpty(replacement);
    // A replacement containing a character of the set would be found again on the next search and
    // the loop would not end, so such a call leaves the text as it is.
    if (set[0] == '\0' || strpbrk(replacement, set) != nullptr)
        return;
    size_t setLength = strlen(set);
    for (size_t at = text.find_last_of(set); at != std::string::npos; at = text.find_last_of(set)) {
        text.erase(at, setLength);
        text.insert(at, replacement);
    }
}

bool IsTextLengthInRange(const char* text, int min, int max)
{
    // A signed length makes a negative max compare as a number below every length, not as a huge
    // unsigned one.
    long long length = static_cast<long long>(strlen(OrEmpty(text)));
    return min <= length && length <= max;
}

bool IsTextLengthUpTo(const char* text, int max)
{
    return static_cast<long long>(strlen(OrEmpty(text))) <= max;
}

bool IsSingleLetterText(const char* text)
{
    text = OrEmpty(text);
    return text[0] != '\0' && text[1] == '\0' && IsLetter(text[0]);
}

int32_t SumCharacters(const char* text)
{
    int32_t sum = 0;
    // Bytes from 0x80 up count as negative whether or not plain char is signed: 0xC3 adds -61.
    for (const char* p = OrEmpty(text); *p != '\0'; ++p)
        sum += static_cast<signed char>(*p);
    return sum;
}

int32_t SumFloatTextCharacters(float x)
{
    // The longest "%f" text of a float, with its sign, 39 digits, point and six decimals, takes 48
    // bytes with the terminator.
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%f", x);
    return SumCharacters(buffer);
}

// ---- Comparison without regard to case ----

bool IsEqualNoCase(const char* a, const char* b)
{
    a = OrEmpty(a);
    b = OrEmpty(b);
    size_t length = strlen(a);
    return length == strlen(b) && EqualCharactersNoCase(a, b, length);
}

bool IsEqualNoCaseString(const std::string& a, const char* b)
{
    b = OrEmpty(b);
    size_t length = strlen(b);
    return a.size() == length && EqualCharactersNoCase(a.data(), b, length);
}

// The result is a code, not a sign: 1 when a comes before b, 0 when it comes after, 2 when they
// are equal, -1 when either is null. OrderNoCase turns it into the usual order.
int CompareNoCase(const char* a, const char* b)
{
    if (!a || !b)
        return -1;
    size_t lengthA = strlen(a);
    size_t lengthB = strlen(b);
    size_t common = lengthA < lengthB ? lengthA : lengthB;
    for (size_t i = 0; i < common; ++i) {
        // As signed values, bytes from 0x80 up sort before all ASCII characters.
        signed char ca = static_cast<signed char>(ToLowerCase(a[i]));
        signed char cb = static_cast<signed char>(ToLowerCase(b[i]));
        if (ca < cb)
            return 1;
        if (ca > cb)
            return 0;
    }
    // With the common part equal, the shorter text comes first: "Bolt" against "Bolts" gives 1.
    if (lengthA < lengthB)
        return 1;
    return lengthA == lengthB ? 2 : 0;
}

int OrderNoCase(const char* a, const char* b)
{
    switch (CompareNoCase(a, b)) {
    case 1:
        return -1;
    case 2:
        return 0;
    // Also taken for a null on either side, whichever way round, so texts to be sorted with this
    // must not be null.
    default:
        return 1;
    }
}

bool StartsWithNoCase(const char* text, const char* prefix)
{
    text = OrEmpty(text);
    prefix = OrEmpty(prefix);
    size_t length = strlen(prefix);
    return strlen(text) >= length && EqualCharactersNoCase(text, prefix, length);
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    prefix = OrEmpty(prefix);
    size_t length = strlen(prefix);
    return text.size() >= length && EqualCharactersNoCase(text.data(), prefix, length);
}

bool EndsWithNoCase(const char* text, const char* suffix)
{
    return EndsWithNoCase(std::string(OrEmpty(text)), std::string(OrEmpty(suffix)));
}

bool EndsWithNoCase(const std::string& text, const char* suffix)
{
    // The explicit std::string selects the overload below; passing the pointer on would make this
    // function call itself without end.
    return EndsWithNoCase(text, std::string(OrEmpty(suffix)));
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    // An empty suffix matches nothing, while StartsWithNoCase accepts an empty prefix for any
    // text.
    if (suffix.empty() || text.empty() || text.size() < suffix.size())
        return false;
    return EqualCharactersNoCase(text.data() + (text.size() - suffix.size()), suffix.data(), suffix.size());
}

size_t FindPlaceNoCase(std::string_view haystack, std::string_view tag)
{
    // Sixteen places at a time are tested for two of the tag's characters; see below.
    const char* text = haystack.data();
    const size_t length = haystack.size();
    const size_t size = tag.size();
    // Also guards the subtraction that gives last, which would wrap for a tag longer than the
    // text.
    if (size == 0 || size > length)
        return std::string::npos;
    // The lowered tag in place for the short tags searched most (a deck searches several per
    // card), on the heap only for a long one.
    char shortTag[32];
    std::string longTag;
    char* lowered = shortTag;
    if (size > sizeof shortTag) {
        longTag.resize(size);
        lowered = longTag.data();
    }
    for (size_t k = 0; k < size; ++k)
        lowered[k] = ToLowerCase(tag[k]);
    // Reads size characters from the place given, so it may only be asked about places up to last.
    auto matchesAt = [&](size_t at) {
        for (size_t k = 0; k < size; ++k) {
            if (ToLowerCase(text[at + k]) != lowered[k])
                return false;
        }
        return true;
    };
    const size_t last = length - size;
    size_t at = 0;
#if defined(__SSE2__)
    if (size >= 2) {
        // Two of the tag's characters are tested at each place (a letter's either case, by
        // setting the one bit the cases differ in): its third and fourth where it has four, since
        // a tagged text holds a "</" every few bytes and the name after it tells its tags apart.
        // Only where both agree is the whole tag compared.
        auto fold = [](char c) { return static_cast<char>(IsLowerCaseLetter(c) ? 0x20 : 0); };
        // For "</name>" the tested pair is "na"; tags of two or three characters use their first
        // two.
        const size_t skip = size >= 4 ? 2 : 0;
        const __m128i wanted0 = _mm_set1_epi8(lowered[skip]);
        const __m128i wanted1 = _mm_set1_epi8(lowered[skip + 1]);
        // The bit is set only for letters. Setting it for '_' (0x5F) would turn the text's own '_'
        // into 0x7F and hide the match.
        const __m128i fold0 = _mm_set1_epi8(fold(lowered[skip]));
        const __m128i fold1 = _mm_set1_epi8(fold(lowered[skip + 1]));
        // A block reads 17 bytes from place + skip.
        for (; at + skip + 17 <= length && at <= last; at += 16) {
            const __m128i here0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + skip));
            const __m128i here1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + skip + 1));
            const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(here0, fold0), wanted0),
                                               _mm_cmpeq_epi8(_mm_or_si128(here1, fold1), wanted1));
            // Bit i of the mask stands for place at + i, the start of the whole tag, since skip
            // was already added when loading.
            unsigned candidates = static_cast<unsigned>(_mm_movemask_epi8(both));
            while (candidates != 0) {
                // The lowest set bit is the earliest place, which keeps the result the first match
                // in the text.
                const size_t candidate = at + static_cast<size_t>(std::countr_zero(candidates));
                // From here the tag would run past the end, and the remaining candidates lie later
                // still.
                if (candidate > last)
                    return std::string::npos;
                if (matchesAt(candidate))
                    return candidate;
                // Clears the lowest set bit, so the next round takes the next candidate.
                candidates &= candidates - 1;
            }
        }
    }
#endif
    // Finishes the places too near the end for a whole block; it does the entire search for
    // one-character tags or without SSE2.
    for (; at <= last; ++at) {
        if (matchesAt(at))
            return at;
    }
    return std::string::npos;
}

size_t FindPlaceWithCase(std::string_view text, std::string_view needle, size_t from)
{
    // The first stretch is searched plainly, where a tagged text's next closing tag mostly
    // stands: setting up the wide search costs more than that.
    constexpr size_t kShortStretch = 96;
    if (from > text.size() || needle.empty())
        return std::string::npos;
    // The cut lets a match start at any of the 96 places from from and still be complete: the last
    // one needs needle.size() - 1 more characters. Cutting from position 0 keeps the result a
    // position in the whole text.
    const size_t near = text.substr(0, from + kShortStretch + needle.size() - 1).find(needle, from);
    if (near != std::string::npos || text.size() - from <= kShortStretch)
        return near;
    from += kShortStretch;
    // The first match with case is among the matches without it, in order.
    while (from <= text.size()) {
        const size_t at = FindPlaceNoCase(text.substr(from), needle);
        if (at == std::string::npos)
            return at;
        if (text.compare(from + at, needle.size(), needle) == 0)
            return from + at;
        // at counts from from, so this resumes one place after the match that differed in case.
        from += at + 1;
    }
    return std::string::npos;
}

int FindNoCase(const std::string& text, const char* needle)
{
    return FindNoCase(text, std::string(OrEmpty(needle)));
}

int FindNoCase(const std::string& text, const std::string& needle)
{
    // An empty needle is found at 0 here but gives -1 in FindSubstringNoCase, so the two
    // ContainsNoCase overloads also differ on it.
    if (needle.empty())
        return 0;
    const size_t at = FindPlaceNoCase(text, needle);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int FindSubstringNoCase(const char* text, const char* needle)
{
    text = OrEmpty(text);
    needle = OrEmpty(needle);
    const size_t at = FindPlaceNoCase(std::string_view(text, strlen(text)), needle);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool ContainsNoCase(const char* text, const char* needle)
{
    return FindSubstringNoCase(text, needle) != -1;
}

bool ContainsNoCase(const std::string& text, const char* needle)
{
    return FindNoCase(text, needle) != -1;
}

bool HasControlCharacter(const std::string& text)
{
    // Taking each character as unsigned keeps UTF-8 bytes from 0x80 up from passing as control
    // characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

bool IsBareFileName(const std::string& name)
{
    // Two dots in a row are refused anywhere, so "a..b" fails too, and an embedded NUL fails as a
    // control character.
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos &&
           !HasControlCharacter(name);
}
