// The packet file logger's lines.
#include "net/NetLog.h"

#include "net/PeerPacket.h"
#include "platform/Clock.h"

#include <cinttypes>

NetLog::~NetLog()
{
    StopLog();
}

bool NetLog::StartLog(const char* fileName)
{
    StopLog();
    if (fileName == nullptr)
        return false;
    file_ = std::fopen(fileName, "a");
    if (file_ == nullptr)
        return false;
    std::fputs("time,direction,id,length,address\n", file_);
    std::fflush(file_);
    return true;
}

void NetLog::StopLog()
{
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}

void NetLog::LogPacket(const char* direction, const unsigned char* data, size_t length,
                       const SystemAddress& address)
{
    if (file_ == nullptr)
        return;
    int id = -1;
    if (data != nullptr && length > 0)
        id = data[0] == ID_TIMESTAMP && length >= 10 ? data[9] : data[0];
    std::fprintf(file_, "%" PRIu64 ",%s,%d,%zu,%s\n", PlatformGetMilliseconds(), direction, id, length,
                 address.ToString().c_str());
    // Flushed at once, so the log holds everything up to a crash.
    std::fflush(file_);
}

void NetLog::LogText(const char* text)
{
    if (file_ == nullptr || text == nullptr)
        return;
    std::fprintf(file_, "%" PRIu64 ",note,%s\n", PlatformGetMilliseconds(), text);
    std::fflush(file_);
}
