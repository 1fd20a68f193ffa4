// Puts real programs' passes at random phases against each other, so that what a benchmark times
// falls at random points of each program's pass cycle (its frames among them) rather than at one
// phase that a whole run keeps.
#pragma once

#include "support/GameDriver.h"

#include <random>
#include <string>
#include <vector>

// The program's pace between passes, in ms.
constexpr int kPassMs = 83;

// Each program stalls one pass by a pace and a random part of another: its passes then keep a new,
// random phase against the others'. False when a program did not run the stall.
inline bool ShiftPhases(const std::vector<GameDriver*>& programs, std::mt19937& random)
{
    std::uniform_int_distribution<int> part(1, kPassMs);
    for (GameDriver* program : programs)
        if (!program->Run("stall\t" + std::to_string(kPassMs + part(random))))
            return false;
    return true;
}
