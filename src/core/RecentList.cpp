// RecentList: fixed text slots with a count, and the insert-at-front rule of the recent lists.
#include "core/RecentList.h"

#include "core/TextHelpers.h"

#include <algorithm>

RecentList::RecentList(int numSlots) : mSlots(static_cast<size_t>(std::max(numSlots, 0))) {}

const char* RecentList::Get(int index) const
{
    return IsValidSlot(index) ? mSlots[static_cast<size_t>(index)].c_str() : "";
}

int RecentList::GetLength(int index) const
{
    return IsValidSlot(index) ? static_cast<int>(mSlots[static_cast<size_t>(index)].size()) : 0;
}

void RecentList::Set(int index, const char* text)
{
    if (IsValidSlot(index))
        mSlots[static_cast<size_t>(index)] = text != nullptr ? text : "";
}

void RecentList::Clear()
{
    for (std::string& slot : mSlots)
        slot.clear();
    mCount = 0;
}

int RecentList::AddToFront(const char* text)
{
    const std::string entry = text != nullptr ? text : "";
    const int numSlots = GetNumSlots();
    if (numSlots == 0)
        return mCount;
    // A count that a caller set beyond the slots must not walk off the list.
    const int used = std::clamp(mCount, 0, numSlots);

    for (int a = 0; a < used; ++a) {
        if (IsEqualNoCase(mSlots[static_cast<size_t>(a)].c_str(), entry.c_str())) {
            mSlots[static_cast<size_t>(a)] = mSlots[0];
            mSlots[0] = entry;
            return mCount;
        }
    }

    const int last = used < numSlots ? used : numSlots - 1;
    for (int i = last; i >= 1; --i)
        mSlots[static_cast<size_t>(i)] = mSlots[static_cast<size_t>(i - 1)];
    mSlots[0] = entry;
    if (used < numSlots)
        mCount = used + 1;
    return mCount;
}
