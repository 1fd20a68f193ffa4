// The start-up command files: the program's secure/StartUpLogCommands.txt and the commands a
// plug-in's own start-up file may not run.
#pragma once

#include <string>

// Runs each line of secure/StartUpLogCommands.txt as a log command. The log commands arrive with
// the command language; until then no line is run.
void RunStartUpLogCommands();

// True when a command line that comes from a plug-in must not run: some command of its ";/" chain
// has no command word, or its word begins with a command that touches files, downloads, the
// shell, file transfer or the logging switches.
bool IsLogCommandRefusedFromPlugin(const std::string& line);
