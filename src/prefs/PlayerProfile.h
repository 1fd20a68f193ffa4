// The player profile secure/PlayerProfile.txt: the local user's name, avatar, colour, e-mail
// address and notes, kept in the state object's local lobby entry.
#pragma once

// Path of the profile file.
inline constexpr const char* kPlayerProfilePath = "secure/PlayerProfile.txt";

// Reads the profile into the local lobby entry with its checks (a name holding "<" or saying
// "empty" reads as "YourName", an avatar as "unknown" when missing, too long or leading out of
// images/avatars/ (with a line, core/SettingsFile.h), a colour outside
// 1..9 as 4, an e-mail address without the shape of one as empty; the legacy program also reads
// the account password) and stamps the entry with the
// program's version text. Nothing changes when the file is missing or refused.
void ReadPlayerProfile();

// Writes the five profile keys (six in the legacy program, whose profile also keeps the lobby
// account's password) from the local lobby entry, whose name loses its leading and
// trailing blanks first. Nothing is written or reported when the file cannot be written.
void WritePlayerProfile();

// The e-mail address of the player profile.
const char* GetProfileEmailAddress();
