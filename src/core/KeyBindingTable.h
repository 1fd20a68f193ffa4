// KeyBindingTable: a fixed number of key-binding slots, each an SDL key event of which the key
// symbol and the modifier mask count.
#pragma once

#include <SDL/SDL_events.h>

#include <vector>

// Indices are compared as unsigned numbers with the slot count; out of range, Set does nothing
// and Get leaves the out record as it was.
class KeyBindingTable
{
public:
    // numSlots cleared slots.
    explicit KeyBindingTable(int numSlots);

    int GetNumSlots() const { return static_cast<int>(mSlots.size()); }
    // Copies record into slot index.
    void Set(int index, const SDL_KeyboardEvent& record);
    // Copies slot index into record; false (record untouched) out of range.
    bool Get(int index, SDL_KeyboardEvent& record) const;
    // Every slot cleared (ClearKeyEvent).
    void Clear();
    // Index of the first slot below limit, other than skipIndex, that is the same keystroke as
    // record (IsSameKeyStroke); -1 when none. limit is cut to the slot count.
    int FindSameKeyStroke(const SDL_KeyboardEvent& record, int limit, int skipIndex) const;

private:
    std::vector<SDL_KeyboardEvent> mSlots;
};
