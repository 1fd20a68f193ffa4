// The state's heap objects: making them anew for a plug-in and freeing them.
#include "plugin/PluginObjects.h"

#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "ui/WidgetObjects.h"

void CreatePluginObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    FreeStateObject(objects.plugin);
    CreateWidgetObjects(state);
    objects.plugin = new PluginClass();
    // Made once: a download worker may still be ending when the plug-in objects are made again.
    if (objects.downloadQueue == nullptr)
        objects.downloadQueue = new DownloadFileRecordClass();
    else
        objects.downloadQueue->Clear();
}

void FreePluginObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    FreeStateObject(objects.downloadQueue);
    FreeStateObject(objects.plugin);
    FreeWidgetObjects(state);
}
