// The note lines of a program's net log (net/NetLog.h): what it refused, oldest first.
#pragma once

#include "support/Process.h"

#include <sstream>
#include <string>
#include <vector>

// The text of each note line ("time,note,text") of the net log at path.
inline std::vector<std::string> NetLogNotes(const std::string& path)
{
    std::vector<std::string> notes;
    std::istringstream text(ReadTextFile(path));
    for (std::string line; std::getline(text, line);) {
        const size_t note = line.find(",note,");
        if (note != std::string::npos)
            notes.push_back(line.substr(note + 6));
    }
    return notes;
}
