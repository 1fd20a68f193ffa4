// The start-up command files: the program's secure/StartUpLogCommands.txt, and the plug-in's own
// StartUpLogCommands.txt with the commands it may not run.
#pragma once

#include <string>

class PluginClass;

// Runs each line of secure/StartUpLogCommands.txt that begins with "/" (after blanks, tabs, line
// ends and bytes of 128 or more) as one log command; a line is not split at ";/". A missing file
// runs nothing.
void RunStartUpLogCommands();

// Runs each "/" line of plugins/<plugin>/StartUpLogCommands.txt, read as the program's file is, as
// a command from the plug-in (RunLogCommandFromPlugin). A missing file runs nothing; so does the
// legacy program.
void RunPluginStartUpLogCommands(const PluginClass& plugin);

// True when a command line that comes from a plug-in must not run: some command of its ";/" chain
// has no command word, or its word begins with a command that touches files, downloads, the
// shell, file transfer or the logging switches, or quits the program.
bool IsLogCommandRefusedFromPlugin(const std::string& line);
