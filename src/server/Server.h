// The lobby state: its connections, the lobby's users and its game list. So far only what the
// network layer uses; the lobby server fills it in.
#pragma once

#include "net/NetworkBase.h"
#include "server/Client.h"

#include <deque>

// One entry of the lobby's game list.
class GameInfoClass
{
public:
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    // The lobby id of the user who created the game.
    int GetCreatorServerId() const { return mCreatorServerId; }
    void SetCreatorServerId(int id) { mCreatorServerId = id; }

private:
    int mId = -1;
    int mCreatorServerId = -1;
};

// The lobby's game list.
class GameInfoRecordClass : public RecordClass
{
public:
    int GetNumEntries() const override;
    void Clear() override;

    // The entry at index; null for an invalid index.
    GameInfoClass* GetEntry(int index);
    // Replaces the entry with the same id, or appends a copy. Returns its index; -1 when full.
    int AddOrReplace(const GameInfoClass& entry);
    // Removes the entry at index; nothing for an invalid index.
    void RemoveAt(int index);
    // Index of the first game created by that lobby user; -1 none.
    int FindIndexByCreator(int creatorServerId) const;
    // Index of the game with id; -1 none.
    int GetIndexFromId(int id) const;

private:
    std::deque<GameInfoClass> mEntries;
};

class ServerClass : public NetworkClass
{
public:
    // True while the lobby client is connected; there is no lobby client yet, so never.
    bool IsActive() override;

    // The lobby's users.
    ClientRecordClass& GetClientList() { return mClients; }
    // The lobby's game list.
    GameInfoRecordClass& GetGameList() { return mGames; }

private:
    ClientRecordClass mClients;
    GameInfoRecordClass mGames;
};

// Refills the lobby panel's game list from the lobby's game list.
void RefreshGameListSpreadsheet();
// Refills the lobby panel's player list from the lobby's users.
void RefreshLobbyPlayerList();
