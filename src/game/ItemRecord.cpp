// ItemRecordClass: insertion, removal, searches and the table's stacking count.
#include "game/ItemRecord.h"

#include "core/State.h"
#include "plugin/Plugin.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <utility>

// Keeps an ordered deque of item copies and answers queries by walking it from the front. A lower
// index lies lower in a stack, which is what GetStackLevel counts. Insert, RemoveAt and Reverse
// end in Touch, which draws a new stamp from one counter shared by every list. Changes of id,
// selection, hover or carried state leave the stamp alone, so a cache keyed on it won't notice
// them.
void ItemRecordClass::Touch()
{
    // One counter for every list, so that no two contents ever share a stamp.
    static std::atomic<uint64_t> stamps{0};
    mChangeStamp = ++stamps;
}

ItemRecordClass::ItemRecordClass()
{
    SetMaxNumEntries(kMaxItems);
}

ItemRecordClass::~ItemRecordClass() = default;

void ItemRecordClass::Print()
{
    std::printf("ItemRecordClass::Print NumEntries:%d\n", GetNumEntries());
    for (ItemClass& item : mItems)
        item.Print();
    std::fflush(stdout);
}

int ItemRecordClass::Insert(int position, const ItemClass& item)
{
    const int count = GetNumEntries();
    if (position < 0 || position > count)
        return -1;
    if (position == 0)
        mItems.push_front(ItemClass::CopyOf(item));
    else if (position == count)
        mItems.push_back(ItemClass::CopyOf(item));
    else {
        // The limit binds only here, and a negative maximum means none. With 1000 items and a
        // maximum of 1000, position 500 is refused while 0 and 1000 still add.
        const int maximum = GetMaxNumEntries();
        if (maximum >= 0 && count >= maximum)
            return -1;
        // Only the item at this position is compared; the same game id elsewhere in the list goes
        // unnoticed. The overwrite changes contents, so it needs a new stamp, but the add count
        // stays.
        if (At(position).GetGameId() == item.GetGameId()) {
            At(position).CopyFrom(item);
            Touch();
            return -1;
        }
        mItems.insert(mItems.begin() + position, ItemClass::CopyOf(item));
    }
    Touch();
    IncrementAddCount();
    return GetNumEntries() - 1;
}

void ItemRecordClass::RemoveAt(int i)
{
    mItems.erase(mItems.begin() + i);
    Touch();
}

bool ItemRecordClass::RemoveByGameId(int gameId)
{
    bool removed = false;
    // Runs from the back, because erasing item i shifts only the items after it, which are already
    // checked.
    for (int i = GetNumEntries() - 1; i >= 0; --i) {
        if (At(i).GetGameId() == gameId) {
            RemoveAt(i);
            removed = true;
        }
    }
    return removed;
}

int ItemRecordClass::FindByGameId(int gameId) const
{
    for (int i = 0; i < GetNumEntries(); ++i)
        if (At(i).GetGameId() == gameId)
            return i;
    return -1;
}

int ItemRecordClass::FindById(int id) const
{
    for (int i = 0; i < GetNumEntries(); ++i)
        if (At(i).GetId() == id)
            return i;
    return -1;
}

int ItemRecordClass::GetNextId() const
{
    // Finds the first gap when ids rise along the list: 0, 1, 3 gives 2.
    int next = 0;
    for (const ItemClass& item : mItems)
        if (item.GetId() == next)
            ++next;
    return next;
}

void ItemRecordClass::RenumberIds()
{
    for (int i = 0; i < GetNumEntries(); ++i)
        At(i).SetId(i);
}

void ItemRecordClass::Reverse()
{
    std::reverse(mItems.begin(), mItems.end());
    Touch();
}

void ItemRecordClass::DeselectAll()
{
    for (ItemClass& item : mItems)
        item.DeselectAll();
}

void ItemRecordClass::ClearAllMouseOver()
{
    for (ItemClass& item : mItems)
        item.ClearMouseOver();
}

void ItemRecordClass::SetAllCarried(bool carried)
{
    for (ItemClass& item : mItems)
        item.SetIsCarried(carried);
}

bool ItemRecordClass::SelectInRectangle(float x1, float y1, float x2, float y2, float aspect)
{
    const float left = std::min(x1, x2);
    const float right = std::max(x1, x2);
    const float bottom = std::min(y1, y2);
    const float top = std::max(y1, y2);
    bool changed = false;
    // The call stands left of || so that it runs for every item; the other way round, the first
    // change would stop the rest from being updated.
    for (ItemClass& item : mItems)
        changed = item.SetSelectedIfInRectangle(left, bottom, right, top, aspect) || changed;
    return changed;
}

int ItemRecordClass::GetStackLevel(int i) const
{
    const PluginClass* plugin = gState->GetPlugin();
    const float grid = plugin != nullptr ? plugin->GetGridSize() : 0.03f;
    const ItemClass& item = At(i);
    int level = 0;
    // With a grid of 0.03, a distance of 0.028 on both axes counts and 0.0295 on either does not.
    for (int j = 0; j < i; ++j) {
        const ItemClass& below = At(j);
        if (std::fabs(item.GetX() - below.GetX()) + 0.001f < grid &&
            std::fabs(item.GetY() - below.GetY()) + 0.001f < grid)
            ++level;
    }
    return level;
}
