/*
 * Checks the conversions between SDL key codes, key names and binding texts such as
 * "CTRL+SHIFT+d", and the lookup of function keywords as kind numbers. Codes go to names and back,
 * and events go to text and back, so each direction is tested against the other as well as against
 * fixed tables. Key lookups answer an empty name or code 0 when there is no match, while
 * ParseKeyBindingText returns true on failure. MakeEvent builds the events the binding tests start
 * from, and ExpectFlags reads a parsed modifier mask back as four flags.
 */
#include "core/KeyNames.h"

#include "core/Random.h"

#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

SDL_KeyboardEvent MakeEvent(int key, int mask)
{
    SDL_KeyboardEvent event;
    // Zeroing first gives the fields not set below, among them the event type, a known value.
    std::memset(&event, 0, sizeof event);
    event.keysym.sym = static_cast<SDLKey>(key);
    event.keysym.mod = static_cast<SDLMod>(mask);
    return event;
}

// The flags come in the order shift, control, alt, meta, the same order as the bits of the
// modifier sets in the round-trip test.
void ExpectFlags(const SDL_KeyboardEvent& event, bool shift, bool control, bool alt, bool meta)
{
    bool s, c, a, m;
    GetKeyModifierFlags(event.keysym.mod, s, c, a, m);
    EXPECT_EQ(s, shift);
    EXPECT_EQ(c, control);
    EXPECT_EQ(a, alt);
    EXPECT_EQ(m, meta);
}

}  // namespace

TEST(KeyNames, EveryNamedCodeRoundTripsAndNamesAreUnique)
{
    std::set<std::string> names;
    // The range starts below zero and runs past the last named code, 322, so codes outside the
    // tables are asked for too.
    for (int key = -5; key < 400; ++key) {
        const std::string name = KeyName(key);
        if (name.empty()) {
            // An unnamed code yields the empty name, which must lead to 0 and not to some key.
            EXPECT_EQ(KeyCodeOfName(name), 0);
            continue;
        }
        EXPECT_EQ(KeyCodeOfName(name), key) << name;
        // insert reports false for a name already in the set, so two codes sharing a name fail
        // here.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    // The 96 are the world keys 160 to 255. The 64 are the codes 256 to 322 without the gap 297 to
    // 299, and the 71 are the named codes below 128. Adding or dropping a name changes this sum.
    EXPECT_EQ(names.size(), 71u + 96u + 64u);
}

TEST(KeyNames, CodesAreSdlKeySymbols)
{
    struct Case
    {
        int key;
        const char* name;
    };
    const Case cases[] = {
        {SDLK_BACKSPACE, "BACKSPACE"},
        {SDLK_CLEAR, "CLEAR"},
        {SDLK_PAUSE, "PAUSE"},
        {SDLK_AMPERSAND, "AMPERSAND"},
        {SDLK_SLASH, "SLASH"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_AT, "AT"},
        {SDLK_LEFTBRACKET, "LEFTBRACKET"},
        {SDLK_BACKQUOTE, "BACKQUOTE"},
        {SDLK_a, "a"},
        {SDLK_z, "z"},
        {SDLK_DELETE, "DELETE"},
        {SDLK_WORLD_0, "WORLD_0"},
        {SDLK_WORLD_9, "WORLD_9"},
        {SDLK_WORLD_10, "WORLD_10"},
        {SDLK_WORLD_95, "WORLD_95"},
        {SDLK_KP0, "KP0"},
        {SDLK_KP_ENTER, "KP_ENTER"},
        {SDLK_KP_EQUALS, "KP_EQUALS"},
        {SDLK_UP, "UP"},
        {SDLK_PAGEDOWN, "PAGEDOWN"},
        {SDLK_F1, "F1"},
        {SDLK_F15, "F15"},
        {SDLK_NUMLOCK, "NUMLOCK"},
        {SDLK_SCROLLOCK, "SCROLLOCK"},
        {SDLK_LSUPER, "LSUPER"},
        {SDLK_COMPOSE, "COMPOSE"},
        {SDLK_HELP, "HELP"},
        {SDLK_EURO, "EURO"},
        {SDLK_UNDO, "UNDO"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(KeyName(c.key), c.name) << c.key;
    }
    // The two partial lookups answer for their own range and give an empty name for a key outside
    // it, here the letter a.
    EXPECT_STREQ(WorldKeyName(SDLK_WORLD_3), "WORLD_3");
    EXPECT_STREQ(WorldKeyName(SDLK_a), "");
    EXPECT_STREQ(ExtendedKeyName(SDLK_F5), "F5");
    EXPECT_STREQ(ExtendedKeyName(SDLK_a), "");
    EXPECT_EQ(KeyCodeOfWorldKeyName("WORLD_95"), 255);
    // World names end at WORLD_95, which is 160 + 95 = 255.
    EXPECT_EQ(KeyCodeOfWorldKeyName("WORLD_96"), 0);
    EXPECT_EQ(KeyCodeOfExtendedKeyName("KP_ENTER"), 271);
    EXPECT_EQ(KeyCodeOfName("RETURN"), 13);
    // These are gaps between named codes and the codes just outside a range. 65 and 90 have no
    // name because SDL gives letter keys their lower-case codes.
    for (int key : {0, 37, 65, 90, 128, 159, 297, 298, 299, 323}) {
        EXPECT_STREQ(KeyName(key), "") << key;
    }
    // Key names match exactly: case counts, a number is required after "WORLD_", and a leading
    // zero is refused.
    for (const char* name : {"A", "return", "F16", "WORLD_", "WORLD_01", "kp0", ""}) {
        EXPECT_EQ(KeyCodeOfName(name), 0) << name;
    }
}

// Modifiers are written in the fixed order CTRL, SHIFT, ALT, META whatever side they are on. Left
// and right together give one word, and Num Lock and Caps Lock are left out.
TEST(KeyBindingText, WrittenFromEvents)
{
    struct Case
    {
        int key;
        int mask;
        const char* text;
    };
    const Case cases[] = {
        {SDLK_F5, 0, "F5"},
        {SDLK_d, KMOD_LCTRL | KMOD_LSHIFT, "CTRL+SHIFT+d"},
        {SDLK_F5, KMOD_LCTRL | KMOD_RCTRL | KMOD_RALT, "CTRL+ALT+F5"},
        {SDLK_a, KMOD_RMETA | KMOD_RSHIFT | KMOD_LALT | KMOD_RCTRL, "CTRL+SHIFT+ALT+META+a"},
        {SDLK_q, KMOD_LMETA | KMOD_NUM | KMOD_CAPS, "META+q"},
        {297, KMOD_LCTRL, ""},
        {0, KMOD_LSHIFT, ""},
    };
    for (const Case& c : cases) {
        // The old content must be replaced, also by the empty text that a key without a name gives
        // even when a modifier is held.
        std::string text = "stale";
        KeyEventToBindingText(text, MakeEvent(c.key, c.mask));
        EXPECT_EQ(text, c.text) << c.key;
    }
}

// Modifier words match in any case and order, and CMD means META, but the key name keeps its case:
// "CTRL+d" would parse where "CTRL+D" fails. The plus key is written PLUS because '+' separates
// the parts.
TEST(KeyBindingText, Parsed)
{
    struct Case
    {
        const char* text;
        int key;  // 0: the text must fail
        bool shift, control, alt, meta;
    };
    const Case cases[] = {
        {"ctrl+shift+d", SDLK_d, true, true, false, false},
        {"SHIFT+CTRL+d", SDLK_d, true, true, false, false},
        {"CTRL+D", 0, false, false, false, false},
        {"SHIFT+PLUS", SDLK_PLUS, true, false, false, false},
        {"+", 0, false, false, false, false},
        {"", 0, false, false, false, false},
        {"CTRL+", 0, false, false, false, false},
        {"CMD+q", SDLK_q, false, false, false, true},
        {"META+q", SDLK_q, false, false, false, true},
        {"alt+F5", SDLK_F5, false, false, true, false},
        {"KP_ENTER", SDLK_KP_ENTER, false, false, false, false},
        {"RETURN", SDLK_RETURN, false, false, false, false},
        {"WORLD_7", 167, false, false, false, false},
        {"CTRL+SHIFT+ALT+META+a", SDLK_a, true, true, true, true},
        {"F5 ", 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The record starts with another key, Alt and a type, so leftovers show: a parse of
        // "KP_ENTER" must also remove the Alt.
        SDL_KeyboardEvent record = MakeEvent(SDLK_x, KMOD_LALT);
        record.type = SDL_KEYDOWN;
        const bool failed = ParseKeyBindingText(record, c.text);
        EXPECT_EQ(failed, c.key == 0);
        if (failed) {
            // A failed binding is cleared, so it never matches a key.
            EXPECT_EQ(record.keysym.sym, 0);
            EXPECT_EQ(record.keysym.mod, 0);
            EXPECT_EQ(record.type, 0);
            continue;
        }
        EXPECT_EQ(record.keysym.sym, c.key);
        ExpectFlags(record, c.shift, c.control, c.alt, c.meta);
    }
}

// The sixteen sets use one bit per modifier: set 5 is bits 1 and 4, so the event carries right
// Shift and right Alt and the text starts with "SHIFT+ALT+".
TEST(KeyBindingText, RoundTripsEveryKeyAndModifierSet)
{
    const int right[4] = {KMOD_RSHIFT, KMOD_RCTRL, KMOD_RALT, KMOD_RMETA};
    for (int key = 1; key < 400; ++key) {
        // A key without a name would give an empty text, which the parser refuses.
        if (*KeyName(key) == '\0') {
            continue;
        }
        for (int set = 0; set < 16; ++set) {
            int mask = 0;
            for (int bit = 0; bit < 4; ++bit) {
                if (set & (1 << bit)) {
                    mask |= right[bit];
                }
            }
            const SDL_KeyboardEvent event = MakeEvent(key, mask);
            std::string text;
            KeyEventToBindingText(text, event);
            SDL_KeyboardEvent parsed;
            ASSERT_FALSE(ParseKeyBindingText(parsed, text)) << text;
            // The event has right-hand bits and the parsed record left-hand ones, so this
            // comparison must not depend on the side.
            EXPECT_TRUE(IsSameKeyStroke(parsed, event)) << text;
            // Right-hand modifiers come back as the left-hand bits.
            int leftMask = 0;
            MakeKeyModifiers(leftMask, set & 1, set & 2, set & 4, set & 8);
            EXPECT_EQ(parsed.keysym.mod, leftMask) << text;
        }
    }
}

TEST(KeyBindingText, LongAndOddTextsAreReadSafely)
{
    SDL_KeyboardEvent record;
    // The key is what follows the '+', and unknown text before it does not make the parse fail.
    EXPECT_FALSE(ParseKeyBindingText(record, std::string(100000, 'x') + "CTRL+a"));
    EXPECT_EQ(record.keysym.sym, SDLK_a);
    EXPECT_TRUE(ParseKeyBindingText(record, std::string(100000, '+')));
    // The explicit lengths keep the zero byte inside the string. The key name here is all three
    // characters after the '+', which match no key.
    EXPECT_TRUE(ParseKeyBindingText(record, std::string("CTRL+a\0b", 8)));
    // "CTRL" followed by a zero byte is not the word CTRL, so the parse succeeds with key a and no
    // modifier.
    EXPECT_FALSE(ParseKeyBindingText(record, std::string("CTRL\0+a", 7)));
    ExpectFlags(record, false, false, false, false);
}

// Keywords match as a whole and in any case. 0 means no general function, which is also the answer
// for the card keyword EDITNOTE.
TEST(FunctionKinds, GeneralFunctionKeywords)
{
    EXPECT_EQ(GetGeneralFunctionKind("rolld6"), 6);
    EXPECT_EQ(GetGeneralFunctionKind("ROLLD6"), 6);
    EXPECT_EQ(GetGeneralFunctionKind("DRAWCARD"), 1);
    EXPECT_EQ(GetGeneralFunctionKind("RollD100"), 11);
    EXPECT_EQ(GetGeneralFunctionKind("AllYourCardsMakeRight270Degrees"), 17);
    EXPECT_EQ(GetGeneralFunctionKind("TRANSFERCARD"), 22);
    for (const char* keyword : {"ROLLD7", "DRAWCARDS", "", "EDITNOTE"}) {
        EXPECT_EQ(GetGeneralFunctionKind(keyword), 0) << keyword;
    }
}

// Counter keywords take nine consecutive kinds per action, one for each colour: adding is 9 to 17,
// removing 18 to 26 and setting 27 to 35. Green is the sixth colour, so setting it is 27 + 5 = 32.
TEST(FunctionKinds, CardFunctionKeywords)
{
    struct Case
    {
        const char* keyword;
        int kind;
    };
    const Case cases[] = {
        {"EDITNOTE", 1},
        {"turnover", 2},
        {"MakeRight270Degrees", 8},
        {"ADDCOUNTERBLACK", 9},
        {"addcounterviolet", 17},
        {"REMOVECOUNTERBLACK", 18},
        {"REMOVECOUNTERVIOLET", 26},
        {"SETCOUNTERBLACK", 27},
        {"setcountergreen", 32},
        {"SETCOUNTERVIOLET", 35},
        {"PEEKATFACEDOWNCARD", 36},
        {"CLEARCARD", 37},
        {"hover", 38},
        {"ADDCOUNTERPURPLE", 0},
        {"", 0},
        {"DRAWCARD", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCardFunctionKind(c.keyword), c.kind) << c.keyword;
    }
}
