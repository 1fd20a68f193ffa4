// The preferences file secure/Preferences.txt and the small preference actions start-up and the
// main loop use. So far the file holds the recent lists, the window size and the switches of the
// interface and of sound; the other keys arrive with the preferences window.
#pragma once

// Path of the preferences file.
inline constexpr const char* kPreferencesPath = "secure/Preferences.txt";

// Reads the preferences file into the state object; a missing key keeps the value the state
// already has, and without the file nothing changes.
void LoadPreferences();

// Rewrites the preferences file whole from the state object (as one new file put in place of the
// old). Without a loaded plug-in it holds only the recent plug-in names and plug-in lists. A file
// that cannot be written is reported by the game-log line "Can't Save prefs".
void SavePreferences();

// Applies the player profile as typed in the profile fields; the profile fields arrive with the
// preferences window, so nothing is applied yet.
void SetPlayerName();

// Plays the alert event sound when its switch is on.
void PlayAlertSound();
