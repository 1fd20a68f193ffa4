// The lobby state: its connections, the lobby's users and its game list.
#include "server/Server.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "platform/Launch.h"

#include <cstdio>

int GameInfoRecordClass::GetNumEntries() const
{
    return static_cast<int>(mEntries.size());
}

void GameInfoRecordClass::Clear()
{
    mEntries.clear();
}

GameInfoClass* GameInfoRecordClass::GetEntry(int index)
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}

int GameInfoRecordClass::AddOrReplace(const GameInfoClass& entry)
{
    return ReplaceOrAppendRecordEntry(*this, mEntries, entry,
                                      [&](const GameInfoClass& other) { return other.GetId() == entry.GetId(); });
}

void GameInfoRecordClass::RemoveAt(int index)
{
    RemoveRecordEntryAt(mEntries, index);
}

int GameInfoRecordClass::FindIndexByCreator(int creatorServerId) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetCreatorServerId() == creatorServerId)
            return static_cast<int>(i);
    return -1;
}

int GameInfoRecordClass::GetIndexFromId(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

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
