// What the deck subsystem asks of the folders above it; each owner defines its entries.
#pragma once

// ---- Screens ----

// Switches the main window to a view (0 the game table).
void SetMainWindowView(int view);
// The program's version text, its build date as MM-DD-YY (at least 9 bytes).
void GetBuildDateText(char* buffer);

// ---- Preferences ----

// The e-mail address of the player profile.
const char* GetProfileEmailAddress();
