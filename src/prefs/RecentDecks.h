// The loaded plug-in's lists of recently used decks and card pools: plugins/<plugin>/recentdecks.txt
// (RECENTDECK0, 1, ...: names in its decks/ folder) and recentcardpools.txt (RECENTCARDPOOL0, ...:
// names in its cardpools/ folder), most recent first.
#pragma once

// Empty the state's list, then take the names of the file of the plug-in named first in the
// recent plug-ins (the one about to be loaded), in order up to the first missing or empty key; a
// name whose file is gone is left out and the reading goes on.
void ReadRecentDecks();
void ReadRecentCardPools();

// Rewrite the file from the state's list, numbered from 0; a file that cannot be written is
// skipped without a message.
void StoreRecentDeck();
void StoreRecentCardPool();

// True when plugins/<plugin>/decks/<name> (cardpools/<name>) exists; false for a name that would
// lead out of that folder.
bool IsRecentDeckPresent(const char* name);
bool IsRecentCardPoolPresent(const char* name);
