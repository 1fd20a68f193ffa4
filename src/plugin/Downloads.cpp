// The download queue and its entry point: every HTTP download of the program is queued here.
#include "plugin/Downloads.h"

#include "core/State.h"
#include "platform/Clock.h"

int DownloadFileEntry::GetValue(int index) const
{
    return index >= 0 && index < kNumValues ? mValues[index] : 0;
}

void DownloadFileEntry::SetValue(int index, int value)
{
    if (index >= 0 && index < kNumValues)
        mValues[index] = value;
}

void DownloadFileEntry::SetCallbacks(DownloadCallback onSuccess, DownloadCallback onFailure)
{
    mOnSuccess = onSuccess;
    mOnFailure = onFailure;
}

DownloadFileRecordClass::DownloadFileRecordClass()
{
    SetMaxNumEntries(kMaxEntries);
}

int DownloadFileRecordClass::GetNumEntries() const
{
    return static_cast<int>(mEntries.size());
}

void DownloadFileRecordClass::Clear()
{
    mEntries.clear();
}

int DownloadFileRecordClass::AddOrReplace(const DownloadFileEntry& entry)
{
    return ReplaceOrAppendRecordEntry(*this, mEntries, entry,
                                      [&](const DownloadFileEntry& other) { return other.GetId() == entry.GetId(); });
}

const DownloadFileEntry* DownloadFileRecordClass::GetEntry(int index) const
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}

void DownloadFileRecordClass::ResetProgress(int64_t startTime)
{
    mCurrentDownload = -1;
    mStartTime = startTime;
    mBytesDone = 0;
    mBytesTotal = 0;
}

int QueueDownload(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure,
                  int value0, int value1, int value2, int value3, int value4)
{
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    if (queue.GetNumEntries() >= queue.GetMaxNumEntries())
        return -1;
    DownloadFileEntry entry;
    entry.SetId(queue.TakeNextId());
    entry.SetURL(url);
    entry.SetPath(path);
    entry.SetCallbacks(onSuccess, onFailure);
    const int values[DownloadFileEntry::kNumValues] = {value0, value1, value2, value3, value4};
    for (int i = 0; i < DownloadFileEntry::kNumValues; ++i)
        entry.SetValue(i, values[i]);
    if (queue.GetNumEntries() == 0)
        queue.ResetProgress(PlatformGetCalendarSeconds());
    queue.AddOrReplace(entry);
    return 0;
}

int DownloadUrlToFile(const char* url, const char* path, DownloadCallback onSuccess,
                      DownloadCallback onFailure, int value0, int value1, int value2)
{
    return QueueDownload(url, path, onSuccess, onFailure, value0, value1, value2, 0, 0);
}
