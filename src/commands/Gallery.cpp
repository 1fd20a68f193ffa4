// Viewing the screenshot gallery of the loaded plug-in.
#include "commands/Gallery.h"

#include "core/Files.h"
#include "platform/Launch.h"
#include "table/Screenshots.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"

#include <string>

// The index is written before the file test, so the test decides on the page as it now stands, and
// both outcomes ask for a redraw.
void ViewScreenshotGalleryFunction()
{
    WriteScreenshotIndex();
    const std::string page = GetScreenshotGalleryPath();
    if (FileExists(page.c_str()))
        OpenFileOrUrl(page.c_str());
    else
        ShowOkMessage("You currently have no screenshots in your plugin's screenshots folder.");
    SetNeedsRedraw();
}
