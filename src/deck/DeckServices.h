// What the deck subsystem asks of the folders above it; each owner defines its entries.
#pragma once

// ---- Preferences ----

// The e-mail address of the player profile.
const char* GetProfileEmailAddress();
