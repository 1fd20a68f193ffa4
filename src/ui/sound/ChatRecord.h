// ChatRecordClass: the chat sound aliases, a list of entries that each name a sound file and the
// chat texts (aliases with "*" wildcards) that play it. The chat sound reader fills it and the
// sound layer searches it.
#pragma once

#include "core/RecordList.h"

#include <deque>
#include <string>

// One chat sound: a file name and up to seven aliases with their star flags.
struct ChatSoundEntry
{
    static constexpr int kMaxAliases = 7;

    // Empty name, no aliases, every flag clear.
    ChatSoundEntry() = default;

    // Back to the constructed state.
    void Reset();
    // Alias slot i (0 to 6) and its text; setting out of range does nothing, getting gives "".
    void SetAlias(int i, const std::string& text);
    const std::string& GetAlias(int i) const;
    // Removes one double quote at the beginning and one at the end of every alias.
    void StripQuotes();
    // For every alias: a leading "*" is removed and sets its leading-star flag, then a trailing
    // "*" is removed and sets its trailing-star flag.
    void ParseStars();
    // True when one of the used aliases matches text, case ignored: equal without flags, text
    // begins with it (trailing star), ends with it (leading star) or holds it (both).
    bool Matches(const std::string& text) const;
    // The first used alias (in slot order) that matches text; -1 when none.
    int FindMatchingAlias(const std::string& text) const;
    // "FileName:" with the name, then each used alias with its slot number from 1 and its flags,
    // to standard output.
    void Print() const;

    std::string fileName;
    // Aliases in slots at and beyond this count are ignored.
    int numAliases = 0;
    std::string aliases[kMaxAliases];
    bool hasLeadingStar[kMaxAliases] = {};
    bool hasTrailingStar[kMaxAliases] = {};
    // Set for an entry read from the plug-in's definition file.
    bool isFromPlugin = false;
};

class ChatRecordClass : public RecordList<ChatSoundEntry>
{
public:
    static constexpr int kMaxEntries = 50;

    // An empty list that holds at most 50 entries.
    ChatRecordClass();

    // "|||||||||ChatRecordClass...Printing", the count, every entry and a closing line.
    void Print() override;

    // Appends a copy of entry; -1 (nothing added) when the list is full, else its index.
    int Add(const ChatSoundEntry& entry);
    // The first entry (in list order) with an alias that matches text; -1 when none.
    int FindEntryForText(const std::string& text) const;
};
