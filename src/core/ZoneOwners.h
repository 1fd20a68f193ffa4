// Owner codes of the places a card lies in, as card moves, their messages, their log lines and the
// carried cards' source and drop target name them. A player's zone has the player id (0 or more);
// the places that belong to no player have these codes.
#pragma once

enum ZoneOwner : int {
    kTableOwner = -1,         // the table; no zone
    kDeckListOwner = -2,      // the deck editor's deck list
    kLibraryListOwner = -3,   // the deck editor's library list
    kCardPoolListOwner = -4,  // the deck editor's card pool list
    kRevealSlotOwner = -5,    // a reveal slot; the zone is the slot number
    kTokensOwner = -6,        // the tokens pile
    kSharedOwner = -7,        // a shared zone; the zone is its index
};
