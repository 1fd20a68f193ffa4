// DeckClass: the deck readers, not yet reading anything.
#include "deck/Deck.h"

bool DeckClass::ReadDeckFile(const char* path)
{
    return false;
}

bool DeckClass::ReadDeckList(const char* path)
{
    return false;
}

void DeckClass::MatchSuperZonesToPlugin()
{
}
