// The plug-in preferences plugins/<plugin>/pluginpreferences.txt: the counter style, the recent
// skins, backgrounds, sounds and tokens, the canned messages and the key bindings of one plug-in.
#pragma once

#include <string>

// The file's name in the plug-in's folder.
inline constexpr const char* kPluginPreferencesName = "pluginpreferences.txt";

// Reads the loaded plug-in's preferences. Without the file the default key bindings and the
// plug-in's default canned messages are set. Recent skins, backgrounds and sounds whose file is
// gone end their list; one whose name leads out of its folder (skins/, images/backgrounds/,
// images/zonebackgrounds/, the sounds folders) is left out with a line (core/SettingsFile.h). An
// empty list gets the plug-in's custom skin or background, else "default".
// The legacy program has no such file: when the player switches plug-ins with its switch on, the
// canned messages become the new plug-in's defaults.
void LoadPluginPreferences();

// Rewrites the loaded plug-in's preferences whole. Texts a user typed are escaped, so a canned
// message holding a closing tag cannot cut the file short. A file that cannot be written is
// skipped without a message. The legacy program keeps these settings in its preferences file and
// saves that.
void SavePluginPreferences();
