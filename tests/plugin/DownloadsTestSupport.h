// The download queue of a fresh state object, queueing into it with callbacks that record their
// calls, and an HTTP server to download from.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "support/HttpTestServer.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <string>
#include <utility>
#include <vector>

class DownloadsTest : public WorkFolderTest
{
protected:
    DownloadsTest() { Calls().clear(); }
    ~DownloadsTest() override
    {
        DownloadFileRecordClass::SetStallSeconds(60);
        DownloadFileRecordClass::SetLongestSeconds(0);
        FlushPendingLogLines();
    }

    // The callbacks run so far: id, success.
    static std::vector<std::pair<int, bool>>& Calls()
    {
        static std::vector<std::pair<int, bool>> calls;
        return calls;
    }
    static void RecordSuccess(int id) { Calls().emplace_back(id, true); }
    static void RecordFailure(int id) { Calls().emplace_back(id, false); }

    DownloadFileRecordClass& Queue() { return *gState->GetDownloadQueue(); }

    int Queue(const std::string& url, const std::string& path)
    {
        return DownloadUrlToFile(url.c_str(), path.c_str(), RecordSuccess, RecordFailure, 0);
    }

    HttpTestServer server;
    TestState state;
};
