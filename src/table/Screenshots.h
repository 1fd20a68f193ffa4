// Screenshots: the window's frame saved as a BMP in the loaded plug-in's screenshots folder.
#pragma once

#include "ui/WidgetServices.h"

#include <string>

// Makes the dated file name YY-MM-DD,HH.MM.SS.bmp from the local clock into name; false on
// success, true (name "") when the clock cannot be read.
bool MakeScreenshotFileName(std::string& name);

// SaveScreenshot, which the frame calls, is declared with the widget layer's services.
