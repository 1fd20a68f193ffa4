// The plug-in's zones: the getters and setters of the deck, game and shared zone tables, the
// look-ups by name and the layout of the game zone labels.
#include "plugin/PluginZones.h"

#include "core/State.h"
#include "plugin/PluginTables.h"
#include "ui/draw/FontMetrics.h"

#include <algorithm>

namespace {

// Width of a label in the seat panel font.
int LabelWidth(const std::string& text)
{
    // Without the program's fonts the width comes from a temporary FontClass, so labels can still
    // be measured.
    FontClass* fonts = gState->GetFonts();
    if (fonts != nullptr)
        return fonts->GetTextWidth(2, text);
    FontClass metrics;
    return metrics.GetTextWidth(2, text);
}

std::string TrimTrailingBlanks(std::string text)
{
    // Removes spaces alone; a tab or line end at the back stays and stops the loop.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

// Leaves deck zone 0 prepared as "Deck" with its load target but counts no zones, so FindDeckZone
// finds nothing until the count is raised.
PluginZones::PluginZones()
{
    ResetDeckZoneLoadTargets();
    UseDefaultDeckZone();
    mNumDeckZones = 0;
}

// ---- Deck zones ----

const char* PluginZones::GetDeckZoneName(int i) const
{
    return GetMemberText(mDeckZones, i, &DeckZone::name);
}
void PluginZones::SetDeckZoneName(int i, const char* name)
{
    SetMemberText(mDeckZones, i, &DeckZone::name, name);
}
bool PluginZones::GetDeckZoneFlagA(int i) const
{
    return GetMember(mDeckZones, i, &DeckZone::flagA, false);
}
void PluginZones::SetDeckZoneFlagA(int i, bool on)
{
    SetMember(mDeckZones, i, &DeckZone::flagA, on);
}
bool PluginZones::GetDeckZoneFlagB(int i) const
{
    return GetMember(mDeckZones, i, &DeckZone::flagB, false);
}
void PluginZones::SetDeckZoneFlagB(int i, bool on)
{
    SetMember(mDeckZones, i, &DeckZone::flagB, on);
}
bool PluginZones::IsDeckZoneShuffledOnLoad(int i) const
{
    return GetMember(mDeckZones, i, &DeckZone::shuffled, false);
}
void PluginZones::SetDeckZoneShuffledOnLoad(int i, bool on)
{
    SetMember(mDeckZones, i, &DeckZone::shuffled, on);
}

// An index outside the table gives zone 0, not shared, which differs from the -1 that
// ResetDeckZoneLoadTargets stores for the zones after the first.
void PluginZones::GetDeckZoneLoadTarget(int i, int& zone, bool& isShared) const
{
    zone = GetMember(mDeckZones, i, &DeckZone::target, 0);
    isShared = GetMember(mDeckZones, i, &DeckZone::targetIsShared, false);
}

void PluginZones::SetDeckZoneLoadTarget(int i, int zone, bool isShared)
{
    SetMember(mDeckZones, i, &DeckZone::target, zone);
    SetMember(mDeckZones, i, &DeckZone::targetIsShared, isShared);
}

// Points deck zone 0 at zone 1, shuffled on load; the rest get -1 and are not shuffled. Names and
// the two flags stay as they are.
void PluginZones::ResetDeckZoneLoadTargets()
{
    for (int i = 0; i < kMaxDeckZones; ++i) {
        SetDeckZoneLoadTarget(i, i == 0 ? 1 : -1, false);
        mDeckZones[i].shuffled = i == 0;
    }
}

// Changes the name and the two flags of entry 0 alone. Load target, shuffling and mNumDeckZones
// are untouched, so the caller has to set the count.
void PluginZones::UseDefaultDeckZone()
{
    mDeckZones[0].name = "Deck";
    mDeckZones[0].flagA = false;
    mDeckZones[0].flagB = false;
}

// ---- Game zones ----

const char* PluginZones::GetGameZoneName(int i) const
{
    return GetMemberText(mGameZones, i, &GameZone::name);
}
// Counts bytes, so a name with multi-byte characters gives more than its visible letters.
int PluginZones::GetGameZoneNameLength(int i) const
{
    return IsBelow(i, kMaxGameZones) ? static_cast<int>(mGameZones[i].name.size()) : 0;
}
void PluginZones::SetGameZoneName(int i, const char* name)
{
    SetMemberText(mGameZones, i, &GameZone::name, name);
}
bool PluginZones::IsGameZoneVisibleToOwner(int i) const
{
    return GetMember(mGameZones, i, &GameZone::visibleToOwner, false);
}
void PluginZones::SetGameZoneVisibleToOwner(int i, bool on)
{
    SetMember(mGameZones, i, &GameZone::visibleToOwner, on);
}
bool PluginZones::IsGameZoneVisibleToOthers(int i) const
{
    return GetMember(mGameZones, i, &GameZone::visibleToOthers, false);
}
void PluginZones::SetGameZoneVisibleToOthers(int i, bool on)
{
    SetMember(mGameZones, i, &GameZone::visibleToOthers, on);
}
const char* PluginZones::GetShortGameZoneLabel(int i) const
{
    return GetMemberText(mGameZones, i, &GameZone::shortLabel);
}
void PluginZones::SetShortGameZoneLabel(int i, const char* label)
{
    SetMemberText(mGameZones, i, &GameZone::shortLabel, label);
}
// Holds what LayoutGameZoneLabels measured last; SetShortGameZoneLabel does not measure again.
int PluginZones::GetGameZoneLabelWidth(int i) const
{
    return GetMember(mGameZones, i, &GameZone::labelWidth, 0);
}

// ---- Shared zones ----

const char* PluginZones::GetSharedZoneName(int i) const
{
    return GetMemberText(mSharedZones, i, &SharedZone::name);
}
void PluginZones::SetSharedZoneName(int i, const char* name)
{
    SetMemberText(mSharedZones, i, &SharedZone::name, name);
}
bool PluginZones::IsSharedZoneVisible(int i) const
{
    return GetMember(mSharedZones, i, &SharedZone::visible, false);
}
void PluginZones::SetSharedZoneVisible(int i, bool on)
{
    SetMember(mSharedZones, i, &SharedZone::visible, on);
}

// ---- Lookups ----

int PluginZones::FindDeckZone(const char* name) const
{
    return FindName(mDeckZones, mNumDeckZones, name, kNameOf);
}
int PluginZones::GetGameZoneIndex(const char* name) const
{
    return FindName(mGameZones, mNumGameZones, name, kNameOf);
}
int PluginZones::GetSharedZoneIndex(const char* name) const
{
    return FindName(mSharedZones, mNumSharedZones, name, kNameOf);
}

int PluginZones::CountDeckZonesLoadingToSharedZones() const
{
    int count = 0;
    // The smaller bound keeps the loop inside the table if the count is larger than it.
    for (int i = 0; i < std::min(mNumDeckZones, kMaxDeckZones); ++i)
        count += mDeckZones[i].targetIsShared ? 1 : 0;
    return count;
}

// ---- Game zone label layout ----

void PluginZones::LayoutGameZoneLabels(int& rows, int& perRow)
{
    const int n = std::min(mNumGameZones, kMaxGameZones);
    // Set before the early return, so without game zones the caller gets 0 rows and 0 per row.
    rows = 0;
    perRow = 0;
    if (n <= 0)
        return;
    // The seat panels are as wide as the card preview's column; narrower ones still get 200.
    const int width = std::max(gState->GetDisplaySettings().cardWidth, 200);
    int length = 0;
    // Starts with one row and stops at the first row count whose labels keep at least 3
    // characters, so fewer rows win over longer labels.
    for (rows = 1; rows <= 5; ++rows) {
        length = FitGameZoneLabelLength(rows, width);
        if (length >= 3)
            break;
    }
    for (int i = 0; i < n; ++i) {
        std::string label = mGameZones[i].name;
        // With length 5, "Side Deck" is cut to "Side " and then trimmed to "Side".
        if (static_cast<int>(label.size()) > length)
            label = TrimTrailingBlanks(label.substr(0, static_cast<size_t>(length)));
        mGameZones[i].shortLabel = label;
        mGameZones[i].labelWidth = LabelWidth(TrimTrailingBlanks(label) + ":00");
    }
    // The same rounding as in FitGameZoneLabelLength; the two must agree, or the lines are filled
    // differently from how they were measured. 7 zones in 2 rows give 3.5 + 0.5 = 4.
    perRow = static_cast<int>(n / static_cast<float>(rows) + 0.5f);
}

int PluginZones::FitGameZoneLabelLength(int rows, int width) const
{
    const int n = std::min(mNumGameZones, kMaxGameZones);
    if (rows <= 0 || n <= 0)
        return 0;
    // Starts from the longest name, so nothing is shortened when the full names already fit.
    int length = 0;
    for (int i = 0; i < n; ++i)
        length = std::max(length, static_cast<int>(mGameZones[i].name.size()));
    const int perRow = static_cast<int>(n / static_cast<float>(rows) + 0.5f);
    // One zone in 3 rows gives 0.83, cut to 0. Without this return the loop below would step by 0
    // and might not end.
    if (perRow <= 0)
        return length >= 3 ? length : 0;
    while (length >= 3) {
        bool fits = true;
        // With 7 zones and 4 per row this measures zones 0 to 3, then 4 to 6; the first line that
        // is too wide ends the pass and the length drops by one.
        for (int first = 0; first < n && fits; first += perRow)
            fits = MeasureGameZoneLabels(length, first, std::min(first + perRow, n)) <= width;
        if (fits)
            return length;
        --length;
    }
    return 0;
}

// Adds up the widths from first up to, but not including, end, with 1 extra per label. A blank at
// the cut is measured here, though LayoutGameZoneLabels trims it from the final label.
int PluginZones::MeasureGameZoneLabels(int length, int first, int end) const
{
    int total = 0;
    for (int i = std::max(first, 0); i < end && i < kMaxGameZones; ++i) {
        std::string label = TrimTrailingBlanks(mGameZones[i].name);
        if (static_cast<int>(label.size()) > length)
            label.resize(static_cast<size_t>(std::max(length, 0)));
        total += LabelWidth(label + ":00") + 1;
    }
    return total;
}
