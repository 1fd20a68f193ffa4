// KeyBindingTable: fixed key-binding slots with bounded access and the keystroke search.
#include "core/KeyBindingTable.h"

#include "core/Random.h"

#include <algorithm>

// Keeps the bindings in a vector sized once at construction, where a negative count gives no slots
// and each slot starts cleared. Set and Get check their index against that size, and the search
// scans upward from slot 0.
KeyBindingTable::KeyBindingTable(int numSlots) : mSlots(static_cast<size_t>(std::max(numSlots, 0)))
{
    Clear();
}

void KeyBindingTable::Set(int index, const SDL_KeyboardEvent& record)
{
    // The cast turns a negative index into a huge number, -1 becoming 4294967295, so one
    // comparison rejects both ends.
    if (static_cast<unsigned>(index) < mSlots.size())
        mSlots[static_cast<size_t>(index)] = record;
}

bool KeyBindingTable::Get(int index, SDL_KeyboardEvent& record) const
{
    if (static_cast<unsigned>(index) >= mSlots.size())
        return false;
    record = mSlots[static_cast<size_t>(index)];
    return true;
}

void KeyBindingTable::Clear()
{
    for (SDL_KeyboardEvent& slot : mSlots)
        ClearKeyEvent(slot);
}

int KeyBindingTable::FindSameKeyStroke(const SDL_KeyboardEvent& record, int limit, int skipIndex) const
{
    const int end = std::min(limit, GetNumSlots());
    for (int i = 0; i < end; ++i) {
        if (i != skipIndex && IsSameKeyStroke(mSlots[static_cast<size_t>(i)], record))
            return i;
    }
    return -1;
}
