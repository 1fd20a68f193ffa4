// The legacy program's Gameplay page (page 3 of its preferences): the one-button mouse and
// auto-clear switches, "Save Preferences", and which general function each key F1 to F8 runs.
#include "legacy/LegacyPreferencePages.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/preferences/MiscPage.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/StateWidgets.h"
#include "ui/menus/PullDownSelector.h"

#include <array>
#include <string>
#include <utility>

namespace {

// The count comes from the widget struct, so the callback table, the selector array and the loop
// that builds the rows share one size.
constexpr int kNumKeys = MiscPageWidgets::kNumFunctionKeys;
// The "None" entry's id: no general function has it.
constexpr int kNoFunction = -1;

// A key's pull-down callback: the chosen entry (entry 0) names the key's function by its id.
template <int Key>
void ChooseKeyFunction()
{
    // The callback takes no argument, so the key number is compiled in as the template parameter.
    // Without a stored selector nothing is written and the key keeps its function.
    if (PullDownSelectorClass* selector = GetWidgets().preferences.misc.functionKeySelectors[Key])
        gState->GetInputState().fKeyFunctions[Key] = selector->GetEntryId(0);
}

// Makes one ChooseKeyFunction per index, in order, so that element 2 is ChooseKeyFunction<2>,
// which writes fKeyFunctions[2], the function of F3.
template <size_t... Keys>
constexpr std::array<ObjectCallback, kNumKeys> KeyCallbacks(std::index_sequence<Keys...>)
{
    return {ChooseKeyFunction<static_cast<int>(Keys)>...};
}

constexpr std::array<ObjectCallback, kNumKeys> kKeyCallbacks = KeyCallbacks(std::make_index_sequence<kNumKeys>());

void AddEntry(PullDownSelectorClass* selector, const char* label, int id)
{
    MenuEntryClass entry;
    entry.label = label;
    entry.id = id;
    selector->AddOrUpdateEntry(entry);
}

// "None", then the plug-in's general functions, the key's function chosen.
void FillKeySelector(PullDownSelectorClass* selector, int function)
{
    AddEntry(selector, "None", kNoFunction);
    const PluginClass* plugin = gState->GetPlugin();
    const int count = plugin != nullptr ? plugin->GetNumGeneralFunctions() : 0;
    // A function without a label gets no entry, but the others keep their own index as id. With
    // functions 0, 1 and 2 and no label for 1, the ids added are -1, 0 and 2, so an entry's
    // position must not be taken for its function's number.
    for (int i = 0; i < count; ++i)
        if (const char* label = plugin->GetGeneralFunctionLabel(i); label != nullptr && label[0] != '\0')
            AddEntry(selector, label, i);
    // The search is by id and gives a position. For 0 or less nothing is selected, and the stored
    // function of the key is not touched here.
    const int chosen = selector->FindEntryById(function);
    if (chosen > 0)
        selector->SelectEntry(chosen);
}

}  // namespace

// Builds the page from its top edge down: y grows upwards, so each row lies at a smaller y than
// the one before.
void BuildLegacyGameplayPage(ViewportClass* page)
{
    if (page == nullptr)
        return;
    MiscPageWidgets& widgets = GetWidgets().preferences.misc;
    const int t = page->GetHeight();
    const int bar = PanelLineHeight() + 4;
    AddLabel(page, 5, t - 28, "Gameplay Preferences", 3);

    LabelClass* mouse = AddLabel(page, 5, t - 58, "Using 1-button Mouse:");
    widgets.oneButtonMouseToggle =
        AddToggle(page, mouse->GetRight() + 10, t - 58, gState->GetDisplaySettings().isUsingOneMouseButton,
                  ToggleOneButtonMouseFunction, nullptr);
    LabelClass* clear = AddLabel(page, 5, t - 58 - (bar + 14), "Auto-clear cards moved off the table:");
    widgets.autoClearCardToggle =
        AddToggle(page, clear->GetRight() + 10, clear->GetY(), gState->GetTableSettings().autoClearCard,
                  ToggleAutoClearCardFunction, nullptr);
    AddButton(page, 5, clear->GetY() - (bar + 14), -1, "Save Preferences", SavePreferences, nullptr);

    int y = clear->GetY() - 2 * (bar + 14);
    AddLabel(page, 5, y, "Assign Functions to Keys:");
    const int* functions = gState->GetInputState().fKeyFunctions;
    for (int key = 0; key < kNumKeys; ++key) {
        // The step comes before the row is placed, so F1 lands one row under the heading rather
        // than on it.
        y -= bar + 5;
        AddLabel(page, 15, y, ("F" + std::to_string(key + 1) + ":").c_str());
        PullDownSelectorClass* selector = AddPullDown(page, 45, y, 90, kKeyCallbacks[key]);
        FillKeySelector(selector, functions[key]);
        // ChooseKeyFunction finds its selector through this array, so the index must be the one
        // that picked the callback.
        widgets.functionKeySelectors[key] = selector;
    }
}
