// What the table asks of the screens above it. Each is defined by the screens.
#pragma once

// Refreshes the erase-marks button after the marks changed.
void RefreshEraseMarksButton();
// Labels the zone viewers' fan button by the fan mode of the viewer it belongs to.
void RefreshZoneFanButton();
