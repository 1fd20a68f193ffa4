// The tagged deck file (.dek): writing a deck and reading one back as far as it safely can.
#include "deck/Deck.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextFolding.h"
#include "core/TextHelpers.h"
#include "deck/DeckLegacyOverrides.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

std::string Escaped(const char* text)
{
    std::unique_ptr<char[]> escaped;
    EscapeXmlText(escaped, text);
    return escaped.get();
}

// One element found in a text: its content, its first quoted attribute and where the text after
// its closing tag begins.
struct Element
{
    size_t tagStart = 0;
    size_t contentStart = 0;
    size_t contentEnd = 0;
    size_t next = 0;
    std::string attribute;
};

// Walks the elements of one name through a text from front to back, so a long deck is read in
// one pass. The start tag ("<name>" or "<name" with attributes) is matched without regard to
// case, the end tag with it.
class ElementCursor
{
public:
    ElementCursor(std::string_view text, std::string_view name)
        : mText(text), mOpen("<" + std::string(name)), mClose("</" + std::string(name) + ">")
    {
    }

    // The next element at or after the cursor; false when there is none (or it is not closed).
    bool Next(Element& element)
    {
        for (size_t at = FindOpen(mPosition); at != std::string::npos; at = FindOpen(at + 1)) {
            const size_t after = at + mOpen.size();
            if (after >= mText.size() || (mText[after] != '>' && mText[after] != ' '))
                continue;
            const size_t tagEnd = mText.find('>', after);
            if (tagEnd == std::string::npos)
                return false;
            const std::string_view tag(mText.data() + after, tagEnd - after);
            const size_t first = tag.find('"');
            const size_t last = tag.rfind('"');
            element.attribute = first != last ? std::string(tag.substr(first + 1, last - first - 1)) : "";
            element.tagStart = at;
            element.contentStart = tagEnd + 1;
            element.contentEnd = FindPlaceWithCase(mText, mClose, element.contentStart);
            if (element.contentEnd == std::string::npos)
                return false;
            element.next = element.contentEnd + mClose.size();
            mPosition = element.next;
            return true;
        }
        return false;
    }

    std::string_view Content(const Element& element) const
    {
        return mText.substr(element.contentStart, element.contentEnd - element.contentStart);
    }

private:
    // The start tag's first place at or after from, without regard to case; npos when none.
    size_t FindOpen(size_t from) const
    {
        if (from >= mText.size())
            return std::string::npos;
        const size_t at = FindPlaceNoCase(mText.substr(from), mOpen);
        return at == std::string::npos ? at : from + at;
    }

    std::string_view mText;
    std::string mOpen;
    std::string mClose;
    size_t mPosition = 0;
};

// Reads every card element of a superzone body into zone; a card the database does not hold is
// reported and kept apart as the file gives it, an element without a name or a set is skipped.
void ReadSuperZoneCards(DeckSuperZoneClass& zone, std::string_view text)
{
    const PluginClass& plugin = *gState->GetPlugin();
    ElementCursor cards(text, "card");
    Element element;
    // One card read into again and again keeps the room of its texts.
    DeckCardClass card;
    while (cards.Next(element)) {
        const std::string_view content = cards.Content(element);
        if (!card.ReadFromTag(content))
            continue;
        if (card.FindCard(plugin) < 0) {
            WriteGameLogString(std::string("Error loading deck: Unable to load card \"") + card.GetName() +
                               "\" from set \"" + card.GetSet() + "\".");
            zone.KeepCard(std::string(content));
        } else {
            zone.AddCard(card);
        }
    }
}

// Removes the meta element, and only it, from the body.
void RemoveMetaElement(std::string& body)
{
    ElementCursor meta(body, "meta");
    Element element;
    if (meta.Next(element))
        body.erase(element.tagStart, element.next - element.tagStart);
}

}  // namespace

bool DeckCardClass::ReadFromTag(std::string_view text)
{
    std::string_view name, set;
    if (!FindTagTextAfterAttribute(text, "name", name))
        return false;
    UnescapeXmlText(mName, name);
    const bool hasSet = FindTagText(text, "set", set);
    UnescapeXmlText(mSet, TrimmedOfWhitespace(set));
    mFoundStamp = 0;
    return hasSet;
}

bool DeckClass::WriteDeckFile(const char* path)
{
    MatchSuperZonesToPlugin();
    const PluginClass& plugin = *gState->GetPlugin();
    const bool longForm = GetDeckLegacyOverrides().writesLongDeckFiles;
    std::string text = longForm ? std::string(kLegacyDeckFileHeader) : std::string();
    // Room for every card line at once; a line rarely passes this.
    constexpr size_t kBytesPerCard = 160;
    size_t cards = 0;
    for (int i = 0; i < GetNumEntries(); ++i)
        cards += static_cast<size_t>(SuperZoneAt(i).GetNumEntries()) + SuperZoneAt(i).GetKeptCards().size();
    text.reserve(text.size() + 1024 + cards * kBytesPerCard);
    text += std::string("<deck version=\"") + kFileVersion + "\">\n\t<meta>\n";
    for (int i = 0; i < kNumMetaValues; ++i) {
        if (GetMetaValue(i)[0] == '\0' && !longForm)
            continue;
        const std::string key = Escaped(GetMetaKey(i));
        text += "\t\t<" + key + ">" + Escaped(GetMetaValue(i)) + "</" + key + ">\n";
    }
    text += "\t</meta>\n";
    for (int i = 0; i < plugin.GetNumDeckZones() && i < GetNumEntries(); ++i) {
        const DeckSuperZoneClass& zone = SuperZoneAt(i);
        if (zone.GetNumEntries() == 0 && zone.GetKeptCards().empty() && !longForm)
            continue;
        text += "\t<superzone name=\"" + Escaped(plugin.GetDeckZoneName(i)) + "\">\n";
        for (int j = 0; j < zone.GetNumEntries(); ++j) {
            const DeckCardClass& card = zone.CardAt(j);
            const int index = card.FindCard(plugin);
            if (index < 0)
                continue;
            text += longForm ? "\t\t<card>\n\t\t\t<name id=\"" : "\t\t<card><name id=\"";
            AppendXmlEscaped(text, plugin.GetCardField(index, 2));
            text += "\">";
            AppendXmlEscaped(text, plugin.GetCardField(index, 0));
            text += longForm ? "</name>\n\t\t\t<set>" : "</name><set>";
            AppendXmlEscaped(text, plugin.GetCardField(index, 1));
            text += longForm ? "</set>\n\t\t</card>\n" : "</set></card>\n";
        }
        // Cards another version of the plug-in may have: written back as they were read.
        for (const std::string& kept : zone.GetKeptCards()) {
            text += "\t\t<card>";
            text += kept;
            text += "</card>\n";
        }
        text += "\t</superzone>\n";
    }
    text += "</deck>\n";
    return !WriteBufferToFileQuietly(path, static_cast<int64_t>(text.size()), text.data());
}

bool DeckClass::ReadFileText(const std::string& path, std::string& text)
{
    if (GetFileSize(path.c_str()) > kFileCap) {
        WriteGameLogString("The deck at " + path + " is larger than " + std::to_string(kFileCap) +
                           " bytes; it is not loaded.");
        return false;
    }
    return ReadConfinedFile(path, kFileCap, text);
}

bool DeckClass::ReadDeckFile(const char* path)
{
    const std::string where = path != nullptr ? path : "";
    if (!FileExistsAtPath(where)) {
        WriteGameLogString("Can't find deck at " + where);
        return true;
    }
    std::string text;
    if (!ReadFileText(where, text))
        return true;
    std::istringstream file(std::move(text));
    std::string version, body;
    if (SkipStreamToTag(file, "<deck version=\"") >= 0 && ReadStreamUntilTag(file, version, "\">") < 0)
        version.clear();
    if (version.empty() || ReadStreamUntilTag(file, body, "</deck>") < 0) {
        WriteGameLogString("Invalid deck format found at " + where);
        return true;
    }
    ReplaceUtf8Punctuation(body);

    // From here the file is read whatever it holds: the deck is read into this one, emptied first.
    DeckClass& deck = *this;
    deck.SetName(version.c_str());
    mMetaValues.fill(std::string());
    std::string meta;
    if (GetTagText(body, "meta", meta)) {
        for (int i = 0; i < kNumMetaValues; ++i) {
            std::string value;
            if (GetTagText(meta, GetMetaKey(i), value)) {
                UnescapeXmlText(value, value);
                // A value is kept as plain text: it ends at a NUL and is trimmed as the tag
                // reader trims, so what is written reads back the same.
                value.resize(std::min(value.size(), value.find('\0')));
                TrimLeadingWhitespace(value);
                TrimTrailingWhitespace(value);
                deck.SetMetaValue(i, value);
            }
        }
    }
    RemoveMetaElement(body);
    deck.MatchSuperZonesToPlugin();
    for (int i = 0; i < deck.GetNumEntries(); ++i)
        deck.SuperZoneAt(i).Clear();

    // Every superzone element counts, wherever it stands; one whose name is no deck zone of the
    // plug-in is skipped.
    const PluginClass& plugin = *gState->GetPlugin();
    ElementCursor superZones(body, "superzone");
    Element element;
    while (superZones.Next(element)) {
        std::string name;
        UnescapeXmlText(name, element.attribute);
        const int zone = plugin.FindDeckZone(name.c_str());
        if (zone >= 0 && zone < deck.GetNumEntries())
            ReadSuperZoneCards(deck.SuperZoneAt(zone), superZones.Content(element));
    }
    return false;
}
