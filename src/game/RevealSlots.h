// Reveal slots: a player shows cards taken from the top or the bottom of a zone to some players
// without moving them to the table. Slot i is the revealer's seat; the game's reveal zone i holds
// the cards and who may see them, the state's reveal arrays the revealer, the zone and the side.
// Playing or discarding a revealed card at random belongs to table play.
#pragma once

#include <string>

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
// Opens or closes slot as it stands, its window shown or hidden with it, and placed among the
// others when place; no cards put back. Nothing for no slot.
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
// BuildRevealViewerList, then StartRevealing; nothing for an invalid slot.
void RevealZoneCards(int slot, int owner, int zone, bool toOwner, bool toOthers, bool fromTop, int count);
// The local player reveals count cards (at most what the zone holds) from the top or bottom of
// owner's zone in slot (his seat) to the viewers who are players of the game: they leave the zone,
// the slot is sent to the other seats and the reveal line written. While the slot is open only the refusal line is written.
void StartRevealing(int slot, int owner, int zone, int numViewers, const int* viewers, bool fromTop, int count);
// Fills slot from a received message or a saved game: revealer, zone, side, viewers (those who are
// players of the game) and cards (each taken from wherever it lay), and shows its window. Nothing
// unless the revealer is listed.
void SetRevealSlot(int slot, int revealerId, int owner, int zone, int numViewers, const int* viewers, bool fromTop,
                   const ItemRecordClass& cards);
// Adds or removes the player in seat as a viewer of slot, writes the reveal line and
// sends the slot again. Nothing unless listed players sit in seats slot and seat.
void ToggleRevealSeatViewer(int slot, int seat);
// "Done": the cards go back to the chosen end of the chosen zone in their order (shuffled when
// chosen), the zone's order goes to the other seats, the put-back is announced and the slot
// closes. Nothing for a slot over 9, a spectator, or a target zone that does not exist. A target
// zone without room for them all gets nothing but the room line, and false: the slot stays open.
bool PutBackRevealedCards(int slot);
// Flips whether slot's cards are visible to their owner / to the others, on this seat only.
void RevealSlotSetVisibleToOwner(int slot);
void RevealSlotSetVisibleToOthers(int slot);

// Announces (kRevealSlotAnnounced) that actorId changed slot from previousCount viewers to the new
// ones (at most ten count); count is the number of cards. The table words its line.
void AnnounceRevealSlot(int slot, int actorId, int owner, int zone, int previousCount, const int* previous,
                        int numViewers, const int* viewers, bool fromTop, int count);
// Another seat put slot's cards back (the zone's new order came with it): announced
// (kRevealedCardsPutBack: its line and the concealing sound follow), the window hidden, the slot
// emptied of cards and viewers.
void ReceivePutBackRevealedCards(int slot, int actorId, int owner, bool toTop, int zone, int count);
