// The plug-in's side files: checking the paths they name.
#pragma once

#include <string>

// True when name, taken from a plug-in file, may be used below folder; otherwise writes a line
// naming it and the file it came from to the plug-in log and returns false.
bool IsPluginPathAllowed(const std::string& folder, const std::string& name, const char* source);
