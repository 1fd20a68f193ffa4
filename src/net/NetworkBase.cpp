// The two small network bases: lists that know the local user's own id, and the network settings
// that the game and the lobby share.
#include "net/NetworkBase.h"

NetworkClass::NetworkClass()
{
    NetworkClass::Reset();
}

NetworkClass::~NetworkClass() = default;

void NetworkClass::Reset()
{
    mNetworkMode = -1;
    mPort = kDefaultGamePort;
}

bool NetworkClass::IsActive()
{
    return false;
}

void NetworkClass::CheckForMessages() {}

void NetworkClass::Print() {}

bool NetworkClass::GetIsHost()
{
    return mIsHost;
}

void NetworkClass::SetIsHost(bool isHost)
{
    mIsHost = isHost;
}
