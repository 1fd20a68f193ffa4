// The switches of the preferences' Miscellaneous page.
#pragma once

class ViewportClass;

// Each flips its setting, shows it on its switch, asks for a redraw and saves: the one-button
// mouse (USINGONEMOUSEBUTTON), clearing cards moved off the table (AUTOCLEARCARD), the tips box at
// start-up (ISVIRGIN) and the mouse-over tooltips (ISTOOLTIPSVISIBLE). The tooltip switch also
// takes the tooltip off the screen, and switched on it starts the tooltip's timing afresh.
void ToggleOneButtonMouseFunction();
void ToggleAutoClearCardFunction();
void ToggleStartupTutorialFunction();
void ToggleTooltipsFunction();
