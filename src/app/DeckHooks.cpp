// The deck subsystem's hooks: the player profile's e-mail address and the recent decks file.
#include "deck/DeckHooks.h"

#include "app/ProgramHooks.h"
#include "prefs/PlayerProfile.h"
#include "prefs/RecentDecks.h"

void InstallDeckHooks()
{
    gDeckHooks.GetProfileEmailAddress = GetProfileEmailAddress;
    gDeckHooks.StoreRecentDeck = StoreRecentDeck;
}
