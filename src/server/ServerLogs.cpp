// The lobby server's chat and activity logs.
#include "server/Server.h"

#include "core/Files.h"
#include "core/NumberText.h"
#include "platform/Launch.h"

#include <cstdio>

void ServerClass::WriteServerChatLog(const char* text)
{
    char date[32] = {};
    GetDateText(date);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int milliseconds = 0;
    GetLocalDateTime(year, month, day, hour, minute, second, milliseconds);
    char line[64];
    snprintf(line, sizeof line, "%s@%d:%d\t", date, hour, minute);
    MakeDirectoriesForPath("secure/ServerChatLog.txt");
    FILE* file = OpenCFile("secure/ServerChatLog.txt", "ab");
    if (file == nullptr)
        return;
    fputs(line, file);
    fputs(text != nullptr ? text : "", file);
    fputs("\r\n", file);
    fclose(file);
}

// Stand-ins until the activity log lands.
bool ServerClass::WriteActivityLog(int, int, const char*) { return false; }
bool ServerClass::WriteActivityLogEvent(int type, int clientId) { return WriteActivityLog(type, clientId, ""); }
