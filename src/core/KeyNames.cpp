// Names of the SDL keys, the text form of key bindings and the keyword tables of the plug-in's
// general and card functions.
#include "core/KeyNames.h"

#include "core/CardChanges.h"
#include "core/GeneralFunctions.h"
#include "core/Random.h"
#include "core/TextHelpers.h"

#include <iterator>

namespace {

// Translates SDL key codes to names and back, and builds and parses binding texts on top of that.
// Codes and names are looked up by linear search in three groups: basic keys, the generated WORLD_
// names and the extended keys. A failed search gives an empty name or code 0, which callers test
// to move on to the next group. Plug-in function keywords are turned into kind numbers by similar
// searches that ignore case.
struct KeyNameEntry
{
    int key;
    const char* name;
};

// Keys whose code is their character or control code.
constexpr KeyNameEntry kBasicKeys[] = {
    {8, "BACKSPACE"},
    {9, "TAB"},
    {12, "CLEAR"},
    {13, "RETURN"},
    {19, "PAUSE"},
    {27, "ESCAPE"},
    {32, "SPACE"},
    {33, "EXCLAIM"},
    {34, "QUOTEDBL"},
    {35, "HASH"},
    {36, "DOLLAR"},
    {38, "AMPERSAND"},
    {39, "QUOTE"},
    {40, "LEFTPAREN"},
    {41, "RIGHTPAREN"},
    {42, "ASTERISK"},
    {43, "PLUS"},
    {44, "COMMA"},
    {45, "MINUS"},
    {46, "PERIOD"},
    {47, "SLASH"},
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {58, "COLON"},
    {59, "SEMICOLON"},
    {60, "LESS"},
    {61, "EQUALS"},
    {62, "GREATER"},
    {63, "QUESTION"},
    {64, "AT"},
    {91, "LEFTBRACKET"},
    {92, "BACKSLASH"},
    {93, "RIGHTBRACKET"},
    {94, "CARET"},
    {95, "UNDERSCORE"},
    {96, "BACKQUOTE"},
    {97, "a"},
    {98, "b"},
    {99, "c"},
    {100, "d"},
    {101, "e"},
    {102, "f"},
    {103, "g"},
    {104, "h"},
    {105, "i"},
    {106, "j"},
    {107, "k"},
    {108, "l"},
    {109, "m"},
    {110, "n"},
    {111, "o"},
    {112, "p"},
    {113, "q"},
    {114, "r"},
    {115, "s"},
    {116, "t"},
    {117, "u"},
    {118, "v"},
    {119, "w"},
    {120, "x"},
    {121, "y"},
    {122, "z"},
    {127, "DELETE"},
};
// Stops the build when a row is lost or added by accident; it checks the count only, not the codes
// or names.
static_assert(std::size(kBasicKeys) == 71);

// Keypad, cursor, function, modifier and special keys.
constexpr KeyNameEntry kExtendedKeys[] = {
    {256, "KP0"},       {257, "KP1"},       {258, "KP2"},         {259, "KP3"},       {260, "KP4"},
    {261, "KP5"},       {262, "KP6"},       {263, "KP7"},         {264, "KP8"},       {265, "KP9"},
    {266, "KP_PERIOD"}, {267, "KP_DIVIDE"}, {268, "KP_MULTIPLY"}, {269, "KP_MINUS"},  {270, "KP_PLUS"},
    {271, "KP_ENTER"},  {272, "KP_EQUALS"}, {273, "UP"},          {274, "DOWN"},      {275, "RIGHT"},
    {276, "LEFT"},      {277, "INSERT"},    {278, "HOME"},        {279, "END"},       {280, "PAGEUP"},
    {281, "PAGEDOWN"},  {282, "F1"},        {283, "F2"},          {284, "F3"},        {285, "F4"},
    {286, "F5"},        {287, "F6"},        {288, "F7"},          {289, "F8"},        {290, "F9"},
    {291, "F10"},       {292, "F11"},       {293, "F12"},         {294, "F13"},       {295, "F14"},
    {296, "F15"},       {300, "NUMLOCK"},   {301, "CAPSLOCK"},    {302, "SCROLLOCK"}, {303, "RSHIFT"},
    {304, "LSHIFT"},    {305, "RCTRL"},     {306, "LCTRL"},       {307, "RALT"},      {308, "LALT"},
    {309, "RMETA"},     {310, "LMETA"},     {311, "LSUPER"},      {312, "RSUPER"},    {313, "MODE"},
    {314, "COMPOSE"},   {315, "HELP"},      {316, "PRINT"},       {317, "SYSREQ"},    {318, "BREAK"},
    {319, "MENU"},      {320, "POWER"},     {321, "EURO"},        {322, "UNDO"},
};
static_assert(std::size(kExtendedKeys) == 64);

// WORLD_0 to WORLD_95 are the codes 160 to 255.
constexpr int kFirstWorldKey = 160;
constexpr int kWorldKeyCount = 96;

struct WorldKeyNames
{
    // Nine characters fit the longest name: "WORLD_95" has eight, plus the terminating zero.
    char names[kWorldKeyCount][9];
};

// Builds the 96 names at compile time, so lookups can return pointers into the table that stay
// valid for the whole run.
constexpr WorldKeyNames MakeWorldKeyNames()
{
    WorldKeyNames table{};
    for (int i = 0; i < kWorldKeyCount; ++i) {
        char* name = table.names[i];
        const char prefix[] = "WORLD_";
        int length = 0;
        for (; prefix[length] != '\0'; ++length) {
            name[length] = prefix[length];
        }
        // Numbers below 10 get no leading zero: 7 gives "WORLD_7", while 42 writes 42 / 10 = 4
        // here and 42 % 10 = 2 below, giving "WORLD_42".
        if (i >= 10) {
            name[length++] = static_cast<char>('0' + i / 10);
        }
        name[length++] = static_cast<char>('0' + i % 10);
        name[length] = '\0';
    }
    return table;
}

constexpr WorldKeyNames kWorldKeyNames = MakeWorldKeyNames();

// Returns an empty string instead of null when the code is absent, so callers can read the first
// character without a null check.
template <size_t N>
const char* FindName(const KeyNameEntry (&table)[N], int key)
{
    for (const KeyNameEntry& entry : table) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return "";
}

// 0 can mean "not found" because no row of either key table uses code 0.
template <size_t N>
int FindKeyEntry(const KeyNameEntry (&table)[N], std::string_view name)
{
    for (const KeyNameEntry& entry : table) {
        if (name == entry.name) {
            return entry.key;
        }
    }
    return 0;
}

// Kind = position + 1; the counter keywords follow the counter colours in order.
constexpr const char* kCardFunctionKeywords[] = {
    "EDITNOTE",
    "TURNOVER",
    "TOGGLETURNALLIMMUNITY",
    "CHANGEOWNER",
    "MAKERIGHT0DEGREES",
    "MAKERIGHT90DEGREES",
    "MAKERIGHT180DEGREES",
    "MAKERIGHT270DEGREES",
    "ADDCOUNTERBLACK",
    "ADDCOUNTERWHITE",
    "ADDCOUNTERRED",
    "ADDCOUNTERORANGE",
    "ADDCOUNTERYELLOW",
    "ADDCOUNTERGREEN",
    "ADDCOUNTERBLUE",
    "ADDCOUNTERINDIGO",
    "ADDCOUNTERVIOLET",
    "REMOVECOUNTERBLACK",
    "REMOVECOUNTERWHITE",
    "REMOVECOUNTERRED",
    "REMOVECOUNTERORANGE",
    "REMOVECOUNTERYELLOW",
    "REMOVECOUNTERGREEN",
    "REMOVECOUNTERBLUE",
    "REMOVECOUNTERINDIGO",
    "REMOVECOUNTERVIOLET",
    "SETCOUNTERBLACK",
    "SETCOUNTERWHITE",
    "SETCOUNTERRED",
    "SETCOUNTERORANGE",
    "SETCOUNTERYELLOW",
    "SETCOUNTERGREEN",
    "SETCOUNTERBLUE",
    "SETCOUNTERINDIGO",
    "SETCOUNTERVIOLET",
    "PEEKATFACEDOWNCARD",
    "CLEARCARD",
    "HOVER",
};
// Kinds come from positions here, so the list must stay as long as the card change numbering. The
// check catches a missing or extra keyword but not two that were swapped.
static_assert(std::size(kCardFunctionKeywords) == kLastCardChange);

// Returns the position plus 1, leaving 0 free for "no match": "turnover" matches index 1 and gives
// 2. The second loop bound keeps a count larger than the table from reading past its end.
template <size_t N>
int FindKeyword(const char* const (&table)[N], int count, const std::string& keyword)
{
    for (int i = 0; i < count && i < static_cast<int>(N); ++i) {
        if (IsEqualNoCaseString(keyword, table[i])) {
            return i + 1;
        }
    }
    return 0;
}

}  // namespace

// The three groups cover separate codes (8 to 127, 160 to 255, 256 to 322), so the order of the
// searches does not change the result.
const char* KeyName(int key)
{
    const char* name = FindName(kBasicKeys, key);
    if (*name == '\0') {
        name = WorldKeyName(key);
    }
    if (*name == '\0') {
        name = ExtendedKeyName(key);
    }
    return name;
}

const char* WorldKeyName(int key)
{
    if (key < kFirstWorldKey || key >= kFirstWorldKey + kWorldKeyCount) {
        return "";
    }
    // The first world code maps to row 0, so 165 gives row 5, "WORLD_5".
    return kWorldKeyNames.names[key - kFirstWorldKey];
}

const char* ExtendedKeyName(int key)
{
    return FindName(kExtendedKeys, key);
}

// No name appears in more than one group, so the first hit is the only one. An empty name matches
// nothing and gives 0.
int KeyCodeOfName(std::string_view name)
{
    int key = FindKeyEntry(kBasicKeys, name);
    if (key == 0) {
        key = KeyCodeOfWorldKeyName(name);
    }
    if (key == 0) {
        key = KeyCodeOfExtendedKeyName(name);
    }
    return key;
}

int KeyCodeOfWorldKeyName(std::string_view name)
{
    for (int i = 0; i < kWorldKeyCount; ++i) {
        if (name == kWorldKeyNames.names[i]) {
            return kFirstWorldKey + i;
        }
    }
    return 0;
}

int KeyCodeOfExtendedKeyName(std::string_view name)
{
    return FindKeyEntry(kExtendedKeys, name);
}

void KeyEventToBindingText(std::string& text, const SDL_KeyboardEvent& event)
{
    text.clear();
    const char* name = KeyName(event.keysym.sym);
    // Checked before any prefix is written, so a key without a name gives an empty text even while
    // modifiers are held.
    if (*name == '\0') {
        return;
    }
    bool shift, control, alt, meta;
    GetKeyModifierFlags(event.keysym.mod, shift, control, alt, meta);
    if (control) {
        text += "CTRL+";
    }
    if (shift) {
        text += "SHIFT+";
    }
    if (alt) {
        text += "ALT+";
    }
    if (meta) {
        text += "META+";
    }
    text += name;
}

// The result is inverted from the usual sense: true means failure. For "Ctrl+Shift+d" both
// prefixes are found without regard to case, the last plus is at index 10, and the remaining "d"
// gives code 100. "Ctrl+D" fails, because key names are case-sensitive and only the lower-case
// letter is listed.
bool ParseKeyBindingText(SDL_KeyboardEvent& record, const std::string& text)
{
    // Clearing first means the early return for an unknown key leaves no old binding behind.
    ClearKeyEvent(record);
    const bool control = ContainsNoCase(text, "CTRL+");
    const bool shift = ContainsNoCase(text, "SHIFT+");
    const bool alt = ContainsNoCase(text, "ALT+");
    const bool meta = ContainsNoCase(text, "CMD+") || ContainsNoCase(text, "META+");

    std::string_view name = text;
    const size_t lastPlus = name.rfind('+');
    // Without a plus the whole text is the key name, as in "F5". A text ending in a plus leaves an
    // empty name, which then fails the lookup.
    if (lastPlus != std::string_view::npos) {
        name.remove_prefix(lastPlus + 1);
    }
    const int key = KeyCodeOfName(name);
    if (key == 0) {
        return true;
    }
    SetKeyEvent(record, shift, control, alt, meta, key);
    return false;
}

// The kind is read from the matching row rather than worked out from its position, unlike the card
// functions below.
int GetGeneralFunctionKind(const std::string& keyword)
{
    for (const GeneralFunctionKeyword& entry : kGeneralFunctionKeywords)
        if (IsEqualNoCaseString(keyword, entry.keyword))
            return entry.kind;
    return kGeneralNone;
}

// The kind depends on the keyword's place in the list: "EDITNOTE" is 1 and "HOVER", the last, is
// 38. Inserting a keyword in the middle would shift the kinds of those after it.
int GetCardFunctionKind(const std::string& keyword)
{
    return FindKeyword(kCardFunctionKeywords, static_cast<int>(std::size(kCardFunctionKeywords)), keyword);
}
