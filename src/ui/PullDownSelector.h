// PullDownSelectorClass: the choice box; entry 0 is the current choice. So far its list of
// entry labels; the head, the open list and the callbacks come with the widget layer.
#pragma once

#include "core/Record.h"

#include <deque>
#include <string>

class PullDownSelectorClass : public RecordClass
{
public:
    PullDownSelectorClass() = default;

    int GetNumEntries() const override;
    // Removes every entry.
    void Clear() override;

    // -1 for an empty text; the index of the first entry whose label equals text without regard
    // to case; otherwise a new entry with that label is appended and its index returned (-1 when
    // the list is at its limit).
    int FindOrAddEntry(const char* text);
    // The label of entry index; "" for an invalid index.
    const char* GetEntryName(int index) const;

private:
    std::deque<std::string> mLabels;
};
