// The lobby columns of the server view: the player info, the player list and the game list, with
// the refreshers that fill them from the lobby's lists and the callbacks of their widgets.
#pragma once

#include <string>

class SpreadSheetClass;
class ViewportClass;

void BuildPlayerInfoPanel(ViewportClass* column);
void BuildPlayerListPanel(ViewportClass* column);
void BuildGameListPanel(ViewportClass* column);

// Place each column's widgets again after the server view gave the column a new height.
void FitPlayerInfoColumn();
void FitPlayerListColumn();
void FitGameListColumn();

// ---- Player list and player info ----

// Rebuilds the player list from the lobby's member list, keeping the selected member selected
// (the lobby state's RefreshLobbyPlayerList).
void RefreshPlayerListRows();
// The tabs' captions: "Room: " and the number of members, "Plugin: " and the number whose
// plug-in is the loaded one's name exactly.
void RefreshRoomAndPluginLabels();
// The player list's selection: the info column shows the selected member, and the moderator
// buttons show, enabled, for an admin or a moderator.
void LobbyPlayerSelectedFunction();
// The player list lost its selection: the info column shows the user's own entry and the
// moderator buttons are disabled.
void ClearSelectedLobbyPlayer();
// Fills the info column with the member of that id; a member not listed hides the column's group.
void RefreshLobbyPlayerInfo(int clientId);
// Shows or hides the info column's ten widgets together.
void SetPlayerInfoVisible(bool visible);
// The tabs over the player list: 0 "Room" shows everybody, 1 "Plugin" the members of the loaded
// plug-in; the list is sorted and filtered again.
void SelectPlayerListTabFunction(int tab);
// The e-mail button: opens a new mail to the shown address when it is a plain address; anything
// else opens nothing.
void EmailPlayerFunction();
// The avatar file a member's avatar name stands for: a bare file name below images/avatars/,
// ".jpg" added unless it names an image; any other name gives the unknown avatar.
std::string LobbyAvatarPath(const char* avatarName);

// ---- Game list ----

// Rebuilds the game list from the lobby's game list, keeping the selected game selected (the
// lobby state's RefreshGameListSpreadsheet).
void RefreshGameListRows();
// Enables the game list's buttons for the selected game (the lobby state's
// RefreshGameListButtons).
void RefreshGameListButtonStates();
// Shows or hides "Host a game...", "Join selected game", "Spectate game" and "Close game".
void ShowGameListButtons(bool shown);
// A row of the game list was chosen: the lobby's joins and closes act on its game.
void GameListRowSelectedFunction();
// The game list lost its selection: the join buttons off, the password widgets hidden.
void ClearGameListSelectionFunction();
// Takes the game list's selection away (the table went back to the offline game).
void ClearGameListSelection();
// Every change of the game password field.
void GamePasswordChangedFunction();

// ---- Sorting and scrolling ----

// Orders rows a and b of list by its sort priorities: each column's texts compared without regard
// to case (a text before every longer one it begins), in the column's direction. 0 when equal.
int CompareLobbyListRows(const SpreadSheetClass& list, int rowA, int rowB);
// The two lists' sort callbacks (pointers to row numbers).
int ComparePlayerListRows(const void* a, const void* b);
int CompareGameListRows(const void* a, const void* b);
// The scroll bars' figures: shown rows, first row on view, rows that fit; 0, 0, 0 without a list.
void ScrollPlayerListFunction(int* total, int* position, int* visible);
void ScrollGameListFunction(int* total, int* position, int* visible);
