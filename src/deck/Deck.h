// DeckClass: a deck, such as the one being edited. So far the readers accept a file without
// reading it; the deck subsystem fills them in.
#pragma once

#include "core/Record.h"

class DeckClass : public RecordClass
{
public:
    DeckClass() = default;

    // Reads a tagged deck file into this deck; false on success.
    bool ReadDeckFile(const char* path);
    // Reads a plain deck list into this deck; false on success.
    bool ReadDeckList(const char* path);
    // Matches the deck's superzones to the loaded plug-in's deck zones.
    void MatchSuperZonesToPlugin();
};
