// The lobby's open games: one entry per game, the list of them and their line-based text forms.
#pragma once

#include "core/RecordList.h"

#include <deque>
#include <string>

// Game types of the lobby's list.
enum GameInfoType : int
{
    kStandardGame = 0,
    kProxyGame = 1,
};

// One entry of the lobby's game list.
class GameInfoClass
{
public:
    static constexpr int kMaxPlayers = 10;
    // Lines of the text form; the legacy build's form lacks the two spectator lines.
    static constexpr int kNumTextLines = 15;
    // Lines of the text form this build reads and writes.
    static int NumTextLines();

    const char* GetName() const { return mName.c_str(); }
    void SetName(const std::string& text) { mName = text; }
    const char* GetPassword() const { return mPassword.c_str(); }
    void SetPassword(const char* text) { mPassword = text != nullptr ? text : ""; }
    const char* GetPluginName() const { return mPluginName.c_str(); }
    void SetPluginName(const std::string& text) { mPluginName = text; }
    const char* GetWanIp() const { return mWanIp.c_str(); }
    void SetWanIp(const char* text) { mWanIp = text != nullptr ? text : ""; }
    const char* GetLanIp() const { return mLanIp.c_str(); }
    void SetLanIp(const char* text) { mLanIp = text != nullptr ? text : ""; }
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    // kStandardGame or kProxyGame.
    int GetType() const { return mType; }
    void SetType(int type) { mType = type; }
    int GetCreatorPluginCheckSum() const { return mCreatorPluginCheckSum; }
    void SetCreatorPluginCheckSum(int sum) { mCreatorPluginCheckSum = sum; }
    int GetPort() const { return mPort; }
    void SetPort(int port) { mPort = port; }
    // The lobby id of the user who created the game.
    int GetCreatorServerId() const { return mCreatorServerId; }
    void SetCreatorServerId(int id) { mCreatorServerId = id; }
    int GetMaxPlayers() const { return mMaxPlayers; }
    void SetMaxPlayers(int count) { mMaxPlayers = count; }
    // How many player ids are valid (0 to 10).
    int GetNumPlayers() const { return mNumPlayers; }
    void SetNumPlayers(int count);
    bool GetSpectatorsAllowed() const { return mSpectatorsAllowed; }
    void SetSpectatorsAllowed(bool allowed) { mSpectatorsAllowed = allowed; }
    int GetNumNonSpectators() const { return mNumNonSpectators; }
    void SetNumNonSpectators(int count) { mNumNonSpectators = count; }

    // The id at index; 0 for an index outside 0 to 9.
    int GetPlayerId(int index) const;
    // Stores id at index; ignored outside 0 to 9.
    void SetPlayerId(int index, int id);
    // Index of an id already held, else stores it after the last and returns its index; -1 when
    // 10 ids are held.
    int AddPlayer(int clientId);
    // Removes the id when held; later ids move down one place.
    void RemovePlayer(int clientId);
    bool HasPlayer(int clientId) const { return FindPlayerIndex(clientId) >= 0; }
    // Index of the id among the valid player ids; -1 none.
    int FindPlayerIndex(int clientId) const;
    // True when 0 <= index < the number of players.
    bool IsValidPlayerIndex(int index) const { return index >= 0 && index < mNumPlayers; }

    // Clears out and writes the text form; a CR or LF inside a text is written as a blank.
    // Returns the length.
    int Serialise(std::string& out) const;
    // Reads the text form, each field as soon as its line is read; at most 10 player ids are
    // taken. True when a line is missing.
    bool Parse(const char* text);
    bool Parse(const std::string& text);
    // Developer output.
    void Print() const;

private:
    std::string mName = "untitled game";
    std::string mPassword;
    std::string mPluginName = "unknown";
    std::string mWanIp;
    std::string mLanIp;
    int mId = -1;
    int mType = kStandardGame;
    int mCreatorPluginCheckSum = 0;
    int mPort = 0;
    int mCreatorServerId = -1;
    int mMaxPlayers = kMaxPlayers;
    int mNumPlayers = 0;
    int mPlayerIds[kMaxPlayers] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool mSpectatorsAllowed = false;
    int mNumNonSpectators = 0;
};

// The lobby's game list, in the order added, without a limit.
class GameInfoRecordClass : public RecordList<GameInfoClass>
{
public:
    void Print() override;

    // Replaces the entry with the same id, or appends a copy. Returns 0; -1 when refused.
    int AddOrReplace(const GameInfoClass& entry);
    // Removes the entry at index, keeping the order; nothing for an invalid index.
    void RemoveAt(int index);
    // Removes the game with id, when present.
    void RemoveById(int id);
    // Index of the game with id; -1 none.
    int FindIndexById(int id) const;
    int GetIndexFromId(int id) const { return FindIndexById(id); }
    // Index of the first game created by that lobby user; -1 none.
    int FindIndexByCreator(int creatorServerId) const;
    // Index of the first game holding clientId among its player ids; -1 none.
    int FindGameWithPlayer(int clientId) const;

    // The count line, then each game's lines and an empty line. Returns the length.
    int Serialise(std::string& out) const;
    // Clears the list and reads the text form; true on failure (the games read before stay).
    bool Parse(const char* text);
    bool Parse(const std::string& text);
};
