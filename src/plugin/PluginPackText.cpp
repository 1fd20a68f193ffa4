// Reading the plug-in's packs: the XML files, else the older text forms of
// packs/packdefinitions.txt (one pack of KEY:value lines, or packs written as words and quoted
// texts), whose criteria name card columns.
#include "plugin/Plugin.h"

#include "core/Files.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/SettingsFile.h"
#include "core/TextHelpers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fills the pack table mPacks from text. ReadOldPackDefinitions empties the table, tries the XML
// files, and turns to packs/packdefinitions.txt only when none of them could be read; the start of
// that text picks the form. The keyed form becomes a map that is probed with generated key names,
// while the word-list form is walked once, front to back, by a WordReader. Both forms reduce a
// criterion to a column index, an operator code from 0 to 8 and a data text. A pack is appended
// only once it is complete, so a reader that gives up leaves the packs before it in place.
constexpr int kMaxKindsInWordList = 499;
// The word-list form keeps at most this many criteria per kind and characters per quoted text.
constexpr int kMaxWordListCriteria = 5;
constexpr size_t kMaxQuotedLength = 99;
constexpr int kMaxCommonCriteria = 10;

// Takes its argument by value, so the caller's text stays as it was.
std::string Trimmed(std::string text)
{
    TrimLeadingWhitespace(text);
    TrimTrailingWhitespace(text);
    return text;
}

// The value of text when it is an integer within the int range.
bool ParseInt(const std::string& text, int& value)
{
    const std::string word = Trimmed(text);
    // strtoll alone would read "12abc" as 12 and a text without digits as 0, so the whole word is
    // checked first. On every failure value is left untouched, which lets callers set a default
    // beforehand.
    if (!IsIntegerString(word))
        return false;
    // strtoll sets errno on overflow but does not clear it on success; an ERANGE left by an
    // earlier call would reject a good number.
    errno = 0;
    const long long parsed = std::strtoll(word.c_str(), nullptr, 10);
    // 3000000000 fits a long long and raises no ERANGE, so the int limits need their own test.
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// A text in double quotes, the quotes removed; false when it has none.
bool Unquote(const std::string& text, std::string& out)
{
    const std::string value = Trimmed(text);
    // The size test rejects a single quote character, which would count as both the opening and
    // the closing one. Two quotes alone give an empty text and succeed.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return false;
    out = value.substr(1, value.size() - 2);
    return true;
}

// Blank-separated words and double-quoted texts, from the front.
class WordReader
{
public:
    explicit WordReader(const std::string& text) : mText(text) {}

    // Ends a word at a blank only, so quotes have no meaning here: "Big Pack" in quotes would come
    // out as two words. False means the end of the text.
    bool Word(std::string& out)
    {
        SkipBlanks();
        const size_t start = mPosition;
        while (mPosition < mText.size() && !IsBlank(mText[mPosition]))
            ++mPosition;
        out.assign(mText, start, mPosition - start);
        return !out.empty();
    }

    // The word is consumed even when it is not an integer; there is no step back.
    bool Int(int& value)
    {
        std::string word;
        return Word(word) && ParseInt(word, value);
    }

    // Words up to and including word (compared exactly); false at the end of the text.
    bool SkipTo(const char* word)
    {
        std::string next;
        // A search that fails uses up the rest of the text. The word must stand alone: PACKNAME:
        // joined to its quoted text without a blank is one longer word and does not match.
        while (Word(next))
            if (next == word)
                return true;
        return false;
    }

    // A quoted text on one line, cut to its first 99 characters.
    bool Quoted(std::string& out)
    {
        SkipBlanks();
        if (mPosition >= mText.size() || mText[mPosition] != '"')
            return false;
        const size_t end = mText.find('"', mPosition + 1);
        if (end == std::string::npos)
            return false;
        // With the opening quote at 10 and the closing one at 16, this takes the 5 characters from
        // 11 to 15.
        out.assign(mText, mPosition + 1, end - mPosition - 1);
        if (out.find_first_of("\r\n") != std::string::npos)
            return false;
        if (out.size() > kMaxQuotedLength)
            out.resize(kMaxQuotedLength);
        // Moves past the closing quote even when the text was cut, so the dropped tail is not read
        // as words. The failing returns above leave the position at the text itself.
        mPosition = end + 1;
        return true;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void SkipBlanks()
    {
        while (mPosition < mText.size() && IsBlank(mText[mPosition]))
            ++mPosition;
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& mText;
    size_t mPosition = 0;
};

bool IsSpaceOrTabCharacter(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

void PluginClass::ReadOldPackDefinitions()
{
    // The readers below append, so packs from an earlier call must go first.
    mPacks.clear();
    bool readXml = false;
    for (int n = 0; n < kMaxPacks; ++n) {
        const bool read = ReadPackDefinitions(n);
        readXml = readXml || read;
        // File 0 has no number in its name and may be missing; the numbered ones stop at the first
        // gap. With only 1, 2 and 4 present, 1 and 2 are read and the loop ends at 3.
        if (!read && n > 0)
            break;
    }
    // A readable XML file counts even if it gave no pack; the text file is then ignored.
    if (readXml)
        return;
    std::string text;
    if (!ReadConfinedFile(GetFolder() + "packs/packdefinitions.txt", kTextFileCap, text))
        return;
    const size_t first = text.find_first_not_of(" \t\r\n");
    // A blank file falls through to the word-list reader, which finds no PACKNAME: in it and adds
    // nothing.
    if (first != std::string::npos && StartsWithNoCase(text.c_str() + first, "PACKVERSION:"))
        ReadKeyedPackDefinitions(text);
    else
        ReadWordListPackDefinitions(text);
}

// Cuts the text from the front: quoted column name, operator word, quoted data. For "Cost" OP "3"
// the space after the name is at 5 once the first quote is gone, so the name is Cost; OP is looked
// up as the operator, and the data becomes 3.
bool PluginClass::ParsePackCriterion(int& column, int& eval, std::string& data, const char* text) const
{
    if (text == nullptr || text[0] != '"')
        return false;
    std::string rest = text + 1;
    size_t end = rest.find(' ');
    if (end == std::string::npos)
        end = rest.find('\t');
    if (end == std::string::npos)
        return false;
    std::string name = rest.substr(0, end);
    // The cut at the space leaves the closing quote on the name.
    if (!name.empty() && name.back() == '"')
        name.pop_back();
    const int found = FindColumn(name.c_str());
    if (found < 0 || found >= mNumColumns)
        return false;
    rest.erase(0, end + 1);
    size_t word = 0;
    while (word < rest.size() && !IsSpaceOrTabCharacter(rest[word]))
        ++word;
    const int code = GetFilterOperatorFromName(rest.substr(0, word).c_str());
    if (code < 0 || code > 8)
        return false;
    rest.erase(0, word);
    while (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
        return false;
    // The outputs are written only here, after every check, so a failed parse changes none of
    // them.
    column = found;
    eval = code;
    data = rest.substr(1, rest.size() - 2);
    return true;
}

void PluginClass::ReadKeyedPackDefinitions(const std::string& text)
{
    std::istringstream stream(text);
    const std::map<std::string, std::string> lines = ReadSettingLines(stream);
    // Shared by all lookups below: a Make...Key call writes the key and value() then looks up
    // whatever it holds, so each lookup must directly follow its key. The longest form,
    // ChanceNKindNCriterionN with ten-digit numbers, takes 50 bytes with its end.
    char key[96];
    auto value = [&lines, &key](std::string& out) {
        const auto found = lines.find(key);
        if (found == lines.end())
            return false;
        out = found->second;
        return true;
    };
    // Criteria while their keys exist and parse; at most limit.
    auto readCriteria = [&](auto makeKey, int limit, std::vector<PackCriterionClass>& criteria) {
        std::string line;
        for (int i = 0; i < limit; ++i) {
            makeKey(i);
            PackCriterionClass criterion;
            // The first missing or unreadable criterion ends the list. With Criterion0 and
            // Criterion2 but no Criterion1, only Criterion0 is kept.
            if (!value(line) || !ParsePackCriterion(criterion.evaluatorId, criterion.evaluatorType, criterion.data,
                                                    Trimmed(line).c_str()))
                return;
            criteria.push_back(criterion);
        }
    };

    std::string line, name, image, format, kind;
    MakePackKey(0, "Name", key);
    // Name and image are required and must be quoted, else no pack is added. Format and kind below
    // may be missing, or stand without quotes.
    if (!value(line) || !Unquote(line, name))
        return;
    MakePackKey(0, "Image", key);
    if (!value(line) || !Unquote(line, image))
        return;
    MakePackKey(0, "Format", key);
    if (value(line) && !Unquote(line, format))
        format = Trimmed(line);
    MakePackKey(0, "Kind", key);
    if (value(line) && !Unquote(line, kind))
        kind = Trimmed(line);
    PackClass pack;
    pack.SetPackTexts(name, image, format, kind);

    // Every probability counts at least 1, so this ends within 100 chances.
    for (int c = 0; pack.GetTotalProbability() < 100; ++c) {
        PackChanceClass chance;
        int probability = 100;
        MakePackChanceKey(c, "Probability", key);
        // A missing, unreadable or out-of-range probability counts as 100, which makes this chance
        // the last one.
        if (!value(line) || !ParseInt(line, probability) || probability < 1 || probability > 100)
            probability = 100;
        chance.probability = static_cast<float>(probability);
        std::vector<PackCriterionClass> common;
        readCriteria([&](int i) { MakePackCommonCriterionKey(c, i, key); }, kMaxCommonCriteria, common);
        for (int k = 0;; ++k) {
            MakePackChanceKindKey(c, k, "Quantity", key);
            // Kinds are numbered from 0 without gaps; the first one without a Quantity key ends
            // the chance's list.
            if (!value(line))
                break;
            PackKindClass packKind;
            packKind.Reset();
            // A Quantity that is present but not an integer gives up the whole pack, as nothing
            // has been added to mPacks yet.
            if (!ParseInt(line, packKind.quantity))
                return;
            int doubles = 0;
            MakePackChanceKindKey(c, k, "Doubles", key);
            if (value(line) && ParseInt(line, doubles))
                packKind.ignoreDoubles = doubles != 0;
            std::vector<PackCriterionClass> criteria;
            // No limit of its own: the list ends at the first key that is not in the map.
            readCriteria([&](int j) { MakePackKindCriterionKey(c, k, j, key); }, INT_MAX, criteria);
            // The chance's common criteria apply to each of its kinds, after the kind's own.
            criteria.insert(criteria.end(), common.begin(), common.end());
            for (const PackCriterionClass& criterion : criteria)
                packKind.AddCriterion(criterion);
            chance.AddKind(packKind);
        }
        pack.AddChance(chance);
    }
    if (GetNumPacks() < kMaxPacks)
        mPacks.push_back(pack);
}

void PluginClass::ReadWordListPackDefinitions(const std::string& text)
{
    WordReader reader(text);
    while (GetNumPacks() < kMaxPacks) {
        std::string name, image;
        int numKinds = 0;
        // The tests run left to right and each one moves the reader on, so their order is the
        // file's order: name, image, number of kinds.
        if (!reader.SkipTo("PACKNAME:") || !reader.Quoted(name) || !reader.SkipTo("IMAGENAME:") ||
            !reader.Quoted(image) || !reader.Int(numKinds) || numKinds == 0 || numKinds > kMaxKindsInWordList)
            return;
        // This form has no chances, so all kinds of a pack go into a single one of 100.
        PackChanceClass chance;
        chance.probability = 100;
        for (int k = 0; k < numKinds; ++k) {
            PackKindClass kind;
            kind.Reset();
            std::string doubles;
            int numCriteria = 0;
            // A kind reads as quantity, doubles word, number of criteria, then that many criteria,
            // as in 3 IGNOREDOUBLES 1 followed by a column, an operator and a quoted text.
            if (!reader.Int(kind.quantity) || !reader.Word(doubles) || !reader.Int(numCriteria))
                return;
            if (IsEqualNoCase(doubles.c_str(), "IGNOREDOUBLES"))
                kind.ignoreDoubles = true;
            else if (IsEqualNoCase(doubles.c_str(), "ALLOWDOUBLES"))
                kind.ignoreDoubles = false;
            else
                return;
            for (int c = 0; c < numCriteria; ++c) {
                std::string column, evaluator, data;
                if (!reader.Word(column) || !reader.Word(evaluator) || !reader.Quoted(data))
                    return;
                const int found = FindColumn(column.c_str());
                const int code = GetFilterOperatorFromName(evaluator.c_str());
                // An unknown column or operator drops this pack and ends the reading, since the
                // return skips the push_back below.
                if (found < 0 || found >= mNumColumns || code < 0 || code > 8)
                    return;
                // Criteria beyond the limit are still read, to bring the reader to the next kind,
                // but not kept: of 7 listed, the first 5 count.
                if (kind.GetNumEntries() < kMaxWordListCriteria)
                    kind.AddCriterionValues(found, code, data);
            }
            // A kind with a quantity of 0 or less is read in full and then left out.
            if (kind.quantity > 0)
                chance.AddKind(kind);
        }
        PackClass pack;
        pack.SetPackTexts(name, image, "", "");
        pack.AddChance(chance);
        mPacks.push_back(pack);
    }
}
