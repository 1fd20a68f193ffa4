// What the game log's links and the rule book and plug-in file commands may hand to the desktop's
// opener: the targets can come from peers and from downloaded plug-ins.
#pragma once

#include <string>

// True for an "http://" (at least 11 characters) or "https://" address without blanks or control
// characters, or for an existing regular file that is not executable inside plugins/<loaded
// plug-in>/, named with that folder in front (no "..", no absolute path, no link leading out).
bool IsOpenableLinkTarget(const std::string& target);
