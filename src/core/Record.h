// RecordClass: the common base of the program's record lists, list records and widgets.
#pragma once

#include <deque>
#include <string>
#include <utility>

// Gives every list or widget an entry count, a limit, a running add counter and the same five
// virtual operations; each derived list keeps its own entries (in a std::deque).
class RecordClass
{
public:
    RecordClass();
    virtual ~RecordClass();

    // Takes one argument and does nothing; kept for its slot, nothing overrides it.
    virtual void DoNothing(int unused);
    // Removes all entries; lists override it.
    virtual void Clear();
    // Debug dump to standard output; lists override it.
    virtual void Print();
    // The number of entries; lists that keep a container return its size.
    virtual int GetNumEntries() const;

    // Stores the entry count.
    void SetNumEntries(int count);
    // Adds one to the entry count.
    void IncrementNumEntries();
    // Subtracts one from the entry count.
    void DecrementNumEntries();
    // Adds one to the running count of entries ever added.
    void IncrementAddCount();
    // Sets the running add counter.
    void SetEntryCounter(int count);
    // The running count of entries ever added (the next id handed out).
    int GetEntryCounter() const;
    // The list's limit; -1 means none.
    int GetMaxNumEntries() const;
    // Sets the list's limit; -1 means none.
    void SetMaxNumEntries(int maximum);
    // True when 0 <= index < GetNumEntries().
    bool IsValidIndex(int index) const;
    // Assigns the record's name text (a null text clears it).
    void SetName(const char* name);
    // The record's name text, never null.
    const char* GetName() const;

private:
    int mNumEntries = 0;
    int mMaxNumEntries = -1;
    int mAddCount = 0;
    std::string mName;
};

// Appends entry (a copy, or the entry itself when it is given to be moved) to a list's entries
// unless the list is at its limit. Returns the new entry's index, or -1 when the list is full (the
// add counter is then left unchanged).
template <typename Entry, typename Given>
int AppendRecordEntry(RecordClass& list, std::deque<Entry>& entries, Given&& entry)
{
    int maximum = list.GetMaxNumEntries();
    if (maximum != -1 && list.GetNumEntries() >= maximum)
        return -1;
    entries.push_back(std::forward<Given>(entry));
    list.IncrementAddCount();
    return static_cast<int>(entries.size()) - 1;
}

// Overwrites the first entry for which sameKey(existing) is true and returns its index; otherwise
// appends like AppendRecordEntry.
template <typename Entry, typename SameKey>
int ReplaceOrAppendRecordEntry(RecordClass& list, std::deque<Entry>& entries, const Entry& entry, SameKey sameKey)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (sameKey(entries[i])) {
            entries[i] = entry;
            return static_cast<int>(i);
        }
    }
    return AppendRecordEntry(list, entries, entry);
}

// Inserts a copy of entry before position (0 to the entry count). The ends take it even at the
// list's limit; a place in between only below the limit. Returns the new last index, or -1 (nothing
// inserted) for a position out of range or a full list.
template <typename Entry>
int InsertRecordEntryAt(RecordClass& list, std::deque<Entry>& entries, int position, const Entry& entry)
{
    const int count = static_cast<int>(entries.size());
    if (position < 0 || position > count)
        return -1;
    if (position == 0)
        entries.push_front(entry);
    else if (position == count)
        entries.push_back(entry);
    else {
        const int maximum = list.GetMaxNumEntries();
        if (maximum >= 0 && count >= maximum)
            return -1;
        entries.insert(entries.begin() + position, entry);
    }
    list.IncrementAddCount();
    return static_cast<int>(entries.size()) - 1;
}

// Removes the entry at index, shifting later ones down; false when index is out of range.
// The add counter is not changed.
template <typename Entry>
bool RemoveRecordEntryAt(std::deque<Entry>& entries, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return false;
    entries.erase(entries.begin() + index);
    return true;
}
