// ItemRecordClass: an ordered list of items, such as the cards on the table, a selection or the
// cards carried by the mouse. The table view draws it and picks from it by the items' ids.
#pragma once

#include "core/Record.h"
#include "game/Item.h"

#include <cstdint>
#include <deque>

class ItemRecordClass : public RecordClass
{
public:
    // Most items a list takes between its ends; also the number of pick codes.
    static constexpr int kMaxItems = 1000;

    // No items, maximum 1000.
    ItemRecordClass();
    ~ItemRecordClass() override;

    void Clear() override
    {
        mItems.clear();
        Touch();
    }
    // "ItemRecordClass::Print NumEntries:" and the count, then every item's Print.
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mItems.size()); }

    // Item i, which the caller keeps valid. A reference lasts until the list changes.
    ItemClass& At(int i) { return mItems[static_cast<size_t>(i)]; }
    const ItemClass& At(int i) const { return mItems[static_cast<size_t>(i)]; }

    // Inserts a copy before position. -1 for a position outside 0..count, for a full list
    // (between the ends only), or when the item at position has the same game id (it is
    // overwritten); otherwise the index of the last item.
    int Insert(int position, const ItemClass& item);
    int AddAtTop(const ItemClass& item) { return Insert(0, item); }
    int Add(const ItemClass& item) { return Insert(GetNumEntries(), item); }
    // Removes item i (the caller keeps i valid).
    void RemoveAt(int i);
    // Removes every item with gameId; true when one was removed.
    bool RemoveByGameId(int gameId);
    // The first index with that game id / list id; -1 none.
    int FindByGameId(int gameId) const;
    int FindById(int id) const;
    // Walks the items in order counting up while an item's id equals the running value.
    int GetNextId() const;
    // Item i gets id i.
    void RenumberIds();
    void Reverse();
    void DeselectAll();
    void ClearAllMouseOver();
    void SetAllCarried(bool carried);
    // Applies ItemClass::SetSelectedIfInRectangle to every item, the corners in any order, in a
    // table view of aspect (height / width); true when any selection changed.
    bool SelectInRectangle(float x1, float y1, float x2, float y2, float aspect);
    // A value that changes whenever an item is inserted, replaced or removed or the order changes
    // (edits through At() do not count); two lists with one stamp hold the same items in the same
    // places, so a cache built from a list stays good while the stamp does.
    uint64_t GetChangeStamp() const { return mChangeStamp; }
    // Items before i lying on item i's spot (both distances + 0.001 below the plug-in's grid).
    int GetStackLevel(int i) const;

    // True when id can be drawn as a pick colour: 0 to 999. Items with other ids are left out
    // of the pick pass.
    static bool IsPickCode(int id) { return id >= 0 && id < kMaxItems; }
    // The index of the item whose id is the picked code; -1 for a code outside 0..999 or none.
    int FindByPickCode(int code) const { return IsPickCode(code) ? FindById(code) : -1; }

private:
    void Touch();

    std::deque<ItemClass> mItems;
    uint64_t mChangeStamp = 0;
};
