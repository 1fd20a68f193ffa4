/*
 * Checks RecordClass, the base class with a stored count, a limit, a name and an add counter, and
 * RecordList, which keeps entries by value on top of it. A small list class derived here supplies
 * the two ways of adding: replace the entry with an equal key, or append with a new id. The tests
 * call it both directly and through a base reference, because the base's index check has to use
 * the derived list's own count.
 */
#include "core/Record.h"
#include "core/RecordList.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

namespace {

struct NamedEntry
{
    std::string name;
    int value;
};

// A list like the program's, on the shared container of entries by value.
class NamedListClass : public RecordList<NamedEntry>
{
public:
    int Add(const NamedEntry& entry)
    {
        // Entries are equal when their names are, whatever their values. The result is the index
        // of the entry replaced or appended, or -1 when a new one finds the list full.
        return ReplaceOrAppendEntry(entry, [&](const NamedEntry& existing) { return existing.name == entry.name; });
    }
    // Adds with a fresh id taken from the add counter, as the lobby's game list does.
    int AddWithId(NamedEntry entry)
    {
        // Read the counter before appending, since a successful append raises it: the first entry
        // gets 0, the next 1.
        entry.value = GetEntryCounter();
        return AppendEntry(entry) == -1 ? -1 : entry.value;
    }
    using RecordList::RemoveEntryAt;
};

}  // namespace

TEST(Record, StartsEmptyWithoutLimitOrName)
{
    RecordClass record;
    EXPECT_EQ(record.GetNumEntries(), 0);
    // -1 stands for no limit.
    EXPECT_EQ(record.GetMaxNumEntries(), -1);
    EXPECT_EQ(record.GetEntryCounter(), 0);
    ASSERT_NE(record.GetName(), nullptr);
    EXPECT_STREQ(record.GetName(), "");

    record.SetName("Table");
    EXPECT_STREQ(record.GetName(), "Table");
    // A null name is stored as an empty one, so GetName still returns a usable string.
    record.SetName(nullptr);
    EXPECT_STREQ(record.GetName(), "");
}

TEST(Record, StoredCountAndValidIndex)
{
    RecordClass record;
    // The stored count goes 2, 3, 2, 1, which leaves 0 as the one valid index.
    record.SetNumEntries(2);
    record.IncrementNumEntries();
    record.DecrementNumEntries();
    record.DecrementNumEntries();
    EXPECT_EQ(record.GetNumEntries(), 1);
    EXPECT_TRUE(record.IsValidIndex(0));
    EXPECT_FALSE(record.IsValidIndex(1));
    EXPECT_FALSE(record.IsValidIndex(-1));

    // The base operations do nothing, even on a list that stores its count.
    record.Clear();
    record.Print();
    record.DoNothing(5);
    EXPECT_EQ(record.GetNumEntries(), 1);

    // The add counter is separate from the number of entries.
    record.SetEntryCounter(9);
    record.IncrementAddCount();
    EXPECT_EQ(record.GetEntryCounter(), 10);
}

TEST(Record, ValidIndexUsesTheDerivedListsCount)
{
    NamedListClass list;
    // Calls through this reference must reach the derived list's overrides; a count stored in the
    // base would still be 0 after the two adds.
    RecordClass& base = list;
    EXPECT_FALSE(base.IsValidIndex(0));
    list.Add({"a", 1});
    list.Add({"b", 2});
    EXPECT_EQ(base.GetNumEntries(), 2);
    EXPECT_TRUE(base.IsValidIndex(1));
    EXPECT_FALSE(base.IsValidIndex(2));
    EXPECT_FALSE(base.IsValidIndex(-1));
    EXPECT_EQ(list.GetEntry(1)->value, 2);
    EXPECT_EQ(list.GetEntry(2), nullptr);
    // The const form must also answer null for an index outside the list.
    EXPECT_EQ(std::as_const(list).GetEntry(-1), nullptr);
    base.Clear();
    EXPECT_EQ(base.GetNumEntries(), 0);
}

TEST(Record, AddingReplacesEqualKeysAndRespectsTheLimit)
{
    NamedListClass list;
    list.SetMaxNumEntries(3);
    EXPECT_EQ(list.Add({"a", 1}), 0);
    EXPECT_EQ(list.Add({"b", 2}), 1);
    EXPECT_EQ(list.Add({"c", 3}), 2);
    EXPECT_EQ(list.GetEntryCounter(), 3);

    // A refused entry returns -1 and leaves the add counter alone.
    EXPECT_EQ(list.Add({"d", 4}), -1);
    EXPECT_EQ(list.GetEntryCounter(), 3);
    EXPECT_EQ(list.GetNumEntries(), 3);

    // A full list still overwrites a match in place.
    EXPECT_EQ(list.Add({"b", 20}), 1);
    EXPECT_EQ(list.GetEntry(1)->value, 20);
    EXPECT_EQ(list.GetNumEntries(), 3);

    NamedListClass unlimited;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(unlimited.Add({std::to_string(i), i}), i);
}

TEST(Record, IdsStayUniqueAfterRemovals)
{
    NamedListClass list;
    // Equal names are all kept here, because appending does not look for a match.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.AddWithId({"game", 0}), i);
    EXPECT_TRUE(list.RemoveEntryAt(0));
    // The first removal leaves ids 1, 2, 3, 4, so index 2 now holds id 3, and 1, 2, 4 remain.
    EXPECT_TRUE(list.RemoveEntryAt(2));
    EXPECT_FALSE(list.RemoveEntryAt(3));
    EXPECT_FALSE(list.RemoveEntryAt(-1));

    // Later entries shifted down; the counter kept counting.
    ASSERT_EQ(list.GetNumEntries(), 3);
    EXPECT_EQ(list.GetEntry(0)->value, 1);
    EXPECT_EQ(list.GetEntry(1)->value, 2);
    EXPECT_EQ(list.GetEntry(2)->value, 4);
    EXPECT_EQ(list.GetEntryCounter(), 5);
    // Ids taken from the number of entries would go on with 3 and then 4, which is still in use.
    EXPECT_EQ(list.AddWithId({"game", 0}), 5);
}
