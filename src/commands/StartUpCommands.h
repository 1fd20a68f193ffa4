// The start-up command files: the program's secure/StartUpLogCommands.txt and the commands a
// plug-in's own start-up file may not run.
#pragma once

#include "plugin/PluginServices.h"

#include <string>

// Runs each line of secure/StartUpLogCommands.txt as a log command. The log commands arrive with
// the command language; until then no line is run.
void RunStartUpLogCommands();

// IsLogCommandRefusedFromPlugin, which the plug-in asks, is declared with the plug-in's services.
