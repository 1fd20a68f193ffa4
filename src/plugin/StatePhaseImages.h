// The state object's phase images: the plug-in's pictures of its phases and the widget that shows
// the current one.
#pragma once

class StateClass;

// Enters the plug-in's missing phase images into the general image table (PHASEIMAGES on).
void LoadPhaseImages(StateClass& state);
// Shows the phase's image in the phase-image widget, or hides the widget.
void ShowPhaseImage(StateClass& state, int phase);
