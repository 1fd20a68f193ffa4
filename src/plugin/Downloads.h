// The download queue and its entry point: every HTTP download of the program is queued here.
// The worker that works the queue off comes with the plug-in subsystem.
#pragma once

#include "core/Record.h"

#include <cstdint>
#include <deque>
#include <string>

// Called with the entry's id when its download ends.
using DownloadCallback = void (*)(int id);

// One queued download: where from, where to, who to tell and five values of the caller's (the
// first two are the card index and the image index of card-image downloads).
class DownloadFileEntry
{
public:
    static constexpr int kNumValues = 5;

    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    const char* GetURL() const { return mUrl.c_str(); }
    void SetURL(const char* url) { mUrl = url != nullptr ? url : ""; }
    const char* GetPath() const { return mPath.c_str(); }
    void SetPath(const char* path) { mPath = path != nullptr ? path : ""; }
    // Caller value i (0 to 4); 0 for another index.
    int GetValue(int index) const;
    // Stores caller value i (0 to 4); another index is ignored.
    void SetValue(int index, int value);
    DownloadCallback GetSuccessCallback() const { return mOnSuccess; }
    DownloadCallback GetFailureCallback() const { return mOnFailure; }
    void SetCallbacks(DownloadCallback onSuccess, DownloadCallback onFailure);

private:
    int mId = -1;
    std::string mUrl;
    std::string mPath;
    int mValues[kNumValues] = {};
    DownloadCallback mOnSuccess = nullptr;
    DownloadCallback mOnFailure = nullptr;
};

// The queue of downloads, at most kMaxEntries, with the id counter and the progress of the
// download being worked on.
class DownloadFileRecordClass : public RecordClass
{
public:
    static constexpr int kMaxEntries = 20000;

    DownloadFileRecordClass();

    int GetNumEntries() const override;
    void Clear() override;

    // Replaces the entry with the same id, or appends a copy. Returns its index; -1 when the
    // queue is full.
    int AddOrReplace(const DownloadFileEntry& entry);
    // The entry at index; null for an invalid index.
    const DownloadFileEntry* GetEntry(int index) const;

    // The next entry id; the counter then counts up.
    int TakeNextId() { return mNextId++; }

    // No download under way (current -1), started at startTime, no bytes yet.
    void ResetProgress(int64_t startTime);
    int GetCurrentDownload() const { return mCurrentDownload; }
    int64_t GetStartTime() const { return mStartTime; }

private:
    std::deque<DownloadFileEntry> mEntries;
    int mNextId = 0;
    int mCurrentDownload = -1;
    int64_t mStartTime = 0;
    int64_t mBytesDone = 0;
    int64_t mBytesTotal = 0;
};

// Queues a download of url into the file at path, with the two callbacks and five caller values.
// Returns 0, or -1 (nothing queued) when the queue is full.
int QueueDownload(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure,
                  int value0, int value1, int value2, int value3, int value4);

// QueueDownload with the caller values not given set to 0.
int DownloadUrlToFile(const char* url, const char* path, DownloadCallback onSuccess,
                      DownloadCallback onFailure, int value0, int value1 = 0, int value2 = 0);
