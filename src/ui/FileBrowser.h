// The file browser window. So far only its entry from the main menu; the window arrives with the
// widget set.
#pragma once

// Opens the file browser on the plug-in's screenshots folder (main-menu function 17).
void BrowseScreenshotsFunction();
