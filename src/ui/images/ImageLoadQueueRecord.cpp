// ImageLoadQueueRecordClass: the queue of cards whose images are to be loaded.
#include "ui/images/ImageLoadQueueRecord.h"

#include <iostream>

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

void ImageLoadQueueRecordClass::Print()
{
    std::cout << "# Entries:" << GetNumEntries() << std::endl;
    for (const IntFlagPair& entry : mEntries)
        entry.Print();
    std::cout << std::endl;
}

int ImageLoadQueueRecordClass::FindEntry(int32_t value) const
{
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].GetValue() == value)
            return static_cast<int>(i);
    }
    return -1;
}

int ImageLoadQueueRecordClass::AddOrUpdate(const IntFlagPair& entry)
{
    const int found = FindEntry(entry.GetValue());
    if (found >= 0) {
        mEntries[static_cast<size_t>(found)].CopyFrom(entry);
        return found;
    }
    AppendEntry(entry);
    return -1;
}

void ImageLoadQueueRecordClass::RemoveAt(int index)
{
    RemoveEntryAt(index);
}
