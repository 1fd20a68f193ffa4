// What the input dispatch asks of the file browser: closing its window. The browser's own close
// (which also forgets its pending choice) arrives with the file browser; until then the window is
// hidden.
#include "ui/InputServices.h"

#include "core/State.h"
#include "ui/Redraw.h"
#include "ui/Viewport.h"

// Least form: hides the window; the browser's own close arrives with it.
void CloseFileBrowser()
{
    if (gState->GetWidgets().fileBrowser.window == nullptr)
        return;
    gState->GetWidgets().fileBrowser.window->SetIsVisible(false);
    SetNeedsRedraw();
}
