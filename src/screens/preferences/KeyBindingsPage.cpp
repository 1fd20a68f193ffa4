// The key bindings page of the preferences: its pool of rows, their layout in one column per
// group of functions, and the capture of a new binding.
#include "screens/preferences/KeyBindingsPage.h"

#include "core/EditionTraits.h"
#include "core/Random.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "prefs/StateKeyBindings.h"
#include "screens/MainMenu.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kInputWidth = 100;
// Rows below the page's top edge: the group headings, then the first row; rows 19 apart.
constexpr int kHeadingDepth = 48;
constexpr int kFirstRowDepth = 70;
constexpr int kBindingRowStep = 19;
// Where a column's fields stand: right of its widest label (never closer than this for the
// plug-in's function columns), and at a fixed distance in the canned column.
constexpr int kLabelGap = 2;
constexpr int kMinFunctionLabelWidth = 50;
constexpr int kCannedFieldOffset = 55;

constexpr const char* kGroupHeadings[KeyBindingsPageWidgets::kNumGroups] = {
    "Main Menu Functions", "General Functions", "Selected Card Functions", "Canned Message Shortcuts"};
constexpr const char* kFieldTooltip =
    "You can set key bindings by left-clicking on this field to select it, then type the combination of keys you "
    "want bound to the labeled function.";

KeyBindingsPageWidgets& PageWidgets()
{
    return GetWidgets().preferences.keyBindings;
}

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

// The state's getter and setter of each binding table, by table 1 to 4 less one.
struct BindingTableAccess
{
    void (StateClass::*get)(int, SDL_KeyboardEvent&) const;
    void (StateClass::*set)(int, const SDL_KeyboardEvent&);
};

constexpr BindingTableAccess kBindingTables[KeyBindingsPageWidgets::kNumGroups] = {
    {&StateClass::GetMainMenuKeyBinding, &StateClass::SetMainMenuKeyBinding},
    {&StateClass::GetGeneralFunctionKeyBinding, &StateClass::SetGeneralFunctionKeyBinding},
    {&StateClass::GetCardFunctionKeyBinding, &StateClass::SetCardFunctionKeyBinding},
    {&StateClass::GetCannedMessageKeyBinding, &StateClass::SetCannedMessageKeyBinding},
};

void SetBinding(int table, int index, const SDL_KeyboardEvent& record)
{
    if (table >= 1 && table <= KeyBindingsPageWidgets::kNumGroups)
        (gState->*kBindingTables[table - 1].set)(index, record);
}

// Binding index of table 1 to 4; a cleared record for any other table.
void GetBinding(int table, int index, SDL_KeyboardEvent& record)
{
    ClearKeyEvent(record);
    if (table >= 1 && table <= KeyBindingsPageWidgets::kNumGroups)
        (gState->*kBindingTables[table - 1].get)(index, record);
}

// One row of the page: the function's name and which binding (capture mode 1 to 4, index) it has.
struct BindingRow
{
    std::string name;
    int group;
    int index;
};

// The rows of group 1 to 4, in page order. Main-menu binding i runs entry i + 1: the first entry
// (the menu's own head) has none.
std::vector<BindingRow> GroupRows(int group)
{
    std::vector<BindingRow> rows;
    switch (group) {
    case 1: {
        std::string label;
        for (int i = 0; i < StateClass::kNumMainMenuBindings && GetMainMenuFunction(i + 1, label) != nullptr; ++i)
            rows.push_back({label, group, i});
        break;
    }
    case 2:
    case 3: {
        const int count = group == 2 ? std::min(GetPluginNumGeneralFunctions(), StateClass::kNumGeneralFunctionBindings)
                                     : std::min(GetPluginNumCardFunctions(), StateClass::kNumCardFunctionBindings);
        for (int i = 0; i < count; ++i)
            rows.push_back({GetPluginFunctionLabel(i, group == 2), group, i});
        break;
    }
    default:
        for (int i = 0; i < StateClass::kNumCannedMessageBindings; ++i)
            rows.push_back({"Canned " + std::to_string(i + 1), group, i});
        break;
    }
    return rows;
}

}  // namespace

bool IsKeyBindingsPageShown()
{
    const ViewportClass* page = PageWidgets().page;
    return page != nullptr && page->IsVisible();
}

void RefreshKeyBindingsPage()
{
    KeyBindingsPageWidgets& widgets = PageWidgets();
    if (widgets.page == nullptr)
        return;
    const int top = widgets.page->GetHeight();
    int slot = 0;
    int columnX = 5;
    for (int group = 1; group <= KeyBindingsPageWidgets::kNumGroups; ++group) {
        LabelClass* heading = widgets.headings[group - 1];
        const std::vector<BindingRow> rows = GroupRows(group);
        heading->SetIsVisible(!rows.empty());
        if (rows.empty())
            continue;
        heading->SetX(columnX);
        heading->SetY(top - kHeadingDepth);

        const int first = slot;
        int widest = group == 2 || group == 3 ? kMinFunctionLabelWidth : 0;
        for (const BindingRow& row : rows) {
            LabelClass* label = widgets.labels[slot++];
            label->SetText(row.name + ":");
            label->SetWidth(label->GetTextPixelWidth());
            widest = std::max(widest, label->GetWidth());
        }
        const int fieldX = group == 4 ? columnX + kCannedFieldOffset : columnX + widest + kLabelGap;
        for (size_t k = 0; k < rows.size(); ++k) {
            const int y = top - kFirstRowDepth - kBindingRowStep * static_cast<int>(k);
            LabelClass* label = widgets.labels[first + static_cast<int>(k)];
            TextInputClass* field = widgets.fields[first + static_cast<int>(k)];
            label->SetX(columnX);
            label->SetY(y);
            field->SetX(fieldX);
            field->SetY(y);
            field->SetKeyCaptureMode(rows[k].group);
            field->SetKeyBindingIndex(rows[k].index);
            SDL_KeyboardEvent binding;
            GetBinding(rows[k].group, rows[k].index, binding);
            field->SetTextFromKeyEvent(binding);
            label->SetIsVisible(true);
            field->SetIsVisible(true);
        }
        columnX = fieldX + kInputWidth;
    }
    for (; slot < KeyBindingsPageWidgets::kNumRows; ++slot) {
        widgets.labels[slot]->SetIsVisible(false);
        widgets.fields[slot]->SetIsVisible(false);
        widgets.fields[slot]->SetKeyCaptureMode(0);
    }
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
    const int table = FindKeyBindingConflict(*gState, index, event, ownTable, ownIndex);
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

void BuildKeyBindingsPreferencesPage(ViewportClass* page)
{
    // Without key bindings page 3 is the Gameplay page.
    if (page == nullptr || !GetEditionTraits().hasKeyBindings)
        return;
    KeyBindingsPageWidgets& widgets = PageWidgets();
    widgets.page = page;
    const int top = page->GetHeight();
    AddLabel(page, 5, top - 28, "Key Bindings Preferences", 3);
    for (int g = 0; g < KeyBindingsPageWidgets::kNumGroups; ++g)
        widgets.headings[g] = AddLabel(page, 5, top - kHeadingDepth, kGroupHeadings[g], 2);
    widgets.headings[1]->SetIsVisible(GetPluginNumGeneralFunctions() > 0);
    widgets.headings[2]->SetIsVisible(GetPluginNumCardFunctions() > 0);
    for (int i = 0; i < KeyBindingsPageWidgets::kNumRows; ++i) {
        const int y = top - kFirstRowDepth - 20 * i;
        LabelClass* label = AddLabel(page, 5, y, "Label:");
        TextInputClass* field = AddTextInput(page, label->GetRight() + 20, y, kInputWidth, "", nullptr, kFieldTooltip);
        // Rows keep their distance to the page's top, where the refresh measures from.
        field->SetResizeMode(2);
        field->SetKeyCaptureFunction(CaptureKeyBinding);
        widgets.labels[i] = label;
        widgets.fields[i] = field;
    }
}
