// What the command language asks of the folders above it: the screens and the lobby. Each is
// defined by its owner.
#pragma once

// Empties the game log (the screens').
void ClearGameLog();

// "/loadzonemat IMAGEFILE": makes images/zonebackgrounds/IMAGEFILE the zone background and saves
// it; a syntax error or a missing file is reported in the game log (the screens').
void LogCommandLoadZoneMat(const char* command);

// Starts the lobby listener's packet log in the file fileName and attaches it to the listener's
// peer (on), or detaches and closes it (the lobby's).
void SetLobbyPacketLog(bool on, const char* fileName);
