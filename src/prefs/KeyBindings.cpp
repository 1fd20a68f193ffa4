// The key-binding groups of the preferences; the reader comes with the preferences subsystem.
#include "prefs/KeyBindings.h"

// Least form: arrives with the plug-in preferences.
void ParseKeyBindings(const std::string& text) {}
