// The plug-in's recent tokens, sounds and index ring.
#include "plugin/PluginRecentLists.h"

#include "core/TextHelpers.h"
#include "plugin/PluginTables.h"

#include <algorithm>

namespace {

// Move-to-front insert into a recent list without a count; an empty name matches a free place.
template <typename Table>
void AddRecentSound(Table& list, const char* name)
{
    const std::string entry = name != nullptr ? name : "";
    // A name that is not found takes the last place, so the oldest entry is the one lost.
    int at = static_cast<int>(list.size()) - 1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[i] == entry) {
            at = i;
            break;
        }
    }
    // Runs from the back so that no entry is overwritten before it is copied. From a, b, c, adding
    // b gives b, a, c and adding d gives d, a, b.
    for (int i = at; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = entry;
}

template <typename Table>
int FindRecentSound(const Table& list, const char* name)
{
    const std::string entry = name != nullptr ? name : "";
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // Compared exactly, case included. An empty or null name finds the first free place.
        if (list[i] == entry)
            return i;
    }
    return -1;
}

}  // namespace

const char* PluginRecentLists::GetRecentToken(int i) const
{
    return GetText(mRecentTokens, i);
}
void PluginRecentLists::SetRecentToken(int i, const char* name)
{
    SetText(mRecentTokens, i, name);
}
const char* PluginRecentLists::GetRecentOutgoingSound(int i) const
{
    return GetText(mRecentOutgoingSounds, i);
}
void PluginRecentLists::SetRecentOutgoingSound(int i, const char* name)
{
    SetText(mRecentOutgoingSounds, i, name);
}
const char* PluginRecentLists::GetRecentIncomingSound(int i) const
{
    return GetText(mRecentIncomingSounds, i);
}
void PluginRecentLists::SetRecentIncomingSound(int i, const char* name)
{
    SetText(mRecentIncomingSounds, i, name);
}

int PluginRecentLists::FindRecentOutgoingSound(const char* name) const
{
    return FindRecentSound(mRecentOutgoingSounds, name);
}
int PluginRecentLists::FindRecentIncomingSound(const char* name) const
{
    return FindRecentSound(mRecentIncomingSounds, name);
}

void PluginRecentLists::AddRecentToken(const char* name)
{
    const std::string entry = name != nullptr ? name : "";
    if (mNumRecentTokens > 0) {
        for (int i = 0; i < kMaxRecentTokens; ++i) {
            if (IsEqualNoCase(mRecentTokens[i].c_str(), entry.c_str())) {
                // Swaps instead of shifting: from a, b, c, adding c gives c, b, a. The stored
                // spelling stays, as the match ignores case.
                std::swap(mRecentTokens[i], mRecentTokens[0]);
                return;
            }
        }
    }
    // Starts at the last used place and moves each token one back; in a full list the last one has
    // nowhere to go and is dropped.
    for (int k = std::min(mNumRecentTokens, kMaxRecentTokens) - 1; k >= 0; --k) {
        if (k + 1 < kMaxRecentTokens)
            mRecentTokens[k + 1] = mRecentTokens[k];
    }
    mRecentTokens[0] = entry;
    // The count stops at the table size, while the newest token still goes in at the front.
    if (mNumRecentTokens < kMaxRecentTokens)
        ++mNumRecentTokens;
}

void PluginRecentLists::AddRecentOutgoingSound(const char* name)
{
    AddRecentSound(mRecentOutgoingSounds, name);
}
void PluginRecentLists::AddRecentIncomingSound(const char* name)
{
    AddRecentSound(mRecentIncomingSounds, name);
}

void PluginRecentLists::AddToRecentIndexRing(int value)
{
    // The newest value stands at the front and duplicates are not removed, so a repeated value
    // uses up several places.
    mRecentIndexRing.push_front(value);
    while (static_cast<int>(mRecentIndexRing.size()) > kMaxRecentIndexRing)
        mRecentIndexRing.pop_back();
}

bool PluginRecentLists::RecentIndexRingContains(int value) const
{
    // A value added twice is found until its newer copy has been pushed out as well.
    return std::find(mRecentIndexRing.begin(), mRecentIndexRing.end(), value) != mRecentIndexRing.end();
}
