// Stand-ins for the decks' hooks (support/HookStandIns.h), for the test programs from the decks
// up: the profile's e-mail address is the one in gStandIns; the recent decks file's writing is
// counted.
#pragma once

#include "deck/DeckHooks.h"

#include "support/HookStandIns.h"

inline void InstallDeckStandIns()
{
    gDeckHooks.GetProfileEmailAddress = [] { return gStandIns.profileEmailAddress.c_str(); };
    gDeckHooks.StoreRecentDeck = [] { ++gStandIns.recentDeckStores; };
}
