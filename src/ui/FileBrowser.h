// The file browser window. So far only its entry from the main menu and its closing; the window
// arrives with the widget set.
#pragma once

// Opens the file browser on the plug-in's screenshots folder (main-menu function 17).
void BrowseScreenshotsFunction();
// Closes the file browser window. The browser's own close (which also forgets its pending choice)
// arrives with the file browser; until then the window is hidden.
void CloseFileBrowser();
