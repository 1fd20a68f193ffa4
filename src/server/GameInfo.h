// The lobby's open games: one entry per game and the list of them.
#pragma once

#include "core/Record.h"

#include <deque>
#include <string>

// One entry of the lobby's game list.
class GameInfoClass
{
public:
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    // The lobby id of the user who created the game.
    int GetCreatorServerId() const { return mCreatorServerId; }
    void SetCreatorServerId(int id) { mCreatorServerId = id; }
    // For a proxy-need test request: the password, the tested WAN and LAN addresses and the port.
    const char* GetPassword() const { return mPassword.c_str(); }
    void SetPassword(const char* text) { mPassword = text != nullptr ? text : ""; }
    const char* GetWanIp() const { return mWanIp.c_str(); }
    void SetWanIp(const char* text) { mWanIp = text != nullptr ? text : ""; }
    const char* GetLanIp() const { return mLanIp.c_str(); }
    void SetLanIp(const char* text) { mLanIp = text != nullptr ? text : ""; }
    int GetPort() const { return mPort; }
    void SetPort(int port) { mPort = port; }

private:
    int mId = -1;
    int mCreatorServerId = -1;
    std::string mPassword;
    std::string mWanIp;
    std::string mLanIp;
    int mPort = 0;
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
