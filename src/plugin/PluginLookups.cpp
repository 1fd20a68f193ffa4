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

// Index of the first of count names equal to name without regard to case; -1 none.
template <typename Table>
int FindName(const Table& names, int count, const char* name)
{
    if (name == nullptr)
        return -1;
    const int end = std::min(count, static_cast<int>(names.size()));
    for (int i = 0; i < end; ++i)
    {
        if (IsEqualNoCase(names[i].c_str(), name))
            return i;
    }
    return -1;
}

template <typename Table>
int FindKind(const Table& kinds, int count, int kind)
{
    const int end = std::min(count, static_cast<int>(kinds.size()));
    for (int i = 0; i < end; ++i)
    {
        if (kinds[i] == kind)
            return i;
    }
    return -1;
}

// Move-to-front insert into a recent list without a count; an empty name matches a free place.
template <typename Table>
void AddRecentSound(Table& list, const char* name)
{
    const std::string entry = name != nullptr ? name : "";
    int at = static_cast<int>(list.size()) - 1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
    {
        if (list[i] == entry)
        {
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
    const std::string entry = name != nullptr ? name : "";
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
    {
        if (list[i] == entry)
            return i;
    }
    return -1;
}

bool IsSpaceOrTabCharacter(char c)
{
    return c == ' ' || c == '\t';
}

// Width of a label in the seat panel font.
int LabelWidth(const std::string& text)
{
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

void PluginClass::CleanCardText(std::string& text)
{
    while (!text.empty())
    {
        const unsigned char last = static_cast<unsigned char>(text.back());
        if (last > 0x20 && last < 0x80)
            break;
        text.pop_back();
    }
    size_t lead = 0;
    while (lead < text.size() && static_cast<unsigned char>(text[lead]) <= 0x20)
        ++lead;
    text.erase(0, lead);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xD5)
            out += '\'';
        else if (c == 0xD1)
            out += '-';
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 static_cast<unsigned char>(text[i + 2]) == 0x99)
        {
            out += '\'';
            i += 2;
        }
        else
            out += static_cast<char>(c);
    }
    text.swap(out);
}

bool PluginClass::MatchesColumnCount(const char* line) const
{
    return line != nullptr && CountCharacter('\t', line) == mNumColumns - 1;
}

int PluginClass::CompareCards(const char* nameA, const char* setA, const char* nameB, const char* setB)
{
    const int byName = std::strcmp(nameA != nullptr ? nameA : "", nameB != nullptr ? nameB : "");
    if (byName != 0)
        return byName;
    return std::strcmp(setA != nullptr ? setA : "", setB != nullptr ? setB : "");
}

void PluginClass::MakePackKey(int, const char* field, char* out)
{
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
    std::sprintf(out, "Chance%dKind%dCriterion%d", n, k, c);
}

bool PluginClass::ParsePackCriterion(int& column, int& eval, std::string& data, const char* text) const
{
    if (text == nullptr || text[0] != '"')
        return false;
    std::string rest = text + 1;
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
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
        return false;
    column = found;
    eval = code;
    data = rest.substr(1, rest.size() - 2);
    return true;
}

// ---- Lookups ----

int PluginClass::FindDeckZone(const char* name) const { return FindName(mDeckZoneNames, mNumDeckZones, name); }
int PluginClass::GetGameZoneIndex(const char* name) const { return FindName(mGameZoneNames, mNumGameZones, name); }
int PluginClass::GetSharedZoneIndex(const char* name) const
{
    return FindName(mSharedZoneNames, mNumSharedZones, name);
}
int PluginClass::FindColumn(const char* name) const { return FindName(mColumnNames, mNumColumns, name); }

int PluginClass::FindSoundFieldColumn(const char* name) const
{
    const int end = std::min(mNumColumns, kMaxColumns);
    for (int i = 0; i < end && name != nullptr; ++i)
    {
        if (i != 2 && IsEqualNoCase(mColumnNames[i].c_str(), name))
            return i;
    }
    return -1;
}

int PluginClass::FindSoundColumn() const { return FindColumn("Sound"); }

int PluginClass::FindCardDataFile(const char* name) const
{
    return FindName(mCardDataFileNames, mNumCardDataFiles, name);
}

int PluginClass::FindCardFunctionByKind(int kind) const
{
    return FindKind(mCardFunctionKinds, mNumCardFunctions, kind);
}

int PluginClass::FindGeneralFunctionByKind(int kind) const
{
    return FindKind(mGeneralFunctionKinds, mNumGeneralFunctions, kind);
}

int PluginClass::FindRecentOutgoingSound(const char* name) const { return FindRecentSound(mRecentOutgoingSounds, name); }
int PluginClass::FindRecentIncomingSound(const char* name) const { return FindRecentSound(mRecentIncomingSounds, name); }

int PluginClass::CountDeckZonesLoadingToSharedZones() const
{
    int count = 0;
    for (int i = 0; i < std::min(mNumDeckZones, kMaxDeckZones); ++i)
        count += mDeckZoneTargetShared[i] != 0 ? 1 : 0;
    return count;
}

// ---- Recent lists ----

void PluginClass::AddRecentToken(const char* name)
{
    const std::string entry = name != nullptr ? name : "";
    if (mNumRecentTokens > 0)
    {
        for (int i = 0; i < kMaxRecentTokens; ++i)
        {
            if (IsEqualNoCase(mRecentTokens[i].c_str(), entry.c_str()))
            {
                std::swap(mRecentTokens[i], mRecentTokens[0]);
                return;
            }
        }
    }
    for (int k = std::min(mNumRecentTokens, kMaxRecentTokens) - 1; k >= 0; --k)
    {
        if (k + 1 < kMaxRecentTokens)
            mRecentTokens[k + 1] = mRecentTokens[k];
    }
    mRecentTokens[0] = entry;
    if (mNumRecentTokens < kMaxRecentTokens)
        ++mNumRecentTokens;
}

void PluginClass::AddRecentOutgoingSound(const char* name) { AddRecentSound(mRecentOutgoingSounds, name); }
void PluginClass::AddRecentIncomingSound(const char* name) { AddRecentSound(mRecentIncomingSounds, name); }

void PluginClass::AddToRecentIndexRing(int value)
{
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
    for (rows = 1; rows <= 5; ++rows)
    {
        length = FitGameZoneLabelLength(rows, width);
        if (length >= 3)
            break;
    }
    for (int i = 0; i < n; ++i)
    {
        std::string label = mGameZoneNames[i];
        if (static_cast<int>(label.size()) > length)
            label = WithoutTrailingBlanks(label.substr(0, static_cast<size_t>(length)));
        mShortGameZoneLabels[i] = label;
        mGameZoneLabelWidths[i] = LabelWidth(WithoutTrailingBlanks(label) + ":00");
    }
    perRow = static_cast<int>(n / static_cast<float>(rows) + 0.5f);
}

int PluginClass::FitGameZoneLabelLength(int rows, int width) const
{
    const int n = std::min(mNumGameZones, kMaxGameZones);
    if (rows <= 0 || n <= 0)
        return 0;
    int length = 0;
    for (int i = 0; i < n; ++i)
        length = std::max(length, static_cast<int>(mGameZoneNames[i].size()));
    const int perRow = static_cast<int>(n / static_cast<float>(rows) + 0.5f);
    if (perRow <= 0)
        return length >= 3 ? length : 0;
    while (length >= 3)
    {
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
    for (int i = std::max(first, 0); i < end && i < kMaxGameZones; ++i)
    {
        std::string label = WithoutTrailingBlanks(mGameZoneNames[i]);
        if (static_cast<int>(label.size()) > length)
            label.resize(static_cast<size_t>(std::max(length, 0)));
        total += LabelWidth(label + ":00") + 1;
    }
    return total;
}
