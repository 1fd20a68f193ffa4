// The plug-in library's hooks and the flags the Plugin page follows.
#include "plugin/PluginHooks.h"

#include "core/State.h"

PluginHooks gPluginHooks;

void SetCanFetchMissingImages(bool can)
{
    gState->GetProgramState().canFetchMissingImages = can;
    gPluginHooks.RefreshPluginPageButtons();
}
