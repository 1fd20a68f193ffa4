// Stand-ins for the decks' hooks (support/HookStandIns.h), for the test programs from the decks
// up: the profile's e-mail address is the one in gStandIns; the recent decks file's writing is
// counted; the deck zone whose list is shown is kept. And every hook table's stand-ins at once.
#pragma once

#include "commands/Chat.h"
#include "core/State.h"
#include "deck/DeckHooks.h"

#include "support/CommandHookStandIns.h"
#include "support/HookStandIns.h"

inline void InstallDeckStandIns()
{
    gDeckHooks.GetProfileEmailAddress = [] { return gStandIns.profileEmailAddress.c_str(); };
    gDeckHooks.StoreRecentDeck = [] { ++gStandIns.recentDeckStores; };
    gDeckHooks.SelectDeckZoneList = [](int zone) {
        gState->SetSelectedSuperZone(zone);
        gStandIns.shownDeckZoneList = zone;
    };
}

// Every hook table's stand-ins, but the command language's own chat line: what the test programs
// from the decks up start from.
inline void InstallEveryStandIn()
{
    InstallStandInsUpToTheTable();
    gCoreHooks.SendChatLine = SendChatLine;
    InstallCommandStandIns();
    InstallDeckStandIns();
}
