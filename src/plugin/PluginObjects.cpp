// The state's heap objects: making them anew for a plug-in and freeing them.
#include "plugin/PluginObjects.h"

#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "ui/ChatRecord.h"
#include "ui/FontMetrics.h"
#include "ui/ImageGenericRecord.h"
#include "ui/MenuPopRecord.h"
#include "ui/Sound.h"

void CreatePluginObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    FreeStateObject(objects.sound);
    FreeStateObject(objects.plugin);
    FreeStateObject(objects.avatarImages);
    FreeStateObject(objects.generalImages);
    FreeStateObject(objects.fonts);
    FreeStateObject(objects.chatSounds);
    FreeStateObject(objects.popupMenus);

    objects.sound = new Sound();
    objects.plugin = new PluginClass();
    objects.avatarImages = new ImageGenericRecordClass();
    objects.generalImages = new ImageGenericRecordClass();
    // Made once: a download worker may still be ending when the plug-in objects are made again.
    if (objects.downloadQueue == nullptr)
        objects.downloadQueue = new DownloadFileRecordClass();
    else
        objects.downloadQueue->Clear();
    objects.fonts = new FontClass();
    objects.chatSounds = new ChatRecordClass();
    objects.popupMenus = new MenuPopRecordClass();
}

void FreePluginObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    FreeStateObject(objects.popupMenus);
    FreeStateObject(objects.chatSounds);
    FreeStateObject(objects.fonts);
    FreeStateObject(objects.downloadQueue);
    FreeStateObject(objects.generalImages);
    FreeStateObject(objects.avatarImages);
    FreeStateObject(objects.plugin);
    FreeStateObject(objects.sound);
}
