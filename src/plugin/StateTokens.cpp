// The state object's token selector: filled from the plug-in's recent tokens and read back into
// them.
#include "core/State.h"

#include "plugin/Plugin.h"
#include "ui/PullDownSelector.h"

#include <algorithm>

void StateClass::FillTokenSelector()
{
    PullDownSelectorClass* selector = mWidgets.tokenSelector;
    if (selector == nullptr)
        return;
    selector->Clear();
    // FindOrAddEntry finds a name already present, so each name goes in once.
    for (int i = 0; i < mPlugin->GetNumRecentTokens(); ++i) {
        const char* name = mPlugin->GetRecentToken(i);
        if (name[0] != '\0')
            selector->FindOrAddEntry(name);
    }
}

void StateClass::ReadTokenSelectorIntoPlugin()
{
    const PullDownSelectorClass* selector = mWidgets.tokenSelector;
    if (selector == nullptr)
        return;
    mPlugin->SetNumRecentTokens(0);
    const int count = std::min(selector->GetNumEntries(), static_cast<int>(PluginClass::kMaxRecentTokens));
    for (int i = 0; i < count; ++i)
        mPlugin->SetRecentToken(i, selector->GetEntryName(i));
    mPlugin->SetNumRecentTokens(count);
}
