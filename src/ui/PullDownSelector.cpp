// PullDownSelectorClass: the entry labels of a choice box.
#include "ui/PullDownSelector.h"

#include "core/TextHelpers.h"

// Keeps the labels of a choice box free of duplicates that differ in case alone, since
// FindOrAddEntry searches before it appends.
int PullDownSelectorClass::GetNumEntries() const
{
    return static_cast<int>(mLabels.size());
}

void PullDownSelectorClass::Clear()
{
    mLabels.clear();
}

int PullDownSelectorClass::FindOrAddEntry(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return -1;
    // Searching first means a label already present is still found when the list is at its limit.
    for (size_t i = 0; i < mLabels.size(); ++i)
    {
        if (IsEqualNoCase(mLabels[i].c_str(), text))
            return static_cast<int>(i);
    }
    return AppendRecordEntry(*this, mLabels, std::string(text));
}

const char* PullDownSelectorClass::GetEntryName(int index) const
{
    return IsValidIndex(index) ? mLabels[static_cast<size_t>(index)].c_str() : "";
}
