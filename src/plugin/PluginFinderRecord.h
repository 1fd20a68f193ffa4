// PluginFinderRecordClass: the plug-in finder list (plug-ins offered for download). So far an
// empty list; the plug-in subsystem fills it in.
#pragma once

#include "core/Record.h"

class PluginFinderRecordClass : public RecordClass
{
public:
    PluginFinderRecordClass() = default;

    // Index of the listed plug-in named name, ignoring case; -1 when it is not listed (always,
    // while the list is empty).
    int FindEntryByName(const char*) const { return -1; }
};
