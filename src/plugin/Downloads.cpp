// The download queue and its entry point: every HTTP download of the program is queued here.
#include "plugin/Downloads.h"

#include "core/Files.h"
#include "core/State.h"
#include "platform/Clock.h"
#include "ui/Redraw.h"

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

size_t WriteToBody(char* data, size_t size, size_t count, void* target)
{
    return DownloadWriteCallback(data, size, count, static_cast<std::string*>(target));
}

int ReportProgress(void* client, curl_off_t total, curl_off_t done, curl_off_t uploadTotal, curl_off_t uploadDone)
{
    return DownloadProgressCallback(client, static_cast<double>(total), static_cast<double>(done),
                                    static_cast<double>(uploadTotal), static_cast<double>(uploadDone));
}

}  // namespace

DownloadFileRecordClass::DownloadFileRecordClass()
{
    SetMaxNumEntries(kMaxEntries);
}

DownloadFileRecordClass::~DownloadFileRecordClass()
{
    JoinWorker();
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

void DownloadFileRecordClass::RemoveAt(int index)
{
    RemoveRecordEntryAt(mEntries, index);
}

void DownloadFileRecordClass::ResetProgress(int64_t startTime)
{
    mStartTime.store(startTime);
    mBytesDone.store(0);
    mBytesTotal.store(-1);
    mPercent.store(0);
}

void DownloadFileRecordClass::SetProgress(double total, double done)
{
    const int before = mPercent.load();
    const int percent = total > 0 ? static_cast<int>(done / total * 100.0) : 0;
    mPercent.store(percent);
    mBytesDone.store(static_cast<int>(done));
    mBytesTotal.store(static_cast<int>(total));
    if (percent != before)
        SetNeedsRedraw();
}

int DownloadFileRecordClass::StartNext()
{
    if (mEntries.empty())
        return 1;
    const DownloadFileEntry& head = mEntries.front();
    if (head.GetURL()[0] == '\0' || head.GetPath()[0] == '\0')
        return -1;
    JoinWorker();
    ResetProgress(PlatformGetCalendarSeconds());
    mCurrentEntry = head;
    mResult.store(0);
    mIsHandled.store(false);
    mIsActive.store(true);
    mWorker = std::thread(&DownloadFileRecordClass::RunWorker, this);
    return 0;
}

void DownloadFileRecordClass::JoinWorker()
{
    if (mWorker.joinable())
        mWorker.join();
}

void DownloadFileRecordClass::RunWorker()
{
    mStartTime.store(PlatformGetCalendarSeconds());
    // The current entry does not change while its download runs.
    const std::string url = mCurrentEntry.GetURL();
    const std::string path = mCurrentEntry.GetPath();
    std::string body;
    int result = 2;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (CURL* handle = curl_easy_init())
    {
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(handle, CURLOPT_HEADER, 0L);
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteToBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        long code = 0;
        if (curl_easy_perform(handle) == CURLE_OK &&
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code < 400)
        {
            WriteBufferToFile(path.c_str(), static_cast<int64_t>(body.size()), body.data());
            result = 1;
        }
        curl_easy_cleanup(handle);
    }
    curl_global_cleanup();
    // The result is the worker's last word: the main loop completes the download once it sees it.
    mResult.store(result);
    SetNeedsRedraw();
}

int DownloadProgressCallback(void* client, double total, double done, double uploadTotal, double uploadDone)
{
    if (gState != nullptr && gState->GetDownloadQueue() != nullptr)
        gState->GetDownloadQueue()->SetProgress(total, done);
    return 0;
}

size_t DownloadWriteCallback(char* data, size_t size, size_t count, std::string* target)
{
    if (target == nullptr)
        return 0;
    target->append(data, size * count);
    return size * count;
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

void DrawDownloadProgress() {}
