// The turn and the phase set: the one model operation per kind that the seat setting it and every
// seat receiving it run alike, and its notice (TurnChanged and PhaseChanged), which the views follow by showing it,
// writing the line and playing the sound.
#pragma once

#include <string>

class GameClass;

// How the acting seat moved the phase; a received phase is worded by comparing old and new.
enum class PhaseStep {
    kReceived,
    kNext,
    kBack,
    kSet,
};

// The turn becomes turn (the phase 0), as changerId set it (-1: a player not listed);
// actingSeat: this seat set it, worded as line.
struct TurnSet
{
    int changerId = -1;
    int turn = 0;
    bool actingSeat = false;
    std::string line;
};

// The phase becomes phase, as changerId set it, moved as step (kReceived on a receiving seat).
struct PhaseSet
{
    int changerId = -1;
    int phase = 0;
    PhaseStep step = PhaseStep::kReceived;
    bool actingSeat = false;
};

// Each sets the value, tells the views (the notice's oldValue and newValue, seat the changer,
// code the step, line the acting seat's wording), and from the seat that acts sends it to the
// others (nothing while the game is offline or not connected).
void ChangeGameTurn(GameClass& game, const TurnSet& set);
void ChangeGamePhase(GameClass& game, const PhaseSet& set);
