// The state's objects of the deck editor and the lobby, for the test programs of the libraries
// from the lobby up that do not link the program's wiring:
// InstallStateObjectsForTests<LobbyAndDeckStateObjects>().
#pragma once

#include "deck/Deck.h"
#include "server/Client.h"
#include "server/Server.h"
#include "server/ServerListRecord.h"

#include "support/StateObjectsForTests.h"

struct LobbyAndDeckStateObjects
{
    static void Make(StateObjects& objects)
    {
        objects.localClient = new ClientClass();
        objects.server = new ServerClass();
        objects.deck = new DeckClass();
        objects.serverList = new ServerListRecordClass();
    }
    static void Free(StateObjects& objects)
    {
        FreeStateObject(objects.serverList);
        FreeStateObject(objects.deck);
        FreeStateObject(objects.server);
        FreeStateObject(objects.localClient);
    }
};
