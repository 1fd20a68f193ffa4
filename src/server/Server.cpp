// The lobby state: its connections, the lobby's users and its game list.
#include "server/Server.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "platform/Launch.h"

#include <cstdio>

bool ServerClass::IsActive()
{
    return mLobbyClient.IsConnected();
}

void RefreshGameListSpreadsheet()
{
    // Least form: the lobby panel is built with the screens; until then there is no list to refill.
}

void RefreshLobbyPlayerList()
{
    // Least form: the lobby panel is built with the screens; until then there is no list to refill.
}

ServerClass::ServerClass()
{
    mListener.SetIsHost(false);
}

bool ServerClass::GetIsConnected()
{
    return mLobbyClient.IsConnected();
}

bool ServerClass::GetIsHost()
{
    return mListener.IsHost();
}

void ServerClass::SetIsHost(bool isHost)
{
    NetworkClass::SetIsHost(isHost);
    mListener.SetIsHost(isHost);
}

// Least form: there are no bots yet.
void ServerClass::ManageBots() {}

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

void RebootServer()
{
    WriteServerLog("Attempting to reboot server...");
    PlatformRelaunchProgram();
}

void SetLobbyPacketLog(bool on, const char* fileName)
{
    gState->GetServer().GetListener().SetPacketLogging(on, fileName);
}
