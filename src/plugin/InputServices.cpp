// What the key dispatch asks of the loaded plug-in: its functions and their settings.
#include "ui/InputServices.h"

#include "core/State.h"
#include "plugin/Plugin.h"

namespace {

// Passes questions and commands on to the loaded plug-in, looked up afresh through the global
// state on every call, so no pointer is kept here. A missing state or plug-in is tolerated: the
// getters then answer 0 and the run functions do nothing.
PluginClass* Plugin()
{
    return gState != nullptr ? gState->GetPlugin() : nullptr;
}

}  // namespace

int GetPluginBackVisibility()
{
    const PluginClass* plugin = Plugin();
    return plugin != nullptr ? plugin->GetBackVisibility() : 0;
}

int GetPluginNumGeneralFunctions()
{
    const PluginClass* plugin = Plugin();
    return plugin != nullptr ? plugin->GetNumGeneralFunctions() : 0;
}

int GetPluginNumCardFunctions()
{
    const PluginClass* plugin = Plugin();
    return plugin != nullptr ? plugin->GetNumCardFunctions() : 0;
}

void RunBoundGeneralFunction(int i)
{
    if (PluginClass* plugin = Plugin())
        plugin->RunGeneralFunction(i);
}

void RunBoundCardFunction(int i)
{
    if (PluginClass* plugin = Plugin())
        plugin->RunCardFunction(i);
}
