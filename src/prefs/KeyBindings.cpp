// The key-binding groups of the preferences; the reader comes with the preferences subsystem.
#include "prefs/KeyBindings.h"

void ParseKeyBindings(const std::string& text)
{
}
