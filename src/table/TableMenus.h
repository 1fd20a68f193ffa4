// The table menu (general functions, "Draw X", "Roll X Dice", "Shuffle Zone"), the table card menu
// and the seat menus with their statistics and recent decks.
#pragma once

class ItemClass;

// ---- The table menu (kind 1) ----

// The draw, roll and shuffle menus and the table menu (kind 1).
void BuildCountMenus();
// Runs general function i of the plug-in, the left zone viewer's cards deselected first; nothing
// for a spectator.
void RunGeneralFunctionFromMenu(int i);
// "Draw X" and "Roll X Dice": value v draws v + 1 cards / rolls v + 1 six-sided dice, through the
// "/draw" and "/roll" commands' handlers.
void SendDrawCommandFunction(int v);
void SendRollCommandFunction(int v);

// ---- The table card menu (kind 2) ----

// The send-to zone lists, the counter menus and the table card menu (kind 2).
void BuildTableCardMenu();
// The table card menu's own entries: card function v (below the plug-in's count n), "Peek at
// Card" (n) and "Add/Change Vector" (n + 1), each on the right-clicked card, which becomes the
// selection unless it is selected. Nothing when that card has left the table.
void TableCardMenuChoice(int v);
// Moves every selected table card to the top / the bottom of zone of its owner, the right-clicked
// card made the selection first. One message per card; a card whose owner is not in the game
// stays on the table. Nothing when the local player is not in the game, the right-clicked card has
// left the table or zone is no game zone.
void MoveSelectedTableCardsToZone(int zone, bool top);
// The local player looks at a table card: shown in the card viewer, with the peek line written to
// the local log only. Nothing when the local player is not in the game.
void PeekAtTableCard(const ItemClass& card);

// ---- The seat menus (kinds 11 to 20) ----

// The recent-deck menus, the statistic number menus and the ten seat menus (kinds 11 to 20).
void BuildStatMenus();
// Refills the ten recent-deck menus from the recent deck list, keeping their numbers.
void RefreshRecentDeckMenus();
// Set, raise or lower player statistic j of the player in seat by number (held to the int range);
// nothing for an empty seat, a player who left or a local player outside the game.
void SetPlayerStatFromMenu(int seat, int j, int number);
void AddToPlayerStatFromMenu(int seat, int j, int number);
void SubtractFromPlayerStatFromMenu(int seat, int j, int number);
// The seat entries of the seat menu of seat: 0 "Edit Profile...", 1 "Add a seat", 2 "Remove a
// seat", 3 "Vacate seat"; other values and a negative seat do nothing.
void SeatMenuAction(int seat, int value);
