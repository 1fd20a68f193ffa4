// The state object's token selector: filled from the plug-in's recent tokens and read back into
// them.
#include "plugin/StateTokens.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/PullDownSelector.h"

#include <algorithm>

void FillTokenSelector(StateClass& state)
{
    const PluginClass& plugin = *state.GetPlugin();
    PullDownSelectorClass* selector = state.GetWidgets().tokenSelector;
    if (selector == nullptr)
        return;
    selector->Clear();
    // FindOrAddEntry finds a name already present, so each name goes in once.
    for (int i = 0; i < plugin.GetNumRecentTokens(); ++i) {
        const char* name = plugin.GetRecentToken(i);
        if (name[0] != '\0')
            selector->FindOrAddEntry(name);
    }
}

void ReadTokenSelectorIntoPlugin(StateClass& state)
{
    PluginClass& plugin = *state.GetPlugin();
    const PullDownSelectorClass* selector = state.GetWidgets().tokenSelector;
    if (selector == nullptr)
        return;
    plugin.SetNumRecentTokens(0);
    const int count = std::min(selector->GetNumEntries(), static_cast<int>(PluginClass::kMaxRecentTokens));
    for (int i = 0; i < count; ++i)
        plugin.SetRecentToken(i, selector->GetEntryName(i));
    plugin.SetNumRecentTokens(count);
}
