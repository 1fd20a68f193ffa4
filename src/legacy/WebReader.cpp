#include "legacy/WebReader.h"

#include "core/Files.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "plugin/Downloads.h"
#include "ui/draw/Redraw.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <curl/curl.h>

namespace {

constexpr const char* kAgent = "WebReader";
constexpr long kBlockSize = 4095;

bool CreateDetachedThread(std::function<void()> body)
{
    try {
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// One download's staging file and the state the write callback needs.
struct Staging
{
    DownloadTransfer* transfer = nullptr;
    CURL* handle = nullptr;
    std::string path;  // cache/<file name>
    std::FILE* file = nullptr;
    bool refused = false;  // a status other than 200, or no staging file
};

size_t WriteBlock(char* data, size_t size, size_t count, void* target)
{
    auto* staging = static_cast<Staging*>(target);
    const size_t bytes = size * count;
    if (staging->transfer->isAborted.load())
        return 0;
    if (staging->file == nullptr) {
        long code = 0;
        curl_easy_getinfo(staging->handle, CURLINFO_RESPONSE_CODE, &code);
        if (code != 200) {
            staging->refused = true;
            return 0;
        }
        MakeDirectoriesForPath(staging->path.c_str());
        staging->file = std::fopen(staging->path.c_str(), "wb");
        if (staging->file == nullptr) {
            staging->refused = true;
            return 0;
        }
        curl_off_t length = -1;
        curl_easy_getinfo(staging->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        staging->transfer->bytesTotal.store(length > 0 ? static_cast<int>(length) : 0);
    }
    if (!CountDownloadedBytes(*staging->transfer, bytes) || std::fwrite(data, 1, bytes, staging->file) != bytes)
        return 0;
    DownloadTransfer& transfer = *staging->transfer;
    const int done = transfer.bytesDone.load() + static_cast<int>(bytes);
    transfer.bytesDone.store(done);
    const int total = transfer.bytesTotal.load();
    transfer.percent.store(total > 0 ? static_cast<int>(100.0 * done / total) : 0);
    SetNeedsRedraw();
    return bytes;
}

int AbortIfAbandoned(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<DownloadTransfer*>(client)->isAborted.load() ? 1 : 0;
}

// A staging file of its own for each transfer: one left finishing after the stop button must not
// share its file with a new download of the same name.
std::string StagingPathFor(const std::string& destination)
{
    static std::atomic<unsigned> transfers{0};
    const size_t slash = destination.find_last_of('/');
    return std::string(kWebReaderCacheFolder) +
           (slash == std::string::npos ? destination : destination.substr(slash + 1)) + "." +
           std::to_string(++transfers);
}

void RunWebReaderThread(std::shared_ptr<DownloadTransfer> transfer)
{
    const int result = WebReaderDownloadCurrentEntry(*transfer);
    // The result first, then the busy flag: the main loop reads the one only after the other.
    transfer->result.store(result, std::memory_order_release);
    transfer->workerBusy.store(false, std::memory_order_release);
    SetNeedsRedraw();
}

}  // namespace

WebReaderThreadCreator gWebReaderThreadCreator = CreateDetachedThread;

int64_t GetTimeSeconds64()
{
    return PlatformGetCalendarSeconds();
}

int WebReaderDownloadCurrentEntry(DownloadTransfer& transfer)
{
    InitCurlOnce();
    const std::string& destination = transfer.GetPath();
    MakeDirectoriesForPath(destination.c_str());
    CURL* handle = curl_easy_init();
    if (handle == nullptr)
        return 2;
    Staging staging;
    staging.transfer = &transfer;
    staging.handle = handle;
    staging.path = StagingPathFor(destination);
    transfer.bytesDone.store(0);
    transfer.startTime.store(GetTimeSeconds64());
    if (!SetUpTransferHandle(handle, transfer, kAgent, WriteBlock, &staging)) {
        curl_easy_cleanup(handle);
        return 2;
    }
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kBlockSize);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, AbortIfAbandoned);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode performed = curl_easy_perform(handle);
    long code = 0;
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        std::cout << "HttpQueryInfo() failed URL:" << transfer.GetURL() << std::endl;
    NoteTransferEnd(transfer, performed);
    curl_easy_cleanup(handle);
    const bool written = staging.file != nullptr;
    const bool closed = !written || std::fclose(staging.file) == 0;
    // A body of no bytes writes no staging file: it fails rather than count a file that an earlier
    // download left at the destination.
    bool moved = false;
    if (closed && performed == CURLE_OK && code == 200 && !staging.refused && written) {
        std::lock_guard<std::mutex> lock(transfer.commitMutex);
        moved = !transfer.isAborted.load() && MoveFileToPath(staging.path.c_str(), destination.c_str());
    }
    // A cut, refused or oversized body is never kept: it would only fill the cache.
    if (written && !moved)
        PlatformDeleteFile(staging.path);
    return moved ? 1 : 2;
}

bool StartWebReaderThread(std::shared_ptr<DownloadTransfer> transfer)
{
    if (!gWebReaderThreadCreator([transfer] { RunWebReaderThread(transfer); })) {
        std::cout << "The download thread could not be started: " << transfer->GetURL() << std::endl;
        return false;
    }
    return true;
}

void InstallWebReader()
{
    gDownloadWorkerStarter = StartWebReaderThread;
}
