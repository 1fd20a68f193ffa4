// The set list of the keyword forms, setlist.txt: the card data files, read at once, and the
// formats.
#include "plugin/Plugin.h"

#include "core/Files.h"
#include "core/NumberText.h"
#include "plugin/PluginSideFiles.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

// Word limits of setlist.txt.
constexpr int kMaxFileNameLength = 511;
constexpr int kMaxSetNameLength = 127;
// Eleven characters hold a sign and ten digits, as in -2147483648.
constexpr int kMaxCountWordLength = 11;
// Sets stored per format.
constexpr int kMaxSetListFormatSets = 100;

// Reads one word of at most max characters; a longer word fails the read (and so ends the list).
bool ReadBoundedWord(std::istream& stream, int max, std::string& word)
{
    word.clear();
    // The width is two above max, so an overlong word shows as too long instead of being split.
    if (!(stream >> std::setw(max + 2) >> word))
        return false;
    return static_cast<int>(word.size()) <= max;
}

bool ReadCount(std::istream& stream, int& value)
{
    std::string word;
    if (!ReadBoundedWord(stream, kMaxCountWordLength, word) || !IsIntegerString(word))
        return false;
    value = std::atoi(word.c_str());
    return true;
}

}  // namespace

// Returns false whether or not the list was found, so the result tells callers nothing.
bool PluginClass::ReadSetList()
{
    mTypeColumn = FindColumn("Type");
    std::istringstream file;
    if (!OpenConfinedStream(file, GetFolder() + "setlist.txt", kTextFileCap))
        return false;

    const std::string sets = GetFolder() + "sets";
    int numFiles = 0;
    // A failed read leaves numFiles at 0, and the loop below is skipped.
    ReadCount(file, numFiles);
    mNumCardDataFiles = std::clamp(numFiles, 0, kMaxCardDataFiles);
    std::string word;
    for (int i = 0; i < numFiles; ++i) {
        if (!ReadBoundedWord(file, kMaxFileNameLength, word))
            break;
        // Names past the limit are still read, so the stream reaches the format count that follows
        // them.
        if (i >= kMaxCardDataFiles)
            continue;
        mCardDataFileNames[i] = word;
        // A name that ends exactly at the end of the data fails good(): it is kept, but its file
        // is not read.
        if (file.good() && IsPluginPathAllowed(sets, word, "setlist.txt"))
            ReadCardDataFile(word.c_str());
    }

    int numFormats = 0;
    if (!ReadCount(file, numFormats) || numFormats < 0)
        mNumFormats = 0;
    else {
        mNumFormats = std::min(numFormats, kMaxFormats);
        for (int f = 0; f < numFormats; ++f) {
            int numSets = 0;
            if (!ReadBoundedWord(file, kMaxFileNameLength, word))
                break;
            // Formats and sets beyond their limits are read through without being stored, so the
            // words after them stay in step.
            const bool stored = f < kMaxFormats;
            if (stored)
                mFormats[f].name = word;
            if (!ReadCount(file, numSets))
                break;
            if (stored)
                mFormats[f].numSets = std::clamp(numSets, 0, kMaxSetListFormatSets);
            for (int s = 0; s < numSets; ++s) {
                if (!ReadBoundedWord(file, kMaxSetNameLength, word))
                    break;
                if (stored && s < kMaxSetListFormatSets)
                    SetFormatSet(f, s, word.c_str());
            }
        }
    }
    // Runs after the last card data file, so the cards of all files are sorted together.
    SortCards();
    return false;
}
