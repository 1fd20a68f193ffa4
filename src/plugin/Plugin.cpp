// The game plug-in: its zones, phases, statistics and card data.
#include "plugin/Plugin.h"

bool PluginClass::IsValidGameZoneIndex(int zone) const
{
    return zone >= 0 && zone < mNumGameZones;
}
