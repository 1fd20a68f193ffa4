// The turn and phase widgets of the game window's stats area, refreshed from the game.
#pragma once

class StateClass;

// The click callback of every phase button: SetPhase of the button under the mouse.
void PhaseButtonFunction();
// The turn label ("Turn:N, NAME's turn") and the turn markers.
void RefreshTurnLabel();
// The phase label ("Phase:NAME"), the phase buttons' selection and the phase image.
void RefreshPhaseLabel();
// The turn label and markers, then the phase label, buttons and image; the game reaches it through
// its hooks after the turn or phase changed.
void RefreshTurnAndPhaseLabels();
// Shows the phase's image from the state's general images in the phase-image widget, at the right
// edge of its width panel and hanging 2 pixels under its base panel, or hides the widget (phase
// images off, or none for the phase); nothing for an index that is not a phase.
void ShowPhaseImage(StateClass& state, int phase);
// The phase button of phase shows unselected; nothing for a phase without a button.
void DeselectPhaseButton(int phase);
