// Fuzz target: the lobby's client list reader on arbitrary text, and the writer's round trip.
#include "FuzzCheck.h"
#include "server/Client.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // One entry: a parsed entry writes out as exactly its lines, and reads back unchanged.
    ClientClass entry;
    if (!entry.Parse(text)) {
        std::string written;
        entry.Serialise(written);
        int lines = 0;
        for (char c : written)
            lines += c == '\n';
        Check(lines == ClientClass::kNumTextLines);
        ClientClass back;
        Check(!back.Parse(written));
        std::string again;
        back.Serialise(again);
        Check(again == written);
    }

    // A list: whatever was read writes out in the list form, which reads back to the same list.
    ClientRecordClass list;
    list.Parse(text);
    std::string written;
    list.Serialise(written);
    ClientRecordClass back;
    Check(!back.Parse(written));
    Check(back.GetNumEntries() == list.GetNumEntries());
    std::string again;
    back.Serialise(again);
    Check(again == written);
    return 0;
}
