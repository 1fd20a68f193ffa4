// The state objects of a test program that links the plug-in but not the program's wiring: fake
// core hooks make the widget layer's and the plug-in's objects, as the program makes them, and
// leave the game's, the lobby's and the deck editor's null. A test program registers the
// environment once (one line in a source file of its folder).
#pragma once

#include "core/CoreHooks.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFinderRecord.h"
#include "ui/ChatRecord.h"
#include "ui/Color.h"
#include "ui/FontMetrics.h"
#include "ui/ImageGenericRecord.h"
#include "ui/MenuPopRecord.h"
#include "ui/Sound.h"
#include "ui/Viewport.h"

#include <gtest/gtest.h>

class PluginStateObjectsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        gCoreHooks.MakeStateObjects = Make;
        gCoreHooks.CreatePluginObjects = CreatePluginObjects;
        gCoreHooks.FreeStateObjects = FreeAll;
    }

private:
    template <typename Object>
    static void Free(Object*& pointer)
    {
        delete pointer;
        pointer = nullptr;
    }

    static void Make(StateClass& state)
    {
        StateObjects& objects = state.GetOwnedObjects();
        objects.gridColor = new ColorClass();
        objects.gridColor->SetFromHexString("666666");
        objects.pluginFinder = new PluginFinderRecordClass();
    }

    static void CreatePluginObjects(StateClass& state)
    {
        StateObjects& objects = state.GetOwnedObjects();
        Free(objects.sound);
        Free(objects.plugin);
        Free(objects.avatarImages);
        Free(objects.generalImages);
        Free(objects.fonts);
        Free(objects.chatSounds);
        Free(objects.popupMenus);
        objects.sound = new Sound();
        objects.plugin = new PluginClass();
        objects.avatarImages = new ImageGenericRecordClass();
        objects.generalImages = new ImageGenericRecordClass();
        if (objects.downloadQueue == nullptr)
            objects.downloadQueue = new DownloadFileRecordClass();
        else
            objects.downloadQueue->Clear();
        objects.fonts = new FontClass();
        objects.chatSounds = new ChatRecordClass();
        objects.popupMenus = new MenuPopRecordClass();
    }

    static void FreeAll(StateClass& state)
    {
        Free(state.GetWidgets().mainWindow);
        StateObjects& objects = state.GetOwnedObjects();
        Free(objects.popupMenus);
        Free(objects.chatSounds);
        Free(objects.fonts);
        Free(objects.downloadQueue);
        Free(objects.generalImages);
        Free(objects.avatarImages);
        Free(objects.plugin);
        Free(objects.sound);
        Free(objects.pluginFinder);
        Free(objects.gridColor);
    }
};
