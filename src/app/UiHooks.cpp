// The widget layer's hooks (quit, screenshot, layout after a resize); the reveal windows as the
// input's floating windows, and the plug-in's card textures among the textures' owners.
#include "ui/UiHooks.h"

#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "screens/tableview/RevealWindows.h"
#include "plugin/PluginQueries.h"
#include "screens/ProgramActions.h"
#include "screens/WindowLayout.h"
#include "table/Screenshots.h"

void InstallUiHooks()
{
    gUiHooks.QuitProgram = QuitProgram;
    AddRevealWindowsToInput();
    gUiHooks.SaveScreenshot = [](const void* unused, bool quiet, std::string& name) {
        SaveScreenshot(unused, quiet, name);
        // Players who asked for a screenshot get the one this frame saved.
        if (!name.empty())
            gState->GetGame().SendRequestedScreenshot(std::string("plugins/") + gState->GetPluginNameText() +
                                                      "/screenshots/" + name);
    };
    gUiHooks.LayoutResizedWindow = LayoutResizedWindow;
    RegisterPluginCardTextures();
}
