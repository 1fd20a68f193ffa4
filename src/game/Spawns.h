// The notice of cards spawned onto the table, which the spawning seat sends after the cards
// themselves: the one operation that the seat spawning and every seat receiving the notice run
// alike, and its notice to the views (CardsSpawned), which write the
// line and play the spawn sound.
#pragma once

#include <optional>
#include <string>

class GameClass;

// seat spawned the card with index card onto the table, or cards that line tells of (the seat
// that spawns them may name the card with index linkedCard in it, starting at linkedAt);
// actingSeat: this seat spawned them.
struct Spawn
{
    int seat = -1;
    std::optional<int> card;
    std::string line;
    int linkedCard = -1;
    int linkedAt = -1;
    bool actingSeat = false;
};

// Tells the views of the spawn, then from the seat that acts sends it to the others.
void AnnounceSpawn(GameClass& game, const Spawn& spawn);
