// The download queue and its worker: every HTTP download of the program is queued here and
// fetched, one at a time, on a worker thread.
#pragma once

#include "core/RecordList.h"
#include "platform/FileSystem.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

// Called with the entry's id when its download ends.
using DownloadCallback = void (*)(int id);

// One queued download: where from, where to, who to tell and five values of the caller's
// (values 0 to 4; card-image downloads keep the card, the pass flag, the attempt, the kind and
// the image number there).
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

// What a download may take, by what it is (its destination says it): the most bytes, and the most
// seconds from its start to its end. kind names it in the line of a download that passes either.
struct DownloadLimits
{
    const char* kind;
    int64_t maxBytes;
    int totalSeconds;
};

// The limits of a download to path: version files and the address page 64 KB, update lists, plug-in
// finder and server lists, decks and card pools 4 MB, images 32 MB, other plug-in files and any
// other download ("/download") 64 MB; lists, decks and small files 2 minutes, images 5 minutes, the
// rest 30 minutes. A staging suffix (".part", ".download") does not hide what the file is.
DownloadLimits GetDownloadLimits(const std::string& path);

// Why a transfer was given up before it ended by itself.
enum class DownloadStop : int {
    kNone = 0,
    kTooLarge,         // more bytes than its limit, announced or sent
    kStalled,          // less than kLowSpeedBytes a second for the stall time
    kTooLong,          // not done within its total time
    kNoProtocolLimit,  // not begun: libcurl would not limit it to web addresses
};

// What one worker and the main thread share about one transfer. The worker holds its own
// reference, so a stopped worker that is still ending touches only its abandoned block, never
// the queue. The URL and path are copied when the download starts.
class DownloadTransfer
{
public:
    DownloadTransfer(const std::string& url, const std::string& path)
        : limits(GetDownloadLimits(path)), mUrl(url), mPath(path)
    {
    }

    const std::string& GetURL() const { return mUrl; }
    const std::string& GetPath() const { return mPath; }

    const DownloadLimits limits;
    std::atomic<bool> isAborted{false};
    std::atomic<int> result{0};
    std::atomic<int> bytesDone{0};
    std::atomic<int> bytesTotal{-1};
    std::atomic<int> percent{0};
    std::atomic<int64_t> startTime{-1};
    // Bytes of the body taken so far, counted against the limit.
    std::atomic<int64_t> bytesTaken{0};
    std::atomic<DownloadStop> stop{DownloadStop::kNone};
    // Set while an installed engine's worker runs (gDownloadWorkerStarter); the worker clears it
    // after its result, and the result counts only once it is clear.
    std::atomic<bool> workerBusy{false};
    // Held while the worker writes its file and publishes its result, and while the main thread
    // abandons the transfer: once abandoned, no file is written and no result published.
    std::mutex commitMutex;

private:
    const std::string mUrl;
    const std::string mPath;
};

// Below this many bytes a second for the whole stall time a transfer is given up: a server that
// drips its body would otherwise hold every later download.
inline constexpr long kLowSpeedBytes = 512;

// The queue of downloads, at most kMaxEntries, with the id counter, the marks of the download
// being worked on and its progress. Entry 0 is the head; the running download stays there until
// the main loop completes it. The worker thread touches only its DownloadTransfer: the progress
// and, as its last act, the result, which the main thread reads through the queue.
class DownloadFileRecordClass : public RecordList<DownloadFileEntry>
{
public:
    static constexpr int kMaxEntries = 20000;

    DownloadFileRecordClass();
    // Abandons a running transfer (it ends on its own, writing nothing).
    ~DownloadFileRecordClass() override;

    // Replaces the entry with the same id, or appends it. Returns its index; -1 when the queue is
    // full.
    int AddOrReplace(DownloadFileEntry entry);
    // The entry at index; null for an invalid index. Read only: the queue keeps an index of its ids.
    const DownloadFileEntry* GetEntry(int index) const { return RecordList::GetEntry(index); }
    // Empties the queue.
    void Clear() override;
    // Index of the first entry with that id; -1 none.
    int FindById(int id) const;
    // Index of the first entry whose path equals path without regard to case; -1 none.
    int FindByPath(const char* path) const;
    // Removes the entry at index, the later ones moving down; nothing for an invalid index.
    void RemoveAt(int index);

    // The next entry id; the counter then counts up.
    int TakeNextId() { return mNextId++; }

    // Starts the head entry's download on a worker thread: 1 when the queue is empty, -1 (nothing
    // started) when the head has no URL or no path, else 0 after the progress is reset, the start
    // time stamped, the head copied to the current entry and the active mark set.
    int StartNext();

    // The stop button's work: the running transfer is abandoned (it writes no file and its
    // result is never seen; in the legacy program it still writes its file), the progress is
    // reset and every entry is removed without callbacks.
    void Stop();

    // "|||||||||DownloadFileRecordClass...Printing", the count and flags, one line per entry and a
    // closing rule, to standard output.
    void Print() override;

    // Id of the download under way; -1 none.
    int GetCurrentDownload() const { return mIsActive.load() ? mCurrentEntry.GetId() : -1; }
    // The copy of the entry being (or last) downloaded.
    const DownloadFileEntry& GetCurrentEntry() const { return mCurrentEntry; }
    // A download has been started and is not yet completed.
    bool GetIsActive() const { return mIsActive.load(); }
    void SetIsActive(bool active) { mIsActive.store(active); }
    // The current download's result: 0 none yet, 1 success, 2 failure.
    int GetResult() const
    {
        if (mTransfer->workerBusy.load(std::memory_order_acquire))
            return 0;
        return mTransfer->result.load(std::memory_order_acquire);
    }
    void SetResult(int result) { mTransfer->result.store(result); }
    // The main loop has completed the current download.
    bool GetIsHandled() const { return mIsHandled.load(); }
    void SetIsHandled(bool handled) { mIsHandled.store(handled); }

    // Progress of the current download: bytes received, bytes expected (-1 not known yet, 0 when
    // the server gives no size) and whole percent.
    int GetBytesDone() const { return mTransfer->bytesDone.load(); }
    int GetBytesTotal() const { return mTransfer->bytesTotal.load(); }
    int GetPercent() const { return mTransfer->percent.load(); }
    // Stores progress as the transfer reports it; a changed percent requests a redraw.
    void SetProgress(double total, double done);

    // No download under way, started at startTime, no bytes yet.
    void ResetProgress(int64_t startTime);
    int64_t GetStartTime() const { return mTransfer->startTime.load(); }

    // Why the current transfer was given up (DownloadStop::kNone when it was not), and its limits.
    DownloadStop GetStop() const { return mTransfer->stop.load(); }
    const DownloadLimits& GetLimits() const { return mTransfer->limits; }

    // Seconds below kLowSpeedBytes a second after which a transfer fails (60); tests shorten it.
    static void SetStallSeconds(int seconds);
    // The most seconds any transfer may take, whatever its limits say; 0 (the start) leaves each
    // its own. Tests shorten it.
    static void SetLongestSeconds(int seconds);

private:
    // Abandons the current transfer and starts an idle one.
    void AbandonTransfer();

    int mNextId = 0;
    // The ids of the entries, so that a new id is appended without a look at every entry.
    std::unordered_set<int> mIds;
    DownloadFileEntry mCurrentEntry;
    std::atomic<bool> mIsActive{false};
    std::atomic<bool> mIsHandled{false};
    // The current (or last) transfer; never null. Replaced, never changed back, by the main
    // thread when a download starts or is stopped.
    std::shared_ptr<DownloadTransfer> mTransfer;
};

// Starts a transfer's worker when an engine other than the program's own is installed (the
// legacy program's). False when no worker could be started: the download then fails.
using DownloadWorkerStarter = bool (*)(std::shared_ptr<DownloadTransfer> transfer);
extern DownloadWorkerStarter gDownloadWorkerStarter;

// The transfer's progress callback: stores the percent, bytes done and total in the transfer's
// fields (redraw when the percent changed); returns 0 so the transfer goes on, 1 to end an
// abandoned one or one that announces more bytes than its limit.
int DownloadProgressCallback(DownloadTransfer* transfer, double total, double done);

// Where a transfer's body goes: its transfer and the file that takes it.
struct DownloadSink
{
    DownloadTransfer* transfer = nullptr;
    PlatformStagedFile* file = nullptr;
};

// The transfer's write callback: appends size x count bytes to the sink's file and returns that
// number; 0 (the transfer stops) when the sink has no file, the transfer was abandoned, the bytes
// pass its limit or cannot be written.
size_t DownloadWriteCallback(char* data, size_t size, size_t count, DownloadSink* sink);

// Counts bytes more of transfer's body; false, with the transfer marked too large, when they pass
// its limit.
bool CountDownloadedBytes(DownloadTransfer& transfer, size_t bytes);

// Queues a download of url into the file at path (below the working folder), with the two
// callbacks and five caller values. Returns 0, or -1 (nothing queued) when the queue is full,
// url or path is empty, or path leads out of the working folder. A run of downloads queued at
// once passes paths, a checker of the working folder made for the run, so that its folders are
// listed once for the run rather than once for each download.
int QueueDownload(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure, int value0,
                  int value1, int value2, int value3, int value4, PlatformPathChecker* paths = nullptr);

// QueueDownload with the caller values not given set to 0.
int DownloadUrlToFile(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure,
                      int value0, int value1 = 0, int value2 = 0);

// libcurl's global set-up, done once for every worker of the program.
void InitCurlOnce();
// Sets a fresh libcurl handle (a CURL*) up for transfer: web addresses only, also after a
// redirect; redirects followed; the agent; the body handed to write(writeData); less than
// kLowSpeedBytes a second for the stall time, more than the transfer's time limit or a size
// announced past its byte limit fails it. The caller adds its progress callback. False, with the
// transfer's stop set to kNoProtocolLimit, when libcurl does not take the limit to web addresses:
// the caller then fetches nothing.
using TransferWriter = size_t (*)(char* data, size_t size, size_t count, void* target);
bool SetUpTransferHandle(void* handle, DownloadTransfer& transfer, const char* agent, TransferWriter write,
                         void* writeData);
// Notes why transfer ended when libcurl gave curlCode (a CURLcode): a size past the limit, a stall or
// the time limit.
void NoteTransferEnd(DownloadTransfer& transfer, int curlCode);

// For a failed download that was given up (too large, stalled, too long, or not begun for want of
// the protocol limit), writes to the plug-in log what stopped it; nothing for any other failure. Runs on the main
// thread before the failure callback.
void WriteDownloadStoppedLine();

// The progress text of the running download ("37.05% DL of " and its path; without the number
// while the size is not known). False (text empty) while the queue is empty or nothing started.
bool FormatDownloadProgress(std::string& text);

// The stop button: ends every download (DownloadFileRecordClass::Stop) and an update list still
// being worked through, ends the missing-image pass and writes "You have selected to stop
// downloading files." to the plug-in log.
void StopDownloadsFunction();

// ---- Card image downloads (their callbacks read the card, the image and the attempt from the
// queue's current entry) ----

// A single card image download arrived: the card's images are queued for loading and the plug-in
// log gets "Download SUCCESS for ..." with the path, size and time.
void CardImageDownloaded(int id);
// A single card image download failed: the image's failure count rises and the next general URL
// is tried.
void CardImageDownloadFailed(int id);
// The missing-image pass's callbacks: report the download, then go on with the next missing image.
void MissingImageDownloaded(int id);
void MissingImageDownloadFailed(int id);
// Queues the missing image after image of card, or ends the pass.
void ContinueMissingImageDownloads(int image, int card);
// The "Download all missing card images" button: starts the pass unless downloads are running.
void DownloadAllMissingImagesFunction();
