// The zone menus (player zone, kind 3; shared zone, kind 5) with their move, reveal and
// visibility branches, and the zone viewer card menu (kind 4). The zone menus act on the zone the
// opener stored in the state's menu context (owner, zone index, context kind) before opening.
#pragma once

#include "ui/menus/MenuPop.h"

#include <vector>

class ItemClass;
class ZoneViewportClass;

// ---- Building ----

void BuildPlayerZoneMenu();
void BuildSharedZoneMenu();
void BuildZoneViewerCardMenu();
// Fit the "Reveal to" submenu of the player / shared zone menu to the game's players, right
// before a zone tab opens that menu: one entry per seated non-spectator in seat order, each
// named after its player and opening that player's seat submenu.
void LabelPlayerZoneRevealToMenu();
void LabelSharedZoneRevealToMenu();

// The visibility and reveal submenus of one zone menu ("Reveal to All", "Reveal to Owner",
// "Reveal to Others", "Reveal to"), built before the menu that opens them; -1 for one the menu
// has not.
struct RevealMenus
{
    int all = -1;
    int owner = -1;
    int others = -1;
    int toSeat = -1;
};
// Of the player zone menu (playerZone) or of the shared zone menu (no owner or others branch).
RevealMenus BuildRevealMenus(bool playerZone);
// One audience's submenu: "ALL", "NONE", "NONE & Shuffle" (values 1 to 3, to visibility), then
// "Top" and "Bottom" opening the counts "1" to "30" to reveal (to revealTop, revealBottom).
int BuildAudienceMenu(MenuPopCallback visibility, MenuPopCallback revealTop, MenuPopCallback revealBottom);
// A menu of the plug-in's game zones (each its name, its index as value) with callback; its number.
int BuildGameZoneListMenu(MenuPopCallback callback);
// "1" to "20" (values 0 to 19) with callback: the counts of "Discard X at Random".
int BuildDiscardCountMenu(MenuPopCallback callback);

// ---- Moves and shuffles (table/ZoneMoveMenus.cpp) ----

// Where a "Move" branch takes its cards from.
enum ZoneMoveEnd { kMoveFromTop = 0, kMoveFromBottom = 1, kMoveFromRandom = 2 };

// Reads the menu context: false with owner (a listed player, or kSharedOwner) and zone filled in
// when they name a zone of the game; true, with both -1, when they do not.
bool GetClickedZone(int& owner, int& zone);
// The cards of zone that a move of count from end takes, in the order they go: their game ids.
// A random move draws each among the cards not drawn yet.
std::vector<int> ChooseCards(const ItemClass& zone, int end, int count);
// Moves the cards with ids, in that order, from owner's zone into the local player's zone
// destZone (on top, or at the bottom): each is taken from where it lies at its turn, which the
// line and the message name. The destination must be there with room for all of them before any
// card leaves its place. One message for all; moveFlag travels with it.
void MoveCardsToYourZone(int owner, int zone, const std::vector<int>& ids, bool top, int destZone, int moveFlag);
// Moves up to count cards from end of the clicked zone into the local player's zone destZone, on
// top or at the bottom, each with its line and the position it was taken from, in one message.
// shared: the menu is the shared zone menu (the clicked zone must be a shared zone).
void MoveClickedZoneCards(int end, int count, bool top, int destZone, bool shared);
// Moves every card of the clicked zone the same way, top card first.
void MoveAllClickedZoneCards(bool top, int destZone, bool shared);
// "Discard X at Random": value + 1 random cards of the clicked zone onto the local player's zone 2.
void DiscardAtRandomFromMenu(int value);
// The zone menus' own callback: clears the table's selection; value 0 ("Shuffle") shuffles the
// clicked zone.
void ShuffleClickedZoneFromMenu(int value);
// The table menu's "Shuffle Zone": shuffles the local player's zone.
void ShuffleYourZoneFromMenu(int zone);

// ---- Visibility and reveals (table/RevealMenus.cpp); choice 1 ALL, 2 NONE, 3 NONE & Shuffle ----

void SetClickedZoneVisibilityForAll(int choice);
void SetClickedZoneVisibilityForOwner(int choice);
void SetClickedZoneVisibilityForOthers(int choice);
// The player in seat (who must be listed) is added to or taken off the clicked zone's list; the
// shared form needs a clicked shared zone.
void SetPlayerZoneVisibilityForSeat(int seat, int choice);
void SetSharedZoneVisibilityForSeat(int seat, int choice);
// Reveals count cards of the clicked zone in the local player's seat slot: to every non-spectator,
// to the owner, or to everyone but the owner.
void RevealClickedZone(bool top, int count);
void RevealClickedZoneToOwner(bool top, int count);
void RevealClickedZoneToOthers(bool top, int count);
// Reveals count cards of the clicked zone in the local player's seat slot to the zone's
// visible-to list and the player in seat (who must be listed); the shared form needs a clicked
// shared zone.
void RevealPlayerZoneCardsToSeat(int seat, int count, bool top);
void RevealSharedZoneCardsToSeat(int seat, int count, bool top);

// ---- The zone viewer card menu (table/ZoneViewerCardMenu.cpp) ----

// The viewer the menu was opened on: the left one for context kind 1, the right-area one for 2;
// null otherwise.
ZoneViewportClass* GetMenuViewer();
// No viewer, or it shows no player's zone.
bool IsViewerZoneInvalid(const ZoneViewportClass* viewer);
// The menu's callback: a card function on the viewer's selection (the clicked card added to it),
// or "Play" (the value after the last card function).
void ZoneViewerCardMenuChoice(int value);
// "Play": the selected cards of the menu's viewer (or the clicked card alone when it is not among
// them) go onto the table, each with its line, in one message.
void ZoneViewerPlayCard(int owner, int zone);
// "Send to TOP of" / "Send to BOTTOM of": each selected card goes to its own owner's zone, each in
// a message of its own.
void ZoneViewerSendCardToZone(int destZone, bool top);
// "Set ... to X": the counter of colour on the selected cards becomes value.
void ZoneViewerMenuAction(int value, int colour);
