// What the table asks of the screens and the preferences above it. Each is defined by its owner.
#pragma once

// Refreshes the erase-marks button after the marks changed.
void RefreshEraseMarksButton();

// Writes the preferences file (the preferences' own).
void SavePreferences();

// Labels the zone viewers' fan button by the fan mode of the viewer it belongs to.
void RefreshZoneFanButton();
