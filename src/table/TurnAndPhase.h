// The turn and the phase: the actions that change them on the local seat, each with its log line,
// its message to the other seats, its sound and the autosave that follows; the widgets follow
// through the game's hooks (RefreshTurnAndPhaseLabels).
#pragma once

#include <string>

class PlayerClass;
enum class PhaseStep;

// The turn one on (NextTurn) or one back, not below 0 (PreviousTurn), as SetTurn does unless the
// table's legacy overrides step the turn their own way.
void NextTurn();
void PreviousTurn();
// The phase one on or one back, wrapping round the plug-in's phases; the phase sound or, back at
// the first phase, the turn sound.
void NextPhase();
void PreviousPhase();

// Sets the turn (below 0 taken as 0), skips empty seats, resets the phase to 0, logs, sends and
// autosaves. Nothing for a spectator; only stores the turn while the local player is not listed.
void SetTurn(int turn);
// SetTurn(0), or the legacy overrides' step to 0: the right-click callback of both turn buttons.
void ZeroTurnFunction();
// "/turnset N" and "/setturn N" (the whole command text).
void LogCommandTurnSet(const char* text);
// Sets the phase to a valid index of the plug-in's phases, logs, sends and autosaves.
void SetPhase(int phase);
// "/phaseset N" and "/setphase N" (the whole command text).
void LogCommandPhaseSet(const char* text);

// The turn a local change to turn sets: not below 0, and with skipEmptySeats past the empty seats,
// at most ten steps, unless the table has nobody seated.
int TurnToSet(int turn, bool skipEmptySeats);
// ", NAME's turn." for a listed player whose turn turn is, else nothing.
std::string WhoseTurnText(int turn);
// The local player sets the turn (the phase to 0): a listed one through the game's turn change,
// worded as line (its sound, message and labels follow), and the autosave when asked; a local side
// that is not listed only stores it. Nothing for a spectator.
void ChangeTurnAsYou(int turn, const std::string& line, bool autosave);

// The listed player whose turn it is; null for an empty seat or a seat count out of range.
const PlayerClass* PlayerOfTurn(int turn);
// The plug-in's name of phase; "" for none.
std::string PhaseName(int phase);

// A seat set the turn (the phase went to 0) or the phase (old to phase): its sound and line. This
// seat writes its own line as worded; another seat's reads "Ann advances the turn.  Current Turn:
// #4, Bob's turn." or "Ann advances the phase: Draw -> Main", nothing for a changer who is not
// listed (-1).
void FollowTurnSet(int changerId, int turn, const std::string* line);
void FollowPhaseSet(int changerId, int old, int phase, PhaseStep step);
