// The packet file logger: one line per packet a peer sends or hands out, never the payload.
#pragma once

#include "net/PeerAddress.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The program's net log, below the working folder. The packet logger and the refusals of peer
// messages (net/RefusalLog.h) write to it.
inline constexpr const char* kNetLogFileName = "000NetLog";
// Largest size of a net log before its lines move aside to a ".old" file, so that no flood of
// packets or refusals grows it without bound.
inline constexpr int64_t kMaxNetLogBytes = 4 * 1024 * 1024;

// Appends a note line ("time,note,text") to the net log at path, within kMaxNetLogBytes.
void AppendNetLogNote(const char* path, const char* text);

// A log file that a peer writes to while the logger is attached to it (Peer::AttachLogger).
// Lines hold the time, the direction, the identifier, the length and the other side's address:
// payloads carry passwords and chat, so no payload byte beyond the identifier is written.
class NetLog
{
public:
    NetLog() = default;
    ~NetLog();
    NetLog(const NetLog&) = delete;
    NetLog& operator=(const NetLog&) = delete;

    // Starts logging to fileName (below the working folder, kNetLogFileName in the program),
    // appending, and writes a header line. Returns false when the file cannot be opened.
    bool StartLog(const char* fileName);

    // Stops logging; later packets are not written.
    void StopLog();

    bool IsLogging() const { return !mPath.empty(); }

    // Writes one line for a packet: direction ("snd", "bcast" for a broadcast where the address is the
    // excluded one, "rcv"), the identifier (the one after the time for a time-stamped packet), the
    // length and the address. Does nothing while not logging.
    void LogPacket(const char* direction, const unsigned char* data, size_t length, const SystemAddress& address);

    // Writes one line of text (a note of the program, such as a refused message). Does nothing
    // while not logging.
    void LogText(const char* text);

private:
    // Every line goes through the bounded appender, which opens the file for each line.
    std::string mPath;
};
