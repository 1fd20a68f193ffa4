// The file browser window's own operations.
#include "ui/lists/FileBrowser.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "ui/ToolkitWindows.h"
#include "core/TextFolding.h"
#include "platform/Launch.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/lists/FileBrowserView.h"
#include "ui/images/Image.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

// Owns the one preview picture; null until a first load and again after
// DeleteFileBrowserPreviewImage, which CloseFileBrowser calls.
std::unique_ptr<ImageClass> gBrowserPreviewImage;

void Show(ObjectClass* widget, bool shown)
{
    if (widget != nullptr)
        widget->SetIsVisible(shown);
}

}  // namespace

// The pointer is only lent: the next load or delete destroys the picture behind it, so fetch it
// anew rather than keep it.
ImageClass* GetFileBrowserPreviewImage()
{
    return gBrowserPreviewImage.get();
}

void DeleteFileBrowserPreviewImage()
{
    gBrowserPreviewImage.reset();
}

// Returns true on success, the opposite of Load. The former picture is gone even when the load
// fails, and the new object then stays in place, so a non-null preview image does not prove that a
// file was loaded.
bool LoadFileBrowserPreviewImage(const std::string& path)
{
    gBrowserPreviewImage = std::make_unique<ImageClass>();
    // Load reports a failure with true.
    if (!gBrowserPreviewImage->Load(path.c_str()))
        return true;
    WriteGameLogString("PreviewImage file not found: " + path);
    return false;
}

// Leaves the resize button where it was; call PlaceFileBrowserResizeButton afterwards.
void SetFileBrowserWidth(int width)
{
    FileBrowserWidgets& window = FileBrowserWindow();
    if (window.window != nullptr)
        window.window->SetWidth(width);
    if (window.titleBar != nullptr)
        window.titleBar->SetWidth(width);
}

void PlaceFileBrowserResizeButton()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    // Reckoned from the window's current width alone: a width of 400 puts the button at 385.
    if (window.window != nullptr && window.resizeButton != nullptr)
        window.resizeButton->SetX(window.window->GetWidth() - 15);
}

void CloseFileBrowser()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    if (window.window == nullptr)
        return;
    window.window->SetIsVisible(false);
    DeleteFileBrowserPreviewImage();
    Show(window.dimensionsLabel, false);
    Show(window.previewField, false);
    // The width has to be restored first, since the button's place is read back from it.
    SetFileBrowserWidth(GetEditionTraits().fileBrowserWidth);
    PlaceFileBrowserResizeButton();
    if (window.chooseAndViewButton != nullptr)
        window.chooseAndViewButton->SetIsEnabled(false);
    SetNeedsRedraw();
}

// Changes visibility only: a chooseAndViewButton that CloseFileBrowser disabled stays disabled
// when it is shown again.
void ResetFileBrowserButtons()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    ObjectClass* const hidden[] = {window.listenButton,     window.chooseAndViewButton, window.quantityLabel,
                                   window.quantitySelector, window.galleryButton,       window.sendToButton,
                                   window.zoneSelector};
    for (ObjectClass* widget : hidden)
        Show(widget, false);
    Show(window.deleteButton, true);
    Show(window.openFolderButton, true);
}

// A file that cannot be opened still shows the field, emptied of the former preview.
void PreviewTextFile(const std::string& path)
{
    TextFieldClass* field = FileBrowserWindow().previewField;
    if (field == nullptr)
        return;
    field->Clear();
    std::ifstream stream;
    if (OpenInputFile(stream, path.c_str())) {
        std::string line;
        // Checked before each line, so 49 entries let one more line in and 50 stop the loop; peek
        // keeps an empty file from adding a line.
        while (field->GetNumEntries() <= 49 && stream.good() && stream.peek() != EOF) {
            ReadStreamLineToString(stream, line, 150, false);
            // Tests bad alone, so a last line that ends at the end of the file is still added.
            if (stream.bad())
                break;
            ReplaceUtf8Punctuation(line);
            std::replace(line.begin(), line.end(), '\t', ' ');
            field->AddLine(line.c_str());
        }
    }
    field->SetIsVisible(true);
    PlaceFileBrowserResizeButton();
}

void OpenFileBrowserFolderFunction()
{
    // The label's text is itself the path that gets opened, so it must stay a plain path.
    if (const LabelClass* folder = FileBrowserWindow().folderLabel)
        OpenFileOrUrl(folder->GetText());
}
