// The state object's key-binding tables: the built-in and the plug-in's default bindings, and
// the search for a keystroke bound twice.
#include "prefs/StateKeyBindings.h"

#include "core/Files.h"
#include "core/KeyNames.h"
#include "core/LogWriters.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TagText.h"
#include "plugin/Plugin.h"
#include "prefs/KeyBindings.h"

#include <sstream>
#include <string>

namespace {

// A binding of key with Ctrl, and Shift when asked.
SDL_KeyboardEvent CtrlKey(int key, bool shift = false)
{
    SDL_KeyboardEvent record;
    // The record starts uninitialised, so it is cleared before the key is set; otherwise a field
    // that SetKeyEvent leaves alone would hold an indeterminate value.
    ClearKeyEvent(record);
    SetKeyEvent(record, shift, true, false, false, key);
    return record;
}

struct MainMenuDefault
{
    // Zero-based and stated in each row, so the rows need not be in slot order: 21 stands before
    // 15.
    int slot;
    int key;
    bool shift;
};

// Slot i runs main-menu function i + 1.
const MainMenuDefault kMainMenuDefaults[] = {
    {0, 'h', false},   // Start Hosting a Game...
    {1, 'j', false},   // Join a Game by IP...
    {4, 'n', false},   // New Game
    {5, 's', false},   // Save Game
    {6, 'l', false},   // Load Saved Game
    {9, 'f', false},   // Toggle Full Screen
    {21, 'q', false},  // Quit
    {15, 's', true},   // Take Screenshot
    {20, 'r', true},   // Reload recent deck
};

// Functions are named by kind and not by slot, because the slot of a kind depends on the loaded
// plug-in and is looked up when the binding is set.
struct FunctionDefault
{
    const char* kind;
    int key;
    bool shift;
};

const FunctionDefault kGeneralFunctionDefaults[] = {
    {"DRAWCARD", 'd', false},           {"ROLLD6", 'r', false},          {"SPAWNCARD", 'c', true},
    {"PREVIOUSTURN", SDLK_LEFT, false}, {"NEXTTURN", SDLK_RIGHT, false}, {"PREVIOUSPHASE", SDLK_UP, false},
    {"NEXTPHASE", SDLK_DOWN, false},    {"TRANSFERCARD", 'm', false},    {"ALLYOURCARDSMAKERIGHT0DEGREES", 'u', false},
};

// Shift alone separates the pairs: Ctrl+= adds a red counter, Ctrl+Shift+= a green one.
const FunctionDefault kCardFunctionDefaults[] = {
    {"ADDCOUNTERRED", '=', false},
    {"REMOVECOUNTERRED", '-', false},
    {"ADDCOUNTERGREEN", '=', true},
    {"REMOVECOUNTERGREEN", '-', true},
};

std::string DefaultBindingsPath(const PluginClass& plugin)
{
    return std::string("plugins/") + plugin.GetName() + "/defaultbindings.xml";
}

}  // namespace

void SetDefaultKeyBindings(StateClass& state)
{
    // Without the file the loader is not called, so its log line is not written either. A file
    // that yields no bindings counts as absent and the built-in set is used.
    if (FileExistsAtPath(DefaultBindingsPath(*state.GetPlugin())) && LoadPluginDefaultBindings(state) > 0)
        return;
    SetBuiltInKeyBindings(state);
}

// Sets only the slots its tables name and clears nothing first, so other bindings keep what they
// held. The state must already have its plug-in.
void SetBuiltInKeyBindings(StateClass& state)
{
    const PluginClass& plugin = *state.GetPlugin();
    for (const MainMenuDefault& binding : kMainMenuDefaults)
        state.SetMainMenuKeyBinding(binding.slot, CtrlKey(binding.key, binding.shift));
    for (const FunctionDefault& binding : kGeneralFunctionDefaults) {
        const int slot = plugin.FindGeneralFunctionByKind(GetGeneralFunctionKind(binding.kind));
        state.SetGeneralFunctionKeyBinding(slot, CtrlKey(binding.key, binding.shift));
    }
    for (const FunctionDefault& binding : kCardFunctionDefaults) {
        const int slot = plugin.FindCardFunctionByKind(GetCardFunctionKind(binding.kind));
        state.SetCardFunctionKeyBinding(slot, CtrlKey(binding.key, binding.shift));
    }
    // Slot 0 gets Ctrl+1 and slot 8 gets Ctrl+9, as '1' + 8 is '9'.
    for (int i = 0; i < 9; ++i)
        state.SetCannedMessageKeyBinding(i, CtrlKey('1' + i));
}

// Returns what ReadKeyBindings returns for the text between the tags, or 0 when the file cannot be
// opened or a tag is not found. Only a missing closing tag logs the format message.
int LoadPluginDefaultBindings(StateClass& state)
{
    PrintLog("LoadPluginDefaultBindings");
    std::istringstream stream;
    if (!OpenConfinedStream(stream, DefaultBindingsPath(*state.GetPlugin()), kTextFileCap))
        return 0;
    if (SkipStreamToTag(stream, "<defaultbindings>") < 0)
        return 0;
    std::string text;
    if (ReadStreamUntilTag(stream, text, "</defaultbindings>") < 0) {
        WriteGameLog("Unknown defaultbindings.xml format.");
        return 0;
    }
    return ReadKeyBindings(text);
}

// Returns the number of the first table, 1 to 4, that holds the keystroke and puts the slot in
// index; without a match it returns 0 and sets index to -1. With ownTable 2 and ownIndex 5, slot 5
// is passed over in the general functions but still searched in the other tables.
int FindKeyBindingConflict(StateClass& state, int& index, const SDL_KeyboardEvent& record, int ownTable, int ownIndex)
{
    struct Table
    {
        const KeyBindingTable& bindings;
        int limit;
    };
    // The position here gives the returned number and the order of precedence, so callers'
    // ownTable values depend on it.
    const Table tables[] = {
        {state.GetMainMenuKeyBindings(), StateClass::kNumMainMenuBindings},
        {state.GetGeneralFunctionKeyBindings(), state.GetPlugin()->GetNumGeneralFunctions()},
        {state.GetCardFunctionKeyBindings(), state.GetPlugin()->GetNumCardFunctions()},
        {state.GetCannedMessageKeyBindings(), StateClass::kNumCannedMessageBindings},
    };
    for (int t = 0; t < 4; ++t) {
        const int number = t + 1;
        const int found =
            tables[t].bindings.FindSameKeyStroke(record, tables[t].limit, number == ownTable ? ownIndex : -1);
        if (found >= 0) {
            index = found;
            return number;
        }
    }
    index = -1;
    return 0;
}
