// The two small network bases: lists that know the local user's own id, and the network settings
// that the game and the lobby share.
#pragma once

#include "core/Record.h"
#include "net/Ports.h"

// A record list that also knows the network id of the local user in it (-1 none). Base of the
// game's player lists and the lobby's user lists.
class NetRecordClass : public RecordClass
{
public:
    NetRecordClass() = default;

    int GetYourId() const { return mYourId; }
    void SetYourId(int id) { mYourId = id; }

private:
    int mYourId = -1;
};

// The network settings of the game and of the lobby state (is-host flag, network mode, port).
// The derived classes keep the rest of their own state.
class NetworkClass
{
public:
    NetworkClass();
    virtual ~NetworkClass();

    // Network mode -1 and the default game port; the is-host flag keeps its value.
    virtual void Reset();
    // True while the connection this object stands for is up; false in the base.
    virtual bool IsActive();
    // Polls the connections; nothing in the base.
    virtual void CheckForMessages();
    // Debug dump; nothing in the base.
    virtual void Print();
    virtual bool GetIsHost();
    virtual void SetIsHost(bool isHost);

    // 0 a direct game, 1 a proxy game, -1 none.
    int GetNetworkMode() const { return mNetworkMode; }
    void SetNetworkMode(int mode) { mNetworkMode = mode; }
    unsigned short GetPort() const { return mPort; }
    void SetPort(unsigned short port) { mPort = port; }

private:
    bool mIsHost = false;
    int mNetworkMode = -1;
    unsigned short mPort = kDefaultGamePort;
};
