// The plug-in version check against the version address of the plug-in's version file.
#pragma once

#include "core/Hooks.h"

// Where the downloaded version file is kept.
inline constexpr const char* kDownloadedVersionPath = "secure/version.txt";

// What the version check asks of the screens; the program's wiring installs it (app/), tests
// install fakes.
struct PluginVersionHooks
{
    // "Update your plugin now!": the Plugin page with the plug-in's update address, and the update.
    void (*UpdatePluginNow)() = MissingHook<"UpdatePluginNow">;
};
extern PluginVersionHooks gPluginVersionHooks;

// At most once a calendar day and only when the plug-in names a web address for its version:
// stores today as the plug-in's last version check and, with UPDATEPLUGINVERSION on, fetches the
// version file to secure/version.txt.
void CheckPluginVersion();

// The version file arrived: when it announces a newer plug-in, says so in the game log, adds its
// update address to the recent ones and offers "Update your plugin now!"; else "Your plugin version
// is up to date.".
void ShowPluginVersionResult(int id);
// The version file could not be fetched: one game-log line.
void PluginVersionCheckFailedFunction(int id);
