// The state object's phase images: the plug-in's pictures of its phases.
#pragma once

class StateClass;

// Enters the plug-in's missing phase images into the general image table (PHASEIMAGES on).
void LoadPhaseImages(StateClass& state);
