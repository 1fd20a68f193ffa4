// Screenshots: the window's frame saved as a BMP in the loaded plug-in's screenshots folder, and
// the folder's gallery page.
#pragma once

#include <string>
#include <vector>

// Makes the dated file name YY-MM-DD,HH.MM.SS.bmp from the local clock into name; false on
// success, true (name "") when the clock cannot be read.
bool MakeScreenshotFileName(std::string& name);

// Saves the frame drawn so far (read from the back buffer) as plugins/<plugin>/screenshots/<name>;
// the first argument is ignored. Unless quiet, the game log gets a line naming the path. The
// file's name is returned in name ("" when nothing was saved). The gallery page is written anew.
// The frame reaches it through the widget layer's hooks.
void SaveScreenshot(const void* unused, bool quiet, std::string& name);

// The loaded plug-in's screenshots folder, "plugins/<plugin>/screenshots/".
std::string GetScreenshotsFolder();
// The gallery page's path, index.html in the screenshots folder.
std::string GetScreenshotGalleryPath();

// The gallery page's text for the folder's entries in the order given: each image file in a table
// of its own, a dated screenshot's name (21 characters) with its date and time under it. File
// names are escaped for the page.
std::string MakeScreenshotGalleryPage(const std::vector<std::string>& names);

// Writes the gallery page of the screenshots folder (in name order), or removes it when the
// folder does not exist.
void WriteScreenshotIndex();
