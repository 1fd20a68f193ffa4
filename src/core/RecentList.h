// RecentList: a fixed number of text slots with a count of the slots in use; the recent lists,
// canned messages and filter operator names of the state object.
#pragma once

#include <string>
#include <vector>

// Every index is compared as an unsigned number with the slot count: out of range, Set does
// nothing, Get gives "" and GetLength 0. The count is the caller's to keep; the slots do not
// depend on it, except for AddToFront.
class RecentList
{
public:
    // A list of numSlots empty slots, count 0.
    explicit RecentList(int numSlots);

    // The fixed number of slots.
    int GetNumSlots() const { return static_cast<int>(mSlots.size()); }
    // The number of slots in use.
    int GetCount() const { return mCount; }
    // Stores the count as it is given.
    void SetCount(int count) { mCount = count; }

    // Slot index as a C text; "" out of range. Never null.
    const char* Get(int index) const;
    // Length of the text in slot index; 0 out of range.
    int GetLength(int index) const;
    // Copies text (null as "") into slot index; nothing out of range.
    void Set(int index, const char* text);

    // Empties every slot and sets the count to 0.
    void Clear();

    // Puts text at the front: an entry already in use that equals it without regard to case
    // changes places with entry 0; otherwise the used entries move one place down (the last of a
    // full list falls out), text becomes entry 0 and the count grows by one up to the slot count.
    // Returns the new count.
    int AddToFront(const char* text);

private:
    bool IsValidSlot(int index) const { return static_cast<unsigned>(index) < mSlots.size(); }

    std::vector<std::string> mSlots;
    int mCount = 0;
};
