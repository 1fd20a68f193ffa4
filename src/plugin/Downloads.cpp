// The download queue and its entry point: every HTTP download of the program is queued here.
#include "plugin/Downloads.h"

#include "core/Edition.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "ui/Button.h"
#include "ui/Draw.h"
#include "ui/Redraw.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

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

std::atomic<int> gStallSeconds{60};

// The body of one transfer and whether the transfer was abandoned.
struct TransferBody
{
    DownloadTransfer* transfer = nullptr;
    std::string data;
};

size_t WriteToBody(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<TransferBody*>(target);
    if (body->transfer->isAborted.load())
        return 0;
    return DownloadWriteCallback(data, size, count, &body->data);
}

int ReportProgress(void* client, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    return DownloadProgressCallback(static_cast<DownloadTransfer*>(client), static_cast<double>(total),
                                    static_cast<double>(done));
}

// Fetches transfer's URL; 1 for a final 2xx answer, 2 for anything else. body gets the data.
int FetchUrl(DownloadTransfer& transfer, TransferBody& body)
{
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
        return 2;
    char error[CURL_ERROR_SIZE] = {};
    SetUpTransferHandle(handle, transfer.GetURL(), kUserAgent, WriteToBody, &body, gStallSeconds.load());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_HEADER, 0L);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    long code = 0;
    int result = 2;
    // Only a final 2xx answer is the file: a 304 or a redirect that was not followed is not.
    if (curl_easy_perform(handle) == CURLE_OK && curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) {
        // The earlier program takes exactly 200.
        const bool accepted = IsEarlierBuild() ? code == 200 : code >= 200 && code < 300;
        if (accepted)
            result = 1;
    }
    curl_easy_cleanup(handle);
    return result;
}

// The worker thread: fetches, then writes the file and publishes the result unless the transfer
// was abandoned meanwhile.
void RunDownloadWorker(std::shared_ptr<DownloadTransfer> transfer)
{
    transfer->startTime.store(PlatformGetCalendarSeconds());
    InitCurlOnce();
    TransferBody body;
    body.transfer = transfer.get();
    int result = FetchUrl(*transfer, body);

    std::lock_guard<std::mutex> lock(transfer->commitMutex);
    if (transfer->isAborted.load())
        return;
    // WriteBufferToFile writes a temporary file and renames it over the old one.
    if (result == 1 &&
        !WriteBufferToFile(transfer->GetPath().c_str(), static_cast<int64_t>(body.data.size()), body.data.data()))
        result = 2;
    // Published after the file: the main thread that sees the result sees the file.
    transfer->result.store(result, std::memory_order_release);
    SetNeedsRedraw();
}

}  // namespace

// A stopped worker may still be ending while the next one starts, so no worker tears it down.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SetUpTransferHandle(void* handle, const std::string& url, const char* agent, TransferWriter write,
                         void* writeData, long stallSeconds)
{
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, writeData);
    // A server that stops sending: less than one byte a second for the whole stall time fails.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, stallSeconds);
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

int DownloadFileRecordClass::GetStallSeconds()
{
    return gStallSeconds.load();
}

void DownloadFileRecordClass::SetStallSeconds(int seconds)
{
    gStallSeconds.store(seconds > 0 ? seconds : 1);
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
    RemoveRecordEntryAt(mEntries, index);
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
    // The earlier program lets a running transfer finish its file; the queue no longer waits for it.
    if (IsEarlierBuild())
        mTransfer = std::make_shared<DownloadTransfer>("", "");
    else
        AbandonTransfer();
    mIsActive.store(false);
    mIsHandled.store(false);
    ResetProgress(-1);
    mEntries.clear();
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
    const int before = transfer->percent.load();
    const int percent = total > 0 ? static_cast<int>(done / total * 100.0) : 0;
    transfer->percent.store(percent);
    transfer->bytesDone.store(static_cast<int>(done));
    transfer->bytesTotal.store(static_cast<int>(total));
    if (percent != before)
        SetNeedsRedraw();
    return 0;
}

size_t DownloadWriteCallback(char* data, size_t size, size_t count, std::string* target)
{
    if (target == nullptr)
        return 0;
    target->append(data, size * count);
    return size * count;
}

int QueueDownload(const char* url, const char* path, DownloadCallback onSuccess, DownloadCallback onFailure, int value0,
                  int value1, int value2, int value3, int value4)
{
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    if (queue.GetNumEntries() >= queue.GetMaxNumEntries())
        return -1;
    // An entry that can never start would hold up the queue; a path from a download list that
    // leads out of the working folder is never written.
    if (url == nullptr || url[0] == '\0' || path == nullptr || !PlatformIsSafeRelativePath("", path))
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

void DrawDownloadProgress()
{
    const StateWidgets& widgets = gState->GetWidgets();
    ButtonClass* stopButton = widgets.downloadStopButton;
    if (stopButton != nullptr)
        stopButton->SetIsVisible(false);
    std::string text;
    if (!FormatDownloadProgress(text))
        return;
    // The text sits beside the main menu bar's stop button, shown only while there is progress.
    if (stopButton == nullptr || widgets.preferencesTab == nullptr)
        return;
    DrawText(text.c_str(), stopButton->GetScreenX() + stopButton->GetWidth() + 3, stopButton->GetScreenY() + 2, 0.0f,
             1.0f, 0.0f, 1);
    stopButton->SetIsVisible(true);
}

void StopDownloadsFunction()
{
    if (gState->GetDownloadQueue() == nullptr)
        return;
    gState->GetDownloadQueue()->Stop();
    if (PluginClass* plugin = gState->GetPlugin())
        plugin->SetIsMissingImagePassRunning(false);
    WritePluginLog("You have selected to stop downloading files.");
    SetNeedsRedraw();
}
