// Viewing the screenshot gallery of the loaded plug-in: "/gallery" and the file browser's gallery
// button.
#pragma once

// Writes the gallery page anew and opens it with the desktop's program; without a page, says in a
// message box that there are no screenshots.
void ViewScreenshotGalleryFunction();
