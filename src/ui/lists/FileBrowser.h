// The file browser window's own operations: closing it, its preview image and text, its buttons'
// resting state and the folder button. What each purpose lists and chooses lives with the screens.
#pragma once

#include <string>

class ImageClass;

// The preview image of the selected entry; null when there is none.
ImageClass* GetFileBrowserPreviewImage();
// Drops the preview image.
void DeleteFileBrowserPreviewImage();
// Drops the preview image, then loads the file at path as the new one. A file that does not load
// writes "PreviewImage file not found: " and the path to the game log and is not drawn. True
// when it loaded.
bool LoadFileBrowserPreviewImage(const std::string& path);

// Hides the window and what the last selection showed (preview, dimensions), gives the window its
// standard width back and disables "Choose and view". "Cancel", Escape and the choose actions.
void CloseFileBrowser();
// Hides the buttons of single purposes and shows "Delete selected item" and "Open directory...".
void ResetFileBrowserButtons();
// Keeps the resize grip at the window's right edge.
void PlaceFileBrowserResizeButton();
// Sets the width of the window and its title bar.
void SetFileBrowserWidth(int width);
// Shows the first 50 lines of the text file at path (150 characters each) in the preview field.
void PreviewTextFile(const std::string& path);
// "Open directory...": opens the listed folder in the desktop's file manager.
void OpenFileBrowserFolderFunction();
