// Finding a file that may lie in one of several folders under one of several names.
#pragma once

#include <string>

// Tries every path prefix + middle + suffix, each taken from a list of alternatives written one a
// line ("\n" between lines; trailing "\n"s add no empty alternative; an empty list has none),
// prefix-major: all middles and suffixes with the first prefix before the second. result is the
// first path that exists, or "" when none does.
void FindFirstExistingFile(std::string& result, const std::string& prefixes, const std::string& middles,
                           const std::string& suffixes);
