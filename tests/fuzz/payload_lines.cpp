// Fuzz target: the payload-line readers on arbitrary message text, and the writers' round trip.
#include "FuzzCheck.h"
#include "core/PayloadLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Take values off the front with the readers in turn until no line is left.
    std::string payload = input;
    int value = 0;
    float x = 0;
    char c = 0;
    std::string text;
    for (size_t turn = 0;; ++turn) {
        const size_t before = payload.size();
        bool ended = false;
        switch (turn % 5) {
        case 0:
            ended = ReadIntLine(value, payload);
            break;
        case 1:
            ended = ReadFloatLine(x, payload);
            break;
        case 2:
            ended = ReadTextLine(text, payload);
            break;
        case 3:
            ReadCharacterLine(c, payload);
            ended = payload.size() == before;
            break;
        default:
            ended = ReadIntUntilCharacter(value, payload, size > 0 ? input[0] : ',');
            break;
        }
        if (ended) {
            Check(payload.size() == before);
            if (turn % 5 != 4 && payload.find('\n') == std::string::npos) {
                break;
            }
        } else {
            Check(payload.size() < before);
        }
    }

    // Any text written as a line reads back as one line, its line ends turned into blanks.
    std::string written;
    AppendStringLine(written, input);
    AppendIntLine(written, 42);
    std::string back;
    Check(!ReadTextLine(back, written));
    Check(back.size() == input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        const bool lineEnd = input[i] == '\n' || input[i] == '\r';
        Check(back[i] == (lineEnd ? ' ' : input[i]));
    }
    Check(!ReadIntLine(value, written) && value == 42 && written.empty());

    if (size >= 4) {
        float raw;
        __builtin_memcpy(&raw, data, sizeof raw);
        AppendFloatLine(written, raw);
        Check(!ReadFloatLine(x, written) && written.empty());
    }
    return 0;
}
