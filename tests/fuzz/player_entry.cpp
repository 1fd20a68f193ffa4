// Fuzz target: the player entry reader and the player list reader on arbitrary text, and the
// writer's round trip. The first byte chooses the number of statistics.
#include "FuzzCheck.h"
#include "net/PlayerEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

int CountLineEnds(const std::string& text)
{
    int count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int numStats = data[0] % 12 - 1;  // -1 to 10, out of range at both ends
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    // A parsed entry writes out as exactly its lines, and that text reads back unchanged.
    PlayerClass entry;
    if (entry.Parse(text, numStats) == 0) {
        std::string written;
        entry.Serialise(written, numStats);
        Check(CountLineEnds(written) == PlayerClass::NumTextLines());
        PlayerClass back;
        Check(back.Parse(written, numStats) == 0);
        std::string again;
        back.Serialise(again, numStats);
        Check(again == written);
    }

    // The same for every entry a list reads, written back in the list form.
    std::vector<PlayerClass> entries;
    ParsePlayerListText(text, numStats, [&](const PlayerClass& read) { entries.push_back(read); });
    std::string list;
    AppendPlayerListText(list, entries, numStats);
    std::vector<PlayerClass> reread;
    Check(ParsePlayerListText(list, numStats, [&](const PlayerClass& read) { reread.push_back(read); }) == 0);
    Check(reread.size() == entries.size());
    std::string relisted;
    AppendPlayerListText(relisted, reread, numStats);
    Check(relisted == list);
    return 0;
}
