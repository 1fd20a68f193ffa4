// The network layer's tests make their state objects with the widget layer's and the plug-in's
// objects.
#include "support/PluginStateObjects.h"

static const testing::Environment* const gStateObjects =
    testing::AddGlobalTestEnvironment(new PluginStateObjectsEnvironment);
