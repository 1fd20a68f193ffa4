// The core's hooks: the state object's owned objects, the screens and the chat.
#include "core/CoreHooks.h"

#include "app/ProgramHooks.h"
#include "app/StateObjects.h"
#include "commands/Chat.h"
#include "plugin/PluginObjects.h"
#include "screens/tableview/CardViewer.h"
#include "screens/Screens.h"

void InstallCoreHooks()
{
    gCoreHooks.MakeStateObjects = MakeStateObjects;
    gCoreHooks.CreatePluginObjects = CreatePluginObjects;
    gCoreHooks.FreeStateObjects = FreeStateObjects;
    gCoreHooks.ShowCardInViewer = ShowCardInViewer;
    gCoreHooks.SetMainWindowView = SetMainWindowView;
    gCoreHooks.SendChatLine = SendChatLine;
}
