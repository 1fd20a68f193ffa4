// Plain deck lists (.txt): a count and a card name per line, a heading before each deck zone
// after the first; and the writers into the plug-in's decks/ and cardpools/ folders.
#include "deck/Deck.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextFolding.h"
#include "core/TextHelpers.h"
#include "deck/CardLine.h"
#include "plugin/Plugin.h"

#include <sstream>
#include <string>
#include <utility>

namespace {

constexpr size_t kLongestLine = 1000;

std::string FolderPath(const char* folder, const char* name)
{
    return std::string("plugins/") + gState->GetPlugin()->GetName() + "/" + folder + (name != nullptr ? name : "");
}

// The deck zone after current whose heading line is (the zone's name, with or without a colon,
// in any case); -1 when line heads none of them.
int FindLaterHeading(const PluginClass& plugin, int current, const std::string& line)
{
    for (int zone = current + 1; zone < plugin.GetNumDeckZones(); ++zone) {
        const std::string name = plugin.GetDeckZoneName(zone);
        if (IsEqualNoCase(line.c_str(), name.c_str()) || IsEqualNoCase(line.c_str(), (name + ":").c_str()))
            return zone;
    }
    return -1;
}

// Reads the next line of at most limit characters, passing over line ends before it; the rest of
// a longer line is read as the next line. False once the file has nothing more.
bool ReadLimitedLine(std::istream& file, std::string& line, size_t limit)
{
    line.clear();
    while (file.peek() == '\r' || file.peek() == '\n')
        file.get();
    int c = 0;
    while (line.size() < limit && (c = file.peek()) != EOF && c != '\r' && c != '\n')
        line += static_cast<char>(file.get());
    return !line.empty() || file.peek() != EOF;
}

}  // namespace

bool DeckClass::WriteDeckList(const char* path)
{
    if (GetTotalCards() == 0)
        return true;
    MatchSuperZonesToPlugin();
    const std::string text = GetDeckListText();
    return !WriteBufferToFileQuietly(path, static_cast<int64_t>(text.size()), text.data());
}

bool DeckClass::ReadDeckList(const char* path)
{
    const std::string where = path != nullptr ? path : "";
    std::string text;
    if (!ReadFileText(where, text))
        return true;
    std::istringstream file(std::move(text));
    const PluginClass& plugin = *gState->GetPlugin();
    DeckClass deck;
    deck.MatchSuperZonesToPlugin();
    // The heading of any later zone switches to it, so a list that leaves out an empty zone reads
    // back into the zones it was written from.
    int current = 0;
    int total = 0;
    std::string line;
    while (ReadLimitedLine(file, line, kLongestLine)) {
        ReplaceUtf8Punctuation(line);
        TrimTrailingWhitespace(line);
        if (line.empty() || deck.GetNumEntries() == 0)
            continue;
        if (const int zone = FindLaterHeading(plugin, current, line); zone >= 0) {
            current = zone;
            continue;
        }
        int card = -1;
        const int count = ParseLeadingNumber(card, line);
        if (count == 0)
            continue;
        if (count > kMaxListCards - total) {
            WriteGameLogString("The deck at " + where + " holds more than " + std::to_string(kMaxListCards) +
                               " cards; the rest is not loaded.");
            break;
        }
        total += count;
        DeckCardClass entry;
        entry.SetNameAndSet(plugin.GetCardField(card, 0), plugin.GetCardField(card, 1), "");
        for (int i = 0; i < count; ++i)
            deck.SuperZoneAt(current).AddCard(entry);
    }
    CopyFrom(deck);
    return false;
}

bool DeckClass::SaveToDecksFolder(const char* name)
{
    return WriteDeckFile(FolderPath("decks/", name).c_str());
}

bool DeckClass::SaveToCardPoolsFolder(const char* name)
{
    return WriteDeckFile(FolderPath("cardpools/", name).c_str());
}

bool DeckClass::SaveListToDecksFolder(const char* name)
{
    return WriteDeckList(FolderPath("decks/", name).c_str());
}

bool DeckClass::SaveListToCardPoolsFolder(const char* name)
{
    return WriteDeckList(FolderPath("cardpools/", name).c_str());
}
