// Table play's start-up and the table actions of the main menu.
#include "table/TablePlay.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "ui/MenuPopRecord.h"
#include "ui/Skin.h"

void LoadPreferencesAndPlugin()
{
    if (gState == nullptr)
        return;
    LoadPreferences();
    gState->SetSelectedSuperZone(0);
    PluginClass* plugin = gState->GetPlugin();
    const char* recentPlugin = gState->GetRecentPluginName(0);
    if (plugin != nullptr && recentPlugin[0] != '\0')
    {
        plugin->Load(recentPlugin);
        gState->SetIsPluginLoaded(true);
    }
    else
    {
        gState->SetIsPluginLoaded(false);
        if (plugin != nullptr)
            plugin->ResetDefinitions();
    }
    const char* recentSkin = gState->GetRecentSkin(0);
    LoadSkinByName(gState->GetNumRecentSkins() > 0 && recentSkin[0] != '\0' ? recentSkin : "default");
    BuildAllPopupMenus();
}

void BuildAllPopupMenus()
{
    if (gState != nullptr)
        gState->ReplacePopupMenus(new MenuPopRecordClass());
}

// Least form: arrives with table play.
void RefreshTurnAndPhaseLabels()
{
}

// Least form: arrives with table play.
void NewGame()
{
}

// Least form: arrives with table play.
void SaveGameDialog()
{
}

// Least form: arrives with table play.
void LoadGameDialog()
{
}

// Least form: arrives with table play.
void RevertToAutoSave1Function()
{
}

// Least form: arrives with table play.
void RevertToAutoSave2Function()
{
}

// Least form: arrives with table play.
void ClearTable()
{
}

// Least form: arrives with table play.
void ToggleHiddenPlayMode()
{
}

// Least form: arrives with table play.
void Spectate()
{
}

// Least form: arrives with table play.
void AddSeat()
{
}

// Least form: arrives with table play.
void RemoveSeat()
{
}

void RequestScreenshot()
{
    if (gState != nullptr)
        gState->SetIsScreenshotRequested(true);
}
