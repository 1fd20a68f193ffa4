// What the table asks of the screens and the preferences above it. Each is defined by its owner.
#pragma once

// Refreshes the erase-marks button after the marks changed.
void RefreshEraseMarksButton();

// Writes the preferences file (the preferences' own).
void SavePreferences();
