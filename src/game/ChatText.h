// Chat texts: finding a sound file named in a chat line, for the chat command and the game's
// receiver of chat lines alike.
#pragma once

#include <string>

// Looks for a ".wav" name in text (case ignored): the word ending in ".wav", after the last blank
// or "(" before it. A "( ... )" around it is taken out of text and text is trimmed. The name is
// looked up as plugins/<plugin>/sounds/<name>, then sounds/<name>; a name with "/" is taken as a
// path. True, with the existing file's path in path, when one exists.
bool ExtractSoundFileName(std::string& text, std::string& path);
