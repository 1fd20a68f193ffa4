// The download queue and its entry point: every HTTP download of the program is queued here.
// The worker that works the queue off comes with the plug-in subsystem.
#pragma once

#include "core/Record.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <thread>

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

// The queue of downloads, at most kMaxEntries, with the id counter, the marks of the download
// being worked on and its progress. Entry 0 is the head; the running download stays there until
// the main loop completes it. The worker thread writes only the progress and, as its last act,
// the result; the main thread reads them.
class DownloadFileRecordClass : public RecordClass
{
public:
    static constexpr int kMaxEntries = 20000;

    DownloadFileRecordClass();
    // Waits for a worker that is still running.
    ~DownloadFileRecordClass() override;

    int GetNumEntries() const override;
    void Clear() override;

    // Replaces the entry with the same id, or appends a copy. Returns its index; -1 when the
    // queue is full.
    int AddOrReplace(const DownloadFileEntry& entry);
    // The entry at index; null for an invalid index.
    const DownloadFileEntry* GetEntry(int index) const;
    // Index of the first entry with that id; -1 none.
    int FindById(int id) const;
    // Removes the entry at index, the later ones moving down; nothing for an invalid index.
    void RemoveAt(int index);

    // The next entry id; the counter then counts up.
    int TakeNextId() { return mNextId++; }

    // Starts the head entry's download on a worker thread: 1 when the queue is empty, -1 (nothing
    // started) when the head has no URL or no path, else 0 after the progress is reset, the start
    // time stamped, the head copied to the current entry and the active mark set.
    int StartNext();

    // Id of the download under way; -1 none.
    int GetCurrentDownload() const { return mIsActive.load() ? mCurrentEntry.GetId() : -1; }
    // The copy of the entry being (or last) downloaded.
    const DownloadFileEntry& GetCurrentEntry() const { return mCurrentEntry; }
    // A download has been started and is not yet completed.
    bool GetIsActive() const { return mIsActive.load(); }
    void SetIsActive(bool active) { mIsActive.store(active); }
    // The current download's result: 0 none yet, 1 success, 2 failure.
    int GetResult() const { return mResult.load(); }
    void SetResult(int result) { mResult.store(result); }
    // The main loop has completed the current download.
    bool GetIsHandled() const { return mIsHandled.load(); }
    void SetIsHandled(bool handled) { mIsHandled.store(handled); }

    // Progress of the current download: bytes received, bytes expected (-1 not known yet, 0 when
    // the server gives no size) and whole percent.
    int GetBytesDone() const { return mBytesDone.load(); }
    int GetBytesTotal() const { return mBytesTotal.load(); }
    int GetPercent() const { return mPercent.load(); }
    // Stores the progress that the transfer reports; a changed percent requests a redraw.
    void SetProgress(double total, double done);

    // No download under way, started at startTime, no bytes yet.
    void ResetProgress(int64_t startTime);
    int64_t GetStartTime() const { return mStartTime.load(); }

private:
    // The worker: fetches the current entry's URL and writes the body to its path, then stores
    // the result.
    void RunWorker();
    // Waits for the last worker thread, when there is one.
    void JoinWorker();

    std::deque<DownloadFileEntry> mEntries;
    int mNextId = 0;
    DownloadFileEntry mCurrentEntry;
    std::atomic<bool> mIsActive{false};
    std::atomic<bool> mIsHandled{false};
    std::atomic<int> mResult{0};
    std::atomic<int64_t> mStartTime{-1};
    std::atomic<int> mBytesDone{0};
    std::atomic<int> mBytesTotal{-1};
    std::atomic<int> mPercent{0};
    std::thread mWorker;
};

// The transfer's progress callback: stores the percent, bytes done and total in the queue's
// current-download fields (redraw when the percent changed); returns 0 so the transfer goes on.
int DownloadProgressCallback(void* client, double total, double done, double uploadTotal, double uploadDone);

// The transfer's write callback: appends size x count bytes to target and returns that number;
// 0 (the transfer stops) when target is null.
size_t DownloadWriteCallback(char* data, size_t size, size_t count, std::string* target);

// Queues a download of url into the file at path, with the two callbacks and five caller values.
// Returns 0, or -1 (nothing queued) when the queue is full.
int QueueDownload(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure,
                  int value0, int value1, int value2, int value3, int value4);

// QueueDownload with the caller values not given set to 0.
int DownloadUrlToFile(const char* url, const char* path, DownloadCallback onSuccess,
                      DownloadCallback onFailure, int value0, int value1 = 0, int value2 = 0);

// Draws the running download's progress text during a frame; nothing while none runs.
void DrawDownloadProgress();
