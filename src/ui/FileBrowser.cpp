// The file browser window.
#include "ui/FileBrowser.h"

void BrowseScreenshotsFunction()
{
}
