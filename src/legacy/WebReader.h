// The legacy program's download engine: each download of the queue runs on a thread of its own
// that fetches the file into cache/<file name> and moves it to its destination once complete. The
// worker only leaves its result; the main loop dispatches it and calls the callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class DownloadTransfer;

// The folder downloads are staged in.
inline constexpr const char* kWebReaderCacheFolder = "cache/";

// How the engine starts a thread; false when it could not. Tests replace it.
using WebReaderThreadCreator = bool (*)(std::function<void()> body);
extern WebReaderThreadCreator gWebReaderThreadCreator;

// The queue's worker starter (plugin/Downloads.h) for this engine: starts the worker on a thread
// of its own. A thread that cannot start fails the download; the program goes on.
bool StartWebReaderThread(std::shared_ptr<DownloadTransfer> transfer);

// The worker's download: fetches the transfer's URL into cache/<file name> and moves it to the
// transfer's path. 1 when a file was written and moved there, 2 for anything else (a status other
// than 200, no data at all, a stall, a cut body, more than the transfer's limits allow, a file that
// cannot be written or moved), when the staging file is removed.
int WebReaderDownloadCurrentEntry(DownloadTransfer& transfer);

// The calendar clock in whole seconds.
int64_t GetTimeSeconds64();

// Makes the download queue use this engine.
void InstallWebReader();
