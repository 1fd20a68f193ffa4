// The state object's owned objects: making and freeing them. It needs every owned class
// complete, which only the program's wiring may name.
#include "app/StateObjects.h"

#include "core/State.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "net/PlayerEntry.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFinderRecord.h"
#include "server/Client.h"
#include "server/Server.h"
#include "server/ServerListRecord.h"
#include "ui/ChatRecord.h"
#include "ui/Color.h"
#include "ui/FontMetrics.h"
#include "ui/ImageGenericRecord.h"
#include "ui/MenuPopRecord.h"
#include "ui/Sound.h"
#include "ui/Viewport.h"

namespace {

// Deletes the object behind pointer and clears it.
template <typename Object>
void Free(Object*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

}  // namespace

void MakeStateObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    objects.localPlayer = new PlayerClass();
    objects.localClient = new ClientClass();
    objects.game = new GameClass();
    objects.server = new ServerClass();
    objects.gridColor = new ColorClass();
    objects.gridColor->SetFromHexString("666666");
    objects.pluginFinder = new PluginFinderRecordClass();
    objects.deck = new DeckClass();
    objects.selectedItems = new ItemRecordClass();
    objects.serverList = new ServerListRecordClass();
}

void CreatePluginObjects(StateClass& state)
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
    // Made once: a download worker may still be ending when the plug-in objects are made again.
    if (objects.downloadQueue == nullptr)
        objects.downloadQueue = new DownloadFileRecordClass();
    else
        objects.downloadQueue->Clear();
    objects.fonts = new FontClass();
    objects.chatSounds = new ChatRecordClass();
    objects.popupMenus = new MenuPopRecordClass();
}

void FreeStateObjects(StateClass& state)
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
    Free(objects.serverList);
    Free(objects.selectedItems);
    Free(objects.deck);
    Free(objects.pluginFinder);
    Free(objects.gridColor);
    Free(objects.server);
    Free(objects.game);
    Free(objects.localClient);
    Free(objects.localPlayer);
}
