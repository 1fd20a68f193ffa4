// DeckClass: the deck readers, not yet reading anything.
#include "deck/Deck.h"

// Least form: arrives with the deck files.
bool DeckClass::ReadDeckFile(const char* path)
{
    return false;
}

// Least form: arrives with the deck files.
bool DeckClass::ReadDeckList(const char* path)
{
    return false;
}

// Least form: arrives with the deck files.
void DeckClass::MatchSuperZonesToPlugin() {}
