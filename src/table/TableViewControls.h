// The table view's settings that commands and tool buttons set: zoom, card scale, tilt, pan and the
// card text box.
#pragma once

// Zoom (50 to 700 percent) and card scale (20 to 300 percent) to percent / 100; a percent outside
// the range gives 100. The label shows the percent, the preferences are saved, a redraw follows.
void SetTableZoomPercent(int percent);
void SetCardScalePercent(int percent);
// Lays a tilted table flat (any angle over 80) or tilts it to degrees, remembering the tilt it
// had; a flat table goes back to its last tilt whatever degrees says. The label follows, the
// tools end, the preferences are saved.
void SetTableTilt(int degrees);
// The table view back to the centre: both pan offsets 0.
void ResetTablePan();
// The "Text:" switch: the card text box over the card preview shown always or not
// (ISSIDETEXTENABLED); the switch shows the new state. Not saved at once.
void ToggleSideTextFunction();
// "/standcards" and the stand button: flips DRAWCARDSSTANDING; the button reads "Cards stand" or
// "Cards flat"; standing cards start from the table's surface. Saves.
void ToggleCardsStanding();
