// The debug-file line written for every generic message the lobby sends, while "/netlog" is on.
#include "core/CoreLegacyOverrides.h"
#include "core/Files.h"
#include "core/NameTables.h"
#include "core/Random.h"
#include "core/State.h"

#include <cstdio>

// Formats one line about a message and hands it to DebugLog, provided both the core override and
// the state's print flag are on. The override is tested first, so gState is not read while it is
// off.
void LogNetMessage(const char* origin, int kind, const char* from, const char* to, int number, int length,
                   bool broadcast, int sender, int receiver)
{
    if (!GetCoreLegacyOverrides().printsNetMessages || !gState->GetIsPrintingNetMessages())
        return;
    // snprintf cuts a longer line at 1023 characters.
    char line[1024];
    // Only a broadcast with equal sender and receiver takes the short form; other broadcasts are
    // written in full with b:1.
    if (broadcast && sender == receiver)
        std::snprintf(line, sizeof line, "%s\t\tType= %s, Kind= %s, %s broadcasting, #:%i, Length:%i, %s", "",
                      "ID_GENERIC", GetGenericKindName(kind), from, number, length, origin);
    else
        std::snprintf(line, sizeof line,
                      "%s\t\tType= %s, Kind= %s, From:%s, To:%s, #:%i, Length:%i, b:%i, sender:%i rec:%i, %s", "",
                      "ID_GENERIC", GetGenericKindName(kind), from, to, number, length, broadcast ? 1 : 0, sender,
                      receiver, origin);
    DebugLog(line);
}
