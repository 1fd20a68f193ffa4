// A deck: the cards of every deck zone of the loaded plug-in, named by name and set, with a version
// text and seven descriptive values. The state object holds the deck being edited; readers fill a
// temporary deck and copy it into the target only once the file was read.
#pragma once

#include "core/Files.h"
#include "core/Record.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One copy of one card in a deck zone.
class PluginClass;

class DeckCardClass
{
public:
    DeckCardClass() = default;
    DeckCardClass(const DeckCardClass& other);
    DeckCardClass(DeckCardClass&& other) noexcept;
    DeckCardClass& operator=(const DeckCardClass& other);
    DeckCardClass& operator=(DeckCardClass&& other) noexcept;
    ~DeckCardClass() = default;

    const char* GetName() const { return Texts(); }
    const char* GetSet() const { return Texts() + mSetStart; }
    // The third argument (an id) is not kept.
    void SetNameAndSet(const char* name, const char* set, const char* id);
    // Reads one card element body: the name element (its id attribute dropped, its text unescaped
    // untrimmed) and the set element (trimmed, unescaped). True only when both were found.
    bool ReadFromTag(std::string_view text);
    // Takes a name and a set as a card element holds them (escaped; the set is trimmed here).
    void TakeNameAndSet(std::string_view name, std::string_view set);
    // Queues the card's image when the database holds it.
    void RequestImage() const;
    // "--------- Name:", the name, a blank and the set, on standard output.
    void Print() const;
    // The plug-in's card of this name and set (FindCardByNameAndSet), remembered while the
    // plug-in's card list stays the same: a deck read, listed and written looks each card up once.
    int FindCard(const PluginClass& plugin) const;
    // FindCard for each of cards, the look-ups made together.
    static void FindCards(const PluginClass& plugin, std::span<const DeckCardClass> cards);

private:
    // Room for size bytes of texts, in place or on the heap; what it held is lost.
    char* MakeRoom(size_t size);
    const char* Texts() const { return mHeap != nullptr ? mHeap.get() : mInline; }
    // Empty texts, nothing looked up.
    void Forget();

    // The name and the set, each ended by a NUL, one after the other: in place when both fit, as
    // a card's mostly do, so that a deck of a thousand cards is read without an allocation each.
    static constexpr size_t kInline = 48;
    char mInline[kInline] = {};
    std::unique_ptr<char[]> mHeap;
    uint32_t mHeapSize = 0;
    // Bytes of the texts, both NULs counted, and where the set begins.
    uint32_t mSize = 2;
    uint32_t mSetStart = 1;
    // The card found and the card list it was found in (0: none looked up).
    mutable int mFoundCard = -1;
    mutable uint64_t mFoundStamp = 0;
};

// The cards of one deck zone in insertion order, one entry per copy; and apart from them the cards
// of its deck file that the plug-in does not have, kept as the file gave them so that saving the
// deck writes them back.
class DeckSuperZoneClass : public RecordClass
{
public:
    DeckSuperZoneClass() = default;

    // Removes every card, the kept ones too.
    void Clear() override
    {
        mCards.clear();
        mKeptCards.clear();
    }
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mCards.size()); }

    // Card i, which the caller keeps valid.
    const DeckCardClass& CardAt(int i) const { return mCards[static_cast<size_t>(i)]; }
    // Appends a copy; -1 at a set maximum, else 0.
    int AddCard(const DeckCardClass& card);
    int AddCard(DeckCardClass&& card);
    // Clear, then every card of other in order, the kept ones too.
    void CopyFrom(const DeckSuperZoneClass& other);

    // The cards the plug-in does not have: each the text between a card element's tags in the deck
    // file, in the file's order. They are in no list and go into no game.
    const std::vector<std::string>& GetKeptCards() const { return mKeptCards; }
    void KeepCard(const std::string& element) { mKeptCards.push_back(element); }
    void SetKeptCards(std::vector<std::string> elements) { mKeptCards = std::move(elements); }
    // How many cards have exactly this name (any set); firstFlag is set (never cleared) when the
    // first of them stands at position.
    int CountCopiesOfName(const char* name, int position, bool& firstFlag) const;
    // The plug-in's cards of the zone as the deck editor lists them: each card the plug-in has, in
    // the order it first stands, its other copies right after it.
    std::vector<int> GetListedCards() const;
    void RequestCardImages() const;

private:
    std::deque<DeckCardClass> mCards;
    std::vector<std::string> mKeptCards;
};

// One entry of a deck's texts: a deck zone's heading, or the copies of one card name.
struct DeckNameCount
{
    const char* heading = nullptr;        // the deck zone's name; null for a card name
    const DeckCardClass* card = nullptr;  // the name's first copy in its zone; null for a heading
    int count = 0;                        // the copies of the name in the zone
};

class DeckClass : public RecordClass
{
public:
    static constexpr int kNumMetaValues = 7;
    // The version every deck file is written with.
    static constexpr const char* kFileVersion = "0.8";
    // The lines the legacy program's deck files start with; no reader needs them.
    static constexpr const char* kLegacyDeckFileHeader =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<!DOCTYPE deck SYSTEM \"http://www.tavvikard.net/dtd/deck.dtd\">\n";
    // Largest deck file read: real decks take a few kilobytes, a whole collection well under this.
    static constexpr int64_t kFileCap = kTextFileCap;
    // Most cards a plain list may give (its counts multiply); real decks hold a few hundred.
    static constexpr int kMaxListCards = 100000;

    DeckClass() = default;

    // Removes every superzone.
    void Clear() override { mSuperZones.clear(); }
    // The version, the seven meta values and every superzone, on standard output.
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mSuperZones.size()); }

    // The superzone of deck zone i, which the caller keeps valid.
    DeckSuperZoneClass& SuperZoneAt(int i) { return mSuperZones[static_cast<size_t>(i)]; }
    const DeckSuperZoneClass& SuperZoneAt(int i) const { return mSuperZones[static_cast<size_t>(i)]; }

    // Meta values 0-6: title, author, email, date, game, format, note; "" out of range.
    static const char* GetMetaKey(int i);
    const char* GetMetaValue(int i) const;
    void SetMetaValue(int i, const char* value);
    void SetMetaValue(int i, const std::string& value) { SetMetaValue(i, value.c_str()); }

    // Appends a copy; -1 at a set maximum, else 0.
    int AddSuperZone(const DeckSuperZoneClass& zone);
    // With another number of superzones than the plug-in has deck zones: that many empty ones.
    // With the same number nothing changes.
    void MatchSuperZonesToPlugin();
    int GetTotalCards() const;
    // How many cards the plug-in does not have the deck keeps.
    int GetNumKeptCards() const;
    // Version, meta values and the cards of every superzone of other (both matched to the plug-in).
    void CopyFrom(const DeckClass& other);
    void RequestCardImages() const;

    // ---- Texts ----
    // The deck as a plain list: per deck zone with cards a heading "Name:" (not for zone 0), then
    // "count<tab>name" for each name in the order it first stands, all sets of a name together.
    std::string GetDeckListText() const;
    // What the deck's texts list, in order: per deck zone with cards its heading (not for zone 0),
    // then for each card name in the order it first stands its count, all sets of the name together.
    std::vector<DeckNameCount> GetNameCounts() const;

    // ---- Files ----
    // Writes the tagged deck file (as one new file in place of the old, folders created); the
    // legacy program writes its long form (kLegacyDeckFileHeader, every meta element and zone,
    // cards over four lines). Each zone's kept cards follow its cards as the file they came from
    // gave them. False on success, true when it could not be written.
    bool WriteDeckFile(const char* path);
    // Reads a tagged deck file. A card the plug-in does not have is reported ("Error loading deck:
    // Unable to load card ...") and kept apart. False on success; true on failure, already
    // reported in the game log, and this deck unchanged. Only a regular file of at most kFileCap bytes inside its
    // plug-in's folder is read; a larger one is refused with "The deck at <path> is larger than
    // <kFileCap> bytes; it is not loaded." in the game log.
    bool ReadDeckFile(const char* path);
    // Writes the plain list. True when the deck holds no card (nothing written) or the file could
    // not be written, else false.
    bool WriteDeckList(const char* path);
    // Reads a plain list; the version and meta values become empty. True only when the file could
    // not be read (the same file checks and size line as ReadDeckFile). Lines past kMaxListCards
    // cards are left out with "The deck at <path> holds more than <kMaxListCards> cards; the rest
    // is not loaded." in the game log.
    bool ReadDeckList(const char* path);
    // The writers into the loaded plug-in's decks/ and cardpools/ folders; name is the whole file
    // name, extension included.
    bool SaveToDecksFolder(const char* name);
    bool SaveToCardPoolsFolder(const char* name);
    bool SaveListToDecksFolder(const char* name);
    bool SaveListToCardPoolsFolder(const char* name);

    // ---- Into a game ----
    // Each deck zone goes in as the deck editor would list it (GetListedCards), from the deck
    // itself: the editor's own changes come in through the screens first (CopyDeckFromDeckLists).
    // Loads every deck zone into the player's game zones (replacing the player's whole deck),
    // writes the log line and sends the deck to the other seats. A deck that gives a zone more
    // cards than it holds (game/CardLimits.h) loads nothing.
    void LoadToPlayer(int playerId);
    // Loads the deck editor's active deck zone into one game zone of the player; the player's
    // other zones stay. Nothing for more cards than a zone holds.
    void LoadToPlayerZone(int playerId, int gameZone);

private:
    // Reads the deck file at path whole into text, as ReadDeckFile's checks say; a file past the
    // cap writes its game-log line. False when it is missing or refused.
    static bool ReadFileText(const std::string& path, std::string& text);

    std::array<std::string, kNumMetaValues> mMetaValues;
    std::deque<DeckSuperZoneClass> mSuperZones;
};
