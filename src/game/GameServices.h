// What the game model asks of the folders above it: the table, the shared zones, the screens and
// the lobby. Each is defined by its owner; until an owner is built its entry does the least that
// keeps the game whole.
#pragma once

#include <string>

class BitStream;
class ItemClass;
class ItemRecordClass;
class SharedDeckRecordClass;

// ---- Table ----

// Gives a card its size on the table and the elevation of a placed card (0.005).
void PrepareCardForTable(ItemClass& card);
// The table view's height divided by its width, in pixels; 1 while there is no table view.
float GetTableViewAspect();
// True while the table is drawn tilted.
bool IsTableTilted();
// The cards lying on the table.
ItemRecordClass& GetTableCards();
// Forgets the card with gameId everywhere: the table, every player's zones, the zone viewers, the
// revealed-cards views and every shared zone.
void RemoveCardFromAllViews(int gameId);
// True when a card with gameId lies in a view the game does not hold itself: the table, a zone
// viewer or a revealed-cards view.
bool IsCardGameIdInViews(int gameId);
// The table's marks and lines go; the table's hover state follows.
void ClearTableMarkings();
// Refreshes the game window's turn and phase labels.
void RefreshTurnAndPhaseLabels();
// Sends every card of the table to all others (kind 41 from the table, positions 0 to n - 1).
void SendTableContents();

// ---- Shared zones (their list lives with the zone views, the game holds one) ----

SharedDeckRecordClass* CreateSharedDeckRecord();
void DestroySharedDeckRecord(SharedDeckRecordClass* record);
// True when a card with gameId lies in one of the shared zones.
bool IsCardGameIdInSharedZones(const SharedDeckRecordClass& record, int gameId);
// Gives every card of the shared zones that playerId controls back to its owner.
void ReturnSharedZoneControl(SharedDeckRecordClass& record, int playerId);
// Empties the list, then one empty shared zone per shared zone of the plug-in, each with its
// default visibility.
void ResetSharedZones(SharedDeckRecordClass& record);
// The number of shared zones, and shared zone i (null for an i that is none).
int GetNumSharedZones(const SharedDeckRecordClass& record);
ItemClass* GetSharedZone(SharedDeckRecordClass& record, int i);
// Queues the images of the shared zones' cards.
void RequestSharedZoneImages(SharedDeckRecordClass& record);

// ---- Revealed-cards views ----

// The revealed-cards view of reveal slot i shows the slot's cards and viewers again.
void RefreshRevealedView(int i);

// ---- Chat (the command language's) ----

// Looks for a ".wav" name in text (case ignored): the word ending in ".wav", after the last blank
// or "(" before it. A "( ... )" around it is taken out of text and text is trimmed. The name is
// looked up as plugins/<plugin>/sounds/<name>, then sounds/<name>; a name with "/" is taken as a
// path. True, with the existing file's path in path, when one exists.
bool ExtractSoundFileName(std::string& text, std::string& path);

// ---- Statistics (table play's) ----

// The stat panel's labels: "Name:value". ShowGlobalStatValue writes the mismatch error for an i
// that is no global statistic; ShowPlayerStatValueError is its form for a change from another seat
// (also the error when the plug-in has none); ShowPlayerStatValue does nothing for a seat outside
// the seat count and writes the error for a j that is no player statistic.
void ShowGlobalStatValue(int i, int value);
void ShowPlayerStatValueError(int i, int value);
void ShowPlayerStatValue(int seat, int j, int value);
// The log lines ("Ann changes Round to 4. (3->4) (+1)", "Ann changes Bob's Life to 17. (20->17)
// (-3)"), the current value read back from the game; an unknown performer is "Unknown".
void LogGlobalStatChange(int performerId, int i, int oldValue, int newValue);
void LogPlayerStatChange(int performerId, int playerId, int j, int oldValue);

// ---- Lobby ----

// True while the lobby connection is up.
bool IsLobbyConnected();
// The local user's client id on the lobby server; below 0 while it has none.
int GetLobbyClientId();
// The creator's lobby id of game gameId in the lobby's game list; -1 when the game is not listed.
int GetLobbyGameCreatorId(int gameId);
// Sends one encoded program message through the lobby connection.
void SendToLobbyServer(const BitStream& message);
// The host side of the proxy-need test: the lobby could reach this side's game host, or not.
void HostProxyTestSuccess();
void HostProxyTestFailure();
// The tester's side of a proxy-need test ended: the lines for the first queued test (how: the
// word after "----PROXT TEST "), the failure notice to its requester when it failed, and the queue
// moves on.
void FinishProxyTest(bool succeeded, const char* how);
// The host's lobby entry of game gameId loses playerId and takes its counts from the game's
// player list; the entry goes to the lobby server and the game list view is refreshed.
void UpdateLobbyGameAfterPlayerLeft(int gameId, int playerId);
