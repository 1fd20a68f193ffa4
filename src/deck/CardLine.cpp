// Reading a count and a card name from one line.
#include "deck/CardLine.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"

#include <cstdlib>

namespace {

bool IsHighByte(char c)
{
    // The cast is needed because char may be signed, where bytes from 0x80 up would compare as
    // negative.
    return static_cast<unsigned char>(c) >= 0x80;
}

// Trailing blanks and high bytes off the back of word.
void TrimCountBack(std::string& word)
{
    while (!word.empty() && (word.back() == ' ' || IsHighByte(word.back())))
        word.pop_back();
}

}  // namespace

int ParseLeadingNumber(int& cardIndex, std::string& line)
{
    const size_t end = line.find_first_of(std::string("\t \xCA", 3));
    if (end == std::string::npos || end == 0)
        return 0;
    std::string word = line.substr(0, end);
    TrimCountBack(word);
    // "4x" becomes "4"; a lone "x" is kept by the size test and refused below as no number.
    while (word.size() > 1 && (word.back() == 'x' || word.back() == 'X')) {
        word.pop_back();
        TrimCountBack(word);
    }
    // Refuses a word of signs only, and one trimmed to nothing, before strtol could read it as 0.
    const bool hasDigits = word.find_first_not_of("+-") != std::string::npos;
    if (!hasDigits || !IsIntegerString(word))
        return 0;
    // strtol stops at the largest long on overflow, so an overlong count fails the range test
    // below.
    const long count = strtol(word.c_str(), nullptr, 10);
    const PluginClass& plugin = *gState->GetPlugin();
    if (count <= 0 || count >= plugin.GetNumEntries())
        return 0;
    std::string name = line.substr(end + 1);
    TrimBlanksAndHighBytes(name);
    const int card = plugin.FindCardByName(name.c_str());
    if (card < 0)
        return 0;
    // Both arguments are written only after the last check, so a refused line stays whole for the
    // caller.
    line = name;
    cardIndex = card;
    return static_cast<int>(count);
}
