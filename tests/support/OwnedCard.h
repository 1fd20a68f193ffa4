// A card item for tests and benchmarks: a card of the plug-in's database with a game id, owned and
// controlled by one player.
#pragma once

#include "game/Item.h"

inline ItemClass MakeOwnedCard(int gameId, int cardIndex, int owner)
{
    ItemClass card;
    card.SetKind(ItemClass::kKindCard);
    card.SetGameId(gameId);
    card.SetCardIndex(cardIndex);
    card.SetOwnerId(owner);
    card.SetControllerId(owner);
    return card;
}
