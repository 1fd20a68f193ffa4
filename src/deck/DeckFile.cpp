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
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string Escaped(const char* text)
{
    std::unique_ptr<char[]> escaped;
    EscapeXmlText(escaped, text);
    return escaped.get();
}

// Whether text starts with word (lower case), without regard to case.
bool StartsWithWordNoCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (ToLowerCase(text[i]) != word[i])
            return false;
    return true;
}

// One element found in a text: its content, the rest of its start tag after the name and where
// the text after its closing tag begins.
struct Element
{
    size_t tagStart = 0;
    size_t contentStart = 0;
    size_t contentEnd = 0;
    size_t next = 0;
    std::string_view tagRest;
};

// The text between the first and the last double quote of an element's start tag; empty with
// fewer than two.
std::string_view FirstAttribute(const Element& element)
{
    const size_t first = element.tagRest.find('"');
    const size_t last = element.tagRest.rfind('"');
    return first != last ? element.tagRest.substr(first + 1, last - first - 1) : std::string_view();
}

// Walks the elements of one name through a text from front to back, so a long deck is read in
// one pass. The start tag ("<name>" or "<name" with attributes) is matched without regard to
// case, the end tag with it.
class ElementCursor
{
public:
    ElementCursor(std::string_view text, std::string_view name)
        : mText(text), mOpen("<" + std::string(name)), mClose("</" + std::string(name) + ">"), mLoweredName(name)
    {
        for (char& c : mLoweredName)
            c = ToLowerCase(c);
    }

    // The next element at or after the cursor; false when there is none (or it is not closed).
    bool Next(Element& element) { return NextStart(element) && Close(element, element.contentStart); }

    // The start tag of the next element at or after the cursor, its end not looked for yet; false
    // when there is none.
    bool NextStart(Element& element)
    {
        for (size_t at = FindOpen(mPosition); at != std::string::npos; at = FindOpen(at + 1)) {
            const size_t after = at + mOpen.size();
            if (after >= mText.size() || (mText[after] != '>' && mText[after] != ' '))
                continue;
            const size_t tagEnd = mText.find('>', after);
            if (tagEnd == std::string::npos)
                return false;
            element.tagRest = mText.substr(after, tagEnd - after);
            element.tagStart = at;
            element.contentStart = tagEnd + 1;
            return true;
        }
        return false;
    }

    // Ends the element NextStart found at its first closing tag at or after from, which the caller
    // knows none comes before, and moves the cursor past it; false when it is not closed.
    bool Close(Element& element, size_t from)
    {
        element.contentEnd = FindPlaceWithCase(mText, mClose, from);
        if (element.contentEnd == std::string::npos)
            return false;
        element.next = element.contentEnd + mClose.size();
        mPosition = element.next;
        return true;
    }

    std::string_view Content(const Element& element) const
    {
        return mText.substr(element.contentStart, element.contentEnd - element.contentStart);
    }

    std::string_view Text() const { return mText; }
    size_t Position() const { return mPosition; }
    void MoveTo(size_t position) { mPosition = position; }

private:
    // The start tag's first place at or after from, without regard to case; npos when none.
    size_t FindOpen(size_t from) const
    {
        if (from >= mText.size())
            return std::string::npos;
        // The next element mostly starts at one of the next few tags: those are looked at
        // plainly, the rest of the text with the wide search.
        constexpr int kNearTags = 4;
        size_t at = from;
        for (int tags = 0; tags < kNearTags; ++tags, ++at) {
            at = mText.find('<', at);
            if (at == std::string::npos)
                return at;
            if (StartsWithWordNoCase(mText.substr(at + 1), mLoweredName))
                return at;
        }
        const size_t found = FindPlaceNoCase(mText.substr(at), mOpen);
        return found == std::string::npos ? found : at + found;
    }

    std::string_view mText;
    std::string mOpen;
    std::string mClose;
    std::string mLoweredName;
    size_t mPosition = 0;
};

// Whether the text from at to end holds word at at; if so, at moves past it. The word's length is
// known to the compiler, so the comparison is a few instructions, not a call.
template <size_t N>
bool TakeWord(const char*& at, const char* end, const char (&word)[N])
{
    constexpr size_t length = N - 1;
    if (static_cast<size_t>(end - at) < length || std::memcmp(at, word, length) != 0)
        return false;
    at += length;
    return true;
}

// A card element as the program writes it, found at the cursor, and its parts: names the
// general readers would read from it alike.
struct WrittenCard
{
    std::string_view content;
    std::string_view name;
    std::string_view set;
    size_t next = 0;
};

// Whether the text at from holds, after blanks, a card element in the written form: "<card>",
// "<name id=\"...\">", the name, "</name>", "<set>", the set, "</set>", "</card>", with blanks
// between the tags. The id holds no quote or angle bracket, the name and the set no "<": then the
// general readers find the same element, name and set, so the card is read without them. Read
// with pointers and plain loops: thousands of cards are read for a deck, each a few short texts.
bool ReadWrittenCard(std::string_view text, size_t from, WrittenCard& card)
{
    const char* const end = text.data() + text.size();
    auto blanks = [end](const char* at) {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r'))
            ++at;
        return at;
    };
    // The text from at up to the next "<", which must be there.
    auto upToTag = [end](const char*& at, std::string_view& part) {
        const char* tag = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at)));
        if (tag == nullptr)
            return false;
        part = std::string_view(at, static_cast<size_t>(tag - at));
        at = tag;
        return true;
    };
    // The characters an id stops at.
    static constexpr auto kEndsId = [] {
        std::array<bool, 256> ends{};
        ends['"'] = ends['<'] = ends['>'] = true;
        return ends;
    }();
    const char* at = blanks(text.data() + from);
    if (!TakeWord(at, end, "<card>"))
        return false;
    const char* const contentStart = at;
    at = blanks(at);
    if (!TakeWord(at, end, "<name id=\""))
        return false;
    while (at < end && !kEndsId[static_cast<unsigned char>(*at)])
        ++at;
    if (!TakeWord(at, end, "\">") || !upToTag(at, card.name) || !TakeWord(at, end, "</name>"))
        return false;
    at = blanks(at);
    if (!TakeWord(at, end, "<set>") || !upToTag(at, card.set) || !TakeWord(at, end, "</set>"))
        return false;
    at = blanks(at);
    const char* const contentEnd = at;
    if (!TakeWord(at, end, "</card>"))
        return false;
    card.content = std::string_view(contentStart, static_cast<size_t>(contentEnd - contentStart));
    card.next = static_cast<size_t>(at - text.data());
    return true;
}

// Reads every card element of a superzone into zone: first the written cards that open its body,
// then every card of the rest of it, text; a card the database does not hold is reported and kept
// apart as the file gives it, an element without a name or a set is skipped.
void ReadSuperZoneCards(DeckSuperZoneClass& zone, std::span<const WrittenCard> written, std::string_view text)
{
    const PluginClass& plugin = *gState->GetPlugin();
    auto add = [&](DeckCardClass& card, std::string_view content) {
        if (card.FindCard(plugin) < 0) {
            WriteGameLogString(std::string("Error loading deck: Unable to load card \"") + card.GetName() +
                               "\" from set \"" + card.GetSet() + "\".");
            zone.KeepCard(std::string(content));
        } else {
            zone.AddCard(std::move(card));
        }
    };
    // The written cards are looked up together.
    std::vector<DeckCardClass> read(written.size());
    for (size_t i = 0; i < written.size(); ++i)
        read[i].TakeNameAndSet(written[i].name, written[i].set);
    DeckCardClass::FindCards(plugin, read);
    for (size_t i = 0; i < written.size(); ++i)
        add(read[i], written[i].content);
    DeckCardClass card;
    ElementCursor cards(text, "card");
    Element element;
    WrittenCard next;
    for (;;) {
        if (ReadWrittenCard(cards.Text(), cards.Position(), next)) {
            cards.MoveTo(next.next);
            card.TakeNameAndSet(next.name, next.set);
            add(card, next.content);
        } else if (cards.Next(element)) {
            if (card.ReadFromTag(cards.Content(element)))
                add(card, cards.Content(element));
        } else {
            break;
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

// Cuts text down to the deck element's body and sets version to its version attribute; false when
// there is no deck element with a version and a closing tag. The tags are matched without regard
// to case, and a NUL inside a tag does not keep it from matching, as the stream readers match.
bool TakeDeckElement(std::string& text, std::string& version)
{
    constexpr std::string_view kOpen = "<deck version=\"";
    constexpr std::string_view kVersionEnd = "\">";
    constexpr std::string_view kClose = "</deck>";
    version.clear();
    if (text.find('\0') != std::string::npos) {
        // Only the stream readers step over NULs.
        std::istringstream file(std::move(text));
        if (SkipStreamToTag(file, kOpen) >= 0 && ReadStreamUntilTag(file, version, kVersionEnd) < 0)
            version.clear();
        return !version.empty() && ReadStreamUntilTag(file, text, kClose) >= 0;
    }
    // Read in place: the body is neither copied through a stream nor searched byte by byte.
    const std::string_view whole = text;
    const size_t open = FindPlaceNoCase(whole, kOpen);
    if (open == std::string::npos)
        return false;
    const size_t versionStart = open + kOpen.size();
    const size_t versionLength = FindPlaceNoCase(whole.substr(versionStart), kVersionEnd);
    if (versionLength == std::string::npos || versionLength == 0)
        return false;
    version.assign(whole.substr(versionStart, versionLength));
    const size_t bodyStart = versionStart + versionLength + kVersionEnd.size();
    const size_t bodyLength = FindPlaceNoCase(whole.substr(bodyStart), kClose);
    if (bodyLength == std::string::npos)
        return false;
    text.resize(bodyStart + bodyLength);
    text.erase(0, bodyStart);
    return true;
}

}  // namespace

bool DeckCardClass::ReadFromTag(std::string_view text)
{
    // One walk over the element's tags finds the name's start tag (one with attributes before a
    // bare one, either without regard to case) and the set's (with case); a card element is short,
    // and thousands are read for one deck.
    constexpr size_t npos = std::string_view::npos;
    size_t attributed = npos;
    size_t bare = npos;
    size_t setOpen = npos;
    for (size_t at = text.find('<'); at != npos; at = text.find('<', at + 1)) {
        const std::string_view tag = text.substr(at + 1);
        if (attributed == npos && StartsWithWordNoCase(tag, "name "))
            attributed = at;
        else if (bare == npos && StartsWithWordNoCase(tag, "name>"))
            bare = at;
        else if (setOpen == npos && tag.starts_with("set>"))
            setOpen = at;
        if (attributed != npos && setOpen != npos)
            break;
    }
    size_t nameStart = 0;
    if (attributed != npos) {
        const size_t tagEnd = text.find('>', attributed + 6);
        if (tagEnd == npos)
            return false;
        nameStart = tagEnd + 1;
    } else if (bare != npos) {
        nameStart = bare + 6;
    } else {
        return false;
    }
    const size_t nameEnd = text.find("</name>", nameStart);
    if (nameEnd == npos)
        return false;
    const size_t setEnd = setOpen != npos ? text.find("</set>", setOpen + 5) : npos;
    const bool hasSet = setEnd != npos;
    TakeNameAndSet(text.substr(nameStart, nameEnd - nameStart),
                   hasSet ? text.substr(setOpen + 5, setEnd - setOpen - 5) : std::string_view());
    return hasSet;
}

void DeckCardClass::TakeNameAndSet(std::string_view name, std::string_view set)
{
    // Decoded texts are never longer than escaped ones: room for these holds them.
    set = TrimmedOfWhitespace(set);
    char* texts = MakeRoom(name.size() + set.size() + 2);
    const size_t nameLength = UnescapeXmlTextInto(texts, name);
    texts[nameLength] = '\0';
    const size_t setLength = UnescapeXmlTextInto(texts + nameLength + 1, set);
    texts[nameLength + 1 + setLength] = '\0';
    mSize = static_cast<uint32_t>(nameLength + setLength + 2);
    mSetStart = static_cast<uint32_t>(nameLength + 1);
    mFoundStamp = 0;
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
    std::string body;
    if (!ReadFileText(where, body))
        return true;
    std::string version;
    if (!TakeDeckElement(body, version)) {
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
    // Room for as many written cards as the body could hold, taken at once and before the old
    // cards go: growing the list while their freed texts wait for reuse would have the allocator
    // gather them up, and the new cards' texts would then be carved out one by one.
    constexpr size_t kShortestWrittenCard = sizeof "<card><name id=\"\"></name><set></set></card>" - 1;
    std::vector<WrittenCard> written;
    written.reserve(body.size() / kShortestWrittenCard + 1);
    deck.MatchSuperZonesToPlugin();
    for (int i = 0; i < deck.GetNumEntries(); ++i)
        deck.SuperZoneAt(i).Clear();

    // Every superzone element counts, wherever it stands; one whose name is no deck zone of the
    // plug-in is skipped.
    const PluginClass& plugin = *gState->GetPlugin();
    ElementCursor superZones(body, "superzone");
    Element element;
    while (superZones.NextStart(element)) {
        // The written cards that open the body hold no closing tag: the superzone's own is looked
        // for after them, not through the whole of them.
        written.clear();
        size_t end = element.contentStart;
        for (WrittenCard card; ReadWrittenCard(body, end, card); end = card.next)
            written.push_back(card);
        if (!superZones.Close(element, end))
            break;
        std::string name;
        UnescapeXmlText(name, FirstAttribute(element));
        const int zone = plugin.FindDeckZone(name.c_str());
        if (zone >= 0 && zone < deck.GetNumEntries())
            ReadSuperZoneCards(deck.SuperZoneAt(zone), written,
                               std::string_view(body).substr(end, element.contentEnd - end));
    }
    return false;
}
