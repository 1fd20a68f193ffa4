// The program's one random generator, array and flag helpers, key-event helpers and developer
// print helpers.
#include "core/Random.h"

#include <SDL/SDL_keyboard.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The one generator, seeded once at start-up; dice and shuffles never reseed it.
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator;
    return generator;
}

constexpr int kShiftBits = 0x0003;
constexpr int kControlBits = 0x00C0;
constexpr int kAltBits = 0x0300;
constexpr int kMetaBits = 0x0C00;

}  // namespace

void SeedRandomGenerator(uint64_t seed)
{
    Generator().seed(seed);
}

int RandomInRange(int a, int b)
{
    const int low = a < b ? a : b;
    const int high = a < b ? b : a;
    // In 64 bits so that the full int range has a span.
    const int64_t span = static_cast<int64_t>(high) - low;
    if (span <= 0) {
        return low;
    }
    std::uniform_int_distribution<int64_t> distribution(low, high);
    return static_cast<int>(distribution(Generator()));
}

void ShuffleIntArray(int n, int* values)
{
    if (n <= 0 || values == nullptr) {
        return;
    }
    // Each place takes the pick-th of the values not taken yet, in their order. Up to a few
    // thousand values, closing the gap in a list of them is the fastest way: one short move.
    constexpr int kMostClosingGaps = 2048;
    std::vector<int> pool(values, values + n);
    if (n <= kMostClosingGaps) {
        for (int j = 0; j < n; ++j) {
            const int pick = RandomInRange(0, n - j - 1);
            values[j] = pool[static_cast<size_t>(pick)];
            std::memmove(pool.data() + pick, pool.data() + pick + 1,
                         static_cast<size_t>(n - j - 1 - pick) * sizeof(int));
        }
        return;
    }
    // Past that, a tree of counts (each node the number left in its stretch) finds it in log n
    // steps, where closing the gap moves half the list for every place.
    std::vector<int> left(static_cast<size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        ++left[static_cast<size_t>(i)];
        const int parent = i + (i & -i);
        if (parent <= n)
            left[static_cast<size_t>(parent)] += left[static_cast<size_t>(i)];
    }
    int highest = 1;
    while (highest <= n / 2)
        highest *= 2;
    for (int j = 0; j < n; ++j) {
        int wanted = RandomInRange(0, n - j - 1) + 1;
        int place = 0;
        for (int step = highest; step > 0; step /= 2) {
            if (place + step <= n && left[static_cast<size_t>(place + step)] < wanted) {
                place += step;
                wanted -= left[static_cast<size_t>(place)];
            }
        }
        values[j] = pool[static_cast<size_t>(place)];
        for (int i = place + 1; i <= n; i += i & -i)
            --left[static_cast<size_t>(i)];
    }
}

int FindIntInArray(int value, int n, const int* values)
{
    for (int i = 0; i < n; ++i) {
        if (values[i] == value) {
            return i;
        }
    }
    return -1;
}

int RemoveIntFromArray(int value, int n, int* values)
{
    int removed = 0;
    for (int i = 0; i < n; ++i) {
        if (values[i] == value) {
            values[i] = -1;
            ++removed;
        }
    }
    return removed;
}

void ToggleFlag(bool& flag)
{
    flag = !flag;
}

bool IsShiftKeyDown()
{
    const Uint8* keys = SDL_GetKeyState(nullptr);
    return keys[SDLK_RSHIFT] != 0 || keys[SDLK_LSHIFT] != 0;
}

bool IsCapsLockKeyDown()
{
    return SDL_GetKeyState(nullptr)[SDLK_CAPSLOCK] != 0;
}

void ClearKeyEvent(SDL_KeyboardEvent& event)
{
    std::memset(&event, 0, sizeof event);
}

void MakeKeyModifiers(int& mask, bool shift, bool control, bool alt, bool meta)
{
    mask = (shift ? KMOD_LSHIFT : 0) | (control ? KMOD_LCTRL : 0) | (alt ? KMOD_LALT : 0) | (meta ? KMOD_LMETA : 0);
}

int GetKeyModifierFlags(int mask, bool& shift, bool& control, bool& alt, bool& meta)
{
    shift = (mask & kShiftBits) != 0;
    control = (mask & kControlBits) != 0;
    alt = (mask & kAltBits) != 0;
    meta = (mask & kMetaBits) != 0;
    return int(shift) + int(control) + int(alt) + int(meta);
}

void SetKeyEvent(SDL_KeyboardEvent& event, bool shift, bool control, bool alt, bool meta, int key)
{
    int mask = 0;
    MakeKeyModifiers(mask, shift, control, alt, meta);
    event.keysym.mod = static_cast<SDLMod>(mask);
    event.keysym.sym = static_cast<SDLKey>(key);
}

bool IsSameKeyStroke(const SDL_KeyboardEvent& a, const SDL_KeyboardEvent& b)
{
    if (a.keysym.sym != b.keysym.sym) {
        return false;
    }
    bool shiftA, controlA, altA, metaA;
    bool shiftB, controlB, altB, metaB;
    GetKeyModifierFlags(a.keysym.mod, shiftA, controlA, altA, metaA);
    GetKeyModifierFlags(b.keysym.mod, shiftB, controlB, altB, metaB);
    return shiftA == shiftB && controlA == controlB && altA == altB && metaA == metaB;
}

void PrintLine(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void PrintLog(const char* text)
{
    PrintLine(text);
}

void PrintString(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintLabelAndInt(const char* label, int value)
{
    std::printf("%s: %d\n", label, value);
    std::fflush(stdout);
}

void PrintLabelAndFloat(const char* label, double x)
{
    std::printf("%s: %f\n", label, x);
    std::fflush(stdout);
}

void PrintLabelAndText(const char* label, const std::string& text)
{
    std::printf("%s: ", label);
    PrintString(text);
}
