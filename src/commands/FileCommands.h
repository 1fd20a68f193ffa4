// The file commands of the log that stand so far: saving the game log.
#pragma once

#include <ctime>
#include <string>

// "/log [NAME]": saves the game log to plugins/<plug-in>/logs/NAME, ".txt" added unless NAME
// ends in it; without NAME the local date and time name the file (YY-MM-DD,HH.MM.SS). A NAME
// that would leave the logs folder writes the command's syntax instead.
void LogCommandSaveChatLog(const char* command);

// The file name "/log" gives a log saved at the local time when.
std::string ChatLogNameForTime(const std::tm& when);
