// The two older forms of plugininfo.txt: the KEY:value keyword form and the oldest form, a
// stream of words in a fixed order.
#include "plugin/Plugin.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/GeneralFunctions.h"
#include "core/NumberText.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/PluginFunctions.h"
#include "plugin/PluginLegacyOverrides.h"
#include "plugin/PluginText.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The legacy program keeps fewer deck and game zones.
static_assert(kLaterEditionTraits.deckZoneLimit == PluginClass::kMaxDeckZones &&
              kLaterEditionTraits.gameZoneLimit == PluginClass::kMaxGameZones);
// A limit may be smaller than its array but not larger, because counts checked against it index
// the zone tables.
static_assert(kLegacyEditionTraits.deckZoneLimit <= PluginClass::kMaxDeckZones &&
              kLegacyEditionTraits.gameZoneLimit <= PluginClass::kMaxGameZones);

int DeckZoneLimit()
{
    return GetEditionTraits().deckZoneLimit;
}

int GameZoneLimit()
{
    return GetEditionTraits().gameZoneLimit;
}

// Longest word of the oldest form and longest name in it.
constexpr int kMaxOldWordLength = 1023;
constexpr int kMaxOldNameLength = 99;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Value of key in the file read into file; false when the key is missing.
bool ReadKey(std::istream& file, const std::string& key, std::string& value)
{
    return ReadSettingString(file, key.c_str(), value) != 0;
}

// Splits a value of the form "name" rest: the name between the first two double quotes and the
// text after the closing one with leading blanks and TABs skipped. False when not of that form.
bool SplitQuotedValue(const std::string& value, std::string& name, std::string& rest)
{
    // Two characters are the least that can hold both quotes. An empty name passes: for "" the
    // closing quote is at 1 and name comes out empty.
    if (value.size() < 2 || value[0] != '"')
        return false;
    const size_t close = value.find('"', 1);
    if (close == std::string::npos)
        return false;
    // For "Life" 20 the closing quote is at 5, so name takes the 4 characters from 1, and at moves
    // from 6 over the blank to 7, which leaves 20 as rest.
    name = value.substr(1, close - 1);
    size_t at = close + 1;
    while (at < value.size() && IsBlank(value[at]))
        ++at;
    rest = value.substr(at);
    return true;
}

// The whole of text as one integer.
bool ParseWholeInt(const std::string& text, int& value)
{
    const std::string trimmed = WithoutTrailingBlanks(text);
    if (!IsIntegerString(trimmed))
        return false;
    value = std::atoi(trimmed.c_str());
    return true;
}

// Two blank-separated integers that make up the whole of text.
bool ParseTwoInts(const std::string& text, int& a, int& b)
{
    // For 1 0 the first word ends at split 1 and the second starts at 2. Everything after the
    // first gap goes to the second parse, so a third word is tested as part of that number. a may
    // already be changed when b fails, so neither may be used on false.
    const std::string trimmed = WithoutTrailingBlanks(text);
    size_t split = 0;
    while (split < trimmed.size() && !IsBlank(trimmed[split]))
        ++split;
    size_t second = split;
    while (second < trimmed.size() && IsBlank(trimmed[second]))
        ++second;
    return ParseWholeInt(trimmed.substr(0, split), a) && ParseWholeInt(trimmed.substr(second), b);
}

// text without trailing blanks and without the double quotes around it, when it has them.
std::string Unquoted(std::string text)
{
    // Trimmed first, because a blank or line end after the closing quote would hide it from the
    // test. A quote at one end only is left in place, and the size test keeps a single quote from
    // counting as both.
    text = WithoutTrailingBlanks(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// A number, optionally in double quotes.
bool ParseMaybeQuotedNumber(const std::string& text, float& value)
{
    return ParsePluginFloatWord(Unquoted(text), value);
}

}  // namespace

// Words of the oldest form, each at most 1023 characters.
class PluginClass::OldFormReader
{
public:
    // Keeps a reference, so the stream must outlive the reader. The section readers share one
    // reader, each going on where the last one stopped.
    explicit OldFormReader(std::istream& stream) : mStream(stream) {}

    bool Word(std::string& out)
    {
        out.clear();
        // The width of 1025 lets a word run past the limit of 1023, so an overlong word is seen
        // and refused instead of being cut in two. Extraction resets the width, so it is set again
        // for each word.
        if (!(mStream >> std::setw(kMaxOldWordLength + 2) >> out))
            return false;
        return static_cast<int>(out.size()) <= kMaxOldWordLength;
    }

    bool Name(std::string& out) { return Word(out) && static_cast<int>(out.size()) <= kMaxOldNameLength; }

    bool Int(int& value, int min, int max)
    {
        std::string word;
        if (!Word(word) || !IsIntegerString(word))
            return false;
        // Written before the range is checked, so value must not be used when the result is false.
        value = std::atoi(word.c_str());
        return value >= min && value <= max;
    }

    bool Flag(bool& on)
    {
        int value = 0;
        if (!Int(value, 0, 1))
            return false;
        on = value != 0;
        return true;
    }

    bool Float(float& value)
    {
        std::string word;
        return Word(word) && ParsePluginFloatWord(word, value);
    }

    // One letter of letters, either case; out in capitals.
    bool Letter(const char* letters, char& out)
    {
        std::string word;
        return Word(word) && word.size() == 1 && FindPluginLetter(word[0], letters, out);
    }

    // A count of at most limit, then that many entries of a name and two flags into the table.
    template <size_t Max, typename Entry>
    bool FlaggedNames(int limit, int& count, std::array<Entry, Max>& table, bool Entry::*first, bool Entry::*second)
    {
        int n = 0;
        if (!Int(n, 0, limit))
            return false;
        // Set before the entries are read, so after a false result count stands at the announced
        // number although the later entries were not filled. limit must not be above Max.
        count = n;
        for (int i = 0; i < n; ++i) {
            std::string name;
            bool a = false;
            bool b = false;
            if (!Name(name) || !Flag(a) || !Flag(b))
                return false;
            table[i].name = name;
            table[i].*first = a;
            table[i].*second = b;
        }
        return true;
    }

private:
    std::istream& mStream;
};

namespace {

// Appends the key<n>:"name" value lines of file, n = 0, 1, ... up to the first missing or
// malformed one, to a statistics table.
template <size_t Max, typename Stat>
void ReadStatKeys(std::istream& file, const char* key, int& count, std::array<Stat, Max>& stats)
{
    std::string value;
    std::string name;
    std::string rest;
    int number = 0;
    // n numbers the keys and count the table places; they differ when the table already has
    // entries. With count at 2, key 0 fills place 2.
    for (int n = 0; n < static_cast<int>(Max) && count >= 0 && count < static_cast<int>(Max); ++n) {
        if (!ReadKey(file, key + std::to_string(n), value) || !SplitQuotedValue(value, name, rest) ||
            !ParseWholeInt(rest, number))
            break;
        stats[count].name = name;
        stats[count].initialValue = number;
        ++count;
    }
}

// Appends the key<n>:"name" a b lines of file, n = 0, 1, ... up to the first missing or
// malformed one, to a table of names and two flags while it holds fewer than limit entries.
template <size_t Max, typename Entry>
void ReadFlaggedNameKeys(std::istream& file, const char* key, int limit, int& count, std::array<Entry, Max>& table,
                         bool Entry::*first, bool Entry::*second)
{
    std::string value;
    std::string name;
    std::string rest;
    int a = 0;
    int b = 0;
    // limit covers the whole table, entries already there included: with one entry present and a
    // limit of 10, at most nine keys are taken. It must not be above Max.
    for (int n = 0; n < limit && count < limit; ++n) {
        if (!ReadKey(file, key + std::to_string(n), value) || !SplitQuotedValue(value, name, rest) ||
            !ParseTwoInts(rest, a, b))
            break;
        table[count].name = name;
        // Any number but 0 sets a flag here, where the oldest form accepts only 0 and 1.
        table[count].*first = a != 0;
        table[count].*second = b != 0;
        ++count;
    }
}

// Transfer slot of an oldest-form TRANSFERCARD keyword (prefix compared without case); -1 when
// the suffix names no slot.
int OldTransferSlot(const std::string& keyword)
{
    // The caller makes sure that keyword has at least these 12 characters. The first slot goes
    // without a number: TRANSFERCARD gives 0, TRANSFERCARD2 gives 1, TRANSFERCARD9 gives 8 and
    // TRANSFERCARD10 gives 9, while TRANSFERCARD1 gives -1.
    const size_t at = 12;  // length of TRANSFERCARD
    if (keyword.size() == at)
        return 0;
    const char c = keyword[at];
    if (c >= '2' && c <= '9')
        return c - '1';
    if (c == '1' && keyword.size() > at + 1 && keyword[at + 1] == '0')
        return 9;
    return -1;
}

}  // namespace

// Collects CARDBACK0 to at most CARDBACK49. The first missing, malformed, overlong or refused name
// ends the list, so names after a gap are not taken and the index of a name equals its key number.
std::vector<std::string> PluginCardDatabase::ReadCardBackNames(std::istream& definition)
{
    constexpr int kMaxCardBackNames = 50;
    constexpr size_t kMaxCardBackNameLength = 99;
    std::vector<std::string> names;
    std::string value;
    std::string name;
    std::string rest;
    for (int n = 0; n < kMaxCardBackNames; ++n) {
        // A name is looked for as a file of the plug-in's folders, so it names no other folder.
        if (!ReadKey(definition, "CARDBACK" + std::to_string(n), value) || !SplitQuotedValue(value, name, rest) ||
            name.size() > kMaxCardBackNameLength || !IsBareFileName(name))
            break;
        names.push_back(name);
    }
    return names;
}

// Returns true on failure and false on success, the reverse of ReadOldPluginInfoFunctions. Deck
// zones are read before the game zones made from them, and columns before the set list that looks
// one up. A file that cannot be opened or lacks PLUGINVERSION is given up before any table is
// touched.
bool PluginClass::ReadOldPluginInfo(const char* path)
{
    mDefinitionForm = 1;
    std::istringstream file;
    if (!OpenConfinedStream(file, path != nullptr ? path : "", kTextFileCap))
        return true;
    std::string value;
    // Only the presence of the key counts; its value is not looked at.
    if (!ReadKey(file, "PLUGINVERSION", value))
        return true;

    std::string name;
    std::string rest;
    int number = 0;
    ReadStatKeys(file, "GLOBALSTAT", mNumGlobalStats, mGlobalStats);
    ReadStatKeys(file, "PLAYERSTAT", mNumPlayerStats, mPlayerStats);
    // A new object counts no deck zone yet; the SUPERZONE keys come after the default "Deck".
    if (mNumDeckZones == 0) {
        // Place 0 is taken before the SUPERZONE keys are appended, so SUPERZONE0 becomes deck zone
        // 1. AddGameZonesForDeckZones starts at 1 and so passes over the default zone.
        UseDefaultDeckZone();
        mNumDeckZones = 1;
    }
    ReadFlaggedNameKeys(file, "SUPERZONE", DeckZoneLimit(), mNumDeckZones, mDeckZones, &DeckZone::flagA,
                        &DeckZone::flagB);
    ResetDeckZoneLoadTargets();
    ReadFlaggedNameKeys(file, "ZONE", GameZoneLimit(), mNumGameZones, mGameZones, &GameZone::visibleToOwner,
                        &GameZone::visibleToOthers);
    // Runs after the ZONE keys, so the file's own game zones keep their numbers and the added ones
    // follow them.
    AddGameZonesForDeckZones();
    for (int n = 0; n < kMaxPhases; ++n) {
        if (!ReadKey(file, "PHASE" + std::to_string(n), value))
            break;
        // A malformed phase is skipped; the later ones close up so names and count agree.
        if (SplitQuotedValue(value, name, rest) && mNumPhases < kMaxPhases)
            mPhases[mNumPhases++].name = name;
    }
    // A true result from BindGeneralFunctionKeyword ends the list. The count goes up only after
    // the bind, so the entry that ended the list is not counted.
    for (int n = 0; n < kMaxFunctions; ++n) {
        if (!ReadKey(file, "GENERALFUNCTION" + std::to_string(n), value) || !SplitQuotedValue(value, name, rest) ||
            BindGeneralFunctionKeyword(name, rest, mNumGeneralFunctions))
            break;
        ++mNumGeneralFunctions;
    }
    AppendBuiltInGeneralFunctions("Erase Markings");
    for (int n = 0; n < kMaxFunctions; ++n) {
        if (!ReadKey(file, "CARDFUNCTION" + std::to_string(n), value) || !SplitQuotedValue(value, name, rest) ||
            BindCardFunctionKeyword(name, rest, mNumCardFunctions))
            break;
        ++mNumCardFunctions;
    }
    mNumOrderedColumns = 0;
    for (int n = 0; n < kMaxColumns; ++n) {
        if (!ReadKey(file, "COLUMN" + std::to_string(n), value) || !SplitQuotedValue(value, name, rest) ||
            !ParseWholeInt(rest, number))
            break;
        // Keeps the number as read, not just 0 or 1. BuildColumnOrder only asks whether it is 0,
        // and it counts the ordered columns anew.
        mColumns[mNumColumns].shown = number;
        if (number != 0)
            ++mNumOrderedColumns;
        mColumns[mNumColumns].name = name;
        ++mNumColumns;
    }
    BuildColumnOrder();

    // The literal includes the quotes, so only a quoted, lower-case "yes" turns this on. The next
    // key works the other way round: it is on unless the value is a quoted "no".
    mIsReuseCardImages = ReadKey(file, "REUSECARDIMAGES", value) && WithoutTrailingBlanks(value) == "\"yes\"";
    mIsFaceDownVisibleToOwner =
        !(ReadKey(file, "ISYOURFACEDOWNVISIBLE", value) && WithoutTrailingBlanks(value) == "\"no\"");
    mIsFaceDownVisibleToOwnerNow = mIsFaceDownVisibleToOwner;
    float size = 0;
    if (GetPluginLegacyOverrides().readsTableKeys) {
        mIsStackedCardsFlat =
            !(ReadKey(file, "ISSTACKEDCARDSFLAT", value) && WithoutTrailingBlanks(value) == "\"yes\"");
        // Set first, so a missing, unreadable or out-of-range GRIDSIZE leaves 0.03 and is not
        // clamped: "0.05" is taken, 2 is not. TABLEITEMSCALE has no such default; a refused value
        // leaves the scale factor unchanged.
        mGridSize = 0.03f;
        if (ReadKey(file, "GRIDSIZE", value) && ParseMaybeQuotedNumber(value, size) && size >= 0.01f && size <= 1.0f)
            mGridSize = size;
        if (ReadKey(file, "TABLEITEMSCALE", value) && ParseMaybeQuotedNumber(value, size) && size >= 0.2f &&
            size <= 3.0f)
            gState->SetScaleFactor(size);
    }
    mIsMultipleCardBacks =
        ReadKey(file, "ISALLOWINGMULTIPLECARDBACKS", value) && WithoutTrailingBlanks(value) == "\"yes\"";
    mCardBackNamesVisibleTo = 0;
    if (GetPluginLegacyOverrides().readsTableKeys && ReadKey(file, "MULTIPLECARDBACKSNAMESVISIBLETO", value)) {
        // Both owner and "owner" are accepted, unlike the yes and no keys, which need their
        // quotes. Case matters, and any other word gives 0.
        const std::string who = Unquoted(value);
        mCardBackNamesVisibleTo = who == "owner" ? 1 : who == "others" ? 2 : 0;
    }
    if (GetPluginLegacyOverrides().readsCardBackNames)
        mCardBackNames = ReadCardBackNames(file);

    // Comes after the columns, because ReadSetList looks up the Type column. Its result is not
    // used, so a missing set list does not fail the definition.
    ReadSetList();
    LoadImageURLLists();
    for (int i = 0; i < kMaxDeckZones; ++i)
        mDeckZones[i].shuffled = i == 0 && mNumDeckZones > 0;
    mIsDefinitionLoaded = true;
    return false;
}

// Gives each deck zone after the first a game zone with the same name and flags and makes that its
// load target, until the table is full. With 2 game zones and 3 deck zones, deck zones 1 and 2 get
// game zones 2 and 3.
void PluginClass::AddGameZonesForDeckZones()
{
    const int firstAdded = mNumGameZones;
    for (int m = 1; m < mNumDeckZones && m < kMaxDeckZones; ++m) {
        if (mNumGameZones >= GameZoneLimit())
            break;
        const int zone = mNumGameZones++;
        mGameZones[zone].name = mDeckZones[m].name;
        mGameZones[zone].visibleToOwner = mDeckZones[m].flagA;
        mGameZones[zone].visibleToOthers = mDeckZones[m].flagB;
        SetDeckZoneLoadTarget(m, firstAdded + m - 1, false);
    }
    if (mNumDeckZones >= 1 && firstAdded >= 1)
        SetDeckZoneLoadTarget(0, 1, false);
}

// Lists the indexes of the shown columns in table order; the size of shown does not sort them.
// Shown values 1, 0, 5 give the order 0, 2 and a count of 2. It must run again after a change to
// the shown values.
void PluginClass::BuildColumnOrder()
{
    int position = 0;
    for (int i = 0; i < mNumColumns && i < kMaxColumns; ++i) {
        if (mColumns[i].shown != 0)
            mColumnOrder[position++] = i;
    }
    mNumOrderedColumns = position;
}

// Returns true on success, the reverse of ReadOldPluginInfo. The loaded flag is set only at the
// end, so a failure part way leaves tables partly filled and the flag as it was.
bool PluginClass::ReadOldPluginInfoFunctions(const char* name)
{
    mDefinitionForm = 0;
    SetName(name);
    std::istringstream file;
    const std::string path = "plugins/" + std::string(name != nullptr ? name : "") + "/plugininfo.txt";
    if (!OpenConfinedStream(file, path, kTextFileCap))
        return false;
    OldFormReader read(file);
    // The stream has no keys, so a section is known only by its place: each reader starts at the
    // word after the section before. The order of these calls is the file format, and the first
    // failure stops the rest.
    if (!ReadOldStats(read) || !ReadOldZones(read) || !ReadOldPhases(read) || !ReadOldGeneralFunctions(read) ||
        !ReadOldCardFunctions(read) || !ReadOldColumns(read))
        return false;
    ReadSetList();
    LoadImageURLLists();
    mIsDefinitionLoaded = true;
    return true;
}

bool PluginClass::ReadOldStats(OldFormReader& read)
{
    // Binds a count and its table by reference, so the copies made by the loop still write to the
    // members. Both tables must have this array type; a different size for the player table would
    // not compile.
    struct Stats
    {
        int& count;
        std::array<Stat, kMaxGlobalStats>& table;
    };
    for (Stats stats : {Stats{mNumGlobalStats, mGlobalStats}, Stats{mNumPlayerStats, mPlayerStats}}) {
        int count = 0;
        if (!read.Int(count, 0, kMaxGlobalStats))
            return false;
        stats.count = count;
        for (int i = 0; i < count; ++i) {
            std::string name;
            int value = 0;
            if (!read.Name(name) || !read.Int(value, INT32_MIN, INT32_MAX))
                return false;
            stats.table[i].name = name;
            stats.table[i].initialValue = value;
        }
    }
    return true;
}

bool PluginClass::ReadOldZones(OldFormReader& read)
{
    if (!read.FlaggedNames(DeckZoneLimit(), mNumDeckZones, mDeckZones, &DeckZone::flagA, &DeckZone::flagB))
        return false;
    ResetDeckZoneLoadTargets();
    if (!read.FlaggedNames(GameZoneLimit(), mNumGameZones, mGameZones, &GameZone::visibleToOwner,
                           &GameZone::visibleToOthers))
        return false;
    AddGameZonesForDeckZones();
    return true;
}

bool PluginClass::ReadOldPhases(OldFormReader& read)
{
    int count = 0;
    if (!read.Int(count, 0, kMaxPhases))
        return false;
    mNumPhases = count;
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (!read.Name(name))
            return false;
        mPhases[i].name = name;
    }
    return true;
}

// An entry is a keyword, a label and a 0 or 1 for the button; a TRANSFERCARD entry has six more
// words. The built-in functions are appended only after all listed ones were read.
bool PluginClass::ReadOldGeneralFunctions(OldFormReader& read)
{
    int count = 0;
    if (!read.Int(count, 0, kMaxFunctions))
        return false;
    mNumGeneralFunctions = count;
    for (int i = 0; i < count; ++i) {
        std::string keyword;
        std::string label;
        bool button = false;
        if (!read.Word(keyword) || !read.Name(label) || !read.Flag(button))
            return false;
        mGeneralFunctions[i].label = label;
        mGeneralFunctions[i].button = button;
        // OldTransferSlot relies on this length test. Entries that name the same slot share it, so
        // the later one overwrites the transfer of the earlier.
        if (keyword.size() >= 12 && StartsWithNoCase(keyword, "TRANSFERCARD")) {
            const int slot = OldTransferSlot(keyword);
            if (slot < 0) {
                std::cout << "!" << keyword << "#" << std::endl;
                return false;
            }
            if (!ReadOldTransfer(read, mTransfers[slot]))
                return false;
            BindGeneralFunctionTransfer(i, slot);
            continue;
        }
        // A keyword of kind 0 fails the whole read, since nothing in the stream tells how many
        // words belong to it.
        const int kind = GetGeneralFunctionKindOfKeyword(keyword);
        if (kind == 0)
            return false;
        BindGeneralFunctionKind(i, kind);
        if (kind == kGeneralDrawCard)
            mHasDrawCardFunction = true;
    }
    AppendBuiltInGeneralFunctions("Clear Markings");
    return true;
}

// Reads owner, zone and letter of the source, then the same of the destination. Values are stored
// as they come, so a failure leaves the transfer partly filled.
bool PluginClass::ReadOldTransfer(OldFormReader& read, Transfer& transfer)
{
    int owner = 0;
    int zone = 0;
    char position = 0;
    // A zone may be -1; its upper bound is the edition's zone limit, not the number of zones this
    // plug-in has. The owner's lower bound differs between source and destination.
    if (!read.Int(owner, kTransferPerformer, 10) || !read.Int(zone, -1, GameZoneLimit() - 1))
        return false;
    transfer.sourceOwner = owner;
    transfer.sourceZone = zone;
    if (!read.Letter("TRB", position))
        return false;
    transfer.sourcePosition = position;
    if (!read.Int(owner, kTransferTable, 10) || !read.Int(zone, -1, GameZoneLimit() - 1))
        return false;
    transfer.destinationOwner = owner;
    transfer.destinationZone = zone;
    if (!read.Letter("TRBUD", position))
        return false;
    transfer.destinationPosition = position;
    return true;
}

bool PluginClass::ReadOldCardFunctions(OldFormReader& read)
{
    int count = 0;
    if (!read.Int(count, 0, kMaxFunctions))
        return false;
    mNumCardFunctions = count;
    for (int i = 0; i < count; ++i) {
        std::string keyword;
        std::string label;
        bool button = false;
        if (!read.Word(keyword) || !read.Name(label) || !read.Flag(button))
            return false;
        mCardFunctions[i].label = label;
        mCardFunctions[i].button = button;
        const int kind = GetCardFunctionKindOfKeyword(keyword);
        if (kind == 0)
            return false;
        // These kinds carry two more words, which must be consumed here or the next entry would
        // take a number for its keyword. The position is stored by kind, not by the entry's index.
        if (HasCardFunctionPosition(kind)) {
            float x = 0;
            float y = 0;
            if (!read.Float(x) || !read.Float(y))
                return false;
            PlaceCardFunction(kind, x, y);
            // This form always offers the note as a button.
            if (kind == kChangeNote)
                mCardFunctions[i].button = true;
        }
        BindCardFunctionKind(i, kind);
    }
    return true;
}

bool PluginClass::ReadOldColumns(OldFormReader& read)
{
    int count = 0;
    if (!read.Int(count, 0, kMaxColumns))
        return false;
    mNumColumns = count;
    for (int i = 0; i < count; ++i) {
        std::string name;
        bool shown = false;
        if (!read.Name(name) || !read.Flag(shown))
            return false;
        mColumns[i].name = name;
        mColumns[i].shown = shown ? 1 : 0;
    }
    BuildColumnOrder();
    return true;
}
