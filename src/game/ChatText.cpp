// Chat texts: finding a sound file named in a chat line.
#include "game/ChatText.h"

#include "core/Files.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "ui/sound/EventSounds.h"

// Cuts a ".wav" name out of a chat line, takes its bracketed part off the line and resolves the
// name to an existing file. The text is changed before the lookup, so it stays shortened even when
// the result is false, while path is written only on success.
bool ExtractSoundFileName(std::string& text, std::string& path)
{
    const int found = FindNoCase(text, ".wav");
    if (found < 0)
        return false;
    const size_t end = static_cast<size_t>(found) + 4;
    // Both searches run backwards from the dot, so blanks and brackets after it play no part: in
    // "hi (a.wav)" found is 5, the blank is at 2 and the bracket at 3, so start becomes 4 and name
    // "a.wav".
    const size_t lastBlank = text.rfind(' ', static_cast<size_t>(found));
    const size_t lastParen = text.rfind('(', static_cast<size_t>(found));
    size_t start = 0;
    if (lastBlank != std::string::npos)
        start = lastBlank + 1;
    if (lastParen != std::string::npos && lastParen + 1 > start)
        start = lastParen + 1;
    const std::string name = text.substr(start, end - start);

    if (lastParen != std::string::npos) {
        const size_t close = text.find(')', lastParen);
        if (close != std::string::npos)
            text.erase(lastParen, close - lastParen + 1);
    }
    TrimLeadingWhitespace(text);
    TrimTrailingWhitespace(text);

    if (name.find('/') != std::string::npos) {
        // Lines come from peers: a path is looked at only inside the sounds folders.
        if (!IsPlayableSoundPath(name.c_str()) || !FileExistsAtPath(name))
            return false;
        path = name;
        return true;
    }
    const char* plugin = gState->GetPlugin()->GetName();
    const std::string candidates[2] = {std::string("plugins/") + plugin + "/sounds/" + name, "sounds/" + name};
    for (const std::string& candidate : candidates) {
        if (FileExistsAtPath(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}
