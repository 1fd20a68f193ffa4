// Reading a saved game's text into its document. An element is the first "<name>" at or after a
// place and the first "</name>" after that; one pass over the text notes where every tag of the
// names the document uses begins, so each element is found there without searching the text again.
#include "table/SavedGameReader.h"

#include "core/NumberText.h"
#include "core/TagText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// The element names of the document by number; a player's zone z is kZoneTag + z ("zone0", ...)
// and counter colour c is kCounterTag + c.
enum Tag : int {
    kSaveTag,
    kNumSeatsTag,
    kTurnTag,
    kPhaseTag,
    kGlobalStatsTag,
    kPlayerTag,
    kNameTag,
    kSeatTag,
    kPlayerStatsTag,
    kVisibleToTag,
    kCardTag,
    kIdTag,
    kOwnerTag,
    kControllerTag,
    kRotationTag,
    kTurnedOverTag,
    kImmuneTag,
    kHoveringTag,
    kNoteTag,
    kXTag,
    kYTag,
    kSharedTag,
    kTableTag,
    kRevealTag,
    kRevealerTag,
    kZoneOwnerTag,
    kZoneIdTag,
    kIsTopTag,
    kCounterTag,
    kZoneTag = kCounterTag + ItemClass::kNumCounters
};
constexpr const char* kTagNames[kCounterTag] = {"save",
                                                "numseats",
                                                "turn",
                                                "phase",
                                                "globalstats",
                                                "player",
                                                "name",
                                                "seat",
                                                "playerstats",
                                                "visibleto",
                                                "card",
                                                "id",
                                                "owner",
                                                "controller",
                                                "rotation",
                                                "isturnedover",
                                                "isimmunetoturnall",
                                                "ishovering",
                                                "note",
                                                "x",
                                                "y",
                                                "shared",
                                                "table",
                                                "revealedXinfo",
                                                "revealer",
                                                "zoneowner",
                                                "zoneid",
                                                "istop"};

// Where the opening and closing tags of each name begin in a text, in order.
class TagIndex
{
public:
    // One pass over text; the names are the document's and numZones player zones.
    TagIndex(std::string_view text, int numZones)
    {
        for (const char* name : kTagNames)
            mNames.emplace_back(name);
        for (const char* name : kSavedCounterNames)
            mNames.emplace_back(name);
        for (int z = 0; z < numZones; ++z)
            mNames.push_back("zone" + std::to_string(z));
        size_t slots = 16;
        while (slots < 4 * mNames.size())
            slots *= 2;
        mSlots.assign(slots, -1);
        for (size_t tag = 0; tag < mNames.size(); ++tag) {
            mLongest = std::max(mLongest, mNames[tag].size());
            size_t slot = Hash(mNames[tag].data(), mNames[tag].size());
            while (mSlots[slot & (slots - 1)] >= 0)
                ++slot;
            mSlots[slot & (slots - 1)] = static_cast<int>(tag);
        }
        mOpening.resize(mNames.size());
        mClosing.resize(mNames.size());
        Scan(text);
    }

    const std::string& Name(int tag) const { return mNames[static_cast<size_t>(tag)]; }

    // The first place at or after from where the tag's opening ("<name>") or closing ("</name>")
    // tag begins; npos when none. The reader mostly asks for places further on than its last
    // question, so the search starts where that one ended.
    size_t Next(int tag, bool closing, size_t from)
    {
        Places& places = (closing ? mClosing : mOpening)[static_cast<size_t>(tag)];
        const std::vector<size_t>& at = places.at;
        size_t i = std::min(places.cursor, at.size());
        if (i > 0 && at[i - 1] >= from) {
            i = static_cast<size_t>(std::lower_bound(at.begin(), at.begin() + static_cast<long>(i), from) - at.begin());
        } else {
            const size_t steps = std::min(at.size(), i + 8);
            while (i < steps && at[i] < from)
                ++i;
            if (i < at.size() && at[i] < from)
                i = static_cast<size_t>(std::lower_bound(at.begin() + static_cast<long>(i), at.end(), from) -
                                        at.begin());
        }
        places.cursor = i;
        return i < at.size() ? at[i] : std::string_view::npos;
    }

private:
    struct Places
    {
        std::vector<size_t> at;
        size_t cursor = 0;
    };

    // From the length and the last two and first characters: enough to tell the names apart
    // ("zone12" from "zone22"), and cheap for every tag of the text.
    static size_t Hash(const char* name, size_t length)
    {
        const auto at = [name](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(name[i])); };
        return length * 7 + at(0) * 31 + at(length - 1) * 3 + (length > 1 ? at(length - 2) * 13 : 0);
    }

    // The tag number of the name, -1 when the document uses no such name.
    int Lookup(const char* name, size_t length) const
    {
        const size_t mask = mSlots.size() - 1;
        for (size_t slot = Hash(name, length);; ++slot) {
            const int tag = mSlots[slot & mask];
            if (tag < 0)
                return -1;
            // Names are a few letters long: compared in line rather than by a call for each tag.
            const std::string& known = mNames[static_cast<size_t>(tag)];
            if (known.size() != length)
                continue;
            size_t i = 0;
            while (i < length && known[i] == name[i])
                ++i;
            if (i == length)
                return tag;
        }
    }

    // Every "<" is looked at, also inside another tag, as a search for "<name>" would find it.
    void Scan(std::string_view text)
    {
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        for (const char* p = begin; p < end; ++p) {
            p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
            if (p == nullptr)
                break;
            const bool closing = p + 1 < end && p[1] == '/';
            const char* const name = p + (closing ? 2 : 1);
            const char* const limit = std::min(end, name + mLongest + 1);
            const char* q = name;
            while (q < limit && *q != '>')
                ++q;
            if (q == limit || q == name)
                continue;
            const int tag = Lookup(name, static_cast<size_t>(q - name));
            if (tag >= 0)
                (closing ? mClosing : mOpening)[static_cast<size_t>(tag)].at.push_back(static_cast<size_t>(p - begin));
        }
    }

    std::vector<std::string> mNames;
    std::vector<Places> mOpening;
    std::vector<Places> mClosing;
    std::vector<int> mSlots;  // tag numbers by name hash, open addressing; -1 free
    size_t mLongest = 0;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// An element's inner text trimmed of blanks at both ends, with the escapes decoded.
void Value(std::string_view inner, std::string& out)
{
    UnescapeXmlText(out, Trimmed(inner));
    // A value is plain text: it ends at a NUL, and what the escapes decode to is trimmed too, so
    // a value written back reads the same again.
    out.resize(std::min(out.size(), out.find('\0')));
    out = std::string(Trimmed(out));
}

// The int that word holds: false when it holds no integer text or (with outOfRange) a number
// outside the int range.
bool IntValue(const std::string& word, int& value, bool& outOfRange)
{
    if (!IsIntegerString(word))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(word.c_str(), &end, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) {
        outOfRange = true;
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// Finds the elements of the file's text by their tags. An opening tag without its closing tag
// marks the document malformed. Every text handed in is a part of the file's text.
class Reader
{
public:
    bool malformed = false;

    // names takes the card names (Name) in the order they first come.
    Reader(std::string_view text, int numZones, std::vector<std::string>& names)
        : mText(text), mIndex(text, numZones), mNames(names)
    {
    }

    // Where the first opening ("<name>") or closing ("</name>") tag at or after from begins; npos
    // when none.
    size_t NextTag(int tag, bool closing, size_t from) { return mIndex.Next(tag, closing, from); }

    // The first element tag at or after from in within: its inner text, and in next the position
    // (in within) after its closing tag. False when there is none.
    bool Find(std::string_view within, int tag, size_t from, std::string_view& inner, size_t* next = nullptr)
    {
        const size_t base = static_cast<size_t>(within.data() - mText.data());
        const size_t end = base + within.size();
        const size_t name = mIndex.Name(tag).size();
        const size_t start = mIndex.Next(tag, false, base + from);
        if (start == std::string_view::npos || start + name + 2 > end)
            return false;
        const size_t stop = mIndex.Next(tag, true, start + name + 2);
        if (stop == std::string_view::npos || stop + name + 3 > end) {
            malformed = true;
            return false;
        }
        inner = mText.substr(start + name + 2, stop - start - name - 2);
        if (next != nullptr)
            *next = stop + name + 3 - base;
        return true;
    }

    // The trimmed, unescaped text of the first element tag; false when absent.
    bool Text(std::string_view within, int tag, std::string& out)
    {
        std::string_view inner;
        if (!Find(within, tag, 0, inner))
            return false;
        Value(inner, out);
        return true;
    }

    // The value of the first element tag when it holds an integer text; a number outside the int
    // range marks the document malformed.
    bool Int(std::string_view within, int tag, int& value)
    {
        std::string_view inner;
        if (!Find(within, tag, 0, inner))
            return false;
        // Plain digits, as the program writes ids, need neither decoding nor a range check.
        if (!inner.empty() && inner.size() <= 9 &&
            std::all_of(inner.begin(), inner.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            value = 0;
            for (const char c : inner)
                value = value * 10 + (c - '0');
            return true;
        }
        Value(inner, mWord);
        return IntValue(mWord, value, malformed);
    }

    // The place in names of the value of the first element tag; -1 when absent. A name's text
    // is decoded the first time it comes; a card mostly names whom the card before named.
    int Name(std::string_view within, int tag)
    {
        std::string_view inner;
        if (!Find(within, tag, 0, inner))
            return -1;
        if (mHasLast && inner == mLastRaw)
            return mLastName;
        const auto [known, added] = mNameByRaw.try_emplace(inner, static_cast<int>(mNames.size()));
        if (added) {
            mNames.emplace_back();
            Value(inner, mNames.back());
        }
        mHasLast = true;
        mLastRaw = inner;
        mLastName = known->second;
        return known->second;
    }

    // Every element tag in order, each handed to each(inner).
    template <typename Each>
    void ForEach(std::string_view within, int tag, Each each)
    {
        std::string_view inner;
        size_t from = 0;
        while (!malformed && Find(within, tag, from, inner, &from))
            each(inner);
    }

private:
    std::string_view mText;
    TagIndex mIndex;
    std::string mWord;  // an integer's text, kept for its storage
    std::vector<std::string>& mNames;
    std::unordered_map<std::string_view, int> mNameByRaw;  // a name's text in the file -> its place
    bool mHasLast = false;
    std::string_view mLastRaw;
    int mLastName = -1;
};

// A note as a card keeps it: cut to the longest note, and what the cut leaves trimmed as every
// value is, so that it saves and reads back the same.
void CutNote(std::string& note)
{
    if (note.size() <= ItemClass::kMaxNoteLength)
        return;
    note.resize(ItemClass::kMaxNoteLength);
    note = std::string(Trimmed(note));
}

// At most 10 "visibleto" names, in order.
std::vector<std::string> ReadVisibleTo(Reader& reader, std::string_view text)
{
    std::vector<std::string> names;
    std::string_view inner;
    size_t from = 0;
    while (names.size() < ItemClass::kMaxVisibleTo && reader.Find(text, kVisibleToTag, from, inner, &from)) {
        std::string name;
        Value(inner, name);
        names.push_back(name);
    }
    return names;
}

void ReadCard(Reader& reader, std::string_view text, SavedCard& card)
{
    card.hasCard = reader.Int(text, kIdTag, card.card);
    card.owner = reader.Name(text, kOwnerTag);
    card.controller = reader.Name(text, kControllerTag);
}

void ReadTableCard(Reader& reader, std::string_view text, SavedTableCard& card)
{
    ReadCard(reader, text, card);
    int value = 0;
    if (reader.Int(text, kRotationTag, value) && value >= 0 && value <= 3)
        card.rotation = value;
    card.turnedOver = reader.Int(text, kTurnedOverTag, value) && value == 1;
    card.immune = reader.Int(text, kImmuneTag, value) && value == 1;
    card.hovering = reader.Int(text, kHoveringTag, value) && value == 1;
    reader.Text(text, kNoteTag, card.note);
    CutNote(card.note);
    std::string number;
    if (reader.Text(text, kXTag, number) && !number.empty() && IsDecimalNumberString(number)) {
        card.hasX = true;
        card.x = StringToFloat(number);
    }
    if (reader.Text(text, kYTag, number) && !number.empty() && IsDecimalNumberString(number)) {
        card.hasY = true;
        card.y = StringToFloat(number);
    }
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        card.hasCounter[c] = reader.Int(text, kCounterTag + c, card.counters[c]);
}

// Every card element of text, read by read(reader, inner, card).
template <typename Card, typename Read>
std::vector<Card> ReadCards(Reader& reader, std::string_view text, Read read)
{
    std::vector<Card> cards;
    reader.ForEach(text, kCardTag, [&](std::string_view inner) { read(reader, inner, cards.emplace_back()); });
    return cards;
}

std::vector<SavedCard> ReadZoneCards(Reader& reader, std::string_view text)
{
    return ReadCards<SavedCard>(reader, text, ReadCard);
}

}  // namespace

bool ParseSavedDocument(std::string_view file, int numZones, SavedDocument& document)
{
    Reader reader(file, numZones, document.names);
    const size_t begin = reader.NextTag(kSaveTag, false, 0);
    if (begin == std::string_view::npos)
        return false;
    const size_t end = reader.NextTag(kSaveTag, true, begin);
    if (end == std::string_view::npos)
        return false;
    const std::string_view text = file.substr(begin + 6, end - begin - 6);

    int value = 0;
    if (reader.Int(text, kNumSeatsTag, value) && value >= 3 && value <= 10)
        document.numSeats = value;
    document.hasTurn = reader.Int(text, kTurnTag, document.turn);
    if (reader.Int(text, kPhaseTag, value) && value >= 1)
        document.phase = value;
    std::string_view inner;
    if (reader.Find(text, kGlobalStatsTag, 0, inner))
        document.globalStats = inner;

    reader.ForEach(text, kPlayerTag, [&](std::string_view block) {
        SavedPlayer player;
        reader.Text(block, kNameTag, player.name);
        if (!reader.Int(block, kSeatTag, player.seat))
            player.seat = -1;
        std::string_view stats;
        if (reader.Find(block, kPlayerStatsTag, 0, stats))
            player.stats = stats;
        for (int z = 0; z < numZones; ++z) {
            SavedZone zone;
            std::string_view zoneText;
            if (reader.Find(block, kZoneTag + z, 0, zoneText)) {
                zone.visibleTo = ReadVisibleTo(reader, zoneText);
                zone.cards = ReadZoneCards(reader, zoneText);
            }
            player.zones.push_back(std::move(zone));
        }
        document.players.push_back(std::move(player));
    });
    reader.ForEach(text, kSharedTag, [&](std::string_view block) {
        SavedShared shared;
        shared.hasName = reader.Text(block, kNameTag, shared.name);
        if (shared.hasName)
            shared.visibleTo = ReadVisibleTo(reader, block);
        shared.cards = ReadZoneCards(reader, block);
        document.shared.push_back(std::move(shared));
    });
    if (reader.Find(text, kTableTag, 0, inner))
        document.table = ReadCards<SavedTableCard>(reader, inner, ReadTableCard);
    reader.ForEach(text, kRevealTag, [&](std::string_view block) {
        SavedReveal reveal;
        reader.Text(block, kRevealerTag, reveal.revealer);
        reveal.hasOwner = reader.Text(block, kZoneOwnerTag, reveal.owner);
        reader.Int(block, kZoneIdTag, reveal.zone);
        int value = 1;
        reveal.fromTop = !reader.Int(block, kIsTopTag, value) || value != 0;
        reveal.visibleTo = ReadVisibleTo(reader, block);
        reveal.cards = ReadZoneCards(reader, block);
        document.reveals.push_back(std::move(reveal));
    });
    return !reader.malformed;
}

int ReadSavedStat(std::string_view block, const char* name, int initial)
{
    // A block holds a few short lines, and a plug-in names its statistics as it likes: a plain
    // search, and a malformed block reads as no value.
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const size_t start = block.find(open);
    if (start == std::string_view::npos)
        return initial;
    const size_t end = block.find(close, start + open.size());
    if (end == std::string_view::npos)
        return initial;
    std::string word;
    Value(block.substr(start + open.size(), end - start - open.size()), word);
    int value = initial;
    bool outOfRange = false;
    return IntValue(word, value, outOfRange) ? value : initial;
}
