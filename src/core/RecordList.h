// RecordList: a record list that holds its entries by value, with the count, the emptying, the
// look-up by index and the adding that every such list shares.
#pragma once

#include "core/Record.h"

#include <deque>
#include <utility>

// Entries by value in a std::deque, in the order they were added. Base is RecordClass or a class
// derived from it that adds no entries of its own.
template <typename Entry, typename Base = RecordClass>
class RecordList : public Base
{
public:
    int GetNumEntries() const override { return static_cast<int>(mEntries.size()); }
    // Empties the list.
    void Clear() override { mEntries.clear(); }
    // The entry at index; null for an invalid index.
    Entry* GetEntry(int index) { return this->IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr; }
    const Entry* GetEntry(int index) const
    {
        return this->IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
    }

protected:
    // Appends a copy unless the list is at its limit; the new index, or -1 when it is full.
    int AppendEntry(const Entry& entry) { return AppendRecordEntry(*this, mEntries, entry); }
    int AppendEntry(Entry&& entry) { return AppendRecordEntry(*this, mEntries, std::move(entry)); }
    // Overwrites the first entry for which sameKey(existing) is true, else appends; the index, or
    // -1 when the list is full.
    template <typename SameKey>
    int ReplaceOrAppendEntry(const Entry& entry, SameKey sameKey)
    {
        return ReplaceOrAppendRecordEntry(*this, mEntries, entry, sameKey);
    }
    // Removes the entry at index, the later ones moving up; false for an invalid index.
    bool RemoveEntryAt(int index) { return RemoveRecordEntryAt(mEntries, index); }

    std::deque<Entry> mEntries;
};
