// The game-log lines of changes to table cards, each from the performer's point of view: the
// performer's name, what he did, and the card (its name shown by the log, or "a face-down card"
// to a reader who may not see it). No line when the performer is not in the game. They are
// declared with the services the game's message handlers call (game/PlayServices.h), as is the
// line of a card move.
#pragma once

#include "game/PlayServices.h"

// MakeLocalLogMessageForTransfer of a move that was not chosen at random.
void MoveCard(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition, int toOwner,
              int toZone, int toPosition);
