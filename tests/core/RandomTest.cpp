/*
 * Exercises the random number helpers, the int array helpers, the SDL key event helpers and the
 * functions that print to standard output. The generator is state shared by the whole program, so
 * the random tests seed it, draw, seed it again with the same number and compare the two runs.
 * That works only while nothing else draws in between. The key tests build SDL events by hand or
 * write into SDL's key state array instead of waiting for real input.
 */
#include "core/Random.h"
#include "platform/Clock.h"

#include "support/Process.h"

#include <SDL/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <set>
#include <vector>

namespace {

// Collects the values in the order drawn. It leaves the shared generator further along, so two
// calls give equal results only when the same seed is set before each.
std::vector<int> Draw(int count, int low, int high)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(RandomInRange(low, high));
    }
    return values;
}

}  // namespace

TEST(RandomInRange, SameSeedGivesSameSequenceWhateverTheClock)
{
    // The seed is set straight before the draw, because an earlier test may have left the
    // generator anywhere in its sequence.
    SeedRandomGenerator(42);
    const std::vector<int> first = Draw(50, 1, 1000000);
    // The program's clock moves on before the second seeding.
    const uint64_t before = PlatformGetMilliseconds();
    // Without a changed clock reading the comparison below would prove nothing: a seeding that
    // mixed in the time could still repeat within the same millisecond. Hence the assertion, which
    // ends the test here.
    ASSERT_TRUE(WaitUntil([&] { return PlatformGetMilliseconds() != before; }, std::chrono::seconds(1)));
    SeedRandomGenerator(42);
    EXPECT_EQ(Draw(50, 1, 1000000), first);
    // A neighbouring seed must give another sequence; otherwise a generator that ignored its seed
    // would pass the check above.
    SeedRandomGenerator(43);
    EXPECT_NE(Draw(50, 1, 1000000), first);
}

TEST(RandomInRange, BoundsInEitherOrderCoverEveryValueEvenly)
{
    SeedRandomGenerator(1);
    // Seven slots let a value from 1 to 6 serve as its own index; slot 0 stays unused.
    std::vector<int> counts(7, 0);
    // The higher bound comes first on purpose. 60000 draws over six values give about 10000 each,
    // with a standard deviation near 91, so the limits of 9000 and 11000 below leave ample room
    // for chance.
    for (int value : Draw(60000, 6, 1)) {
        // These two must be assertions that stop the test, since a value outside 1 to 6 could
        // index past the end of counts.
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        ++counts[value];
    }
    for (int face = 1; face <= 6; ++face) {
        EXPECT_GT(counts[face], 9000) << face;
        EXPECT_LT(counts[face], 11000) << face;
    }
}

TEST(RandomInRange, EqualBoundsGiveTheBoundWithoutDrawing)
{
    SeedRandomGenerator(7);
    const std::vector<int> expected = Draw(10, 0, 100);
    SeedRandomGenerator(7);
    // Both calls have a single possible answer and must not use up a draw. If either did, the ten
    // values below would start further along the sequence and differ from the expected ones.
    EXPECT_EQ(RandomInRange(5, 5), 5);
    EXPECT_EQ(RandomInRange(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(Draw(10, 0, 100), expected);
}

TEST(RandomInRange, WideRangesAreCovered)
{
    SeedRandomGenerator(3);
    // The whole int range: both signs appear and nothing overflows.
    bool negative = false;
    bool positive = false;
    // The range holds 2^32 values, a count that no 32-bit int can hold, so the width has to be
    // computed in a wider or unsigned type.
    for (int value : Draw(200, INT_MIN, INT_MAX)) {
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
    // Well past the 32768 values a 15-bit generator could reach.
    const std::vector<int> large = Draw(200, 0, 10000000);
    // About nine draws in ten exceed 1000000 when the range is sound, while a 15-bit generator
    // used directly would stop at 32767.
    EXPECT_GT(*std::max_element(large.begin(), large.end()), 1000000);
    // Two neighbouring values at the very top of int, given in reverse order: stepping past the
    // upper bound would overflow.
    for (int value : Draw(200, INT_MAX, INT_MAX - 1)) {
        EXPECT_TRUE(value == INT_MAX || value == INT_MAX - 1);
    }
}

TEST(ShuffleIntArray, GivesEveryPermutationOfTheValues)
{
    SeedRandomGenerator(11);
    // Keeps one copy of each order seen. Three different values have 3 * 2 * 1 = 6 orders, and 300
    // rounds give each about 50 chances to turn up.
    std::set<std::vector<int>> seen;
    for (int round = 0; round < 300; ++round) {
        std::vector<int> values = {10, 20, 30};
        ShuffleIntArray(3, values.data());
        std::vector<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy shows that the shuffle only moved values and neither lost nor doubled
        // one.
        ASSERT_EQ(sorted, (std::vector<int>{10, 20, 30}));
        seen.insert(values);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(ShuffleIntArray, SmallArraysAndRepeatability)
{
    int single = 9;
    ShuffleIntArray(1, &single);
    EXPECT_EQ(single, 9);
    // With a count of zero the null pointer must not be read.
    ShuffleIntArray(0, nullptr);

    std::vector<int> a(52), b(52);
    for (int i = 0; i < 52; ++i) {
        a[i] = b[i] = i;
    }
    // Both arrays hold 0 to 51 in order, so equal seeds must lead to equal results.
    SeedRandomGenerator(99);
    ShuffleIntArray(52, a.data());
    SeedRandomGenerator(99);
    ShuffleIntArray(52, b.data());
    EXPECT_EQ(a, b);
}

// Each place takes the pick-th value not yet taken, the picks drawn in turn from the shrinking
// count: the same seed gives the same order as taking them from a list, whatever the size.
TEST(ShuffleIntArray, TakesTheDrawnPickOfTheValuesLeftAtEachPlace)
{
    for (int n : {2, 3, 17, 100, 1000, 2048, 2049, 5000}) {
        SCOPED_TRACE(n);
        std::vector<int> values(static_cast<size_t>(n));
        // The values all differ, so a single misplaced one shows up; for n = 3 they are 1, 6 and
        // 11.
        for (int i = 0; i < n; ++i)
            values[static_cast<size_t>(i)] = 5 * i + 1;
        SeedRandomGenerator(static_cast<unsigned>(n) * 7);
        std::vector<int> pool = values, expected;
        // A slow but plain model of the shuffle. With 1, 6, 11 and picks 1, 1, 0 it takes 6, then
        // 11, then 1. The last pick has equal bounds and so uses no draw.
        while (!pool.empty()) {
            const int pick = RandomInRange(0, static_cast<int>(pool.size()) - 1);
            expected.push_back(pool[static_cast<size_t>(pick)]);
            // Erasing keeps the remaining values in order. Filling the gap with the last value
            // would make later picks mean other values.
            pool.erase(pool.begin() + pick);
        }
        // Must be the same seed as before the model ran, or the shuffle would receive different
        // picks.
        SeedRandomGenerator(static_cast<unsigned>(n) * 7);
        ShuffleIntArray(n, values.data());
        EXPECT_EQ(values, expected);
    }
}

TEST(IntArrays, FindAndRemove)
{
    int values[] = {3, 1, 3};
    // The value comes first, then the count, then the array. The first match wins, so 3 is found
    // at 0 and not at 2.
    EXPECT_EQ(FindIntInArray(3, 3, values), 0);
    EXPECT_EQ(FindIntInArray(1, 3, values), 1);
    EXPECT_EQ(FindIntInArray(7, 3, values), -1);
    // A count of zero finds nothing, although the array itself starts with a 3.
    EXPECT_EQ(FindIntInArray(3, 0, values), -1);

    // Removing writes -1 over each match and returns how many there were; the other values keep
    // their places.
    EXPECT_EQ(RemoveIntFromArray(3, 3, values), 2);
    EXPECT_EQ(values[0], -1);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[2], -1);
    EXPECT_EQ(RemoveIntFromArray(5, 3, values), 0);

    bool flag = false;
    ToggleFlag(flag);
    EXPECT_TRUE(flag);
    ToggleFlag(flag);
    EXPECT_FALSE(flag);
}

TEST(KeyEvents, ModifierFlagsTreatLeftAndRightAlike)
{
    struct Case
    {
        int mask;
        bool shift, control, alt, meta;
        int count;
    };
    // The count is of kinds of modifier, not of keys: both Alt keys together give 1. The lock keys
    // and Mode give 0. 0x0FC3 is the left and right bits of all four kinds together.
    const Case cases[] = {
        {0, false, false, false, false, 0},
        {KMOD_LSHIFT, true, false, false, false, 1},
        {KMOD_RSHIFT, true, false, false, false, 1},
        {KMOD_RCTRL, false, true, false, false, 1},
        {KMOD_LALT | KMOD_RALT, false, false, true, false, 1},
        {KMOD_RMETA | KMOD_LCTRL, false, true, false, true, 2},
        {KMOD_NUM | KMOD_CAPS | KMOD_MODE, false, false, false, false, 0},
        {0x0FC3, true, true, true, true, 4},
    };
    for (const Case& c : cases) {
        bool shift = false, control = false, alt = false, meta = false;
        EXPECT_EQ(GetKeyModifierFlags(c.mask, shift, control, alt, meta), c.count) << c.mask;
        EXPECT_EQ(shift, c.shift) << c.mask;
        EXPECT_EQ(control, c.control) << c.mask;
        EXPECT_EQ(alt, c.alt) << c.mask;
        EXPECT_EQ(meta, c.meta) << c.mask;
    }

    // Starting with every bit set shows that the mask is overwritten and not merely added to. The
    // result uses the left-hand bits alone.
    int mask = -1;
    MakeKeyModifiers(mask, true, true, true, true);
    EXPECT_EQ(mask, 0x0001 | 0x0040 | 0x0100 | 0x0400);
    MakeKeyModifiers(mask, false, false, false, false);
    EXPECT_EQ(mask, 0);
}

TEST(KeyEvents, SetClearAndCompareKeyStrokes)
{
    SDL_KeyboardEvent event;
    // Type, unicode and scancode are filled in by hand to show below that SetKeyEvent changes the
    // key and its modifiers and leaves these three alone.
    event.type = SDL_KEYDOWN;
    event.keysym.unicode = 'A';
    event.keysym.scancode = 38;
    SetKeyEvent(event, false, true, false, false, SDLK_a);
    EXPECT_EQ(event.keysym.sym, SDLK_a);
    EXPECT_EQ(event.keysym.mod, KMOD_LCTRL);
    EXPECT_EQ(event.type, SDL_KEYDOWN);
    EXPECT_EQ(event.keysym.unicode, 'A');

    SDL_KeyboardEvent rightControl = event;
    // The other Ctrl key with Num Lock on still counts as the same stroke, because neither the
    // side nor the locks matter.
    rightControl.keysym.mod = static_cast<SDLMod>(KMOD_RCTRL | KMOD_NUM);
    EXPECT_TRUE(IsSameKeyStroke(event, rightControl));

    SDL_KeyboardEvent withShift;
    ClearKeyEvent(withShift);
    SetKeyEvent(withShift, true, true, false, false, SDLK_a);
    EXPECT_FALSE(IsSameKeyStroke(event, withShift));

    SDL_KeyboardEvent otherKey = event;
    otherKey.keysym.sym = SDLK_b;
    EXPECT_FALSE(IsSameKeyStroke(event, otherKey));

    ClearKeyEvent(event);
    EXPECT_EQ(event.type, 0);
    EXPECT_EQ(event.which, 0);
    EXPECT_EQ(event.state, 0);
    EXPECT_EQ(event.keysym.scancode, 0);
    EXPECT_EQ(event.keysym.sym, 0);
    EXPECT_EQ(event.keysym.mod, 0);
    EXPECT_EQ(event.keysym.unicode, 0);
}

TEST(KeyEvents, ShiftAndCapsLockFollowTheKeyStateArray)
{
    // SDL hands out a pointer to its own key array, so writing to it stands in for pressing keys.
    Uint8* keys = SDL_GetKeyState(nullptr);
    EXPECT_FALSE(IsShiftKeyDown());
    EXPECT_FALSE(IsCapsLockKeyDown());
    keys[SDLK_RSHIFT] = 1;
    EXPECT_TRUE(IsShiftKeyDown());
    keys[SDLK_RSHIFT] = 0;
    keys[SDLK_LSHIFT] = 1;
    EXPECT_TRUE(IsShiftKeyDown());
    keys[SDLK_LSHIFT] = 0;
    keys[SDLK_CAPSLOCK] = 1;
    EXPECT_TRUE(IsCapsLockKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
    // Each key is released again, since the array outlives this test.
    keys[SDLK_CAPSLOCK] = 0;
}

TEST(DeveloperOutput, LinesGoToStandardOutput)
{
    testing::internal::CaptureStdout();
    PrintLine("one");
    PrintLog("two");
    // The explicit length keeps the NUL byte and what follows it; output that treated the text as
    // a C string would stop after "th".
    PrintString(std::string("th\0ree", 6));
    PrintLabelAndInt("count", -3);
    PrintLabelAndFloat("scale", 0.5);
    PrintLabelAndText("name", "Ann");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("one\ntwo\nth") + '\0' + "ree\ncount: -3\nscale: 0.500000\nname: Ann\n");
}
