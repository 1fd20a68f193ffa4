// The Player Profile page's callbacks: applying the typed profile, the colour pull-down and the
// avatar taken from a web address. The builder and refresh are in screens/preferences/PreferencesPages.h.
#pragma once

#include <string>

// Longest and shortest player name SetPlayerName accepts, and the name it gives instead.
inline constexpr int kLongestPlayerName = 20;
inline constexpr int kShortestPlayerName = 2;
inline constexpr const char* kUnsetPlayerName = "SetYourName";

// The name of player colour number (0 "No Color", 1 "Black" ... 9 "Violet"); "" for another.
const char* GetPlayerColorName(int number);

// Applies the profile as typed on the page to the local lobby entry and, while he plays, to the
// local player: the name (cleaned of control characters, 2 to 20 letters, else "SetYourName"
// with a message box), the avatar (a bare file name of images/avatars/, else a game-log line),
// e-mail, note and colour; then the panels are refreshed, everything is saved and the game table
// view is shown. An open colour pull-down is only closed. The main loop also runs it when the
// profile-changed flag is set.
void SetPlayerName();

// Makes the colour pull-down's current entry the one named for colour number.
void SelectPlayerColorEntry(int number);

// "Load avatar from URL": checks the typed address (an image file name at the end, a web
// address) and queues its download into images/avatars/ through a staging file, so that an avatar
// of the same name is replaced only once the new one has arrived.
void LoadAvatarFromUrlFunction();
// The avatar download's callbacks (main thread): the arrived file replaces the old one, the avatar
// field gets its name and the profile-changed flag is set; a failure shows a message box.
void AvatarDownloadedFunction(int downloadId);
void AvatarDownloadFailedFunction(int downloadId);

// The staging file an avatar download of destination goes to first.
std::string AvatarStagingPath(const std::string& destination);
