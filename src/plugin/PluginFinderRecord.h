// PluginFinderRecordClass: the plug-in finder list (plug-ins offered for download). So far an
// empty list; the plug-in subsystem fills it in.
#pragma once

#include "core/Record.h"

class PluginFinderRecordClass : public RecordClass
{
public:
    PluginFinderRecordClass() = default;
};
