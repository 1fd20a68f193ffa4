// Where the legacy program's lobby server behaves otherwise: switches that default to the program's
// own ways, replaced by the legacy program's parts (legacy/LegacyLobby.cpp).
#pragma once

#include "core/LegacyOverrideSlot.h"

struct ServerLegacyOverrides
{
    // A login with a registered name's password closes the other connection that holds the name.
    bool loginTakesOverName = true;
    // A private lobby chat line is also shown in the game log.
    bool showsPrivateChatInGameLog = true;
    // The lobby listener's traffic report in the server log.
    bool reportsListenerTraffic = true;
    // The lobby server's user log, written at its interval.
    bool writesServerUserLog = true;
    // A login proves its account password sealed to the server's key, answering the server's
    // challenge (LoginSeal.h); otherwise the password follows the login's entry as it was typed.
    bool sealsAccountPassword = true;
};

// The legacy overrides the lobby server follows from now on.
inline void SetServerLegacyOverrides(const ServerLegacyOverrides& overrides)
{
    LegacyOverrideSlot<ServerLegacyOverrides>() = overrides;
}

inline const ServerLegacyOverrides& GetServerLegacyOverrides()
{
    return LegacyOverrideSlot<ServerLegacyOverrides>();
}
