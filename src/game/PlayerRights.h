// Who may do what in a running game: the one place each watcher rule is decided, asked by every
// gate on the acting seat and on the receiving seats alike.
#pragma once

#include <vector>

class PlayerClass;
class PlayerRecordClass;

// A watcher changes nothing in the game: he moves no card, sets no zone, turn, statistic or
// seat, rolls no die and draws no line.
bool MayChangeGame(const PlayerClass& player);
// The local user may change the game: he is not listed as a watcher (offline, or before the
// player list came, he is listed as nobody and may).
bool YouMayChangeGame();
// The local user may change the table's cards (turn, count, note, flip); the legacy program lets
// a watcher too.
bool YouMayChangeTableCards();
// The local user gets the table's popup menus; the legacy program gives them to a watcher too.
bool YouMayOpenMenus();
// A received change to the game from sender is applied: sender may change the game, or it is the
// host's own (a sync), or it sets a global statistic, which a watcher may change too.
bool AcceptsChangeFrom(const PlayerClass& sender, bool fromHost, bool setsGlobalStat);
// player sits at the table: he holds a seat and zones, owns and controls cards, a saved game
// keeps him and the player-wide commands reach him. A watcher does none of this.
bool TakesPart(const PlayerClass& player);
// player is one of those a zone or a reveal is shown to: a zone's default viewers, "everybody"
// and the saved viewers. A watcher is never among them.
bool CountsAsViewer(const PlayerClass& player);

// The ids of the listed players that rule holds for, in list order, skip left out.
std::vector<int> PlayerIdsWhere(const PlayerRecordClass& players, bool (*rule)(const PlayerClass&), int skip = -1);
// How many listed players rule holds for.
int CountPlayersWhere(const PlayerRecordClass& players, bool (*rule)(const PlayerClass&));
