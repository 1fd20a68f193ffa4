// The net log's lines for peer messages that were refused or could not be read: a few lines per
// sender per interval, then one line that counts the rest, in a file that never grows past its cap.
#pragma once

#include "net/NetLog.h"

#include <cstdint>
#include <string>
#include <vector>

class RefusalLogClass
{
public:
    // Lines written one by one for a sender in one interval; later refusals are only counted.
    static constexpr int kLinesPerInterval = 20;
    static constexpr int64_t kIntervalMs = 60 * 1000;
    // Senders followed one by one; refusals from any further sender share one count.
    static constexpr size_t kMaxSenders = 64;

    // The file the lines go to; kNetLogFileName until set.
    void SetPath(const std::string& path) { mPath = path; }
    const std::string& GetPath() const { return mPath; }

    // One refusal of a message from sender at now (milliseconds of the loop clock): writes text
    // as a note line, unless sender has had its lines this interval, when it is only counted.
    // Returns whether the line was written.
    bool Write(int sender, const char* text, int64_t now);
    // Ends the intervals that have run out by now: a sender with refusals held back gets one line
    // with their number.
    void Flush(int64_t now);

private:
    struct Sender
    {
        int id;
        int64_t start;
        int written;
        int64_t heldBack;
    };

    std::vector<Sender> mSenders;
    std::string mPath = kNetLogFileName;
};
