// The start-up command files: the program's secure/StartUpLogCommands.txt and the commands a
// plug-in's own start-up file may not run.
#pragma once

#include "plugin/PluginServices.h"

#include <string>

// Runs each line of secure/StartUpLogCommands.txt that begins with "/" (after blanks, tabs, line
// ends and bytes of 128 or more) as one log command; a line is not split at ";/". A missing file
// runs nothing.
void RunStartUpLogCommands();

// IsLogCommandRefusedFromPlugin, which the plug-in asks, is declared with the plug-in's services.
