// The plug-in's start-up command file: splitting it into command lines and the commands that a
// plug-in's own file may not run.
#pragma once

#include <string>
#include <vector>

// The command lines of a StartUpLogCommands.txt text: leading blanks, TABs and line ends are
// skipped, a line runs to the next LF (a CR before it stays), and only lines that begin with "/"
// are kept.
void SplitStartUpLogCommands(const std::string& text, std::vector<std::string>& lines);

// True when a command line that comes from a plug-in must not run: some piece of its ";/" chain is
// a command that touches files, downloads, the shell, file transfer or the logging switches.
bool IsLogCommandRefusedFromPlugin(const std::string& line);

// True when name, taken from a plug-in file, may be used below folder; otherwise writes a line
// naming it and the file it came from to the plug-in log and returns false.
bool IsPluginPathAllowed(const std::string& folder, const std::string& name, const char* source);
