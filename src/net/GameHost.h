// NetHostGameClass: the host of a direct game. So far it listens and shuts down; the game's
// admission and relaying arrive with the network layer's game host.
#pragma once

#include "net/HostConnection.h"

class NetHostGameClass : public NetHostClass
{
public:
    // Shuts the peer down with 500 ms for the notices and destroys it.
    void Disconnect() override;
};
