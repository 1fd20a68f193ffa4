// PluginFinderRecordClass: the plug-in finder list (pluginfinder.txt), the game plug-ins offered
// for installing or updating, each with up to four update-list addresses, one per image quality.
#pragma once

#include "core/RecordList.h"

#include <deque>
#include <string>

// One listed plug-in: its folder name, a title, a text, a date, a website and the update-list
// address of each quality (low, medium, high, max; any may be empty).
class PluginFinderEntry
{
public:
    static constexpr int kNumQualities = 4;

    std::string name;
    std::string label;
    std::string description;
    std::string lastUpdate;
    std::string website;
    std::string updateURLs[kNumQualities];

    // How many of the four addresses are not empty, 0..4.
    int CountUpdateURLs() const;
    // The first non-empty address in the order low, medium, high, max; "" when none.
    std::string GetFirstUpdateURL() const;
    // The label, or the name when the label is empty.
    const std::string& GetTitle() const { return label.empty() ? name : label; }
    void SetAll(const std::string& name, const std::string& label, const std::string& description,
                const std::string& lastUpdate, const std::string& website, const std::string& low,
                const std::string& medium, const std::string& high, const std::string& max);
    void Clear() { *this = PluginFinderEntry(); }
    void CopyFrom(const PluginFinderEntry& other) { *this = other; }
    // "->" and the name, the label, description and last update on lines of their own, then each
    // non-empty website and address with its caption, to standard output.
    void Print() const;
};

class PluginFinderRecordClass : public RecordList<PluginFinderEntry>
{
public:
    static constexpr int kMaxEntries = 100;
    // Where a downloaded finder list is kept, in the working folder.
    static constexpr const char* kListPath = "pluginfinder.txt";

    PluginFinderRecordClass() { Reset(); }

    void Print() override;

    // Empties the entries and the four header texts; the maximum becomes 100.
    void Reset();
    // Inserts a copy of entry at index (0 to the count): -1 for another index, or for a place in
    // the middle once the maximum is reached. Returns the count - 1.
    int InsertEntry(int index, const PluginFinderEntry& entry);
    int AddEntry(const PluginFinderEntry& entry) { return InsertEntry(GetNumEntries(), entry); }
    // Index of the first entry whose name equals name without regard to case; -1 none.
    int FindEntryByName(const char* name) const;

    // Reads the list file at path (KEY:"value" lines) into this list, replacing it; entries stop at
    // the first number without a NAME or without any update address, after at most 100. Returns
    // the number of entries. A missing or refused file leaves an empty list.
    int ReadList(const char* path = kListPath);

    const std::string& GetInfo() const { return mInfo; }
    const std::string& GetWebsite() const { return mWebsite; }
    const std::string& GetLastUpdate() const { return mLastUpdate; }

private:
    std::string mInfo;
    std::string mWebsite;
    std::string mLastUpdate;
};
