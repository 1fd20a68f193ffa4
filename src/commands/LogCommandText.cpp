// The text of "/" commands: command lines, chains and command words.
#include "commands/LogCommandText.h"

#include "core/NumberText.h"

#include <climits>
#include <cstdlib>

namespace {

bool IsLineEnd(char c)
{
    // Each of the two ends a line by itself. In CR LF the second one is passed over as a skipped
    // character before the next line.
    return c == '\n' || c == '\r';
}

// What start-up files may hold in front of a line: blanks, tabs, line ends and the bytes of 128
// or more that text editors put there (byte-order marks, non-breaking spaces).
bool IsSkippedBeforeLine(char c)
{
    // The cast is needed because char may be signed: a byte such as 0xEF would then be negative
    // and fail the comparison.
    return c == ' ' || c == '\t' || IsLineEnd(c) || static_cast<unsigned char>(c) >= 0x80;
}

bool EndsCommandWord(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

void SplitStartUpLogCommands(const std::string& text, std::vector<std::string>& lines)
{
    lines.clear();
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSkippedBeforeLine(text[at]))
            ++at;
        size_t end = at;
        while (end < text.size() && !IsLineEnd(text[end]))
            ++end;
        // end equals at when the skipping reached the end of the text; testing that first keeps
        // text[at] in range.
        if (end > at && text[at] == '/')
            lines.push_back(text.substr(at, end - at));
        // Stays on the line end, which the next round skips.
        at = end;
    }
}

std::vector<std::string> SplitCommandChain(std::string_view text, size_t maxSplits)
{
    std::vector<std::string> commands;
    for (size_t split = 0; split < maxSplits; ++split) {
        const size_t separator = text.find(";/");
        if (separator == std::string_view::npos)
            break;
        commands.emplace_back(text.substr(0, separator));
        // Only the ";" is dropped: "/roll;/draw" gives "/roll" and "/draw".
        text.remove_prefix(separator + 1);
    }
    // The result therefore has at least one entry, even for an empty text.
    commands.emplace_back(text);
    return commands;
}

std::string_view FindCommandWord(std::string_view command)
{
    if (command.empty() || command[0] != '/')
        return {};
    size_t end = 1;
    while (end < command.size() && !EndsCommandWord(command[end]))
        ++end;
    return end > 1 ? command.substr(0, end) : std::string_view();
}

std::string CommandArgument(std::string_view command, size_t cut, bool tabs)
{
    // Removing more than the view holds is undefined, so the cut is held to its length.
    command.remove_prefix(cut < command.size() ? cut : command.size());
    while (!command.empty() && (command.front() == ' ' || (tabs && command.front() == '\t')))
        command.remove_prefix(1);
    return std::string(command);
}

std::string ExpandShortCommand(std::string_view command, size_t shortLength, const char* longWord)
{
    command.remove_prefix(shortLength < command.size() ? shortLength : command.size());
    return longWord + std::string(command);
}

int IntegerTextValue(const std::string& text, int fallback)
{
    if (!IsIntegerString(text))
        return fallback;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // "99999999999" gives 2147483647 instead of a wrapped number.
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
}
