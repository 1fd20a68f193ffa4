// The key bindings page of the preferences: its fields' texts and the capture of a new binding.
#include "screens/KeyBindingsPage.h"

#include "core/Random.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/MainMenu.h"
#include "ui/MessageBox.h"
#include "ui/TextInput.h"

#include <string>

namespace {

constexpr const char* kNoModifierWarning =
    "Warning: If you create a key binding without a modifier key you might accidently trigger the bound function "
    "when you don't mean to.";

// The label of the plug-in's general (or card) function i; "" without one.
const char* GetPluginFunctionLabel(int i, bool general)
{
    PluginClass* plugin = gState->GetPlugin();
    const char* label = nullptr;
    if (plugin != nullptr)
        label = general ? plugin->GetGeneralFunctionLabel(i) : plugin->GetCardFunctionLabel(i);
    return label != nullptr ? label : "";
}

// Which binding a key-capture field names in its warning.
std::string DescribeBinding(int table, int index)
{
    std::string label;
    switch (table) {
    case 1:
        GetMainMenuFunction(index + 1, label);
        return "Main Menu function \"" + label + "\", which is now unbound.";
    case 2:
        return "General function \"" + std::string(GetPluginFunctionLabel(index, true)) + "\", which is now unbound.";
    case 3:
        return "Selected Card function \"" + std::string(GetPluginFunctionLabel(index, false)) +
               "\", which is now unbound.";
    default:
        return "Canned Message " + std::to_string(index + 1) + " hotkey.";
    }
}

void SetBinding(int table, int index, const SDL_KeyboardEvent& record)
{
    switch (table) {
    case 1:
        gState->SetMainMenuKeyBinding(index, record);
        break;
    case 2:
        gState->SetGeneralFunctionKeyBinding(index, record);
        break;
    case 3:
        gState->SetCardFunctionKeyBinding(index, record);
        break;
    case 4:
        gState->SetCannedMessageKeyBinding(index, record);
        break;
    default:
        break;
    }
}

}  // namespace

void RefreshKeyBindingsPage()
{
    // Least form: the page arrives with the preferences screens.
}

bool CaptureKeyBinding(TextInputClass& field, const SDL_KeyboardEvent& event)
{
    const bool noModifier = (event.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_META)) == 0;
    if (noModifier && !gState->GetIsNoModifierWarningShown()) {
        // Warned once a run; later keys without a modifier are taken.
        gState->SetIsNoModifierWarningShown(true);
        ShowOkMessage(kNoModifierWarning);
        return false;
    }
    const int ownTable = field.GetKeyCaptureMode();
    const int ownIndex = field.GetKeyBindingIndex();
    int index = -1;
    const int table = gState->FindKeyBindingConflict(index, event, ownTable, ownIndex);
    if (table != 0) {
        const std::string message =
            "Warning: The key binding you input was previously used for the " + DescribeBinding(table, index);
        ShowOkMessage(message.c_str());
        SDL_KeyboardEvent cleared;
        ClearKeyEvent(cleared);
        SetBinding(table, index, cleared);
    }
    SetBinding(ownTable, ownIndex, event);
    RefreshKeyBindingsPage();
    return true;
}

void BuildKeyBindingsPreferencesPage(ViewportClass*) {}
