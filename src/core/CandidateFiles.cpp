// Finding a file that may lie in one of several folders under one of several names.
#include "core/CandidateFiles.h"

#include "core/Files.h"

#include <vector>

namespace {

// The lines of a list without its trailing "\n"s; an empty list has no lines.
std::vector<std::string> SplitAlternatives(const std::string& list)
{
    std::vector<std::string> lines;
    size_t end = list.find_last_not_of('\n');
    if (end == std::string::npos)
        return lines;
    std::string text = list.substr(0, end + 1);
    size_t start = 0;
    for (;;) {
        size_t newline = text.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, newline - start));
        start = newline + 1;
    }
}

}  // namespace

void FindFirstExistingFile(std::string& result, const std::string& prefixes, const std::string& middles,
                           const std::string& suffixes)
{
    std::vector<std::string> middleLines = SplitAlternatives(middles);
    std::vector<std::string> suffixLines = SplitAlternatives(suffixes);
    for (const std::string& prefix : SplitAlternatives(prefixes)) {
        for (const std::string& middle : middleLines) {
            for (const std::string& suffix : suffixLines) {
                std::string candidate = prefix + middle + suffix;
                if (FileExistsAtPath(candidate)) {
                    result = candidate;
                    return;
                }
            }
        }
    }
    result.clear();
}
