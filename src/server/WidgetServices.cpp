// What the widget layer asks of the lobby: whether this program hosts the lobby server.
#include "ui/WidgetServices.h"

#include "core/State.h"
#include "server/Server.h"

bool IsHostingLobbyServer()
{
    return gState != nullptr && gState->GetServer().GetIsHost();
}
