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
    mFile = std::fopen(fileName, "a");
    if (mFile == nullptr)
        return false;
    std::fputs("time,direction,id,length,address\n", mFile);
    std::fflush(mFile);
    return true;
}

void NetLog::StopLog()
{
    if (mFile != nullptr)
        std::fclose(mFile);
    mFile = nullptr;
}

void NetLog::LogPacket(const char* direction, const unsigned char* data, size_t length, const SystemAddress& address)
{
    if (mFile == nullptr)
        return;
    int id = -1;
    if (data != nullptr && length > 0)
        id = data[0] == ID_TIMESTAMP && length >= 10 ? data[9] : data[0];
    std::fprintf(mFile, "%" PRIu64 ",%s,%d,%zu,%s\n", PlatformGetMilliseconds(), direction, id, length,
                 address.ToString().c_str());
    // Flushed at once, so the log holds everything up to a crash.
    std::fflush(mFile);
}

void NetLog::LogText(const char* text)
{
    if (mFile == nullptr || text == nullptr)
        return;
    std::fprintf(mFile, "%" PRIu64 ",note,%s\n", PlatformGetMilliseconds(), text);
    std::fflush(mFile);
}
