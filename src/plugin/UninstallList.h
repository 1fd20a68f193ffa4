// The uninstall list (uninstall.txt) that a plug-in's update may bring: outdated files and folders
// of the plug-in to remove, with the list's date, carried out once per date. Only paths inside the
// plug-in's own folder are removed, and links are removed as links, never followed.
#pragma once

#include <string>

// Reads plugins/<loaded plug-in>/uninstall.txt and runs its <uninstall> block; nothing when the
// file or its tag is missing ("Unknown uninstall.txt format." in the game log when the closing tag
// is).
void ApplyUninstallList();

// Carries out the text of an <uninstall> block for the loaded plug-in: true when it stopped
// without removing anything (a bad date, or a date not later than the last one run), false when it
// ran through and stored today as the plug-in's last uninstall date.
bool RunUninstallBlock(std::string text);
