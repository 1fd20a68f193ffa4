// ImageLoadQueueRecordClass: the queue of cards whose images are to be loaded.
#include "ui/images/ImageLoadQueueRecord.h"

#include <iostream>

// Keeps a list of value and flag pairs together with a map from each value to its place, so that a
// lookup needs no walk. A place minus the number of entries that have left the front is the
// present index. Adding, removing and clearing must therefore change list, map and front count
// together.
void IntFlagPair::CopyFrom(const IntFlagPair& other)
{
    mValue = other.mValue;
    mFlag = other.mFlag;
}

void IntFlagPair::Print() const
{
    std::cout << mValue << ' ' << (mFlag ? 1 : 0) << std::endl;
}

ImageLoadQueueRecordClass::ImageLoadQueueRecordClass()
{
    Clear();
    SetMaxNumEntries(kMaxEntries);
}

void ImageLoadQueueRecordClass::Clear()
{
    RecordList::Clear();
    mPlaces.clear();
    mLeftFront = 0;
}

void ImageLoadQueueRecordClass::Print()
{
    std::cout << "# Entries:" << GetNumEntries() << std::endl;
    for (const IntFlagPair& entry : mEntries)
        entry.Print();
    std::cout << std::endl;
}

int ImageLoadQueueRecordClass::FindEntry(int32_t value) const
{
    const auto place = mPlaces.find(value);
    return place == mPlaces.end() ? -1 : static_cast<int>(place->second - mLeftFront);
}

int ImageLoadQueueRecordClass::AddOrUpdate(const IntFlagPair& entry)
{
    const int found = FindEntry(entry.GetValue());
    if (found >= 0) {
        mEntries[static_cast<size_t>(found)].CopyFrom(entry);
        return found;
    }
    const int index = AppendEntry(entry);
    if (index >= 0)
        mPlaces[entry.GetValue()] = mLeftFront + index;
    return -1;
}

void ImageLoadQueueRecordClass::RemoveAt(int index)
{
    const IntFlagPair* entry = GetEntry(index);
    if (entry == nullptr)
        return;
    // The value is read through the entry pointer, so this must come before the entry is removed.
    mPlaces.erase(entry->GetValue());
    RemoveEntryAt(index);
    // With places 5, 6, 7 and mLeftFront 5, removing the front makes it 6, and the rest become
    // indices 0 and 1 unchanged in the map.
    if (index == 0) {
        ++mLeftFront;
        return;
    }
    // Those behind it move up.
    for (size_t i = static_cast<size_t>(index); i < mEntries.size(); ++i)
        --mPlaces[mEntries[i].GetValue()];
}
