// The widgets' tests make their state objects with the widget layer's and the plug-in's objects:
// the widgets still read their cards from a plug-in.
#include "support/PluginStateObjects.h"

static const testing::Environment* const gStateObjects =
    testing::AddGlobalTestEnvironment(new PluginStateObjectsEnvironment);
