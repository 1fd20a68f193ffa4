// The deck subsystem's hooks: the player profile's e-mail address, the recent decks file and the
// deck editor's current deck zone.
#include "deck/DeckHooks.h"

#include "app/ProgramHooks.h"
#include "prefs/PlayerProfile.h"
#include "prefs/RecentDecks.h"
#include "screens/deckeditor/DeckEditorPanels.h"

void InstallDeckHooks()
{
    gDeckHooks.GetProfileEmailAddress = GetProfileEmailAddress;
    gDeckHooks.StoreRecentDeck = StoreRecentDeck;
    gDeckHooks.SelectDeckZoneList = SelectDeckZoneList;
}
