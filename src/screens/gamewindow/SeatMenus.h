// The actions of a seat's pop-up menu. So far: loading one of the recent decks into the player
// in the seat, which the main menu's "Reload recent deck" also runs, and the seated player's
// profile.
#pragma once

// Opens recent deck index (0 the most recent) into the deck being edited and loads it into the
// player in seat. No such recent deck: the message box that says so. A deck that cannot be read
// loads nothing. An empty seat gets "Unable to load deck to player."; a spectator loads nothing.
void LoadRecentDeckForSeatFunction(int seat, int index);

// The profile entry: the player in seat is shown on the preferences' Player Profile page. Nothing
// for a negative or empty seat.
void ShowSeatPlayerProfile(int seat);
