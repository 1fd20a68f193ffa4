// Reveal slots: a player shows cards taken from the top or the bottom of a zone to some players
// without moving them to the table. Slot i is the revealer's seat; the game's reveal zone i holds
// the cards and who may see them, the state's reveal arrays the revealer, the zone and the side.
// Playing or discarding a revealed card at random belongs to table play.
#pragma once

#include <string>

class GameClass;
class ItemClass;
class ItemRecordClass;

inline constexpr int kNumRevealSlots = 10;

// True for 0 <= slot < 10.
bool IsValidRevealSlot(int slot);
// The zone of slot (its cards, top first, and its visible-to list); null for no slot.
ItemClass* FindRevealSlotZone(int slot);
// Deselects every card of slot's zone; nothing for no slot.
void RevealSlotDeselectAll(int slot);

// Whether slot is open (its window shown); false for no slot.
bool IsRevealSlotOpen(int slot);
// Opens or closes slot as it stands, announced (RevealSlotOpened: its window shown or hidden with
// it, placed among the others when place); no cards put back. Nothing for no slot.
void SetRevealSlotOpen(int slot, bool open, bool place = false);
// Opens a closed slot, its window placed among the others, or closes an open one, which puts its
// cards back (PutBackRevealedCards; a zone without room for them keeps the slot open). Nothing
// for no slot.
void ToggleRevealSlot(int slot);
// Closes every slot without putting cards back (a new game).
void CloseRevealSlots();

// The players who may see a reveal into ids (room for 10): the owner first when toOwner (not for
// a shared zone, kSharedOwner), then with toOthers every other non-spectator in player-list order.
// Returns their number.
int BuildRevealViewerList(int owner, int zone, bool toOwner, bool toOthers, int* ids);
// BuildRevealViewerList, then RevealZoneCardsTo; nothing for an invalid slot.
void RevealZoneCards(int slot, int owner, int zone, bool toOwner, bool toOthers, bool fromTop, int count);
// The local player reveals count cards from the top or bottom of owner's zone in slot to the
// numViewers viewers: FillRevealSlot of the seat that reveals.
void RevealZoneCardsTo(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop, int count);

// Cards revealed in slot (the revealer's seat) by revealerId, from the top or the bottom of
// owner's zone zone (kSharedOwner: a shared zone), to numViewers viewers. The seat that reveals
// them (actingSeat) takes count cards from the zone (at most what it holds); another seat, or a
// saved game, names the cards. actorId is the player the line names, count the cards it names
// (a received reveal names those sent, known here or not); worded: the line is written (a saved
// game's slots are not).
struct RevealFill
{
    int slot = -1;
    int revealerId = -1;
    int actorId = -1;
    int owner = -1;
    int zone = -1;
    bool fromTop = true;
    int numViewers = 0;
    const int* viewers = nullptr;
    int count = 0;
    const ItemRecordClass* cards = nullptr;
    bool worded = true;
    bool actingSeat = false;
};

// Fills a reveal slot, the one operation of the seat that reveals and of every seat that receives
// the reveal or loads it from a saved game. The seat that reveals is refused while its slot is
// open (the refusal line is written); it opens the slot even when the zone, the owner or the
// local player is not there, and then reveals nothing. Otherwise the viewers who are players of
// the game are kept, the cards leave every other place (a card named twice lies in the slot once,
// where it is named last), the slot takes them, its zone, side, owner and viewers, and opens. The
// seat that reveals sends the slot to the others; one notice (RevealSlotFilled) tells the views.
// Nothing for no slot. A receiving seat whose revealer is not listed changes nothing: its notice
// (not applied) only words the reveal.
void FillRevealSlot(GameClass& game, const RevealFill& fill);
// Adds or removes the player in seat as a viewer of slot, sends the slot again and announces it
// (RevealSlotViewersSet). Nothing unless listed players sit in seats slot and seat.
void ToggleRevealSeatViewer(int slot, int seat);

// slot's cards go back into owner's zone zone, on top (toTop) or at the bottom, as actorId put
// them; actingSeat: this seat puts them back, where the slot's put-back choices say (owner, zone,
// toTop and count are then the slot's own). A receiving seat names them as the message does: the
// zone's new order came before it.
struct RevealPutBack
{
    int slot = -1;
    int actorId = -1;
    int owner = -1;
    int zone = -1;
    bool toTop = true;
    int count = 0;
    bool actingSeat = false;
};

// Puts a reveal slot's cards back, the one operation of the seat that puts them back and of every
// seat that receives it. The seat that acts moves the cards to the chosen end of the chosen zone
// in their order (shuffled when chosen) and sends the zone's order, with the concealing line when
// shuffled. Then the slot closes, emptied of cards and viewers, and one notice
// (RevealedCardsPutBack) tells the views. Nothing, and true, for a slot over 9, a spectator, or a
// target zone that does not exist; a target zone without room for them all gets nothing but the
// room line, and false: the slot stays as it was.
bool PutBackRevealedCards(GameClass& game, const RevealPutBack& back);
// Flips whether slot's cards are visible to their owner / to the others, on this seat only.
void RevealSlotSetVisibleToOwner(int slot);
void RevealSlotSetVisibleToOthers(int slot);
