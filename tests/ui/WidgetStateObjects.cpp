// The state objects of the widget tests, installed in the core's hooks before every test: a state
// holds the widget layer's own objects (the grid colour, the sound mixer, the image tables, the
// font measurements, the chat sound aliases and the pop-up menus) and the plug-in the widgets
// still read their cards from; the game's, the lobby's and the deck editor's objects stay null.
#include "core/CoreHooks.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/ChatRecord.h"
#include "ui/Color.h"
#include "ui/FontMetrics.h"
#include "ui/ImageGenericRecord.h"
#include "ui/MenuPopRecord.h"
#include "ui/Sound.h"
#include "ui/Viewport.h"

#include <gtest/gtest.h>

namespace {

template <typename Object>
void Free(Object*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

void FreeHeapObjects(StateObjects& objects)
{
    Free(objects.popupMenus);
    Free(objects.chatSounds);
    Free(objects.fonts);
    Free(objects.generalImages);
    Free(objects.avatarImages);
    Free(objects.plugin);
    Free(objects.sound);
}

void MakeWidgetObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    objects.gridColor = new ColorClass();
    objects.gridColor->SetFromHexString("666666");
}

void CreateWidgetHeapObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    FreeHeapObjects(objects);
    objects.sound = new Sound();
    objects.plugin = new PluginClass();
    objects.avatarImages = new ImageGenericRecordClass();
    objects.generalImages = new ImageGenericRecordClass();
    objects.fonts = new FontClass();
    objects.chatSounds = new ChatRecordClass();
    objects.popupMenus = new MenuPopRecordClass();
}

void FreeWidgetObjects(StateClass& state)
{
    Free(state.GetWidgets().mainWindow);
    StateObjects& objects = state.GetOwnedObjects();
    FreeHeapObjects(objects);
    Free(objects.gridColor);
}

class WidgetStateObjectsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        gCoreHooks.MakeStateObjects = MakeWidgetObjects;
        gCoreHooks.CreatePluginObjects = CreateWidgetHeapObjects;
        gCoreHooks.FreeStateObjects = FreeWidgetObjects;
    }
};

const testing::Environment* const gWidgetStateObjects =
    testing::AddGlobalTestEnvironment(new WidgetStateObjectsEnvironment);

}  // namespace
