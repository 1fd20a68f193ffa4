#include "legacy/LegacyPreferences.h"

#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "prefs/PreferencesLegacyOverrides.h"

#include <string>

namespace {

// Once a plug-in other than the one loaded before in this run is loaded, its default canned
// messages (read with the plug-in) become the canned messages while the player's switch asks for
// that. The first plug-in of a run keeps the saved messages.
void TakePluginChatOnSwitch()
{
    static std::string loadedBefore;
    const std::string name = gState->GetPlugin()->GetName();
    const bool switched = !loadedBefore.empty() && !IsEqualNoCase(loadedBefore.c_str(), name.c_str());
    loadedBefore = name;
    if (!switched || !gState->GetDisplaySettings().isAutoSettingPluginChat)
        return;
    for (int i = 0; i < StateClass::kNumCannedMessages; ++i)
        gState->SetCannedMessage(i, gState->GetDefaultCannedMessage(i));
}

}  // namespace

void InstallLegacyPreferences()
{
    SetPreferencesLegacyOverrides({
        .pluginPreferencesFile = false,
        .takePluginSettings = TakePluginChatOnSwitch,
        .recentCardPools = false,
        .legacyKeys = true,
    });
}
