// The Plugin page of the preferences: loading, finding, installing and updating plug-ins.
#include "screens/PreferencesPages.h"

#include "core/State.h"
#include "core/StateWidgets.h"
#include "screens/Screens.h"
#include "ui/TextField.h"

// Least form until the page is built: the plug-in log fills the page.
void BuildPluginPreferencesPage(ViewportClass* page)
{
    gState->GetWidgets().pluginLogField = AddLogField(page, -1, false);
}

void UpdatePluginFinderPanel() {}
