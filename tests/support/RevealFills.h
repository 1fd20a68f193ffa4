// The reveal operations as the tests call them: the local player's put-back, and a slot filled as
// a saved game names it.
#pragma once

#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/RevealSlots.h"

// The local player puts slot's cards back where its choices say; false when the zone has no room.
inline bool PutBackAsYou(int slot)
{
    return PutBackRevealedCards(Game(), {.slot = slot, .actorId = Game().GetYourIdOnNetwork(), .actingSeat = true});
}

// Slot holds cards that revealerId revealed from owner's zone to the viewers, as a saved game
// names them: no line.
inline void FillSavedSlot(int slot, int revealerId, int owner, int zone, int numViewers, const int* viewers,
                          bool fromTop, const ItemRecordClass& cards)
{
    FillRevealSlot(Game(), {.slot = slot,
                            .revealerId = revealerId,
                            .owner = owner,
                            .zone = zone,
                            .fromTop = fromTop,
                            .numViewers = numViewers,
                            .viewers = viewers,
                            .cards = &cards,
                            .worded = false});
}
