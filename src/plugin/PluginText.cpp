// Text helpers the plug-in's file readers share.
#include "plugin/PluginText.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/TagText.h"

#include <cstdlib>
#include <sstream>

// Cuts tagged text out of plug-in files and splits it into elements and single words. A file
// reader gets the body from here, then takes elements off it one by one or looks up a field
// without removing it. The helpers keep no state between calls, and failures come back as a result
// code, false or an empty text.
int ReadPluginTaggedFile(const std::string& path, const char* open, const char* close, std::string& body,
                         const char* unknownFormat)
{
    std::istringstream file;
    if (!OpenConfinedStream(file, path, kTextFileCap) || SkipStreamToTag(file, open) < 0)
        return 1;
    if (ReadStreamUntilTag(file, body, close) >= 0)
        return 0;
    if (unknownFormat != nullptr)
        WriteGameLog(unknownFormat);
    return 2;
}

bool TakePluginElement(std::string& text, const std::string& name, std::string& inner)
{
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const size_t start = text.find(open);
    if (start == std::string::npos)
        return false;
    // Searching behind the opening tag keeps a stray closing tag in front of it from ending the
    // element.
    const size_t end = text.find(close, start + open.size());
    if (end == std::string::npos)
        return false;
    GetTagText(text, name, inner);
    text.erase(0, end + close.size());
    return true;
}

std::string GetPluginField(const std::string& element, const char* name)
{
    std::string text;
    GetTagText(element, name, text);
    return text;
}

bool ParsePluginFloatWord(const std::string& word, float& value)
{
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    // The first test catches a word without a number, such as "", the second a number with a rest,
    // such as "1.5x".
    if (end == word.c_str() || *end != '\0')
        return false;
    value = static_cast<float>(number);
    return true;
}

bool FindPluginLetter(char c, const char* letters, char& out)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 32);
    for (const char* l = letters; *l != '\0'; ++l) {
        if (*l == c) {
            out = c;
            return true;
        }
    }
    return false;
}
