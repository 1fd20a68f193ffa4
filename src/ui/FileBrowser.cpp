// The file browser window.
#include "ui/FileBrowser.h"

// Least form: arrives with the file browser.
void BrowseScreenshotsFunction() {}
