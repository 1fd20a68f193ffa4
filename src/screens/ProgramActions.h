// The program-level actions that the main menu, the "/" commands, the keyboard and the screens
// call: quitting, changing the plug-in, entering the local player and the zone mat command.
#pragma once

// Leaves a running game and the lobby (500 ms after each that was running), saves the
// preferences, stops the sound output, closes SDL and ends the process with exit code 0.
void QuitProgram();

// Changes to the installed plug-in name (the main loop's pending name): refused while downloads
// run, nothing for the loaded one (case ignored), "Plugin not found." in the server and game logs
// when plugins/<name>/plugininfo.txt does not exist, the loaded plug-in staying in use. Otherwise
// the function keys are reset, the name goes first in the recent plug-ins, the card preview is
// sized anew from the new card back, the preferences are saved and the plug-in is loaded anew with
// the windows rebuilt.
void LoadPluginByName(const char* name);

// The Plugin page's "Load installed plugin:": refused while downloads run; leaves the game and
// the lobby, puts the plug-in name field's text into the recent plug-ins and, when it names
// another plug-in than the loaded one, makes it the pending plug-in name that the main loop loads.
void LoadSelectedPluginFunction();

// Adds (or replaces) the game's player entry with id 0 from the local lobby entry's name, avatar
// and colour, then refreshes the turn and phase labels.
void AddLocalPlayerRecord();

// "/loadzonemat IMAGEFILE": makes images/zonebackgrounds/IMAGEFILE the zone background and saves
// it; a syntax error or a missing file is reported in the game log.
void LogCommandLoadZoneMat(const char* command);

// Fetches the server list (into serverlist.txt) and connects to its one server; while the lobby is
// connected, only a message box says so.
void ConnectToLobbyServer();
// The server list's download arrived: the server pull-down is filled and a single server joined.
void ServerListDownloadedFunction(int id);
// The download failed: the local serverlist.txt fills the pull-down, with its warning.
void ServerListDownloadFailedFunction(int id);
// Fills the server pull-down from serverlist.txt (names once each); mayBeOld adds the warning that
// the addresses may be out of date.
void ReadServerListIntoSelector(bool mayBeOld);
// Where the server list is fetched from.
inline constexpr const char* kServerListUrl = "http://www.tavvikard.net/server/serverlist.txt";
