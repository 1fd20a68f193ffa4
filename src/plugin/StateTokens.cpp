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
    for (int i = 0; i < mObjects.plugin->GetNumRecentTokens(); ++i) {
        const char* name = mObjects.plugin->GetRecentToken(i);
        if (name[0] != '\0')
            selector->FindOrAddEntry(name);
    }
}

void StateClass::ReadTokenSelectorIntoPlugin()
{
    const PullDownSelectorClass* selector = mWidgets.tokenSelector;
    if (selector == nullptr)
        return;
    mObjects.plugin->SetNumRecentTokens(0);
    const int count = std::min(selector->GetNumEntries(), static_cast<int>(PluginClass::kMaxRecentTokens));
    for (int i = 0; i < count; ++i)
        mObjects.plugin->SetRecentToken(i, selector->GetEntryName(i));
    mObjects.plugin->SetNumRecentTokens(count);
}
