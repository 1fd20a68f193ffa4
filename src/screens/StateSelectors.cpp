// The state object's recent lists and pull-down selectors: filling a selector from a list and
// reading a list back from a selector.
#include "screens/StateSelectors.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "ui/menus/PullDownSelector.h"

#include <algorithm>

namespace {

enum class Skip {
    None,
    EmptyTexts,
    NonAddresses,
};

// Clears the selector and adds every slot of the list's count that the skip rule lets through.
void FillSelector(PullDownSelectorClass* selector, const RecentList& list, Skip skip)
{
    if (selector == nullptr)
        return;
    selector->Clear();
    const int count = std::min(list.GetCount(), list.GetNumSlots());
    for (int i = 0; i < count; ++i) {
        const char* text = list.Get(i);
        if (skip == Skip::EmptyTexts && text[0] == '\0')
            continue;
        if (skip == Skip::NonAddresses && !IsServerAddressText(text))
            continue;
        selector->FindOrAddEntry(text);
    }
}

// Sets the list's count to 0, then copies every label of the selector into it in order (as many
// as the list has slots).
void ReadSelector(const PullDownSelectorClass* selector, RecentList& list)
{
    if (selector == nullptr)
        return;
    list.SetCount(0);
    const int count = std::min(selector->GetNumEntries(), list.GetNumSlots());
    for (int i = 0; i < count; ++i)
        list.Set(i, selector->GetEntryName(i));
    list.SetCount(count);
}

}  // namespace

void FillRecentPluginNamesSelector(StateClass& state)
{
    FillSelector(GetWidgets().recentPluginNamesSelector, state.GetRecentPluginNames(), Skip::EmptyTexts);
}

void FillRecentTableBackgroundsSelector(StateClass& state)
{
    FillSelector(GetWidgets().tableBackgroundsSelector, state.GetRecentTableBackgrounds(), Skip::None);
}

void FillRecentZoneBackgroundsSelector(StateClass& state)
{
    FillSelector(GetWidgets().zoneBackgroundsSelector, state.GetRecentZoneBackgrounds(), Skip::None);
}

void FillRecentIPSelector(StateClass& state)
{
    FillSelector(GetWidgets().recentIPSelector, state.GetRecentIPs(), Skip::NonAddresses);
}

void FillRecentServerIPSelector(StateClass& state)
{
    FillSelector(GetWidgets().recentServerIPSelector, state.GetRecentServerIPs(), Skip::NonAddresses);
}

void FillRecentSkinsSelector(StateClass& state)
{
    FillSelector(GetWidgets().recentSkinsSelector, state.GetRecentSkins(), Skip::EmptyTexts);
}

void FillRecentUpdateListsSelector(StateClass& state)
{
    FillSelector(GetWidgets().preferences.plugin.recentUpdateUrlsSelector, state.GetRecentUpdateLists(),
                 Skip::EmptyTexts);
}

void ReadRecentPluginNamesFromSelector(StateClass& state)
{
    ReadSelector(GetWidgets().recentPluginNamesSelector, state.GetRecentPluginNames());
}

void ReadRecentTableBackgroundsFromSelector(StateClass& state)
{
    ReadSelector(GetWidgets().tableBackgroundsSelector, state.GetRecentTableBackgrounds());
}

void ReadRecentZoneBackgroundsFromSelector(StateClass& state)
{
    ReadSelector(GetWidgets().zoneBackgroundsSelector, state.GetRecentZoneBackgrounds());
}

void ReadRecentServerIPsFromSelector(StateClass& state)
{
    ReadSelector(GetWidgets().recentServerIPSelector, state.GetRecentServerIPs());
}

void ReadRecentSkinsFromSelector(StateClass& state)
{
    ReadSelector(GetWidgets().recentSkinsSelector, state.GetRecentSkins());
}

void ReadRecentUpdateListsFromSelector(StateClass& state)
{
    ReadSelector(GetWidgets().preferences.plugin.recentUpdateUrlsSelector, state.GetRecentUpdateLists());
}
