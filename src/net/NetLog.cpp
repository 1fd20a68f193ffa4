// The packet file logger's lines.
#include "net/NetLog.h"

#include "core/Files.h"
#include "net/PeerPacket.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

#include <cinttypes>
#include <cstdio>

void AppendNetLogNote(const char* path, const char* text)
{
    // Building the line from a null text would be undefined, so a null argument drops the note.
    if (path == nullptr || text == nullptr)
        return;
    const std::string line = std::to_string(PlatformGetMilliseconds()) + ",note," + text;
    AppendLineToBoundedFile(path, line.c_str(), kMaxNetLogBytes);
}

NetLog::~NetLog()
{
    StopLog();
}

bool NetLog::StartLog(const char* fileName)
{
    // Stopping first means a failed start leaves logging off instead of continuing in the earlier
    // file.
    StopLog();
    if (fileName == nullptr)
        return false;
    // Opened only to prove it can be; append mode creates a missing file and keeps existing lines.
    std::FILE* file = PlatformOpenFile(fileName, "ab");
    if (file == nullptr)
        return false;
    std::fclose(file);
    mPath = fileName;
    AppendLineToBoundedFile(mPath.c_str(), "time,direction,id,length,address", kMaxNetLogBytes);
    return true;
}

void NetLog::StopLog()
{
    // The empty path is the whole "off" state, as no file stays open between lines.
    mPath.clear();
}

void NetLog::LogPacket(const char* direction, const unsigned char* data, size_t length, const SystemAddress& address)
{
    if (mPath.empty())
        return;
    int id = -1;
    // A time-stamped packet of 10 bytes or more logs byte 9; a shorter one logs byte 0, and an
    // empty one -1.
    if (data != nullptr && length > 0)
        id = data[0] == ID_TIMESTAMP && length >= 10 ? data[9] : data[0];
    char line[160];
    std::snprintf(line, sizeof line, "%" PRIu64 ",%s,%d,%zu,%s", PlatformGetMilliseconds(), direction, id, length,
                  address.ToString().c_str());
    // Written and closed at once, so the log holds everything up to a crash.
    AppendLineToBoundedFile(mPath.c_str(), line, kMaxNetLogBytes);
}

void NetLog::LogText(const char* text)
{
    if (!mPath.empty())
        AppendNetLogNote(mPath.c_str(), text);
}
