// IPBanRecordClass: the lobby server's banned addresses. So far an empty list that the daily ban
// expiry can walk; bans, their file and their expiry arrive with the lobby server.
#pragma once

#include "core/Record.h"

class IPBanRecordClass : public RecordClass
{
public:
    // Removes the bans whose days have run out; returns the number of changes. No bans are kept
    // yet, so nothing changes.
    int UpdateExpiredBans();
    // Writes the list to standard output.
    void Print() override;
};
