// ImageLoadQueueRecordClass: the plug-in's first-in, first-out queue of cards whose images are to
// be loaded, at most 10000 entries of IntFlagPair; a card is queued at most once.
#pragma once

#include "core/RecordList.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

// A 32-bit value and a byte flag: in the load queue a card index and whether to skip a card whose
// image download already failed; the spreadsheet filters use it too.
class IntFlagPair
{
public:
    // Value -1, flag set.
    IntFlagPair() = default;
    IntFlagPair(int32_t value, bool flag) : mValue(value), mFlag(flag) {}

    void SetValue(int32_t value) { mValue = value; }
    int32_t GetValue() const { return mValue; }
    void SetFlag(bool flag) { mFlag = flag; }
    bool GetFlag() const { return mFlag; }
    // Takes other's value and flag.
    void CopyFrom(const IntFlagPair& other);
    // Writes the value, a blank and the flag as 0 or 1 as one line to standard output.
    void Print() const;

private:
    int32_t mValue = -1;
    bool mFlag = true;
};

class ImageLoadQueueRecordClass : public RecordList<IntFlagPair>
{
public:
    static constexpr int kMaxEntries = 10000;

    // Empty queue, maximum 10000.
    ImageLoadQueueRecordClass();

    void Clear() override;
    // "# Entries:" and the count, each entry, then an empty line, to standard output.
    void Print() override;
    // The entry at index; null for an invalid index. Entries change only through the queue's own
    // calls, which keep its index of values.
    const IntFlagPair* GetEntry(int index) const { return RecordList::GetEntry(index); }

    // Index of the first entry with that value; -1 when none.
    int FindEntry(int32_t value) const;
    // An entry with entry's value already queued takes entry's value and flag in its place and
    // its index is returned. Otherwise entry is appended at the back unless the queue is full;
    // the result is then -1 either way.
    int AddOrUpdate(const IntFlagPair& entry);
    // Removes the entry at index; the others keep their order. Nothing for an invalid index.
    void RemoveAt(int index);

private:
    // Each queued value's place counted from the first entry ever queued, and how many have left
    // the front since: a deck of a thousand cards is queued without a walk of the queue per card.
    std::unordered_map<int32_t, int64_t> mPlaces;
    int64_t mLeftFront = 0;
};
