// The legacy program's settings: a plug-in's settings saved with the preferences, its canned
// messages taken on a switch of plug-ins, and no recent card pools.
#pragma once

void InstallLegacyPreferences();
