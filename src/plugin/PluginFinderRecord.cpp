/*
 * Turns a text list of game plug-ins into entries in memory, and searches, extends and prints
 * them. ReadList splits the file into key and value lines, fills the header texts, then builds one
 * PluginFinderEntry per number and hands it to AddEntry, which ends in InsertEntry. The entries
 * sit in mEntries in file order, and callers reach them by index. ReadList replaces the header and
 * the entries even when the file can't be opened, so indexes taken before a read no longer hold
 * after it.
 */
#include "plugin/PluginFinderRecord.h"

#include "core/Files.h"
#include "core/SettingsFile.h"
#include "core/TextHelpers.h"

#include <iostream>
#include <map>
#include <sstream>

int PluginFinderEntry::CountUpdateURLs() const
{
    int count = 0;
    for (const std::string& url : updateURLs)
        count += url.empty() ? 0 : 1;
    return count;
}

std::string PluginFinderEntry::GetFirstUpdateURL() const
{
    for (const std::string& url : updateURLs)
        if (!url.empty())
            return url;
    return "";
}

void PluginFinderEntry::SetAll(const std::string& name_, const std::string& label_, const std::string& description_,
                               const std::string& lastUpdate_, const std::string& website_, const std::string& low,
                               const std::string& medium, const std::string& high, const std::string& max)
{
    name = name_;
    label = label_;
    description = description_;
    lastUpdate = lastUpdate_;
    website = website_;
    // Index and quality are paired here; GetFirstUpdateURL's order of preference and the captions
    // in Print both rely on this order.
    updateURLs[0] = low;
    updateURLs[1] = medium;
    updateURLs[2] = high;
    updateURLs[3] = max;
}

void PluginFinderEntry::Print() const
{
    std::cout << "->" << name << '\n' << label << '\n' << description << '\n' << lastUpdate << '\n';
    const char* const captions[] = {"Website:", "UpdateURLLow:", "UpdateURLMedium:", "UpdateURLHigh:", "UpdateURLMax:"};
    // Pairs with captions by position, so a new line needs an element in both arrays and a higher
    // loop bound.
    const std::string* const texts[] = {&website, &updateURLs[0], &updateURLs[1], &updateURLs[2], &updateURLs[3]};
    for (int i = 0; i < 5; ++i)
        if (!texts[i]->empty())
            std::cout << captions[i] << *texts[i] << '\n';
}

void PluginFinderRecordClass::Reset()
{
    mEntries.clear();
    SetName("");
    mInfo.clear();
    mWebsite.clear();
    mLastUpdate.clear();
    SetMaxNumEntries(kMaxEntries);
}

void PluginFinderRecordClass::Print()
{
    std::cout << "\nName:" << GetName() << "\nInfo:" << mInfo << "\nWebsite:" << mWebsite
              << "\nPluginFinderRecordClass:Print #:" << GetNumEntries() << '\n';
    for (const PluginFinderEntry& entry : mEntries)
        entry.Print();
}

int PluginFinderRecordClass::InsertEntry(int index, const PluginFinderEntry& entry)
{
    const int count = GetNumEntries();
    if (index < 0 || index > count)
        return -1;
    // Both ends are exempt from the maximum: with 100 entries and a maximum of 100, index 50 is
    // refused while 0 and 100 still insert. AddEntry is therefore not limited by it.
    const bool atAnEnd = index == 0 || index == count;
    if (!atAnEnd && GetMaxNumEntries() != -1 && count >= GetMaxNumEntries())
        return -1;
    mEntries.insert(mEntries.begin() + index, entry);
    IncrementAddCount();
    // This is the last index, which is the new entry's own index only when it was appended.
    return GetNumEntries() - 1;
}

int PluginFinderRecordClass::FindEntryByName(const char* name) const
{
    // A null name is searched as "", so it finds the first entry with an empty name.
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (IsEqualNoCase(mEntries[i].name.c_str(), name != nullptr ? name : ""))
            return static_cast<int>(i);
    return -1;
}

int PluginFinderRecordClass::ReadList(const char* path)
{
    std::istringstream stream;
    std::map<std::string, std::string> lines;
    // The list comes from a server: read once, through the confined reader with its size cap.
    if (OpenConfinedStream(stream, path, kTextFileCap))
        lines = ReadSettingLines(stream);
    // Every value is written in quotes: the first and last characters go, whatever they are.
    auto value = [&lines](const std::string& key, bool* found = nullptr) {
        const auto it = lines.find(key);
        if (found != nullptr)
            *found = it != lines.end();
        // A value of "abc" with its quotes has 5 characters and gives the 3 from index 1. Anything
        // shorter than 2 has no pair to remove and gives an empty text.
        if (it == lines.end() || it->second.size() < 2)
            return std::string();
        return it->second.substr(1, it->second.size() - 2);
    };
    SetName(value("PLUGINTRACKERNAME").c_str());
    mInfo = value("PLUGINTRACKERINFO");
    mLastUpdate = value("PLUGINTRACKERLASTUPDATE");
    mWebsite = value("PLUGINTRACKERWEBSITE");
    mEntries.clear();
    for (int n = 0; n < kMaxEntries; ++n) {
        const std::string number = std::to_string(n);
        bool hasName = false;
        const std::string name = value("NAME" + number, &hasName);
        // Tests for the line and not its text, so an empty quoted name goes on. With NAME0, NAME1
        // and NAME3 the list ends after two entries.
        if (!hasName)
            break;
        PluginFinderEntry entry;
        entry.SetAll(name, value("LABEL" + number), value("DESCRIPTION" + number), value("LASTUPDATE" + number),
                     value("WEBSITE" + number), value("UPDATEURLLOW" + number), value("UPDATEURLMEDIUM" + number),
                     value("UPDATEURLHIGH" + number), value("UPDATEURLMAX" + number));
        if (entry.CountUpdateURLs() == 0)
            break;
        AddEntry(entry);
    }
    return GetNumEntries();
}
