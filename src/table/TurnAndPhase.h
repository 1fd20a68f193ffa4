// The turn and the phase: the actions that change them on the local seat, each with its log line,
// its message to the other seats, its sound and the autosave that follows, and the refresh of the
// turn and phase widgets.
#pragma once

class StateClass;

// The turn one on (NextTurn) or one back, not below 0 (PreviousTurn), as SetTurn does. The earlier
// program words the three turn actions apart, skips empty seats only going on, says so at the
// first turn, and autosaves only going on.
void NextTurn();
void PreviousTurn();
// The phase one on or one back, wrapping round the plug-in's phases; the phase sound or, back at
// the first phase, the turn sound.
void NextPhase();
void PreviousPhase();

// Sets the turn (below 0 taken as 0), skips empty seats, resets the phase to 0, logs, sends and
// autosaves. Nothing for a spectator; only stores the turn while the local player is not listed.
void SetTurn(int turn);
// SetTurn(0): the right-click callback of both turn buttons (the earlier program's own line).
void ZeroTurnFunction();
// "/turnset N" and "/setturn N" (the whole command text).
void LogCommandTurnSet(const char* text);
// Sets the phase to a valid index of the plug-in's phases, logs, sends and autosaves.
void SetPhase(int phase);
// "/phaseset N" and "/setphase N" (the whole command text).
void LogCommandPhaseSet(const char* text);
// The click callback of every phase button: SetPhase of the button under the mouse.
void PhaseButtonFunction();
// The turn label ("Turn:N, NAME's turn") and the turn markers.
void RefreshTurnLabel();
// The phase label ("Phase:NAME"), the phase buttons' selection and the phase image.
void RefreshPhaseLabel();
// The turn label and markers, then the phase label, buttons and image; the game reaches it through
// its hooks after the turn or phase changed.
void RefreshTurnAndPhaseLabels();
// Shows the phase's image from the state's general images in the phase-image widget, placed by
// its two panels, or hides the widget (phase images off, or none for the phase); nothing for an
// index that is not a phase.
void ShowPhaseImage(StateClass& state, int phase);
