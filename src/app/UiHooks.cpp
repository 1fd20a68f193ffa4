// The widget layer's hooks: the screens' program actions, the game's seats and reveal menus, table
// play, the deck editor, the lobby and the screens' layout, and the loaded plug-in; and the reveal
// windows as the input's floating windows.
#include "ui/UiHooks.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "screens/RevealWindows.h"
#include "plugin/PluginQueries.h"
#include "screens/CardViewer.h"
#include "screens/ProgramActions.h"
#include "screens/WindowLayout.h"
#include "table/Screenshots.h"

void InstallUiHooks()
{
    gUiHooks.QuitProgram = QuitProgram;
    AddRevealWindowsToInput();
    gUiHooks.FitCardPreviewImage = FitCardPreviewImage;
    gUiHooks.FitZoomCardPreviewImage = FitZoomCardPreviewImage;
    gUiHooks.SaveScreenshot = [](const void* unused, bool quiet, std::string& name) {
        SaveScreenshot(unused, quiet, name);
        // Players who asked for a screenshot get the one this frame saved.
        if (!name.empty())
            gState->GetGame().SendRequestedScreenshot(std::string("plugins/") + gState->GetPluginNameText() +
                                                      "/screenshots/" + name);
    };
    gUiHooks.LayoutResizedWindow = LayoutResizedWindow;
    InstallPluginQueryHooks(gUiHooks);
}
