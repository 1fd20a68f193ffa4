// The lobby's list text form shared by the client and game lists.
#include "server/LobbyListText.h"

#include "core/PayloadLines.h"

// Reads and writes the lobby's list text and cleans single fields of line-based records; the
// reader works on a copy and stops at the first missing line end.
bool ReadLobbyListText(const std::string& text, int linesPerEntry, const std::function<void(const std::string&)>& parse)
{
    std::string rest = text;
    int count = 0;
    if (ReadIntLine(count, rest))
        return true;
    size_t start = 0;
    for (int i = 0; i < count; ++i) {
        // The entry ends at the LF of its empty line.
        size_t end = start;
        // With two lines per entry, "a\nb\n\n" has its third line end at 4, so parse gets "a\nb\n"
        // and the next entry starts at 5.
        for (int line = 0; line <= linesPerEntry; ++line) {
            end = rest.find('\n', line == 0 ? end : end + 1);
            if (end == std::string::npos)
                return true;
        }
        parse(rest.substr(start, end - start));
        start = end + 1;
    }
    return false;
}

void AppendLobbyListCount(std::string& out, int count)
{
    AppendIntLine(out, count);
}

void AppendLobbyListEntry(std::string& out, const std::string& entry)
{
    out += entry;
    out += '\n';
}

std::string CleanRecordField(const std::string& text)
{
    std::string clean = text;
    // Without the cast, bytes above 0x7f could count as negative and be blanked.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return clean;
}

void StripTrailingReturn(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}
