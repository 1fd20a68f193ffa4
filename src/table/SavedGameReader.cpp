// Reading a saved game's text into its document. An element is the first "<name>" at or after a
// place and the first "</name>" after that. One pass over the text notes every tag of the names
// the document uses, in text order: each element is then found among the tags, a card among the
// tags inside its zone, without searching the text again.
#include "table/SavedGameReader.h"

#include "core/NumberText.h"
#include "core/TagText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    kCardTag,  // kCardTag to kControllerTag: a card's own tags, in a row (TagIndex::IsCardsOwn)
    kIdTag,
    kOwnerTag,
    kControllerTag,
    kRotationTag,  // kRotationTag to kYTag: how a table card lies and its note, in a row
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

// The tags of the names the document uses, in the order they stand in a text, and for each name
// where its opening and its closing tags stand.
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
        mShort.assign(slots, {});
        for (size_t tag = 0; tag < mNames.size(); ++tag) {
            const std::string& name = mNames[tag];
            mLongest = std::max(mLongest, name.size());
            size_t slot = Hash(name.data(), name.size());
            while (mSlots[slot & (slots - 1)] >= 0)
                ++slot;
            mSlots[slot & (slots - 1)] = static_cast<int>(tag);
            if (name.size() < sizeof(uint64_t)) {
                const uint64_t key = ShortKey(name);
                for (slot = ShortHash(key);; ++slot)
                    if (mShort[slot & (slots - 1)].key == 0) {
                        mShort[slot & (slots - 1)] = {key, static_cast<int>(tag)};
                        break;
                    }
            }
        }
        Scan(text);
    }

    const std::string& Name(int tag) const { return mNames[static_cast<size_t>(tag)]; }

    // The list of a tag's opening or closing tags; a token is on one list.
    static size_t List(int tag, bool closing) { return 2 * static_cast<size_t>(tag) + (closing ? 1 : 0); }
    size_t ListOf(size_t token) const { return static_cast<size_t>(mTokens[token] & kListMask); }
    // Where the token's "<" stands in the text.
    size_t Place(size_t token) const { return static_cast<size_t>(mTokens[token] >> kListBits); }

    // The first token of the list that stands at or after from; npos when none. The reader
    // mostly asks for places further on than its last question, so the search starts where that
    // one ended.
    size_t Next(size_t list, size_t from)
    {
        if (!mSorted[list])
            SortOut(list);
        const auto before = [this](size_t token, size_t place) { return Place(token) < place; };
        const auto first = mLists[list].begin();
        const auto last = mLists[list].end();
        auto at = first + static_cast<long>(mCursor[list]);
        if (at > first && !before(at[-1], from)) {
            at = std::lower_bound(first, at, from, before);
        } else {
            const auto steps = at + std::min<long>(8, last - at);
            while (at < steps && before(*at, from))
                ++at;
            if (at < last && before(*at, from))
                at = std::lower_bound(at, last, from, before);
        }
        mCursor[list] = static_cast<size_t>(at - first);
        return at < last ? *at : std::string_view::npos;
    }

private:
    static constexpr int kListBits = 16;
    static constexpr uint64_t kListMask = (uint64_t{1} << kListBits) - 1;

    // A name shorter than eight bytes, as the bytes of a number.
    struct ShortName
    {
        uint64_t key = 0;  // 0: a free slot
        int tag = -1;
    };

    // From the length and the last two and first characters: enough to tell the names apart
    // ("zone12" from "zone22").
    static size_t Hash(const char* name, size_t length)
    {
        const auto at = [name](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(name[i])); };
        return length * 7 + at(0) * 31 + at(length - 1) * 3 + (length > 1 ? at(length - 2) * 13 : 0);
    }

    // The bytes of name in memory order, as a little-endian load of them gives them.
    static constexpr uint64_t ShortKey(std::string_view name)
    {
        uint64_t key = 0;
        for (size_t i = 0; i < name.size(); ++i)
            key |= static_cast<uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
        return key;
    }
    static size_t ShortHash(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40); }

    // The tag number of the name, -1 when the document uses no such name.
    int Lookup(const char* name, size_t length) const
    {
        const size_t mask = mSlots.size() - 1;
        for (size_t slot = Hash(name, length);; ++slot) {
            const int tag = mSlots[slot & mask];
            if (tag < 0)
                return -1;
            const std::string& known = mNames[static_cast<size_t>(tag)];
            if (known.size() == length && std::memcmp(known.data(), name, length) == 0)
                return tag;
        }
    }

    // The tag number of the name that begins at name and ends before the first ">" within the
    // longest name's length; -1 when there is none.
    int TagAt(const char* name, const char* end) const
    {
        // Most names are shorter than eight bytes: the ">" is found among the next eight bytes at
        // once, and the name is compared as one number.
        if constexpr (std::endian::native == std::endian::little) {
            if (end - name >= static_cast<long>(sizeof(uint64_t))) {
                uint64_t word;
                std::memcpy(&word, name, sizeof word);
                // A card's own names, most of a document's, by their bytes and the ">" at once.
                constexpr uint64_t kCard = ShortKey("card>");
                constexpr uint64_t kId = ShortKey("id>");
                constexpr uint64_t kOwner = ShortKey("owner>");
                if ((word & 0xFF'FFFF'FFFFull) == kCard)
                    return kCardTag;
                if ((word & 0xFF'FFFFull) == kId)
                    return kIdTag;
                if ((word & 0xFFFF'FFFF'FFFFull) == kOwner)
                    return kOwnerTag;
                const uint64_t ones = 0x0101010101010101ull;
                const uint64_t x = word ^ ('>' * ones);
                const uint64_t closer = (x - ones) & ~x & (0x80 * ones);
                if (closer != 0) {
                    const int length = std::countr_zero(closer) / 8;
                    if (length == 0)
                        return -1;
                    const uint64_t key = word & ((uint64_t{1} << (8 * length)) - 1);
                    const size_t mask = mShort.size() - 1;
                    for (size_t slot = ShortHash(key);; ++slot) {
                        const ShortName& known = mShort[slot & mask];
                        if (known.key == key || known.key == 0)
                            return known.key == key ? known.tag : -1;
                    }
                }
            }
        }
        const char* const limit = std::min(end, name + mLongest + 1);
        const char* close = name;
        while (close < limit && *close != '>')
            ++close;
        return close == limit || close == name ? -1 : Lookup(name, static_cast<size_t>(close - name));
    }

    // Bit i set for a "<" at block[i], for the 16 bytes from block (those before end).
    static unsigned OpeningsIn(const char* block, const char* end)
    {
#if defined(__SSE2__)
        if (end - block >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))));
        }
#endif
        unsigned bits = 0;
        for (int i = 0; i < 16 && block + i < end; ++i)
            bits |= block[i] == '<' ? 1u << i : 0u;
        return bits;
    }

    // A card's own tags, the most of a document, are read through the card's tokens (the reader's
    // FindIn): their lists are sorted out only if asked for.
    static bool IsCardsOwn(size_t list)
    {
        return list >= List(kCardTag, false) && list <= List(kControllerTag, true);
    }

    // The list's tokens in text order.
    void SortOut(size_t list)
    {
        for (size_t token = 0; token < mNumTokens; ++token)
            if (ListOf(token) == list)
                mLists[list].push_back(token);
        mSorted[list] = true;
    }

    // Every "<" is looked at, also inside another tag, as a search for "<name>" would find it.
    // The tokens are noted in text order, and on their lists as they come.
    void Scan(std::string_view text)
    {
        // A tag takes three bytes at least and tags do not overlap.
        mTokens = std::make_unique_for_overwrite<uint64_t[]>(text.size() / 3 + 1);
        const size_t lists = List(static_cast<int>(mNames.size()), false);
        mLists.resize(lists);
        mCursor.assign(lists, 0);
        mSorted.assign(lists, true);
        for (size_t list = 0; list < lists; ++list)
            mSorted[list] = !IsCardsOwn(list);
        uint64_t* const tokens = mTokens.get();
        size_t count = 0;
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        const auto note = [&](const char* p, size_t list) {
            tokens[count++] = static_cast<uint64_t>(p - begin) << kListBits | list;
        };
        for (const char* at = begin; at < end;) {
            const unsigned openings = OpeningsIn(at, end);
            if (openings == 0) {
                at += 16;
                continue;
            }
            const char* const p = at + std::countr_zero(openings);
            at = PlainCard(p, end, note);
            if (at != nullptr)
                continue;
            at = p + 1;
            const bool closing = p + 1 < end && p[1] == '/';
            const int tag = TagAt(p + (closing ? 2 : 1), end);
            if (tag < 0)
                continue;
            const size_t list = List(tag, closing);
            if (!IsCardsOwn(list))
                mLists[list].push_back(count);
            note(p, list);
        }
        mNumTokens = count;
    }

    // A card as the program writes it: "<card>", then "<id>", "<owner>" and "<controller>"
    // elements in that order, each may be missing, holding no "<", then "</card>". Its tokens are
    // noted at once with note(place, list), as the scan would note them one by one, for no other
    // "<" stands inside. Returns the place after it, or null, with nothing noted, when the text at
    // p is no such card.
    template <typename Note>
    static const char* PlainCard(const char* p, const char* end, Note note)
    {
        // The tags are compared whole, their lengths known here.
        const auto startsWith = [end](const char* at, const auto& text) {
            constexpr size_t kLength = sizeof text - 1;
            return static_cast<size_t>(end - at) >= kLength && std::memcmp(at, text, kLength) == 0;
        };
        if (!startsWith(p, "<card>"))
            return nullptr;
        const char* opens[3] = {};
        const char* closes[3] = {};
        const char* at = p + 6;
        bool plain = true;
        const auto field = [&](int i, const auto& open, const auto& close) {
            if (!plain || !startsWith(at, open))
                return;
            // A field's text is a few bytes: looked through in line rather than by a call.
            const char* closing = at + sizeof open - 1;
            while (closing < end && *closing != '<')
                ++closing;
            if (!startsWith(closing, close)) {
                plain = false;
                return;
            }
            opens[i] = at;
            closes[i] = closing;
            at = closing + sizeof close - 1;
        };
        static_assert(kOwnerTag == kIdTag + 1 && kControllerTag == kIdTag + 2);
        field(0, "<id>", "</id>");
        field(1, "<owner>", "</owner>");
        field(2, "<controller>", "</controller>");
        if (!plain || !startsWith(at, "</card>"))
            return nullptr;
        note(p, List(kCardTag, false));
        for (int i = 0; i < 3; ++i) {
            if (opens[i] == nullptr)
                continue;
            note(opens[i], List(kIdTag + i, false));
            note(closes[i], List(kIdTag + i, true));
        }
        note(at, List(kCardTag, true));
        return at + 7;
    }

    std::vector<std::string> mNames;
    // In text order: the place << kListBits | the list. Room for the most tokens a text can hold,
    // made without filling it.
    std::unique_ptr<uint64_t[]> mTokens;
    size_t mNumTokens = 0;
    // The tokens list by list, each in text order, whether a list is sorted out yet, and where the
    // last question on it ended.
    std::vector<std::vector<size_t>> mLists;
    std::vector<bool> mSorted;
    std::vector<size_t> mCursor;
    std::vector<int> mSlots;        // tag numbers by name hash, open addressing; -1 free
    std::vector<ShortName> mShort;  // the names shorter than eight bytes by ShortHash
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

// An element found in the file: its inner text, the place after its closing tag, and the tokens
// that stand inside it.
struct Element
{
    std::string_view inner;
    size_t end = 0;         // in the text Find searched; not kept by FindIn
    size_t firstToken = 0;  // the tokens firstToken to endToken - 1
    size_t endToken = 0;
};

// Finds the elements of the file's text by their tags. An opening tag without its closing tag
// marks the document malformed. Every text handed in is a part of the file's text.
class Reader
{
public:
    bool malformed = false;

    // names takes the card names (NameOf) in the order they first come.
    Reader(std::string_view text, int numZones, std::vector<std::string>& names)
        : mText(text), mIndex(text, numZones), mNames(names)
    {
    }

    // Where the first opening or closing tag at or after from begins; npos when none.
    size_t NextTag(int tag, bool closing, size_t from)
    {
        const size_t token = mIndex.Next(TagIndex::List(tag, closing), from);
        return token == std::string_view::npos ? token : mIndex.Place(token);
    }

    // The first element tag at or after from in within. False when there is none.
    bool Find(std::string_view within, int tag, size_t from, Element& element)
    {
        const size_t base = static_cast<size_t>(within.data() - mText.data());
        const size_t end = base + within.size();
        const size_t name = mIndex.Name(tag).size();
        const size_t open = mIndex.Next(TagIndex::List(tag, false), base + from);
        if (open == std::string_view::npos || mIndex.Place(open) + name + 2 > end)
            return false;
        const size_t start = mIndex.Place(open) + name + 2;
        const size_t close = mIndex.Next(TagIndex::List(tag, true), start);
        if (close == std::string_view::npos || mIndex.Place(close) + name + 3 > end) {
            malformed = true;
            return false;
        }
        element = {mText.substr(start, mIndex.Place(close) - start), mIndex.Place(close) + name + 3 - base, open + 1,
                   close};
        return true;
    }

    // Find, for the inner text and the place (in within) after the closing tag.
    bool Find(std::string_view within, int tag, size_t from, std::string_view& inner, size_t* next = nullptr)
    {
        Element element;
        if (!Find(within, tag, from, element))
            return false;
        inner = element.inner;
        if (next != nullptr)
            *next = element.end;
        return true;
    }

    // Find in the inner text of an element, by the tokens inside it from token on: the tokens
    // after the element found are the next search's.
    bool FindIn(const Element& within, int tag, size_t& token, Element& element)
    {
        const size_t open = TagIndex::List(tag, false);
        const size_t close = TagIndex::List(tag, true);
        for (; token < within.endToken; ++token) {
            if (mIndex.ListOf(token) != open)
                continue;
            for (size_t after = token + 1; after < within.endToken; ++after)
                if (mIndex.ListOf(after) == close) {
                    const size_t start = mIndex.Place(token) + mIndex.Name(tag).size() + 2;
                    element = {mText.substr(start, mIndex.Place(after) - start), 0, token + 1, after};
                    token = after + 1;
                    return true;
                }
            malformed = true;
            return false;
        }
        return false;
    }
    // FindIn for each of the wanted tags (bit tag set) at once, by the element's tokens read once:
    // first[tag] is the element's first inner text of tag, or holds no data when it has none.
    void FindEachIn(const Element& within, uint64_t wanted, std::array<std::string_view, kZoneTag>& first)
    {
        static_assert(kZoneTag <= 64);
        for (size_t token = within.firstToken; token < within.endToken && !malformed; ++token) {
            const size_t list = mIndex.ListOf(token);
            const size_t tag = list / 2;
            if (list % 2 != 0 || tag >= kZoneTag || (wanted & uint64_t{1} << tag) == 0)
                continue;
            wanted &= ~(uint64_t{1} << tag);
            size_t from = token;
            Element element;
            if (FindIn(within, static_cast<int>(tag), from, element))
                first[tag] = element.inner;
        }
    }

    // ForEach in the inner text of an element, by its tokens.
    template <typename Each>
    void ForEachIn(const Element& within, int tag, Each each)
    {
        size_t token = within.firstToken;
        Element element;
        while (!malformed && FindIn(within, tag, token, element))
            each(element);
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
        return Find(within, tag, 0, inner) && IntOf(inner, value);
    }

    // The cards of a zone, a shared zone or a reveal: what ForEachIn of within's card elements
    // and FindIn of each card's id, owner and controller find, in one walk over its tokens.
    std::vector<SavedCard> ZoneCards(const Element& within)
    {
        constexpr size_t kNone = std::string_view::npos;
        constexpr int kFields = kControllerTag - kIdTag + 1;
        std::vector<SavedCard> cards;
        // A card takes two tokens at least.
        cards.reserve((within.endToken - within.firstToken) / 2);
        size_t card = kNone;    // the opening token of the card the walk is in
        size_t open[kFields];   // by field, its first opening token in the card
        size_t close[kFields];  // and the first closing token after that
        for (size_t token = within.firstToken; token < within.endToken && !malformed; ++token) {
            const size_t list = mIndex.ListOf(token);
            if (card == kNone) {
                if (list == TagIndex::List(kCardTag, false)) {
                    card = token;
                    std::fill(std::begin(open), std::end(open), kNone);
                    std::fill(std::begin(close), std::end(close), kNone);
                }
                continue;
            }
            if (list == TagIndex::List(kCardTag, true)) {
                SavedCard& read = cards.emplace_back();
                const auto inner = [&](int tag, std::string_view& text) {
                    const size_t field = static_cast<size_t>(tag - kIdTag);
                    if (open[field] == kNone)
                        return false;
                    if (close[field] == kNone) {
                        malformed = true;
                        return false;
                    }
                    const size_t start = mIndex.Place(open[field]) + mIndex.Name(tag).size() + 2;
                    text = mText.substr(start, mIndex.Place(close[field]) - start);
                    return true;
                };
                std::string_view text;
                read.hasCard = inner(kIdTag, text) && IntOf(text, read.card);
                read.owner = inner(kOwnerTag, text) ? NameOf(text) : -1;
                read.controller = inner(kControllerTag, text) ? NameOf(text) : -1;
                card = kNone;
                continue;
            }
            const size_t tag = list / 2;
            if (tag < kIdTag || tag > kControllerTag)
                continue;
            const size_t field = tag - kIdTag;
            if (list % 2 == 0 && open[field] == kNone)
                open[field] = token;
            else if (list % 2 != 0 && open[field] != kNone && close[field] == kNone)
                close[field] = token;
        }
        // A card without its closing tag.
        if (card != kNone)
            malformed = true;
        return cards;
    }

    // Every element tag in order, each handed to each(element).
    template <typename Each>
    void ForEach(std::string_view within, int tag, Each each)
    {
        Element element;
        size_t from = 0;
        while (!malformed && Find(within, tag, from, element)) {
            from = element.end;
            each(element);
        }
    }

    // The integer an element's inner text holds; false when none. A number outside the int range
    // marks the document malformed.
    bool IntOf(std::string_view inner, int& value)
    {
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

    // The place in names of the value of an element's inner text. A name's text is decoded the
    // first time it comes; a card mostly names whom the card before named.
    int NameOf(std::string_view inner)
    {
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

// The fields a table card has, a bit by tag: its own tags, how it lies and what it carries.
constexpr uint64_t kTableCardFields = [] {
    uint64_t fields = 0;
    for (int tag = kIdTag; tag <= kControllerTag; ++tag)
        fields |= uint64_t{1} << tag;
    for (int tag = kRotationTag; tag <= kYTag; ++tag)
        fields |= uint64_t{1} << tag;
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        fields |= uint64_t{1} << (kCounterTag + c);
    return fields;
}();

void ReadTableCard(Reader& reader, const Element& element, SavedTableCard& card)
{
    std::array<std::string_view, kZoneTag> first;
    reader.FindEachIn(element, kTableCardFields, first);
    const auto has = [&first](int tag) { return first[static_cast<size_t>(tag)].data() != nullptr; };
    const auto inner = [&first](int tag) { return first[static_cast<size_t>(tag)]; };
    card.hasCard = has(kIdTag) && reader.IntOf(inner(kIdTag), card.card);
    card.owner = has(kOwnerTag) ? reader.NameOf(inner(kOwnerTag)) : -1;
    card.controller = has(kControllerTag) ? reader.NameOf(inner(kControllerTag)) : -1;
    int value = 0;
    if (has(kRotationTag) && reader.IntOf(inner(kRotationTag), value) && value >= 0 && value <= 3)
        card.rotation = value;
    card.turnedOver = has(kTurnedOverTag) && reader.IntOf(inner(kTurnedOverTag), value) && value == 1;
    card.immune = has(kImmuneTag) && reader.IntOf(inner(kImmuneTag), value) && value == 1;
    card.hovering = has(kHoveringTag) && reader.IntOf(inner(kHoveringTag), value) && value == 1;
    if (has(kNoteTag))
        Value(inner(kNoteTag), card.note);
    CutNote(card.note);
    std::string number;
    if (has(kXTag) && (Value(inner(kXTag), number), !number.empty()) && IsDecimalNumberString(number)) {
        card.hasX = true;
        card.x = StringToFloat(number);
    }
    if (has(kYTag) && (Value(inner(kYTag), number), !number.empty()) && IsDecimalNumberString(number)) {
        card.hasY = true;
        card.y = StringToFloat(number);
    }
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        card.hasCounter[c] = has(kCounterTag + c) && reader.IntOf(inner(kCounterTag + c), card.counters[c]);
}

std::vector<SavedTableCard> ReadTableCards(Reader& reader, const Element& within)
{
    std::vector<SavedTableCard> cards;
    reader.ForEachIn(within, kCardTag,
                     [&](const Element& element) { ReadTableCard(reader, element, cards.emplace_back()); });
    return cards;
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
    Element found;
    if (reader.Find(text, kGlobalStatsTag, 0, found))
        document.globalStats = found.inner;

    reader.ForEach(text, kPlayerTag, [&](const Element& element) {
        const std::string_view block = element.inner;
        SavedPlayer player;
        reader.Text(block, kNameTag, player.name);
        if (!reader.Int(block, kSeatTag, player.seat))
            player.seat = -1;
        std::string_view stats;
        if (reader.Find(block, kPlayerStatsTag, 0, stats))
            player.stats = stats;
        for (int z = 0; z < numZones; ++z) {
            SavedZone zone;
            Element zoneElement;
            if (reader.Find(block, kZoneTag + z, 0, zoneElement)) {
                zone.visibleTo = ReadVisibleTo(reader, zoneElement.inner);
                zone.cards = reader.ZoneCards(zoneElement);
            }
            player.zones.push_back(std::move(zone));
        }
        document.players.push_back(std::move(player));
    });
    reader.ForEach(text, kSharedTag, [&](const Element& element) {
        const std::string_view block = element.inner;
        SavedShared shared;
        shared.hasName = reader.Text(block, kNameTag, shared.name);
        if (shared.hasName)
            shared.visibleTo = ReadVisibleTo(reader, block);
        shared.cards = reader.ZoneCards(element);
        document.shared.push_back(std::move(shared));
    });
    if (reader.Find(text, kTableTag, 0, found))
        document.table = ReadTableCards(reader, found);
    reader.ForEach(text, kRevealTag, [&](const Element& element) {
        const std::string_view block = element.inner;
        SavedReveal reveal;
        reader.Text(block, kRevealerTag, reveal.revealer);
        reveal.hasOwner = reader.Text(block, kZoneOwnerTag, reveal.owner);
        reader.Int(block, kZoneIdTag, reveal.zone);
        int value = 1;
        reveal.fromTop = !reader.Int(block, kIsTopTag, value) || value != 0;
        reveal.visibleTo = ReadVisibleTo(reader, block);
        reveal.cards = reader.ZoneCards(element);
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
