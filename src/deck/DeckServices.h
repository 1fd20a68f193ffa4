// What the deck subsystem asks of the folders above it; each owner defines its entries.
#pragma once

// ---- Preferences ----

// The e-mail address of the player profile.
const char* GetProfileEmailAddress();

// Rewrites the plug-in's recent decks file from the state's list (prefs/RecentDecks.h).
void StoreRecentDeck();

// ---- Screens ----

// Shows preferences page page (1 the Player Profile) (screens/Screens.h).
void ShowPreferencesPage(int page);
// The profile page's fields show the state's profile player.
void ShowSelectedPlayerProfile();
