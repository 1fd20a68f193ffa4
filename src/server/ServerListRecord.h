// ServerListRecordClass: the lobby server read from serverlist.txt, the list the program
// downloads before it connects to a lobby.
#pragma once

#include "core/RecordList.h"

#include <deque>
#include <string>

// One lobby server's name, addresses, port, start time text and information text.
class ServerListEntryClass
{
public:
    static constexpr unsigned short kDefaultPort = 25711;
    static constexpr size_t kMaxOnlineSinceLength = 19;
    static constexpr size_t kMaxInfoLength = 1023;

    const char* GetName() const { return mName.c_str(); }
    void SetName(const std::string& name) { mName = name; }
    const char* GetWanIp() const { return mWanIp.c_str(); }
    void SetWanIp(const std::string& ip) { mWanIp = ip; }
    const char* GetLanIp() const { return mLanIp.c_str(); }
    void SetLanIp(const std::string& ip) { mLanIp = ip; }
    unsigned short GetPort() const { return mPort; }
    void SetPort(unsigned short port) { mPort = port; }
    const char* GetOnlineSince() const { return mOnlineSince.c_str(); }
    // Kept to its first 19 characters.
    void SetOnlineSince(const std::string& text);
    const char* GetInfo() const { return mInfo.c_str(); }
    // Kept to its first 1023 characters.
    void SetInfo(const std::string& text);

private:
    std::string mName;
    std::string mWanIp;
    std::string mLanIp;
    unsigned short mPort = kDefaultPort;
    std::string mOnlineSince;
    std::string mInfo;
};

class ServerListRecordClass : public RecordList<ServerListEntryClass>
{
public:
    static constexpr int kMaxServers = 1;
    static constexpr const char* kFileName = "serverlist.txt";

    ServerListRecordClass();

    void Print() override;

    // Appends a copy unless the list is full; the new index or -1.
    int Add(const ServerListEntryClass& entry);
    // Clears the list and reads serverlist.txt; a missing file is reported in the server log.
    void LoadFromFile();
};
