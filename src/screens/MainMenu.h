// The main menu bar: the main menu pull-down, the view tabs and the right-area toggle.
#pragma once

class ViewportClass;

// Builds the main menu bar's widgets into the main menu layer (a viewport over the whole window).
void BuildMainMenu(ViewportClass* layer);
