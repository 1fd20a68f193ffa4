// Playing or discarding a revealed card at random from a reveal slot.
#pragma once

// One of slot's cards, chosen at random, goes to a free place on the table, with its move line and
// message. Nothing for an invalid or empty slot or a spectator.
void RevealSlotPlayRandomCard(int slot);
// One of slot's cards, chosen at random, goes on top of the local player's game zone 2; the line and
// the message name the card's owner (the local player for a shared zone). Same guards.
void RevealSlotDiscardRandomCard(int slot);
