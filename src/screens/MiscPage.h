// The switches of the preferences' Miscellaneous page, and the earlier build's Gameplay page,
// which holds the first two of them and the function keys' assignments.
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

// The earlier build's page 3: the two gameplay switches, "Save Preferences" and a pull-down per
// function key F1 to F8 of "None" and the plug-in's general functions.
void BuildGameplayPreferencesPage(ViewportClass* page);
