// Screenshots: the window's frame saved as a BMP in the loaded plug-in's screenshots folder.
#pragma once

#include <string>

// Makes the dated file name YY-MM-DD,HH.MM.SS.bmp from the local clock into name; false on
// success, true (name "") when the clock cannot be read.
bool MakeScreenshotFileName(std::string& name);

// Saves the frame drawn so far (read from the back buffer) as plugins/<plugin>/screenshots/<name>;
// the first argument is ignored. Unless quiet, the game log gets a line naming the path. The
// file's name is returned in name ("" when nothing was saved). The frame reaches it through the
// widget layer's hooks.
void SaveScreenshot(const void* unused, bool quiet, std::string& name);
