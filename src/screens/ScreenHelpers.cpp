// Small operations the screens share.
#include "screens/ScreenHelpers.h"

#include "core/Files.h"
#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/SeatMenus.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace {

constexpr int kMaxSetListNameLength = 511;

}  // namespace

int ReadSetList(std::string& list)
{
    list.clear();
    if (gState->GetPlugin() == nullptr)
        return -1;
    std::istringstream file;
    if (!OpenConfinedStream(file, std::string("plugins/") + gState->GetPlugin()->GetName() + "/setlist.txt",
                            kTextFileCap))
        return -1;
    std::string word;
    // For a string the stream width caps the characters taken, here at 513, so an overlong word
    // cannot grow the buffer; a 600 character name arrives as 513 and fails the length test in the
    // loop.
    if (!(file >> std::setw(kMaxSetListNameLength + 2) >> word))
        return -1;
    char* end = nullptr;
    const long count = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str())
        return -1;
    // A count of 250 becomes 100 and a negative one 0, which returns 0 with an empty list rather
    // than -1.
    const long wanted = std::clamp(count, 0L, static_cast<long>(kMaxSetListNames));
    int read = 0;
    while (read < wanted && file >> std::setw(kMaxSetListNameLength + 2) >> word &&
           word.size() <= static_cast<size_t>(kMaxSetListNameLength)) {
        list += word;
        list += '\t';
        ++read;
    }
    return read;
}

void ReadLineUntilBreak(std::istream& stream, std::string& text, char delimiter)
{
    text.clear();
    for (int c = stream.get(); c != EOF; c = stream.get()) {
        if (c == '\r' || c == '\n') {
            // With CR LF line ends the CR finishes one field and the LF stays for the next call,
            // which skips it here, so blank lines yield no field.
            if (text.empty())
                continue;
            break;
        }
        // get() returns bytes as 0 to 255, so a delimiter above 127 would not match where char is
        // signed.
        if (c == static_cast<unsigned char>(delimiter))
            break;
        text += static_cast<char>(c);
    }
}

int FindValueIndex(const int* values, int count, int value)
{
    for (int i = 0; values != nullptr && i < count; ++i)
        if (values[i] == value)
            return i;
    return -1;
}

void LoadMostRecentDeckFunction()
{
    const GameClass& game = gState->GetGame();
    // A spectator has no seat (-1), so nothing is loaded.
    LoadRecentDeckForSeatFunction(game.GetSeatOfPlayer(game.GetYourIdOnNetwork()), 0);
}
