// What the plug-in asks of the command language above it: the command lines of its start-up file,
// which of them it may not run, and running one. The command language defines them.
#pragma once

#include <string>
#include <vector>

// The command lines of a start-up command file, in lines. A line ends at LF, CR or CR LF. Blanks,
// tabs, line ends and bytes of 128 or more are removed from the front of each line, and only the
// lines that then begin with "/" are kept, whole: a line is one command, not split at ";/".
void SplitStartUpLogCommands(const std::string& text, std::vector<std::string>& lines);

// True when a command line that comes from a plug-in must not run: some command of its ";/" chain
// has no command word, or its word begins with a command that touches files, downloads, the
// shell, file transfer or the logging switches, or quits the program.
bool IsLogCommandRefusedFromPlugin(const std::string& line);

// Runs one line of the plug-in's start-up file as a log command with the plug-in's mark: while it
// runs, a command that IsLogCommandRefusedFromPlugin refuses is not run and the plug-in log says
// so.
void RunLogCommandFromPlugin(const std::string& line);
