// IPBanRecordClass: the lobby server's banned addresses.
#include "server/IPBans.h"

#include <cstdio>

// Least form: no bans are kept yet.
int IPBanRecordClass::UpdateExpiredBans()
{
    return 0;
}

void IPBanRecordClass::Print()
{
    printf("IPBanRecordClass::Print #%d\n", GetNumEntries());
}
