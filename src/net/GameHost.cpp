// NetHostGameClass: the host of a direct game.
#include "net/GameHost.h"

void NetHostGameClass::Disconnect()
{
    DestroyPeer(500);
}
