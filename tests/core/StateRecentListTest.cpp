// Tests of the recent lists' slots and insert-at-front rule, and of the key-binding tables.
#include "core/KeyBindingTable.h"
#include "core/Random.h"
#include "core/RecentList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads as many places as the count says, so text left in slots beyond it does not show.
std::vector<std::string> Entries(const RecentList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.Get(i));
    return entries;
}

// Fills the slots directly, not through AddToFront, which would reverse the order and merge equal
// entries. The count is set separately at the end.
RecentList ListOf(int slots, const std::vector<std::string>& entries)
{
    RecentList list(slots);
    for (size_t i = 0; i < entries.size(); ++i)
        list.Set(static_cast<int>(i), entries[i].c_str());
    list.SetCount(static_cast<int>(entries.size()));
    return list;
}

// The event starts with undefined contents, so it is cleared before the key and modifiers go in.
// Alt and Meta stay off.
SDL_KeyboardEvent Key(int key, bool shift, bool control)
{
    SDL_KeyboardEvent event;
    ClearKeyEvent(event);
    SetKeyEvent(event, shift, control, false, false, key);
    return event;
}

TEST(RecentListTest, PresentEntrySwapsWithFirstAndNewEntryPushesDown)
{
    RecentList list = ListOf(15, {"a", "b", "c"});
    // The result is the count afterwards: still 3 for an entry already present, 4 after a new one.
    EXPECT_EQ(list.AddToFront("b"), 3);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list.AddToFront("d"), 4);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST(RecentListTest, SwapIsCaseBlindAndTakesTheNewSpelling)
{
    RecentList list = ListOf(15, {"one", "two", "three", "four"});
    // This tells a swap from a move to the front, which would give THREE, one, two, four.
    EXPECT_EQ(list.AddToFront("THREE"), 4);
    // Only places 0 and 2 change; the others keep their places.
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"THREE", "two", "one", "four"}));
}

TEST(RecentListTest, FullListDropsItsLastEntry)
{
    RecentList list(15);
    // Each name goes in at the front, so name14 ends up first and name0 last.
    for (int i = 0; i < 15; ++i)
        list.AddToFront(("name" + std::to_string(i)).c_str());
    ASSERT_EQ(list.GetCount(), 15);
    EXPECT_STREQ(list.Get(14), "name0");

    // The full list stays at 15; name0 falls off the end and name1 takes its place in slot 14.
    EXPECT_EQ(list.AddToFront("sixteenth"), 15);
    EXPECT_STREQ(list.Get(0), "sixteenth");
    EXPECT_STREQ(list.Get(1), "name14");
    EXPECT_STREQ(list.Get(14), "name1");
}

TEST(RecentListTest, EntriesBeyondTheCountAreNotMatched)
{
    RecentList list(5);
    // The text sits in slot 3 while the count is 1. AddToFront must treat it as new, moving "x" to
    // place 1 and raising the count to 2, not swap with the leftover.
    list.Set(3, "stale");
    list.SetCount(1);
    list.Set(0, "x");
    EXPECT_EQ(list.AddToFront("stale"), 2);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"stale", "x"}));
}

TEST(RecentListTest, CountBeyondTheSlotsStaysInsideTheList)
{
    RecentList list = ListOf(3, {"a", "b", "c"});
    // The count may claim more entries than there are slots. Shifting by that count would write
    // past the end, so the insert has to go by the 3 slots: d, a, b, with c dropped.
    list.SetCount(50);
    list.AddToFront("d");
    EXPECT_STREQ(list.Get(0), "d");
    EXPECT_STREQ(list.Get(2), "b");
    EXPECT_EQ(list.GetCount(), 50);  // a full list does not change its count
}

TEST(RecentListTest, IndicesOutOfRangeAreInert)
{
    RecentList list = ListOf(10, {"first"});
    list.Set(9, "last");
    // Ten slots make 0 to 9 valid. The last index is the lowest int, written as a subtraction
    // because 2147483648 does not fit in an int.
    for (int index : {-1, 10, 11, -2147483647 - 1}) {
        SCOPED_TRACE(index);
        list.Set(index, "x");
        // Outside the slots the answer is an empty string and not null, so callers may use it
        // unchecked.
        EXPECT_STREQ(list.Get(index), "");
        EXPECT_EQ(list.GetLength(index), 0);
    }
    EXPECT_STREQ(list.Get(0), "first");
    EXPECT_EQ(list.GetLength(9), 4);
    list.Set(0, nullptr);
    EXPECT_STREQ(list.Get(0), "");
}

TEST(RecentListTest, ClearEmptiesSlotsAndCount)
{
    RecentList list = ListOf(4, {"a", "b"});
    // Lies beyond the count of 2, so Clear must go through all the slots and not just the counted
    // ones.
    list.Set(3, "beyond");
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(list.Get(i), "");
}

TEST(KeyBindingTableTest, BoundedSetGetAndClear)
{
    KeyBindingTable table(20);
    const SDL_KeyboardEvent ctrlD = Key('d', false, true);
    table.Set(19, ctrlD);
    table.Set(20, Key('x', false, true));
    table.Set(-1, Key('x', false, true));

    // Starts as a different stroke, so the comparison below holds only if Get really filled it in.
    SDL_KeyboardEvent out = Key('z', true, false);
    EXPECT_TRUE(table.Get(19, out));
    EXPECT_TRUE(IsSameKeyStroke(out, ctrlD));

    const SDL_KeyboardEvent untouched = Key('z', true, false);
    out = untouched;
    EXPECT_FALSE(table.Get(20, out));
    EXPECT_FALSE(table.Get(-1, out));
    // A failed Get returns false and leaves the caller's event as it was.
    EXPECT_TRUE(IsSameKeyStroke(out, untouched));

    table.Clear();
    table.Get(19, out);
    EXPECT_EQ(out.keysym.sym, 0);
    EXPECT_EQ(out.keysym.mod, 0);
}

TEST(KeyBindingTableTest, FindSameKeyStrokeSkipsOwnSlotAndStopsAtLimit)
{
    KeyBindingTable table(20);
    table.Set(2, Key('r', false, true));
    table.Set(7, Key('r', false, true));
    table.Set(12, Key('q', false, true));

    const SDL_KeyboardEvent ctrlR = Key('r', false, true);
    EXPECT_EQ(table.FindSameKeyStroke(ctrlR, 20, -1), 2);
    // The last argument names a slot to pass over, so a binding is not reported as clashing with
    // itself; -1 passes over none.
    EXPECT_EQ(table.FindSameKeyStroke(ctrlR, 20, 2), 7);
    // The limit of 5 covers slots 0 to 4, which leaves out the match in slot 7.
    EXPECT_EQ(table.FindSameKeyStroke(ctrlR, 5, 2), -1);
    EXPECT_EQ(table.FindSameKeyStroke(Key('r', true, true), 20, -1), -1);  // Shift differs
    // The limit is exclusive: 12 stops just short of slot 12.
    EXPECT_EQ(table.FindSameKeyStroke(Key('q', false, true), 12, -1), -1);
    // A limit above the table's 20 slots is cut down to them.
    EXPECT_EQ(table.FindSameKeyStroke(Key('q', false, true), 100, -1), 12);
}

}  // namespace
