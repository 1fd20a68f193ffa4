// The callbacks of the preferences' Sound page that other windows share. The page itself, with its
// own switch and the controls that follow it, is not built yet.
#include "screens/SoundPage.h"

#include "screens/PreferencesPages.h"

#include "core/State.h"
#include "core/StateWidgets.h"
#include "prefs/Preferences.h"
#include "ui/Button.h"
#include "ui/Redraw.h"

void ToggleSoundEnabledFunction()
{
    bool& on = gState->GetSoundSettings().isSoundEnabled;
    on = !on;
    if (ButtonClass* toggle = gState->GetWidgets().panels.soundToggle)
        toggle->SetToggleState(on);
    SavePreferences();
    SetNeedsRedraw();
}

void BuildSoundPreferencesPage(ViewportClass*) {}

void RefreshSoundPage() {}
