// The key-binding groups of the preferences (main, general, card, canned) in their tagged text.
#pragma once

#include <string>

// Reads the key-binding groups of a tagged text into the state's key-binding tables. Not read
// yet: the tables are left as they are.
void ParseKeyBindings(const std::string& text);
