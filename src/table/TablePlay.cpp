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

void RefreshTurnAndPhaseLabels()
{
}

void NewGame()
{
}

void SaveGameDialog()
{
}

void LoadGameDialog()
{
}

void RevertToAutoSave1Function()
{
}

void RevertToAutoSave2Function()
{
}

void ClearTable()
{
}

void ToggleHiddenPlayMode()
{
}

void Spectate()
{
}

void AddSeat()
{
}

void RemoveSeat()
{
}

void RequestScreenshot()
{
    if (gState != nullptr)
        gState->SetIsScreenshotRequested(true);
}
