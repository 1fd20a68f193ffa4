// What the plug-in's update and missing-image pass tell the screens. The program's wiring installs
// it (app/); tests install fakes.
#pragma once

#include "core/Hooks.h"

struct PluginHooks
{
    // The Plugin page's buttons follow the program state's update and image-pass flags.
    void (*RefreshPluginPageButtons)() = MissingHook<"RefreshPluginPageButtons">;
};
extern PluginHooks gPluginHooks;

// Whether the loaded plug-in's missing images may be fetched now; the Plugin page follows.
void SetCanFetchMissingImages(bool can);
