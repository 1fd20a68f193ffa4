// The game plug-in: its zones, phases, statistics and card data. So far only what the network
// layer asks of it; a plug-in with no definitions read has no zones and no statistics.
#pragma once

#include "core/Record.h"

class PluginClass : public RecordClass
{
public:
    PluginClass() = default;

    // Number of per-player game zones (0 to 30).
    int GetNumGameZones() const { return mNumGameZones; }
    // True when 0 <= zone < GetNumGameZones().
    bool IsValidGameZoneIndex(int zone) const;
    // Number of player statistics (0 to 10).
    int GetNumPlayerStats() const { return mNumPlayerStats; }

private:
    int mNumGameZones = 0;
    int mNumPlayerStats = 0;
};
