// The chat sound aliases: entries, their wildcard matching and the list.
#include "ui/sound/ChatRecord.h"

#include "core/TextHelpers.h"

#include <cstdio>
#include <string>

namespace {

// Holds chat sound entries and finds the first one with an alias that fits a given text. An entry
// has to be prepared in order: aliases set, then StripQuotes, then ParseStars, because a star
// inside the quotes only stands at the alias's edge once they are gone. The star flags then tell
// FindMatchingAlias which comparison to use.
const std::string kNoAlias;

}  // namespace

void ChatSoundEntry::Reset()
{
    *this = ChatSoundEntry();
}

void ChatSoundEntry::SetAlias(int i, const std::string& text)
{
    if (i >= 0 && i < kMaxAliases)
        aliases[i] = text;
}

const std::string& ChatSoundEntry::GetAlias(int i) const
{
    // The result is a reference, so an out-of-range slot needs a string that outlives the call; a
    // temporary would dangle.
    return i >= 0 && i < kMaxAliases ? aliases[i] : kNoAlias;
}

void ChatSoundEntry::StripQuotes()
{
    for (std::string& alias : aliases) {
        if (!alias.empty() && alias.front() == '"')
            alias.erase(0, 1);
        // Tested for empty again because a lone quote has already been removed by the step before.
        if (!alias.empty() && alias.back() == '"')
            alias.pop_back();
    }
}

void ChatSoundEntry::ParseStars()
{
    for (int i = 0; i < kMaxAliases; ++i) {
        std::string& alias = aliases[i];
        // The alias *gg* becomes gg with both flags, while a lone * is used up here and sets the
        // leading flag only. Flags are set but not cleared, so an entry used again needs Reset
        // first.
        if (!alias.empty() && alias.front() == '*') {
            alias.erase(0, 1);
            hasLeadingStar[i] = true;
        }
        if (!alias.empty() && alias.back() == '*') {
            alias.pop_back();
            hasTrailingStar[i] = true;
        }
    }
}

int ChatSoundEntry::FindMatchingAlias(const std::string& text) const
{
    // The count is a public field that can be set beyond the array, so it is capped at the seven
    // slots.
    const int used = numAliases < kMaxAliases ? numAliases : kMaxAliases;
    for (int i = 0; i < used; ++i) {
        const std::string& alias = aliases[i];
        bool matches = false;
        // Both flags must be tested first, or an alias with two stars would be taken as a mere
        // prefix or suffix.
        if (hasLeadingStar[i] && hasTrailingStar[i])
            matches = FindNoCase(text, alias) >= 0;
        else if (hasTrailingStar[i])
            matches = StartsWithNoCase(text, alias.c_str());
        else if (hasLeadingStar[i])
            matches = EndsWithNoCase(text, alias);
        else
            matches = IsEqualNoCaseString(text, alias.c_str());
        if (matches)
            return i;
    }
    return -1;
}

bool ChatSoundEntry::Matches(const std::string& text) const
{
    return FindMatchingAlias(text) >= 0;
}

void ChatSoundEntry::Print() const
{
    std::printf("FileName:%s\n", fileName.c_str());
    for (int i = 0; i < numAliases && i < kMaxAliases; ++i)
        std::printf("%d Alias:%s %d %d\n", i + 1, aliases[i].c_str(), hasLeadingStar[i] ? 1 : 0,
                    hasTrailingStar[i] ? 1 : 0);
}

ChatRecordClass::ChatRecordClass()
{
    SetMaxNumEntries(kMaxEntries);
}

void ChatRecordClass::Print()
{
    std::printf("|||||||||ChatRecordClass...Printing #:%d\n", GetNumEntries());
    for (const ChatSoundEntry& entry : mEntries)
        entry.Print();
    std::printf("%s\n", std::string(50, '|').c_str());
}

int ChatRecordClass::Add(const ChatSoundEntry& entry)
{
    return AppendEntry(entry);
}

int ChatRecordClass::FindEntryForText(const std::string& text) const
{
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].Matches(text))
            return static_cast<int>(i);
    }
    return -1;
}
