// The state object's recent lists and pull-down selectors: filling a selector from a list and
// reading a list back from a selector.
#include "core/State.h"

#include "core/NumberText.h"
#include "ui/PullDownSelector.h"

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

void StateClass::FillRecentPluginNamesSelector()
{
    FillSelector(mWidgets.recentPluginNamesSelector, mRecentPluginNames, Skip::EmptyTexts);
}

void StateClass::FillRecentTableBackgroundsSelector()
{
    FillSelector(mWidgets.tableBackgroundsSelector, mRecentTableBackgrounds, Skip::None);
}

void StateClass::FillRecentZoneBackgroundsSelector()
{
    FillSelector(mWidgets.zoneBackgroundsSelector, mRecentZoneBackgrounds, Skip::None);
}

void StateClass::FillRecentIPSelector()
{
    FillSelector(mWidgets.recentIPSelector, mRecentIPs, Skip::NonAddresses);
}

void StateClass::FillRecentServerIPSelector()
{
    FillSelector(mWidgets.recentServerIPSelector, mRecentServerIPs, Skip::NonAddresses);
}

void StateClass::FillRecentSkinsSelector()
{
    FillSelector(mWidgets.recentSkinsSelector, mRecentSkins, Skip::EmptyTexts);
}

void StateClass::FillRecentUpdateListsSelector()
{
    FillSelector(mWidgets.preferences.plugin.recentUpdateUrlsSelector, mRecentUpdateLists, Skip::EmptyTexts);
}

void StateClass::ReadRecentPluginNamesFromSelector()
{
    ReadSelector(mWidgets.recentPluginNamesSelector, mRecentPluginNames);
}

void StateClass::ReadRecentTableBackgroundsFromSelector()
{
    ReadSelector(mWidgets.tableBackgroundsSelector, mRecentTableBackgrounds);
}

void StateClass::ReadRecentZoneBackgroundsFromSelector()
{
    ReadSelector(mWidgets.zoneBackgroundsSelector, mRecentZoneBackgrounds);
}

void StateClass::ReadRecentServerIPsFromSelector()
{
    ReadSelector(mWidgets.recentServerIPSelector, mRecentServerIPs);
}

void StateClass::ReadRecentSkinsFromSelector()
{
    ReadSelector(mWidgets.recentSkinsSelector, mRecentSkins);
}

void StateClass::ReadRecentUpdateListsFromSelector()
{
    ReadSelector(mWidgets.preferences.plugin.recentUpdateUrlsSelector, mRecentUpdateLists);
}
