// The plug-in version check.
#include "plugin/PluginVersion.h"

void CheckPluginVersion()
{
}
