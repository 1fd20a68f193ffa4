// A zone's shuffle and who may see a zone or face-down cards: the model operations that the seat
// making the change and every seat receiving it run alike, each with its notice, which the table
// follows with the line and the sound.
#pragma once

#include "game/GameChange.h"

#include <vector>

class GameClass;
class ItemClass;

// How a shuffle's line names the zone: a player's zone as "owner's zone"; a shared zone by its
// bare name, or as "the" zone.
enum ShuffleWording {
    kShuffleZoneNamed = 0,
    kShuffleTheSharedZone = 1,
};

// owner's zone zone (kSharedOwner: a shared zone) shuffled by shufflerId.
struct ZoneShuffle
{
    int shufflerId = -1;
    int owner = -1;
    int zone = -1;
    bool actingSeat = false;
    // The acting seat shuffles a zone already marked shuffled too.
    bool always = false;
    // The change is worded and heard.
    bool announced = true;
    // The acting seat's shuffle goes to the other seats (a seat without a place in the game keeps
    // it).
    bool sent = true;
    ShuffleWording wording = kShuffleZoneNamed;
    // The receiving seat: the zone's cards in their new order, checked by the message's handler.
    const std::vector<ItemClass>* cards = nullptr;
};

// The acting seat shuffles the zone and sends its new order; a receiving seat takes the order.
// Returns false, and changes nothing, when the acting seat's zone was marked shuffled already (a
// shared zone's mark holds while nobody may see it) or the zone is not there.
bool ShuffleZoneCards(GameClass& game, const ZoneShuffle& shuffle);

// owner's zone zone gets the visible-to list of count ids, as actorId set it. The acting seat may
// flip one switch of a zone that keeps switches instead (flipped).
struct ZoneVisibilityChange
{
    int actorId = -1;
    int owner = -1;
    int zone = -1;
    int count = 0;
    const int* ids = nullptr;
    bool actingSeat = false;
    ZoneSwitch flipped = ZoneSwitch::kNone;
};

// Sets the list (or flips the switch) and tells the views what it was; the acting seat also clears
// the zone's shuffled mark and sends the list (a spectator changes nothing, yet a list is worded as
// it stands; a switch is not flipped for a spectator or a player not listed). A receiving seat
// ignores a list that holds the same players. Returns null, or why the change is refused: the zone
// is not there, or this seat may not flip the switch.
const char* ChangeZoneVisibility(GameClass& game, const ZoneVisibilityChange& change);

// Whether face-down cards are visible to their owners, as actorId set it; the acting seat sends it.
// The line follows only when actorId is listed.
void ChangeFaceDownVisibility(GameClass& game, int actorId, bool visible, bool actingSeat);
