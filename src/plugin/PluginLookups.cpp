// The plug-in's lookups by name and kind, the card text and pack key helpers, the recent lists
// and the layout of the game zone labels.
#include "plugin/Plugin.h"

#include "core/NameTables.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "ui/FontMetrics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Index of the first of count entries whose text (textOf(entry)) equals name without regard to
// case; -1 none.
template <typename Table, typename TextOf>
int FindName(const Table& table, int count, const char* name, TextOf textOf)
{
    if (name == nullptr)
        return -1;
    // The count is capped at the table size, so a count above it cannot lead past the end; a
    // negative one finds nothing.
    const int end = std::min(count, static_cast<int>(table.size()));
    for (int i = 0; i < end; ++i) {
        if (IsEqualNoCase(textOf(table[i]), name))
            return i;
    }
    return -1;
}

// The text of an entry of the zone and column tables, and of a plain table of texts.
constexpr auto kNameOf = [](const auto& entry) { return entry.name.c_str(); };
// The parameter must stay a reference: with a copy, the returned pointer would outlive the text it
// points to.
constexpr auto kTextOf = [](const std::string& text) { return text.c_str(); };

template <typename Table>
int FindKind(const Table& functions, int count, int kind)
{
    const int end = std::min(count, static_cast<int>(functions.size()));
    for (int i = 0; i < end; ++i) {
        if (functions[i].kind == kind)
            return i;
    }
    return -1;
}

// Move-to-front insert into a recent list without a count; an empty name matches a free place.
template <typename Table>
void AddRecentSound(Table& list, const char* name)
{
    // Copied first, because name may point into the list, whose entries are about to be shifted.
    const std::string entry = name != nullptr ? name : "";
    // Without a match the last place is the one given up. In A B C D, adding C gives C A B D and
    // adding E gives E A B C. The comparison minds case, unlike FindName.
    int at = static_cast<int>(list.size()) - 1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[i] == entry) {
            at = i;
            break;
        }
    }
    for (int i = at; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = entry;
}

template <typename Table>
int FindRecentSound(const Table& list, const char* name)
{
    // A null name is looked for as an empty text, so it finds the first free place.
    const std::string entry = name != nullptr ? name : "";
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[i] == entry)
            return i;
    }
    return -1;
}

// Index of the first byte above 0x7F in text; its size when there is none.
size_t FindHighByte(std::string_view text)
{
    size_t at = 0;
    for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        // The mask tests the top bit of all eight bytes at once, whatever the byte order. The
        // break leaves at on the start of that word, and the byte loop below finds the exact
        // place. It also covers a tail shorter than eight bytes: 20 plain characters take two
        // words and four single steps.
        if ((word & 0x8080808080808080u) != 0)
            break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

bool IsSpaceOrTabCharacter(char c)
{
    return c == ' ' || c == '\t';
}

// Width of a label in the seat panel font.
int LabelWidth(const std::string& text)
{
    // Without a state or its fonts, a temporary FontClass measures instead, so the layout also
    // works then.
    FontClass* fonts = gState != nullptr ? gState->GetFonts() : nullptr;
    if (fonts != nullptr)
        return fonts->GetTextWidth(2, text);
    FontClass metrics;
    return metrics.GetTextWidth(2, text);
}

std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

// ---- Text helpers ----

std::string_view PluginClass::CleanCardText(std::string_view text, std::string& scratch, bool plain)
{
    // Captures text by reference, so after text is narrowed below, the indexes count from the
    // trimmed start.
    auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t end = text.size();
    // The end loses bytes from 0x80 up as well as blanks and control characters, while the start
    // loses only the latter. High bytes are therefore replaced only when a plain character follows
    // somewhere after them.
    while (end > 0 && (byte(end - 1) <= 0x20 || byte(end - 1) >= 0x80))
        --end;
    size_t begin = 0;
    while (begin < end && byte(begin) <= 0x20)
        ++begin;
    text = text.substr(begin, end - begin);

    // Only bytes above 0x7F are ever replaced; most texts have none and are returned as they are.
    const size_t at = plain ? text.size() : FindHighByte(text);
    // The result is a view of the caller's text here and of scratch further down, so both must
    // outlive it.
    if (at == text.size())
        return text;

    scratch.assign(text, 0, at);
    for (size_t i = at; i < text.size(); ++i) {
        // The bytes E2 80 99 become one apostrophe, which is why i skips two more; the length test
        // keeps the look-ahead inside the text. Other high bytes are copied unchanged.
        const unsigned char c = byte(i);
        if (c == 0xD5)
            scratch += '\'';
        else if (c == 0xD1)
            scratch += '-';
        else if (c == 0xE2 && i + 2 < text.size() && byte(i + 1) == 0x80 && byte(i + 2) == 0x99) {
            scratch += '\'';
            i += 2;
        } else
            scratch += static_cast<char>(c);
    }
    return scratch;
}

// Part of a plain text is plain too, so a caller can test a longer text once and pass plain for
// its pieces to skip the scan.
bool PluginClass::IsPlainCardText(std::string_view text)
{
    return FindHighByte(text) == text.size();
}

void PluginClass::CleanCardText(std::string& text)
{
    // cleaned may be a view of scratch, which must therefore live until the assign.
    std::string scratch;
    const std::string_view cleaned = CleanCardText(text, scratch);
    text.assign(cleaned.data(), cleaned.size());
}

bool PluginClass::MatchesColumnCount(const char* line) const
{
    // TABs separate the columns, so a line for 5 columns has 4 of them.
    return line != nullptr && CountCharacter('\t', line) == mNumColumns - 1;
}

int PluginClass::CompareCards(const char* nameA, const char* setA, const char* nameB, const char* setB)
{
    // Compares bytes, so case matters; null counts as empty. The set decides only between equal
    // names.
    const int byName = std::strcmp(nameA != nullptr ? nameA : "", nameB != nullptr ? nameB : "");
    if (byName != 0)
        return byName;
    return std::strcmp(setA != nullptr ? setA : "", setB != nullptr ? setB : "");
}

void PluginClass::MakePackKey(int, const char* field, char* out)
{
    // out needs room for field and its end zero. The number is not used in this key.
    std::sprintf(out, "%s", field);
}

void PluginClass::MakePackChanceKey(int n, const char* field, char* out)
{
    std::sprintf(out, "Chance%d%s", n, field);
}

void PluginClass::MakePackChanceKindKey(int n, int k, const char* field, char* out)
{
    std::sprintf(out, "Chance%dKind%d%s", n, k, field);
}

void PluginClass::MakePackCommonCriterionKey(int n, int k, char* out)
{
    std::sprintf(out, "Chance%dCommonCriterion%d", n, k);
}

void PluginClass::MakePackKindCriterionKey(int n, int k, int c, char* out)
{
    // With n 1, k 2 and c 3 this gives Chance1Kind2Criterion3.
    std::sprintf(out, "Chance%dKind%dCriterion%d", n, k, c);
}

bool PluginClass::ParsePackCriterion(int& column, int& eval, std::string& data, const char* text) const
{
    // Expects a quoted column name, an operator word and quoted data. The outputs are written only
    // once all three have passed, so a false result leaves them as they were.
    if (text == nullptr || text[0] != '"')
        return false;
    std::string rest = text + 1;
    // The name ends at the first space; a TAB ends it only when the text has no space at all.
    size_t end = rest.find(' ');
    if (end == std::string::npos)
        end = rest.find('\t');
    if (end == std::string::npos)
        return false;
    std::string name = rest.substr(0, end);
    if (!name.empty() && name.back() == '"')
        name.pop_back();
    const int found = FindColumn(name.c_str());
    if (found < 0 || found >= mNumColumns)
        return false;
    rest.erase(0, end + 1);
    size_t word = 0;
    while (word < rest.size() && !IsSpaceOrTabCharacter(rest[word]))
        ++word;
    const int code = GetFilterOperatorFromName(rest.substr(0, word).c_str());
    if (code < 0 || code > 8)
        return false;
    rest.erase(0, word);
    while (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    // The size test refuses a single quote, which would otherwise count as both the opening and
    // the closing one.
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
        return false;
    column = found;
    eval = code;
    data = rest.substr(1, rest.size() - 2);
    return true;
}

// ---- Lookups ----

int PluginClass::FindDeckZone(const char* name) const
{
    return FindName(mDeckZones, mNumDeckZones, name, kNameOf);
}
int PluginClass::GetGameZoneIndex(const char* name) const
{
    return FindName(mGameZones, mNumGameZones, name, kNameOf);
}
int PluginClass::GetSharedZoneIndex(const char* name) const
{
    return FindName(mSharedZones, mNumSharedZones, name, kNameOf);
}
int PluginClass::FindColumn(const char* name) const
{
    return FindName(mColumns, mNumColumns, name, kNameOf);
}

int PluginClass::FindSoundFieldColumn(const char* name) const
{
    const int end = std::min(mNumColumns, kMaxColumns);
    for (int i = 0; i < end && name != nullptr; ++i) {
        // Column 2 is passed over even when its name matches, which is the difference from
        // FindColumn.
        if (i != 2 && IsEqualNoCase(mColumns[i].name.c_str(), name))
            return i;
    }
    return -1;
}

int PluginClass::FindSoundColumn() const
{
    return FindColumn("Sound");
}

int PluginClass::FindCardDataFile(const char* name) const
{
    return FindName(mCardDataFileNames, mNumCardDataFiles, name, kTextOf);
}

int PluginClass::FindCardFunctionByKind(int kind) const
{
    return FindKind(mCardFunctions, mNumCardFunctions, kind);
}

int PluginClass::FindGeneralFunctionByKind(int kind) const
{
    return FindKind(mGeneralFunctions, mNumGeneralFunctions, kind);
}

int PluginClass::FindRecentOutgoingSound(const char* name) const
{
    return FindRecentSound(mRecentOutgoingSounds, name);
}
int PluginClass::FindRecentIncomingSound(const char* name) const
{
    return FindRecentSound(mRecentIncomingSounds, name);
}

int PluginClass::CountDeckZonesLoadingToSharedZones() const
{
    int count = 0;
    for (int i = 0; i < std::min(mNumDeckZones, kMaxDeckZones); ++i)
        count += mDeckZones[i].targetIsShared ? 1 : 0;
    return count;
}

// ---- Recent lists ----

void PluginClass::AddRecentToken(const char* name)
{
    const std::string entry = name != nullptr ? name : "";
    // A known token swaps places with the first one instead of moving the others down: in A B C D,
    // adding C gives C B A D. The match ignores case and keeps the stored spelling.
    if (mNumRecentTokens > 0) {
        for (int i = 0; i < kMaxRecentTokens; ++i) {
            if (IsEqualNoCase(mRecentTokens[i].c_str(), entry.c_str())) {
                std::swap(mRecentTokens[i], mRecentTokens[0]);
                return;
            }
        }
    }
    // Goes from the back so that no entry is overwritten before it was copied. In a full list the
    // last one drops out.
    for (int k = std::min(mNumRecentTokens, kMaxRecentTokens) - 1; k >= 0; --k) {
        if (k + 1 < kMaxRecentTokens)
            mRecentTokens[k + 1] = mRecentTokens[k];
    }
    mRecentTokens[0] = entry;
    if (mNumRecentTokens < kMaxRecentTokens)
        ++mNumRecentTokens;
}

void PluginClass::AddRecentOutgoingSound(const char* name)
{
    AddRecentSound(mRecentOutgoingSounds, name);
}
void PluginClass::AddRecentIncomingSound(const char* name)
{
    AddRecentSound(mRecentIncomingSounds, name);
}

void PluginClass::AddToRecentIndexRing(int value)
{
    // Newest first. A value already present is added again, so duplicates take up places.
    mRecentIndexRing.push_front(value);
    while (static_cast<int>(mRecentIndexRing.size()) > kMaxRecentIndexRing)
        mRecentIndexRing.pop_back();
}

bool PluginClass::RecentIndexRingContains(int value) const
{
    return std::find(mRecentIndexRing.begin(), mRecentIndexRing.end(), value) != mRecentIndexRing.end();
}

// ---- Game zone label layout ----

void PluginClass::LayoutGameZoneLabels(int& rows, int& perRow)
{
    const int n = std::min(mNumGameZones, kMaxGameZones);
    rows = 0;
    perRow = 0;
    if (n <= 0)
        return;
    // Least form: the card image width is not kept by the state yet; the layout takes its floor.
    const int width = 200;
    int length = 0;
    // Takes the fewest rows that leave labels of at least 3 characters. When not even 5 rows do,
    // the loop ends with rows at 6 and length at 0.
    for (rows = 1; rows <= 5; ++rows) {
        length = FitGameZoneLabelLength(rows, width);
        if (length >= 3)
            break;
    }
    for (int i = 0; i < n; ++i) {
        std::string label = mGameZones[i].name;
        // A cut may end on a space, which is dropped: Main Deck cut to 5 characters becomes Main.
        if (static_cast<int>(label.size()) > length)
            label = WithoutTrailingBlanks(label.substr(0, static_cast<size_t>(length)));
        mGameZones[i].shortLabel = label;
        mGameZones[i].labelWidth = LabelWidth(WithoutTrailingBlanks(label) + ":00");
    }
    // Rounds to the nearest whole number: 7 zones in 2 rows give 3.5 and so 4 per row.
    // FitGameZoneLabelLength uses the same formula, and the two must stay alike for the measured
    // rows to match.
    perRow = static_cast<int>(n / static_cast<float>(rows) + 0.5f);
}

int PluginClass::FitGameZoneLabelLength(int rows, int width) const
{
    const int n = std::min(mNumGameZones, kMaxGameZones);
    if (rows <= 0 || n <= 0)
        return 0;
    int length = 0;
    for (int i = 0; i < n; ++i)
        length = std::max(length, static_cast<int>(mGameZones[i].name.size()));
    const int perRow = static_cast<int>(n / static_cast<float>(rows) + 0.5f);
    // One zone in 3 rows gives 0.33 and rounds to 0. The loop below would then never advance
    // first, so this case is answered here without measuring.
    if (perRow <= 0)
        return length >= 3 ? length : 0;
    // Starts from the longest name and shortens by one until all rows fit the width; 0 means that
    // not even 3 characters do.
    while (length >= 3) {
        bool fits = true;
        for (int first = 0; first < n && fits; first += perRow)
            fits = MeasureGameZoneLabels(length, first, std::min(first + perRow, n)) <= width;
        if (fits)
            return length;
        --length;
    }
    return 0;
}

int PluginClass::MeasureGameZoneLabels(int length, int first, int end) const
{
    int total = 0;
    for (int i = std::max(first, 0); i < end && i < kMaxGameZones; ++i) {
        // end is exclusive. Blanks go before the cut, so a blank left at the cut still counts
        // towards the width.
        std::string label = WithoutTrailingBlanks(mGameZones[i].name);
        if (static_cast<int>(label.size()) > length)
            label.resize(static_cast<size_t>(std::max(length, 0)));
        // Each label is measured with :00 behind it, as in LayoutGameZoneLabels, plus 1 as a gap.
        total += LabelWidth(label + ":00") + 1;
    }
    return total;
}
