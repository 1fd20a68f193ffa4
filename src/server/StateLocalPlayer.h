// The state object's local player entry, made from the local lobby entry and the plug-in's player
// statistics.
#pragma once

class PlayerClass;
class StateClass;

// Copies the local player entry into entry, then the local lobby entry's name, avatar, plug-in
// name, version, WAN and LAN address, id, account type and colour, and the plug-in's initial
// value of every player statistic.
void CopyLocalPlayerEntry(StateClass& state, PlayerClass& entry);
