// The plug-in version check.
#include "plugin/PluginVersion.h"

// Least form: no version file is read yet.
void CheckPluginVersion() {}
