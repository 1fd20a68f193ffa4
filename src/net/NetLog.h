// The packet file logger: one line per packet a peer sends or hands out, never the payload.
#pragma once

#include "net/PeerAddress.h"

#include <cstddef>
#include <cstdio>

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

    // Opens fileName (below the working folder, "000NetLog" in the program) for appending and writes
    // a header line; closes a log already open. Returns false when the file cannot be opened.
    bool StartLog(const char* fileName);

    // Closes the log file; later packets are not written.
    void StopLog();

    bool IsLogging() const { return mFile != nullptr; }

    // Writes one line for a packet: direction ("snd", "bcast" for a broadcast where the address is the
    // excluded one, "rcv"), the identifier (the one after the time for a time-stamped packet), the
    // length and the address. Does nothing while no log is open.
    void LogPacket(const char* direction, const unsigned char* data, size_t length, const SystemAddress& address);

    // Writes one line of text (a note of the program, such as a refused message). Does nothing
    // while no log is open.
    void LogText(const char* text);

private:
    std::FILE* mFile = nullptr;
};
