// NetHostServerClass: the lobby server's listener. So far it listens on its port for up to 500
// connections, keeps its traffic counters and writes to the server log; admission, relaying and
// the lobby's messages arrive with the lobby server.
#pragma once

#include "net/HostConnection.h"

#include <cstdint>

class NetHostServerClass : public NetHostClass
{
public:
    // A host on the default lobby port for up to 500 connections.
    NetHostServerClass();

    // Shuts the peer down with 500 ms for the notices and destroys it.
    void Disconnect() override;
    // The listener's lines go to the server log.
    void Log(const char* text) override;
    // Writes text to the server log and requests a redraw.
    void LogToServerLog(const char* text);

    // Number of systems connected to the listener (at most 500 are counted); 0 when not hosting.
    int GetNumConnections();

    // Messages received and sent since the last traffic report, and when that report was made.
    uint32_t GetReceivedCount() const { return mReceivedCount; }
    void SetReceivedCount(uint32_t count) { mReceivedCount = count; }
    uint32_t GetSentCount() const { return mSentCount; }
    void SetSentCount(uint32_t count) { mSentCount = count; }
    int64_t GetLastTrafficReportTime() const { return mLastTrafficReportTime; }
    void SetLastTrafficReportTime(int64_t time) { mLastTrafficReportTime = time; }

private:
    uint32_t mReceivedCount = 0;
    uint32_t mSentCount = 0;
    int64_t mLastTrafficReportTime = 0;
};
