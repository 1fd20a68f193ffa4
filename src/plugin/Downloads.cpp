// The download queue and its entry point: every HTTP download of the program is queued here.
#include "plugin/Downloads.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"
#include "plugin/PluginLegacyOverrides.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>
#include <utility>

#include <curl/curl.h>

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

namespace {

constexpr long kMaxRedirects = 500;
constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.8.1.15) Gecko/20080623 Firefox/2.0.0.15";
// Only these, for the first request and every redirect: no file://, no scp, no smtp.
constexpr const char* kAllowedProtocols = "http,https,ftp";
constexpr const char* kAllowedProtocolsText = "http, https and ftp";

std::atomic<int> gStallSeconds{60};
std::atomic<int> gLongestSeconds{0};

// The seconds a transfer with limits may take: its own, or less when tests shorten every transfer.
int TransferSeconds(const DownloadLimits& limits)
{
    const int longest = gLongestSeconds.load();
    return longest > 0 && longest < limits.totalSeconds ? longest : limits.totalSeconds;
}

size_t WriteToSink(char* data, size_t size, size_t count, void* target)
{
    return DownloadWriteCallback(data, size, count, static_cast<DownloadSink*>(target));
}

int ReportProgress(void* client, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    return DownloadProgressCallback(static_cast<DownloadTransfer*>(client), static_cast<double>(total),
                                    static_cast<double>(done));
}

// Fetches transfer's URL into the sink's file; 1 for a final 2xx answer, 2 for anything else.
int FetchUrl(DownloadTransfer& transfer, DownloadSink& sink)
{
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
        return 2;
    char error[CURL_ERROR_SIZE] = {};
    if (!SetUpTransferHandle(handle, transfer, kUserAgent, WriteToSink, &sink)) {
        curl_easy_cleanup(handle);
        return 2;
    }
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_HEADER, 0L);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    long code = 0;
    int result = 2;
    const CURLcode performed = curl_easy_perform(handle);
    // Only a final 2xx answer is the file: a 304 or a redirect that was not followed is not.
    if (performed == CURLE_OK && curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) {
        if (code >= 200 && code <= GetEditionTraits().lastDownloadOkStatus)
            result = 1;
    }
    NoteTransferEnd(transfer, performed);
    curl_easy_cleanup(handle);
    return result;
}

// The worker thread: fetches into a temporary file beside the destination, then puts it in place
// and publishes the result unless the transfer was abandoned meanwhile. The body is never held in
// memory, and a failed or abandoned download leaves the old file as it was.
void RunDownloadWorker(std::shared_ptr<DownloadTransfer> transfer)
{
    transfer->startTime.store(PlatformGetCalendarSeconds());
    InitCurlOnce();
    PlatformStagedFile file;
    int result = 2;
    if (OpenStagedFile(file, transfer->GetPath().c_str())) {
        DownloadSink sink{transfer.get(), &file};
        result = FetchUrl(*transfer, sink);
    }

    std::lock_guard<std::mutex> lock(transfer->commitMutex);
    if (transfer->isAborted.load())
        return;
    if (result == 1 && !file.Commit())
        result = 2;
    // Published after the file: the main thread that sees the result sees the file.
    transfer->result.store(result, std::memory_order_release);
    SetNeedsRedraw();
}

// "a deck" or "an image": kind with its article.
std::string WithArticle(const char* kind)
{
    const char first = kind[0];
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return std::string(vowel ? "an " : "a ") + kind;
}

}  // namespace

// A stopped worker may still be ending while the next one starts, so no worker tears it down.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SetUpTransferHandle(void* handle, DownloadTransfer& transfer, const char* agent, TransferWriter write,
                         void* writeData)
{
    const long stallSeconds = gStallSeconds.load();
    // A libcurl that cannot take the limit (one older than 7.85 knows no such option) would fetch
    // any scheme it speaks, files of this machine among them: nothing is fetched then.
    if (curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK) {
        transfer.stop.store(DownloadStop::kNoProtocolLimit);
        return false;
    }
    curl_easy_setopt(handle, CURLOPT_URL, transfer.GetURL().c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, writeData);
    // A server that stops sending, or sends a byte now and then, fails after the stall time.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, stallSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(TransferSeconds(transfer.limits)));
    // A size announced past the limit ends the transfer before its body; the write callback
    // counts a body that comes without one or more than it said.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limits.maxBytes));
    return true;
}

void NoteTransferEnd(DownloadTransfer& transfer, int curlCode)
{
    if (transfer.stop.load() != DownloadStop::kNone)
        return;
    if (curlCode == CURLE_FILESIZE_EXCEEDED) {
        transfer.stop.store(DownloadStop::kTooLarge);
    } else if (curlCode == CURLE_OPERATION_TIMEDOUT) {
        // The whole time ran out, or the transfer was too slow (or silent) for the stall time.
        const int64_t started = transfer.startTime.load();
        const bool tooLong = started >= 0 && PlatformGetCalendarSeconds() - started >= TransferSeconds(transfer.limits);
        transfer.stop.store(tooLong ? DownloadStop::kTooLong : DownloadStop::kStalled);
    }
}

void WriteDownloadStoppedLine()
{
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    if (queue == nullptr)
        return;
    const DownloadLimits& limits = queue->GetLimits();
    const std::string from = std::string("Download stopped: \"") + queue->GetCurrentEntry().GetURL() + "\" ";
    switch (queue->GetStop()) {
    case DownloadStop::kTooLarge:
        WritePluginLogString(from + "sends more than the " + std::to_string(limits.maxBytes) + " bytes " +
                             WithArticle(limits.kind) + " may hold; nothing was written.");
        break;
    case DownloadStop::kStalled:
        WritePluginLogString(from + "sent less than " + std::to_string(kLowSpeedBytes) + " bytes a second for " +
                             std::to_string(gStallSeconds.load()) + " seconds; nothing was written.");
        break;
    case DownloadStop::kTooLong:
        WritePluginLogString(from + "took longer than the " + std::to_string(TransferSeconds(limits)) + " seconds " +
                             WithArticle(limits.kind) + " may take; nothing was written.");
        break;
    case DownloadStop::kNoProtocolLimit:
        WritePluginLogString(from + "was not fetched: this libcurl cannot keep a download to " + kAllowedProtocolsText +
                             ".");
        break;
    case DownloadStop::kNone:
        break;
    }
}

DownloadLimits GetDownloadLimits(const std::string& path)
{
    constexpr int kShort = 120;
    constexpr int kMedium = 300;
    constexpr int kLong = 1800;
    std::string file = PlatformNormalizeSeparators(path);
    for (const char* staging : {".part", ".download"})
        if (EndsWithNoCase(file, staging)) {
            file.resize(file.size() - std::strlen(staging));
            break;
        }
    std::string name;
    GetFileNameFromPath(file, name);
    if (IsEqualNoCaseString(file, "secure/version.txt"))
        return {"version file", 64 << 10, kShort};
    if (StartsWithNoCase(file, "secure/"))
        return {"address page", 64 << 10, kShort};
    if (IsEqualNoCaseString(name, "updatelist.txt"))
        return {"update list", kTextFileCap, kShort};
    if (IsEqualNoCaseString(file, "pluginfinder.txt") || IsEqualNoCaseString(file, "serverlist.txt"))
        return {"list", kTextFileCap, kShort};
    if (file.find("/decks/") != std::string::npos || EndsWithNoCase(file, ".dek"))
        return {"deck", kTextFileCap, kShort};
    if (file.find("/cardpools/") != std::string::npos)
        return {"card pool", kTextFileCap, kShort};
    if (IsImageFileName(file))
        return {"image", kImageFileCap, kMedium};
    if (StartsWithNoCase(file, "plugins/"))
        return {"plugin file", kCardDataFileCap, kLong};
    return {"file", kCardDataFileCap, kLong};
}

DownloadFileRecordClass::DownloadFileRecordClass() : mTransfer(std::make_shared<DownloadTransfer>("", ""))
{
    SetMaxNumEntries(kMaxEntries);
}

DownloadFileRecordClass::~DownloadFileRecordClass()
{
    AbandonTransfer();
}

DownloadWorkerStarter gDownloadWorkerStarter = nullptr;

void DownloadFileRecordClass::SetStallSeconds(int seconds)
{
    gStallSeconds.store(seconds > 0 ? seconds : 1);
}

void DownloadFileRecordClass::SetLongestSeconds(int seconds)
{
    gLongestSeconds.store(seconds > 0 ? seconds : 0);
}

int DownloadFileRecordClass::AddOrReplace(DownloadFileEntry entry)
{
    const int id = entry.GetId();
    if (mIds.count(id) != 0)
        return ReplaceOrAppendEntry(entry, [id](const DownloadFileEntry& other) { return other.GetId() == id; });
    const int index = AppendEntry(std::move(entry));
    if (index >= 0)
        mIds.insert(id);
    return index;
}

void DownloadFileRecordClass::Clear()
{
    mEntries.clear();
    mIds.clear();
}

int DownloadFileRecordClass::FindById(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

int DownloadFileRecordClass::FindByPath(const char* path) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (IsEqualNoCase(mEntries[i].GetPath(), path != nullptr ? path : ""))
            return static_cast<int>(i);
    return -1;
}

void DownloadFileRecordClass::RemoveAt(int index)
{
    if (!IsValidIndex(index))
        return;
    mIds.erase(mEntries[static_cast<size_t>(index)].GetId());
    RemoveEntryAt(index);
}

void DownloadFileRecordClass::ResetProgress(int64_t startTime)
{
    mTransfer->startTime.store(startTime);
    mTransfer->bytesDone.store(0);
    mTransfer->bytesTotal.store(-1);
    mTransfer->percent.store(0);
}

void DownloadFileRecordClass::SetProgress(double total, double done)
{
    DownloadProgressCallback(mTransfer.get(), total, done);
}

int DownloadFileRecordClass::StartNext()
{
    if (mEntries.empty())
        return 1;
    const DownloadFileEntry& head = mEntries.front();
    if (head.GetURL()[0] == '\0' || head.GetPath()[0] == '\0')
        return -1;
    mCurrentEntry = head;
    // A fresh transfer each time: whatever an earlier worker still does lands in its own block.
    mTransfer = std::make_shared<DownloadTransfer>(head.GetURL(), head.GetPath());
    ResetProgress(PlatformGetCalendarSeconds());
    mIsHandled.store(false);
    mIsActive.store(true);
    if (gDownloadWorkerStarter == nullptr) {
        std::thread(RunDownloadWorker, mTransfer).detach();
        return 0;
    }
    mTransfer->workerBusy.store(true, std::memory_order_release);
    if (!gDownloadWorkerStarter(mTransfer)) {
        mTransfer->result.store(2, std::memory_order_release);
        mTransfer->workerBusy.store(false, std::memory_order_release);
    }
    return 0;
}

void DownloadFileRecordClass::AbandonTransfer()
{
    {
        std::lock_guard<std::mutex> lock(mTransfer->commitMutex);
        mTransfer->isAborted.store(true);
    }
    mTransfer = std::make_shared<DownloadTransfer>("", "");
}

void DownloadFileRecordClass::Stop()
{
    // A transfer left to finish its file is no longer waited for.
    if (GetPluginLegacyOverrides().stopFinishesDownload)
        mTransfer = std::make_shared<DownloadTransfer>("", "");
    else
        AbandonTransfer();
    mIsActive.store(false);
    mIsHandled.store(false);
    ResetProgress(-1);
    Clear();
}

void DownloadFileRecordClass::Print()
{
    std::cout << "|||||||||DownloadFileRecordClass...Printing" << '\n'
              << " #:" << GetNumEntries() << " DLIsActive:" << (GetIsActive() ? 1 : 0) << " DLResult:" << GetResult()
              << '\n';
    for (const DownloadFileEntry& entry : mEntries)
        std::cout << "Print:" << entry.GetValue(0) << ' ' << entry.GetId() << ' ' << entry.GetPath() << ' '
                  << entry.GetURL() << '\n';
    std::cout << std::string(50, '|') << std::endl;
}

int DownloadProgressCallback(DownloadTransfer* transfer, double total, double done)
{
    if (transfer == nullptr)
        return 0;
    if (transfer->isAborted.load())
        return 1;
    if (total > static_cast<double>(transfer->limits.maxBytes)) {
        transfer->stop.store(DownloadStop::kTooLarge);
        return 1;
    }
    // The fields are 32 bits; sizes within the limits fit, and nothing overflows on the way.
    constexpr double kLargest = 2147483647.0;
    const int before = transfer->percent.load();
    const int percent = total > 0 ? static_cast<int>(std::min(done / total, 1.0) * 100.0) : 0;
    transfer->percent.store(percent);
    transfer->bytesDone.store(static_cast<int>(std::clamp(done, 0.0, kLargest)));
    transfer->bytesTotal.store(static_cast<int>(std::clamp(total, -1.0, kLargest)));
    if (percent != before)
        SetNeedsRedraw();
    return 0;
}

bool CountDownloadedBytes(DownloadTransfer& transfer, size_t bytes)
{
    const int64_t taken = transfer.bytesTaken.fetch_add(static_cast<int64_t>(bytes)) + static_cast<int64_t>(bytes);
    if (taken <= transfer.limits.maxBytes)
        return true;
    transfer.stop.store(DownloadStop::kTooLarge);
    return false;
}

size_t DownloadWriteCallback(char* data, size_t size, size_t count, DownloadSink* sink)
{
    if (sink == nullptr || sink->file == nullptr || sink->transfer == nullptr || sink->transfer->isAborted.load())
        return 0;
    const size_t bytes = size * count;
    if (!CountDownloadedBytes(*sink->transfer, bytes) || !sink->file->Write(data, bytes))
        return 0;
    return bytes;
}

int QueueDownload(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure, int value0,
                  int value1, int value2, int value3, int value4, PlatformPathChecker* paths)
{
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    if (queue.GetNumEntries() >= queue.GetMaxNumEntries())
        return -1;
    // An entry that can never start would hold up the queue; a path from a download list that
    // leads out of the working folder is never written.
    if (url == nullptr || url[0] == '\0' || path == nullptr)
        return -1;
    if (paths != nullptr ? !paths->IsSafeRelativePath(path) : !PlatformIsSafeRelativePath("", path))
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
    queue.AddOrReplace(std::move(entry));
    return 0;
}

int DownloadUrlToFile(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure,
                      int value0, int value1, int value2)
{
    return QueueDownload(url, path, onSuccess, onFailure, value0, value1, value2, 0, 0);
}

bool FormatDownloadProgress(std::string& text)
{
    text.clear();
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    if (queue == nullptr || queue->GetNumEntries() == 0 || queue->GetCurrentEntry().GetPath()[0] == '\0')
        return false;
    const double done = queue->GetBytesDone();
    const double total = queue->GetBytesTotal();
    if (total > 0) {
        const double fraction = done / total;
        const int whole = static_cast<int>(std::floor(fraction * 100.0));
        const int hundredths = static_cast<int>(fraction * 10000.0 - 100.0 * whole);
        char number[32];
        std::snprintf(number, sizeof(number), "%d.%02d", whole, hundredths);
        text = number;
    }
    text += "% DL of ";
    text += queue->GetCurrentEntry().GetPath();
    return true;
}

void StopDownloadsFunction()
{
    if (gState->GetDownloadQueue() == nullptr)
        return;
    gState->GetDownloadQueue()->Stop();
    StopUpdateList();
    if (PluginClass* plugin = gState->GetPlugin())
        plugin->SetIsMissingImagePassRunning(false);
    WritePluginLog("You have selected to stop downloading files.");
    SetNeedsRedraw();
}
