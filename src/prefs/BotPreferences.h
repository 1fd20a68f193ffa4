// The lobby server's load-test settings secure/BotRecordPrefs.txt: one element per setting that
// differs from its default, between "<botpreferences>" and "</botpreferences>".
#pragma once

#include <string>

// Path of the bot settings file.
inline constexpr const char* kBotPreferencesPath = "secure/BotRecordPrefs.txt";

// Sets the six settings to their defaults, then reads the file: a missing file or opening tag
// leaves the defaults; a missing closing tag writes "Unknown prefz format." to the game log.
void ReadBotPreferences();
// Takes each setting whose element holds an integer text from 1 to 999 (as the server window's
// commands take them); every other one gets its default, one beyond that range with a line.
void ParseBotPreferences(const std::string& text);
// Writes the settings that differ from their defaults; nothing while the lobby has no bots.
void SaveBotPreferences();
