// The legacy program's parts of the preference pages.
#pragma once

class RowLayout;
class ViewportClass;

// The Chat page's defaults: the program's and the plug-in's both come from a defaultchat.txt,
// each with a note shown while its file is missing, and a switch takes the plug-in's on a switch
// of plug-ins. Returns the y of the last row.
int AddCannedDefaultsRows(ViewportClass* page, int top);
// The Appearance page: one heading, the images typed or browsed, the zooms, its switches, the
// fonts stepped by buttons and the table card layer; then the program's performance section.
void BuildLegacyAppearancePage(RowLayout& rows);
// Page 3, in the Key Bindings page's place: the one-button mouse and auto-clear switches, "Save
// Preferences" and a pull-down per function key F1 to F8 of "None" and the plug-in's general
// functions.
void BuildLegacyGameplayPage(ViewportClass* page);
