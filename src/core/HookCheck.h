// The start-up check of the hook tables (core/Hooks.h): which members still hold their stand-in.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

// The positions (from 0, in declaration order) of table's hooks that still hold the stand-in a
// fresh table starts with. A hook table holds plain function pointers and nothing else.
template <typename Table>
std::vector<int> FindMissingHooks(const Table& table)
{
    using Slot = void (*)();
    static_assert(std::is_trivially_copyable_v<Table> && sizeof(Table) % sizeof(Slot) == 0,
                  "a hook table holds function pointers only");
    constexpr size_t kCount = sizeof(Table) / sizeof(Slot);
    // Copied out as bytes: the members' types differ, their representation does not.
    Slot installed[kCount];
    Slot fresh[kCount];
    const Table blank{};
    std::memcpy(installed, &table, sizeof(Table));
    std::memcpy(fresh, &blank, sizeof(Table));
    std::vector<int> missing;
    for (size_t i = 0; i < kCount; ++i)
        if (installed[i] == fresh[i])
            missing.push_back(static_cast<int>(i));
    return missing;
}
