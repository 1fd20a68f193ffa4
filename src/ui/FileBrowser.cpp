// The file browser window.
#include "ui/FileBrowser.h"

#include "core/State.h"
#include "ui/Redraw.h"
#include "ui/Viewport.h"

// Least form: arrives with the file browser.
void BrowseScreenshotsFunction() {}

// Least form: hides the window; the browser's own close arrives with it.
void CloseFileBrowser()
{
    if (gState->GetWidgets().fileBrowser.window == nullptr)
        return;
    gState->GetWidgets().fileBrowser.window->SetIsVisible(false);
    SetNeedsRedraw();
}
