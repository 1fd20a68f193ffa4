// The legacy program's lobby: its screens, and its server's ways.
#pragma once

class ColorClass;
class IPBanRecordClass;
class ViewportClass;

// Its Connect to Server menu shows every way to connect at once, one row under the other.
void BuildLegacyConnectMenu(ViewportClass* menu);
// "/reloadbanlist": an empty list is left as it is; otherwise its expired bans are lifted (and the
// list sent when any was), and it is saved and logged.
void TakeReloadedBanList(IPBanRecordClass& bans);
// A lobby game of the loaded plug-in: black when full, red when its checksum differs from the
// loaded plug-in's (when that has one), green otherwise, whatever its spectators and players.
ColorClass LegacyLobbyGameRowColor(bool full, bool sameChecksum, int checksum);

// Installs the lobby server's legacy overrides: no take-over of a logged-in name, private chat kept
// out of the game log, no traffic report and no user log.
void InstallLegacyServer();
