// ServerListRecordClass: the list of known lobby servers. So far an empty list; the lobby
// subsystem fills it in.
#pragma once

#include "core/Record.h"

class ServerListRecordClass : public RecordClass
{
public:
    ServerListRecordClass() = default;
};
