// Key-binding texts from settings files and plug-ins: parsing must never fail unsafely, and a
// parsed binding must survive being written out and read back.
#include "core/KeyNames.h"
#include "core/Random.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool SameBinding(const SDL_KeyboardEvent& a, const SDL_KeyboardEvent& b)
{
    return a.keysym.sym == b.keysym.sym && a.keysym.mod == b.keysym.mod;
}

// Text -> record -> text -> record gives the same record.
void CheckParsedText(const std::string& text)
{
    SDL_KeyboardEvent record;
    if (ParseKeyBindingText(record, text)) {
        if (record.keysym.sym != 0 || record.keysym.mod != 0) {
            std::abort();
        }
        return;
    }
    std::string written;
    KeyEventToBindingText(written, record);
    SDL_KeyboardEvent again;
    if (written.empty() || ParseKeyBindingText(again, written) || !SameBinding(record, again)) {
        std::abort();
    }
}

// Event -> text -> record keeps the key and the four modifier flags.
void CheckWrittenEvent(int key, int mask)
{
    SDL_KeyboardEvent event;
    ClearKeyEvent(event);
    event.keysym.sym = static_cast<SDLKey>(key);
    event.keysym.mod = static_cast<SDLMod>(mask);
    std::string text;
    KeyEventToBindingText(text, event);
    if (text.empty()) {
        if (*KeyName(key) != '\0') {
            std::abort();
        }
        return;
    }
    SDL_KeyboardEvent parsed;
    if (ParseKeyBindingText(parsed, text) || !IsSameKeyStroke(parsed, event)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckParsedText(text);
    KeyCodeOfName(text);
    if (size >= 4) {
        CheckWrittenEvent(data[0] | ((data[1] & 0x01) << 8), data[2] | (data[3] << 8));
    }
    return 0;
}
