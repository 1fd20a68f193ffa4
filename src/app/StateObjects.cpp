// The state object's owned objects: making and freeing them. It needs every owned class
// complete, which only the program's wiring may name.
#include "app/StateObjects.h"

#include "core/State.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "net/PlayerEntry.h"
#include "plugin/PluginFinderRecord.h"
#include "plugin/PluginObjects.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "server/Server.h"
#include "server/ServerListRecord.h"
#include "ui/draw/Color.h"
#include "ui/widgets/Viewport.h"

void MakeStateObjects(StateClass& state)
{
    // A new state starts with no windows, as the one before it may have left pointers behind.
    ResetWindowPointers();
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

void FreeStateObjects(StateClass& state)
{
    FreeStateObject(GetWidgets().mainWindow);
    FreePluginObjects(state);
    StateObjects& objects = state.GetOwnedObjects();
    FreeStateObject(objects.serverList);
    FreeStateObject(objects.selectedItems);
    FreeStateObject(objects.deck);
    FreeStateObject(objects.pluginFinder);
    FreeStateObject(objects.gridColor);
    FreeStateObject(objects.server);
    FreeStateObject(objects.game);
    FreeStateObject(objects.localClient);
    FreeStateObject(objects.localPlayer);
}
